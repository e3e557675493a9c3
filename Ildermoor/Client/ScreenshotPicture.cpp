#include "ScreenshotPicture.h"

#include "Persistence/FileHelpers.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace
{

constexpr int screenshotQuality = 100;

// libjpeg's error manager, which would end the process on an error, made to
// jump back to the caller instead.
struct ScreenshotJpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf returnPoint;
};

[[noreturn]] void leaveScreenshotJpeg(j_common_ptr codec)
{
    std::longjmp(reinterpret_cast<ScreenshotJpegErrors*>(codec->err)->returnPoint, 1);
}

// A warning (a damaged but readable picture) is no reason to stop.
void ignoreScreenshotJpegMessage(j_common_ptr)
{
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
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = writeJpeg(file);
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    removeFile(path);
    return false;
}

// Nothing with a destructor lives in this function: the error manager may
// jump back to its start.
bool ScreenshotPicture::writeJpeg(std::FILE* file) const
{
    if (width == 0 || height == 0)
        return false;
    jpeg_compress_struct codec = {};
    ScreenshotJpegErrors errors = {};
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
    codec.image_width = JDIMENSION(width);
    codec.image_height = JDIMENSION(height);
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
    const std::size_t rowBytes = std::size_t(width) * 4;
    while (codec.next_scanline < codec.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + codec.next_scanline * rowBytes);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    return std::ferror(file) == 0;
}

FreeName ScreenshotPicture::nextFreePath(const boost::filesystem::path& folder, int last)
{
    const auto nameOf = [&folder](int number) { return folder / ("Screenshot" + std::to_string(number) + ".jpg"); };
    return findFreeNameInNewFolder(folder, nameOf, 0, last);
}
