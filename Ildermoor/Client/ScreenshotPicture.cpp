#include "ScreenshotPicture.h"

#include "Persistence/FileHelpers.h"
#include "Utilities/Logger.h"
#include "Utilities/NewFile.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

constexpr int screenshotQuality = 100;

// libjpeg's error manager, which would end the process on an error, made to
// jump back to the caller instead.
struct ScreenshotJpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf returnPoint;
    // The system's cause of a failed write, kept before anything else runs.
    int writeCause;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveScreenshotJpeg(j_common_ptr codec)
{
    auto* errors = reinterpret_cast<ScreenshotJpegErrors*>(codec->err);
    errors->writeCause = errors->manager.msg_code == JERR_FILE_WRITE ? errno : 0;
    errors->manager.format_message(codec, errors->message);
    std::longjmp(errors->returnPoint, 1);
}

std::string screenshotFileFailure(const boost::filesystem::path& path, const std::string& cause)
{
    return "the file " + quotedPath(boost::filesystem::absolute(path)) + " cannot be written: " + cause;
}

std::string systemCauseOfScreenshot(int cause)
{
    return std::generic_category().message(cause);
}

// The system's cause where a write failed, else the codec's own message.
std::string jpegFailureCause(const ScreenshotJpegErrors& errors)
{
    if (errors.writeCause != 0)
        return systemCauseOfScreenshot(errors.writeCause);
    return errors.message;
}

// A warning (a damaged but readable picture) is no reason to stop.
void ignoreScreenshotJpegMessage(j_common_ptr)
{
}

// Nothing with a destructor lives in this function: the error manager may
// jump back to its start. False when the codec gave up, with its reason in
// the errors.
bool compressScreenshotJpeg(const ScreenshotPicture& picture, std::FILE* file, ScreenshotJpegErrors& errors)
{
    jpeg_compress_struct codec = {};
    codec.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveScreenshotJpeg;
    errors.manager.output_message = ignoreScreenshotJpegMessage;
    if (setjmp(errors.returnPoint) != 0)
    {
        jpeg_destroy_compress(&codec);
        return false;
    }
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    codec.image_width = JDIMENSION(picture.getWidth());
    codec.image_height = JDIMENSION(picture.getHeight());
    codec.input_components = 4;
    codec.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, screenshotQuality, TRUE);
    // Luma at full size, both chroma channels at half width and height.
    codec.comp_info[0].h_samp_factor = 2;
    codec.comp_info[0].v_samp_factor = 2;
    codec.comp_info[1].h_samp_factor = 1;
    codec.comp_info[1].v_samp_factor = 1;
    codec.comp_info[2].h_samp_factor = 1;
    codec.comp_info[2].v_samp_factor = 1;
    jpeg_start_compress(&codec, TRUE);
    const std::size_t rowBytes = std::size_t(picture.getWidth()) * 4;
    while (codec.next_scanline < codec.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(picture.getPixels().data() + codec.next_scanline * rowBytes);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    return true;
}

} // namespace

ScreenshotPicture::ScreenshotPicture(int width, int height) : width(width), height(height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("A picture cannot be " + std::to_string(width) + " x " + std::to_string(height));
    pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
}

void ScreenshotPicture::makeOpaque()
{
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 255;
}

void ScreenshotPicture::flipVertically()
{
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int row = 0; row < height / 2; ++row)
    {
        const auto upper = pixels.begin() + std::ptrdiff_t(std::size_t(row) * rowBytes);
        const auto lower = pixels.begin() + std::ptrdiff_t(std::size_t(height - 1 - row) * rowBytes);
        std::swap_ranges(upper, upper + std::ptrdiff_t(rowBytes), lower);
    }
}

bool ScreenshotPicture::saveJpeg(const boost::filesystem::path& path) const
{
    std::string failure;
    return saveJpeg(path, failure);
}

bool ScreenshotPicture::saveJpeg(const boost::filesystem::path& path, std::string& failure) const
{
    if (width == 0 || height == 0)
        failure = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " has no JPEG form";
    else
        failure = writeNewJpeg(path);
    return failure.empty();
}

std::string ScreenshotPicture::writeNewJpeg(const boost::filesystem::path& path) const
{
    // Made new: the name was found free, but whatever took it since (a link
    // to another file, a FIFO) is neither written through nor waited for.
    NewFile made = NewFile::make(path);
    if (!made)
        return made.getFailure();
    const std::string cause = writeJpeg(made.release());
    if (cause.empty())
        return {};
    removeFile(path);
    return screenshotFileFailure(path, cause);
}

std::string ScreenshotPicture::writeJpeg(int descriptor) const
{
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr)
    {
        const std::string cause = systemCauseOfScreenshot(errno);
        ::close(descriptor);
        return cause;
    }
    ScreenshotJpegErrors errors = {};
    std::string cause = compressScreenshotJpeg(*this, file, errors) ? std::string() : jpegFailureCause(errors);
    if (std::fflush(file) != 0 && cause.empty())
        cause = systemCauseOfScreenshot(errno);
    if (std::fclose(file) != 0 && cause.empty())
        cause = systemCauseOfScreenshot(errno);
    return cause;
}

FreeName ScreenshotPicture::nextFreePath(const boost::filesystem::path& folder, int last)
{
    const auto nameOf = [&folder](int number) { return folder / ("Screenshot" + std::to_string(number) + ".jpg"); };
    return findFreeNameInNewFolder(folder, nameOf, 0, last);
}
