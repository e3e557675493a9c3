/*
 * Runs Texture against a live GL context and judges it by three kinds of evidence: the text it
 * prints or logs, the GL calls it makes, and the state and texels read back from GL. A test first
 * builds its textures, then starts a GLCallRecorder, so that the recorded list holds just the step
 * under test. The file tests write their images into a TemporaryFolder and capture what a load
 * prints with outputOf. Tests that change the anisotropy limit or the current render target put it
 * back at their end, since later tests share that state.
 */
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Textures/TextureFileRules.h"
#include "Ildermoor/Rendering/Textures/TextureRegistry.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

using TextureTest = ImageLoaderTest;

namespace
{

// Compares whole strings, so a call is found only when it is spelled as the recorder writes it,
// argument expressions included.
bool textureCallsInclude(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The cast turns std::count's signed result into an unsigned one, which compares with literals
// such as 1u without mixing signs.
size_t textureCallCount(const std::vector<std::string>& calls, const std::string& call)
{
    return size_t(std::count(calls.begin(), calls.end(), call));
}

// The recorder's lines carry the argument expressions, not their values: "&texture" is the
// spelling at the call. Renaming such a variable in the code under test therefore breaks these
// strings although the behaviour stays the same.
const char* const genTexturesCall = "glGenTextures(1, &texture)";
const char* const deleteTexturesCall = "glDeleteTextures(1, &texture)";
const char* const genFrameBuffersCall = "glGenFramebuffers(1, &frameBuffer)";
const char* const deleteFrameBuffersCall = "glDeleteFramebuffers(1, &frameBuffer)";
const char* const deleteRenderBuffersCall = "glDeleteRenderbuffers(1, &depthBuffer)";

} // namespace

// A load that fails must not throw: it leaves an object of size 0 x 0 that still owns a GL name,
// and says so once on the output.
TEST_F(TextureTest, AMissingFileGivesAnEmptyTextureAndTheQuotedPath)
{
    struct Case
    {
        const char* name;
        std::string logged; // the path as the failed-load line writes it
    };
    TemporaryFolder folder;
    // The expected text has the form Boost.Filesystem gives a streamed path: quotation marks
    // around it and an ampersand as the escape character.
    const Case cases[] = {
        {"missing.png", "\"" + (folder / "missing.png").string() + "\""},
        // A quotation mark or an ampersand inside gets an ampersand before it.
        {"say \"no\" & go.png", "\"" + (folder / "say &\"no&\" && go.png").string() + "\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Opened before the load and anew for each case, so the counts below cover one load only.
        TextureTraceLog trace;
        // A pointer, because the texture is built inside the lambda whose output is captured but
        // is examined after it.
        std::unique_ptr<Texture> texture;

        const std::string output = outputOf([&] { texture = std::make_unique<Texture>(folder / c.name); });

        EXPECT_EQ(output, "failed to load texture from file " + c.logged + "\n");
        EXPECT_EQ(texture->getWidth(), 0);
        EXPECT_EQ(texture->getHeight(), 0);
        // GL reports a name as a texture only once it has been bound, so this shows more than that
        // a number was generated.
        EXPECT_EQ(::glIsTexture(texture->getName()), GL_TRUE);
        // A width of 0 in GL itself means that no image was ever specified for the level, which
        // the getters above cannot prove.
        EXPECT_EQ(getTextureLevelParameter(*texture, GL_TEXTURE_WIDTH), 0);
        // Once on the io channel and once on the gl channel; no storage line.
        const std::string log = trace.text();
        EXPECT_EQ(countOf(log, "Opening file " + c.logged + "\n"), 2u) << log;
        EXPECT_EQ(countOf(log, "Allocating texture video memory"), 0u) << log;
    }
}

// Writes a PNG of known bytes, loads it and compares GL's texels with those bytes, so a swapped
// channel, a flipped image or a misread row padding shows as a difference.
TEST_F(TextureTest, AFileArrivesWithTheBytesTheDecoderGives)
{
    struct Case
    {
        const char* name;
        // The pixel format of the surface the PNG is written from; the format below is what the
        // loaded texture must then have in GL.
        SDL_PixelFormatEnum written;
        GLenum format;
        int channels;
    };
    // Three pixels a row: the rows of one and three bytes a pixel are padded
    // to four bytes in the surface as in GL's default unpack alignment.
    const Case cases[] = {
        // The raw palette indices, not the palette's colours.
        {"palette", SDL_PIXELFORMAT_INDEX8, GL_RED, 1},
        {"three bytes", SDL_PIXELFORMAT_RGB24, GL_RGB, 3},
        {"four bytes", SDL_PIXELFORMAT_RGBA32, GL_RGBA, 4},
    };
    TemporaryFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const boost::filesystem::path path = folder / (std::string(c.name) + ".png");
        // Three pixels a row give rows of 3, 9 and 12 bytes in the three cases. Only the last is a
        // multiple of four, so the other two exercise the padding.
        writePng(makeCountingSurface(3, 2, c.written), path);
        TextureTraceLog trace;

        const Texture texture(path);

        EXPECT_EQ(texture.getSize(), glm::vec2(3.0f, 2.0f));
        // GL returns the parameter as a signed integer; the cast lets it compare with the unsigned
        // GLenum.
        EXPECT_EQ(GLenum(getTextureLevelParameter(texture, GL_TEXTURE_INTERNAL_FORMAT)), c.format);
        // The first row of the image is the first row GL returns.
        EXPECT_EQ(readTexels(texture, c.format, c.channels), countingBytes(3 * c.channels, 2));
        // The logged figure counts four bytes a texel whatever the channels: 3 x 2 x 4 = 24 holds
        // for the one-byte and three-byte images too.
        EXPECT_EQ(countOf(trace.text(), "Allocating texture video memory: 24 bytes\n"), 1u);
        // Trilinear comes last.
        EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    }
}

// The refusal has to come from the kind of file and its header alone. Opening the pipe could
// block, and decoding could allocate whatever size the header claims, so each case must end
// quickly with its reason printed and an empty texture.
TEST_F(TextureTest, FilesThatBlockOrClaimTooManyPixelsAreRefusedBeforeDecoding)
{
    TemporaryFolder folder;
    // Writes the bytes unchanged and returns the path. The stream is a temporary that closes at
    // the end of its statement, so the content is on disk before the path is handed on.
    const auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes)
    {
        std::ofstream((folder / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (folder / name).string();
    };
    // Asserted, because without the pipe the first case would meet a missing file and print
    // another message.
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        std::string reason;
    };
    // The limits are tested from both sides. 16385 is the first side length refused, even with a
    // height of 1. 9000 x 9000 = 81,000,000 and 16000 x 5000 = 80,000,000 pixels keep both sides
    // below 16384, so only the limit on the pixel count can refuse them.
    const Case cases[] = {
        // Opening it would wait for a writer; reading "/dev/zero" never ends.
        {(folder / "fifo.png").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder.getPath().string(), "not a regular file"},
        // Headers only: the decoder would allocate what they claim.
        {write("huge.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 8}),
         "65535 x 65535 pixels claimed, more than 16384 on a side"},
        {write("wide.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                            'I',  'H', 'D', 'R', 0,    0,    0x40, 0x01, 0, 0, 0, 1}),
         "16385 x 1 pixels claimed, more than 16384 on a side"},
        {write("many.bmp",
               {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0x28, 0x23, 0, 0, 0xD8, 0xDC, 0xFF, 0xFF}),
         "9000 x 9000 pixels claimed, more than 64 M pixels"},
        // An application segment, then a frame header of 16000 x 5000.
        {write("tall.jpg",
               {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC2, 0, 11, 8, 0x13, 0x88, 0x3E, 0x80, 1, 1, 0x11, 0}),
         "16000 x 5000 pixels claimed, more than 64 M pixels"},
        {write("text.png", {'h', 'e', 'l', 'l', 'o'}), "no PNG, JPEG, BMP or TGA header"},
        {write("scan.jpg", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2}), "no PNG, JPEG, BMP or TGA header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::unique_ptr<Texture> texture;
        // Starts before the load and lives until the end of the iteration, so a load that blocks
        // is noticed after five seconds instead of hanging the whole run.
        const Watchdog watchdog("a texture of " + c.path, std::chrono::seconds(5));
        const std::string output = outputOf([&] { texture = std::make_unique<Texture>(c.path); });
        // A refusal has its own wording, with the path in single quotes, and must be the only
        // line: the failed-load message of a missing file may not follow it.
        EXPECT_EQ(output, "texture '" + c.path + "' refused: " + c.reason + "\n");
        EXPECT_EQ(texture->getSize(), glm::vec2(0.0f));
        // As after a missing file, the object keeps a valid GL name, so callers can bind it
        // without a special case.
        EXPECT_EQ(::glIsTexture(texture->getName()), GL_TRUE);
    }
}

// The counterpart of the refusals: a header check that is too strict would turn away good images,
// so small files of four formats and the game's own textures have to pass it.
TEST_F(TextureTest, ImagesOfEveryFormWhoseHeaderIsReadLoad)
{
    ASSERT_NE(IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG), 0) << IMG_GetError();
    TemporaryFolder folder;
    // Makes a new surface at each call. The first is saved twice and freed here; the second goes
    // to writePng and is not touched again.
    const auto surface = [] { return makeCountingSurface(3, 2, SDL_PIXELFORMAT_RGB24); };
    SDL_Surface* image = surface();
    ASSERT_EQ(SDL_SaveBMP(image, (folder / "small.bmp").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(image, (folder / "small.jpg").c_str(), 90), 0);
    SDL_FreeSurface(image);
    writePng(surface(), folder / "small.png");
    // Uncompressed, 24 bits, the first row at the top; the name in capitals.
    std::vector<unsigned char> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20};
    // Three pixels by two rows by three bytes: 18 bytes of grey follow the 18 of the header.
    tga.resize(tga.size() + 3 * 2 * 3, 0x80);
    std::ofstream((folder / "SMALL.TGA").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));

    for (const char* name : {"small.bmp", "small.jpg", "small.png", "SMALL.TGA"})
    {
        SCOPED_TRACE(name);
        // An empty string is the answer for a file that may be decoded; other answers are the
        // reason for refusing it.
        EXPECT_EQ(textureFileRefusal(folder / name), "");
        std::unique_ptr<Texture> texture;
        // No output at all means neither a refusal nor a failed decode was reported.
        EXPECT_EQ(outputOf([&] { texture = std::make_unique<Texture>(folder / name); }), "");
        EXPECT_EQ(texture->getSize(), glm::vec2(3.0f, 2.0f));
    }
    // Nor is any image of the data folder refused. Other test programs,
    // running at the same time, keep hostile images in temporary folders of
    // their own there: those are not the game's.
    for (auto entry = boost::filesystem::recursive_directory_iterator("data/textures");
         entry != boost::filesystem::recursive_directory_iterator(); ++entry)
    {
        // A reference into the iterator's current entry, to be used only before the iterator moves
        // on.
        const boost::filesystem::path& file = entry->path();
        // The name prefix alone decides which folders are skipped, so it has to agree with the one
        // the temporary folders are given.
        if (boost::filesystem::is_directory(file) && file.filename().string().starts_with("vantrel-test-"))
        {
            // Keeps the next increment from descending into this folder; the walk goes on with its
            // neighbours.
            entry.disable_recursion_pending();
        }
        else if (boost::filesystem::is_regular_file(file) && file.extension() != ".txt")
        {
            // Text files are passed over above; whatever else lies in the folder is taken for an
            // image, so a new kind of non-image file there would fail this line.
            EXPECT_EQ(textureFileRefusal(file), "") << file;
        }
    }
}

// Feeds loadFromMemory good and bad buffers. For a bad one the exception must come before the
// first GL call, so that the texture keeps its name and its size.
TEST(Texture, LoadFromMemoryUploadsPaddedRowsAndRefusesBadInputFirst)
{
    struct Case
    {
        const char* name;
        unsigned int width;
        unsigned int height;
        // Bytes in the buffer. The last row needs no padding, so the least size is (height - 1)
        // padded rows plus one bare row.
        size_t size;
        int channels;
        std::string error; // "" when it loads
    };
    // The two channel cases bring 16 bytes for a single texel, more than five channels need, so
    // the size check cannot be what refuses them. A width of 0 with an empty buffer is allowed,
    // while an empty buffer for one texel is not.
    const Case cases[] = {
        // Rows of 3 x 3 = 9 bytes padded to 12: 12 + 9 bytes for two rows.
        {"padded rows", 3, 2, 21, 3, ""},
        {"one byte short", 3, 2, 20, 3, "invalid_argument"},
        {"empty buffer", 1, 1, 0, 1, "invalid_argument"},
        {"no pixels", 0, 4, 0, 4, ""},
        {"five channels", 1, 1, 16, 5, "bad amount of channels: 5"},
        {"no channels", 1, 1, 16, 0, "bad amount of channels: 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture texture;
        // Kept to show that a refused load does not exchange the GL name for a new one.
        const GLuint name = texture.getName();
        std::vector<unsigned char> data(c.size);
        // Byte 12 starts the second row with 1 * 40 + 0 = 40, and byte 13 is 41. Bytes 9 to 11 are
        // padding with the values 9 to 11, which must not turn up among the texels.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i / 12 * 40 + i % 12); // counting rows of 12 bytes
        // Created after the texture, so the generation of its name is not counted as a call of the
        // load.
        GLCallRecorder recorder;
        std::string error;
        try
        {
            texture.loadFromMemory(c.width, c.height, data, c.channels);
        }
        catch (const std::invalid_argument&)
        {
            // std::invalid_argument is a logic_error, not a runtime_error, so it needs its own
            // handler. Only the type is noted here; the wording of its message is left open.
            error = "invalid_argument";
        }
        catch (const std::runtime_error& exception)
        {
            error = exception.what();
        }
        EXPECT_EQ(error, c.error);
        if (!c.error.empty())
        {
            // An empty list proves the order: all checks ran before GL was touched.
            EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
            EXPECT_EQ(texture.getName(), name);
            EXPECT_EQ(texture.getWidth(), 0);
        }
        else if (c.width > 0)
        {
            // Reached only when there are texels to read. 9 bytes by 2 rows are 18 of the 21
            // given; the three bytes of padding are gone.
            EXPECT_EQ(readTexels(texture, GL_RGB, 3), countingBytes(9, 2));
        }
    }
}

// replacePixels may only overwrite: the name, the storage and the filter stay, and a refused call
// leaves the old texels as they were.
TEST(Texture, ReplacePixelsWritesOverTheStorageItHasAndRefusesBadInputFirst)
{
    struct Case
    {
        const char* name;
        size_t size;
        int channels;
        std::string error; // "" when it writes
    };
    // The level takes 4 x 4 x 4 = 64 bytes. With five channels it would take 80, more than the 64
    // given, yet the channel message is expected: the channels are checked before the size.
    const Case cases[] = {
        {"the whole level", 64, 4, ""},
        {"one byte short", 63, 4, "invalid_argument"},
        {"five channels", 64, 5, "bad amount of channels: 5"},
    };
    // One value throughout, so it cannot be confused with the counting bytes written later.
    const std::vector<unsigned char> before(64, 10);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture texture;
        texture.loadFromMemory(4, 4, before, 4);
        // Set explicitly so that the check at the end can tell whether replacing the pixels set
        // the filter anew.
        texture.setFiltering(Texture::Filter::Nearest);
        const GLuint name = texture.getName();
        std::vector<unsigned char> data(c.size);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i);
        GLCallRecorder recorder;
        std::string error;
        try
        {
            texture.replacePixels(data, c.channels);
        }
        catch (const std::invalid_argument&)
        {
            error = "invalid_argument";
        }
        catch (const std::runtime_error& exception)
        {
            error = exception.what();
        }
        EXPECT_EQ(error, c.error);
        // No storage made or freed: one write into the texture bound.
        const std::vector<std::string> written = {
            "glBindTexture(GL_TEXTURE_2D, texture)",
            "glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, memoryFormat, GL_UNSIGNED_BYTE, data.data())"};
        // An accepted call makes these two calls and no others, a refused one none. A glTexImage2D
        // or glGenerateMipmap added to replacePixels would fail here.
        EXPECT_EQ(recorder.getCalls(), c.error.empty() ? written : std::vector<std::string>());
        EXPECT_EQ(texture.getName(), name);
        // Read back from GL: the new bytes after a write, the old ones after a refusal.
        EXPECT_EQ(readTexels(texture, GL_RGBA, 4), c.error.empty() ? data : before);
        EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    }
}

// The two textures differ in size, content, filter and name, and only one has a frame buffer, so a
// part that failed to change sides is noticed.
TEST(Texture, ExchangeStorageTradesTheStorageWithItsSizeFilterAndFrameBufferWithoutAGLCall)
{
    const std::vector<unsigned char> small(2 * 2 * 4, 7);
    std::vector<unsigned char> large(4 * 4 * 4);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = uint8_t(i);
    Texture nearest;
    nearest.loadFromMemory(2, 2, small, 4);
    nearest.setFiltering(Texture::Filter::Nearest);
    Texture linear;
    linear.loadFromMemory(4, 4, large, 4);
    linear.setFiltering(Texture::Filter::Linear);
    const GLuint nearestName = nearest.getName();
    const GLuint linearName = linear.getName();
    // Made before the exchange, and only for this texture. It is attached to this texture's GL
    // name, so it has to move along with that name.
    const GLuint frameBuffer = linear.getFrameBuffer();

    GLCallRecorder recorder;
    nearest.exchangeStorage(linear);
    // Checked before the reads below, which use GL themselves.
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());

    EXPECT_EQ(nearest.getName(), linearName);
    EXPECT_EQ(nearest.getSize(), glm::vec2(4.0f, 4.0f));
    EXPECT_EQ(readTexels(nearest, GL_RGBA, 4), large);
    EXPECT_EQ(getTextureParameter(nearest, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // Returns the frame buffer that came over; a new name here would mean that it had stayed
    // behind.
    EXPECT_EQ(nearest.getFrameBuffer(), frameBuffer);
    EXPECT_EQ(linear.getName(), nearestName);
    EXPECT_EQ(linear.getSize(), glm::vec2(2.0f, 2.0f));
    EXPECT_EQ(readTexels(linear, GL_RGBA, 4), small);
    // The filter belongs to the GL texture object, so it follows the name without being set again.
    EXPECT_EQ(getTextureParameter(linear, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

// 64 x 32 texels of four bytes make the 8192 bytes of the log line, which must appear exactly
// once.
TEST(Texture, ASizedTextureAllocatesItsStorageAndLogsIt)
{
    TextureTraceLog trace;
    const Texture texture(64, 32, GL_RGBA8);

    EXPECT_EQ(countOf(trace.text(), "Allocating texture video memory: 8192 bytes\n"), 1u) << trace.text();
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_HEIGHT), 32);
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    // Linear and not a mipmap filter: only the base level has been allocated.
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

// Holds setFiltering and setWrapMode to an exact list of calls, so an added, dropped or reordered
// call fails. The texture must be bound first, since glTexParameter acts on the bound one.
TEST(Texture, EachFilterAndWrapModeMakesItsCallsInOrder)
{
    const std::string bind = "glBindTexture(GL_TEXTURE_2D, texture)";
    const std::string repeatS = "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT)";
    const std::string repeatT = "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT)";
    const std::string clampS = "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE)";
    const std::string clampT = "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE)";
    const std::string magLinear = "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)";
    const std::string minLinear = "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)";
    // The recorded text names the variable, not the number in it, so the expectation holds for
    // whatever maximum the context offers.
    const std::string readAnisotropy = "glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy)";
    const std::string setAnisotropy = "glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy)";
    struct Case
    {
        const char* name;
        std::function<void(Texture&)> step;
        std::vector<std::string> calls;
    };
    // Linear, Anisotropic and Trilinear also set both wrap modes to repeat, while Nearest leaves
    // them alone. Nearest sets the anisotropy back to 1, while Linear does not touch it. Trilinear
    // generates the mipmaps as its last step. Filter(4) and WrapMode(2) match none of the modes:
    // they bind the texture and change nothing.
    const Case cases[] = {
        {"Nearest",
         [](Texture& t) { t.setFiltering(Texture::Filter::Nearest); },
         {bind, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST)",
          "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST)",
          "glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f)"}},
        {"Linear",
         [](Texture& t) { t.setFiltering(Texture::Filter::Linear); },
         {bind, repeatS, repeatT, magLinear, minLinear}},
        {"Anisotropic",
         [](Texture& t) { t.setFiltering(Texture::Filter::Anisotropic); },
         {bind, repeatS, repeatT, magLinear, minLinear, readAnisotropy, setAnisotropy}},
        {"Trilinear",
         [](Texture& t) { t.setFiltering(Texture::Filter::Trilinear); },
         {bind, repeatS, repeatT, magLinear,
          "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR)", readAnisotropy,
          setAnisotropy, "glGenerateMipmap(GL_TEXTURE_2D)"}},
        {"no filter", [](Texture& t) { t.setFiltering(Texture::Filter(4)); }, {bind}},
        {"ClampToEdge", [](Texture& t) { t.setWrapMode(Texture::WrapMode::ClampToEdge); }, {bind, clampS, clampT}},
        {"Repeat", [](Texture& t) { t.setWrapMode(Texture::WrapMode::Repeat); }, {bind, repeatS, repeatT}},
        {"no wrap mode", [](Texture& t) { t.setWrapMode(Texture::WrapMode(2)); }, {bind}},
    };
    // One texture serves all cases. That works because the expected calls do not depend on the
    // state an earlier case left.
    Texture texture(4, 4, GL_RGBA8);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so its list starts empty.
        GLCallRecorder recorder;
        c.step(texture);
        EXPECT_EQ(recorder.getCalls(), c.calls);
    }
}

// The limit is static and shared by all textures. It takes effect when a filter is applied, and
// textures filtered before keep the value they have.
TEST(Texture, ALimitCapsTheAnisotropyOfLaterFiltersOnly)
{
    float maxAnisotropy = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    // The case with limit 2 can only show a cap if the maximum is above 2.
    ASSERT_GT(maxAnisotropy, 2.0f) << "the context offers too little anisotropy to cap";
    // Gets its filter before a limit is set here and is looked at again at the end.
    Texture before(4, 4, GL_RGBA8);
    struct Case
    {
        float limit;
        float anisotropy;
    };
    // A limit below 1 counts as 1, the least GL accepts; one above the maximum has no effect. With
    // a maximum of 16, the limits 2, 0.5 and 32 give 2, 1 and 16.
    for (const Case& c : {Case{2.0f, 2.0f}, Case{0.5f, 1.0f}, Case{maxAnisotropy * 2.0f, maxAnisotropy}})
    {
        SCOPED_TRACE(c.limit);
        Texture::limitAnisotropy(c.limit);
        const Texture texture(4, 4, GL_RGBA8);
        EXPECT_EQ(getTextureParameterFloat(texture, GL_TEXTURE_MAX_ANISOTROPY_EXT), c.anisotropy);
    }
    // Lifts the limit again for the tests that follow. The loop uses EXPECT and not ASSERT, so a
    // failed case does not keep this line from running.
    Texture::limitAnisotropy(std::numeric_limits<float>::infinity());
    EXPECT_EQ(getTextureParameterFloat(before, GL_TEXTURE_MAX_ANISOTROPY_EXT), maxAnisotropy);
}

// GL keeps the anisotropy apart from the filters, so choosing nearest alone would leave it on;
// setFiltering has to reset it to 1.
TEST(Texture, NearestDropsTheAnisotropyOfAnEarlierFilter)
{
    Texture texture(4, 4, GL_RGBA8); // made with the filter Anisotropic
    float maxAnisotropy = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    ASSERT_GT(maxAnisotropy, 1.0f) << "the context offers no anisotropy to drop";
    // Makes sure there is an anisotropy to drop, otherwise the test would pass without showing
    // anything.
    ASSERT_EQ(getTextureParameterFloat(texture, GL_TEXTURE_MAX_ANISOTROPY_EXT), maxAnisotropy);

    texture.setFiltering(Texture::Filter::Nearest);

    EXPECT_EQ(getTextureParameterFloat(texture, GL_TEXTURE_MAX_ANISOTROPY_EXT), 1.0f);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

// Choosing this filter overwrites the wrap mode. Code that wants a clamped texture must therefore
// call setWrapMode after setFiltering, not before.
TEST(Texture, LinearOnAClampedTextureLeavesItRepeating)
{
    Texture texture(4, 4, GL_RGBA8);
    texture.setWrapMode(Texture::WrapMode::ClampToEdge);
    ASSERT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    texture.setFiltering(Texture::Filter::Linear);

    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
}

// The frame buffer is made at the first getFrameBuffer call and handed out again at later ones.
// Making it needs a binding, which has to be put back.
TEST(Texture, TheFrameBufferIsMadeOnceAndLeavesTheBoundOneBound)
{
    // A binding other than 0, since code that simply bound 0 afterwards would pass if nothing had
    // been bound before.
    TestFrameBuffer bound(8, 8);
    ::glBindFramebuffer(GL_FRAMEBUFFER, bound.getName());
    Texture texture(16, 8, GL_RGBA8);
    GLCallRecorder recorder;

    const GLuint frameBuffer = texture.getFrameBuffer();

    EXPECT_NE(frameBuffer, 0u);
    EXPECT_EQ(texture.getFrameBuffer(), frameBuffer);
    // Counts over both getFrameBuffer calls above, so the second must have made nothing.
    EXPECT_EQ(textureCallCount(recorder.getCalls(), genFrameBuffersCall), 1u);
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(bound.getName()));
    ::glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    EXPECT_EQ(::glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint depthType = 0;
    ::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                            &depthType);
    // A depth renderbuffer is attached too, so depth testing works when rendering into the
    // texture.
    EXPECT_EQ(depthType, GL_RENDERBUFFER);
    ::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(TextureTest, AnIncompleteFrameBufferIsReportedAndKept)
{
    TemporaryFolder folder;
    std::unique_ptr<Texture> empty;
    // The load's own message is swallowed here, so that the output checked below is only the frame
    // buffer's.
    outputOf([&] { empty = std::make_unique<Texture>(folder / "missing.png"); }); // no storage to render into
    GLuint frameBuffer = 0;

    const std::string output = outputOf([&] { frameBuffer = empty->getFrameBuffer(); });

    EXPECT_EQ(output, "Texture: frame buffer incomplete!\n");
    EXPECT_NE(frameBuffer, 0u);
    // The incomplete frame buffer is kept and returned again; the texture does not try to make a
    // new one at each call.
    EXPECT_EQ(empty->getFrameBuffer(), frameBuffer);
}

// A target made from a texture is its frame buffer with the rectangle from (0, 0) to the full 512
// x 256, and setRenderTarget with a texture pointer must arrive at the same one.
TEST(Texture, ARenderTargetCoversTheWholeTexture)
{
    ScopedRendering rendering;
    Texture texture(512, 256, GL_RGBA8);

    const RenderTarget target(texture);

    EXPECT_NE(target.frameBuffer, 0);
    EXPECT_EQ(target, RenderTarget(GLint(texture.getFrameBuffer()), 0, 0, 512, 256));

    rendering->setRenderTarget(&texture);
    EXPECT_EQ(rendering->getCurrentRenderTarget(), target);
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), target.frameBuffer);
    // The cast gives the null the type of a texture pointer and so selects that overload, which
    // rejects null.
    EXPECT_THROW(rendering->setRenderTarget(static_cast<Texture*>(nullptr)), std::invalid_argument);
    // Goes back to the default target while the texture still exists; its frame buffer would
    // otherwise stay the current target beyond its life.
    rendering->setRenderTarget(RenderTarget());
}

// clear has to render into the texture, which changes the current target, and then restore what
// was set before.
TEST(Texture, AClearFillsItAndRestoresTheTarget)
{
    TestFrameBuffer frameBuffer(8, 8);
    ScopedRendering rendering;
    // A target other than the default one, so that a missing restoration is visible.
    rendering->setRenderTarget(frameBuffer.getTarget());
    Texture texture(4, 2, GL_RGBA8);

    texture.clear(Color(0.4f, 0.2f, 0.0f));

    // The expected bytes are the colour times 255: 0.4 gives 102, 0.2 gives 51 and 0 gives 0. The
    // alpha not passed to Color comes out as 255.
    std::vector<uint8_t> cleared;
    for (int texel = 0; texel < 4 * 2; ++texel)
        cleared.insert(cleared.end(), {102, 51, 0, 255});
    EXPECT_EQ(readTexels(texture, GL_RGBA, 4), cleared);
    // Rendering's own record and GL's binding are checked separately, since one could be restored
    // without the other.
    EXPECT_EQ(rendering->getCurrentRenderTarget(), frameBuffer.getTarget());
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(frameBuffer.getName()));
    rendering->setRenderTarget(RenderTarget());
}

// reload releases the old GL objects, then loads the file again. The image grows from 4 x 2 to 8 x
// 4 in between, which shows that the file was really read a second time.
TEST_F(TextureTest, ReloadLoadsTheFileIntoNewNamesAndKeepsTheSizeWhenItIsGone)
{
    TemporaryFolder folder;
    const boost::filesystem::path path = folder / "reloaded.png";
    writeRgbaPng(4, 2, path);
    Texture texture(path);
    // Called for its effect: the texture must own a frame buffer for reload to have one to delete.
    texture.getFrameBuffer();
    writeRgbaPng(8, 4, path);

    {
        GLCallRecorder recorder;
        texture.reload();
        const std::vector<std::string>& calls = recorder.getCalls();
        // Asserted, because the line below forms begin() + 4, which needs four elements.
        ASSERT_GE(calls.size(), 4u);
        // Only the order of the calls is compared, not the names: GL may give the freed number out
        // again, so an equal name would prove nothing.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
                  (std::vector<std::string>{deleteTexturesCall, deleteFrameBuffersCall, deleteRenderBuffersCall,
                                            genTexturesCall}));
    }
    EXPECT_EQ(texture.getSize(), glm::vec2(8.0f, 4.0f));
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_WIDTH), 8);
    {
        GLCallRecorder recorder;
        EXPECT_NE(texture.getFrameBuffer(), 0u);
        // reload does not make the frame buffer again; the next request does. A frame buffer name
        // kept from before a reload is therefore stale.
        EXPECT_TRUE(textureCallsInclude(recorder.getCalls(), genFrameBuffersCall));
    }

    boost::filesystem::remove(path);
    const std::string output = outputOf([&] { texture.reload(); });

    EXPECT_EQ(output, "failed to load texture from file \"" + path.string() + "\"\n");
    // With the file gone, the size from the last successful load stays, and below the level in GL
    // still agrees with it.
    EXPECT_EQ(texture.getSize(), glm::vec2(8.0f, 4.0f));
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_WIDTH), 8);
}

// A texture made from a size has no file to return to; releasing it first would lose its content,
// so not one GL call may be made.
TEST(Texture, ReloadWithoutAPathDoesNothing)
{
    Texture texture(4, 4, GL_RGBA8);
    GLCallRecorder recorder;
    texture.reload();
    EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
}

// Two file textures with a sized one made between them: the walk must reach both and pass over the
// one without a path.
TEST_F(TextureTest, ReloadAllReloadsEveryFileTextureAndNoOther)
{
    TemporaryFolder folder;
    writeRgbaPng(2, 2, folder / "a.png");
    writeRgbaPng(2, 2, folder / "b.png");
    Texture first(folder / "a.png");
    Texture sized(4, 4, GL_RGBA8);
    Texture second(folder / "b.png");
    const GLuint sizedFrameBuffer = sized.getFrameBuffer();
    // The two new sizes differ from each other, so a texture reloaded from the other's file would
    // be noticed.
    writeRgbaPng(4, 2, folder / "a.png");
    writeRgbaPng(2, 8, folder / "b.png");

    Texture::reloadAll();

    EXPECT_EQ(first.getSize(), glm::vec2(4.0f, 2.0f));
    EXPECT_EQ(second.getSize(), glm::vec2(2.0f, 8.0f));
    EXPECT_EQ(getTextureLevelParameter(second, GL_TEXTURE_HEIGHT), 8);
    EXPECT_EQ(::glIsTexture(sized.getName()), GL_TRUE);
    // An unchanged frame buffer shows that the sized texture was neither released nor rebuilt.
    EXPECT_EQ(sized.getFrameBuffer(), sizedFrameBuffer);
    EXPECT_EQ(::glIsFramebuffer(sizedFrameBuffer), GL_TRUE);
}

TEST(Texture, CreateIsNotSupportedAndTheRegistryCountsNothing)
{
    Texture texture;
    Texture sized(8, 8, GL_RGBA8);
    sized.getFrameBuffer();

    // The matcher checks the exception's type and its whole message.
    EXPECT_THAT([&] { texture.create(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Texture::create() not implemented")));
    // Both counts are expected to be 0 although two textures and a frame buffer are alive at this
    // point.
    EXPECT_EQ(TextureRegistry::getActiveTextureCount(), 0);
    EXPECT_EQ(TextureRegistry::getActiveFrameBufferCount(), 0);
}

// Releasing GL objects depends on a Rendering being present. Without one, discarding and
// destroying make no GL call and the names stay with GL.
TEST(Texture, WithoutRenderingNothingIsReleased)
{
    auto texture = std::make_unique<Texture>(8, 8, GL_RGBA8);
    GLuint frameBuffer = texture->getFrameBuffer();
    GLuint name = texture->getName();
    {
        // Puts no Rendering in place until the end of the block.
        ScopedRendering none(nullptr);
        GLCallRecorder recorder;

        texture->discard();
        texture->discardFrameBuffer();
        // The names are kept too, not set to 0, because nothing has been released.
        EXPECT_EQ(texture->getName(), name);
        EXPECT_EQ(texture->getFrameBuffer(), frameBuffer);
        texture.reset();

        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
    // The texture object is gone but its GL texture lives on, so the test deletes the names
    // itself.
    EXPECT_EQ(::glIsTexture(name), GL_TRUE);
    ::glDeleteTextures(1, &name);
    ::glDeleteFramebuffers(1, &frameBuffer);
}

// GL reuses freed names. A texture that kept its old number after discard would, at a second
// discard or in its destructor, delete an object that now belongs to another texture.
TEST(Texture, ADiscardedTextureNeverDeletesANameGivenToAnother)
{
    auto discarded = std::make_unique<Texture>(8, 8, GL_RGBA8);
    discarded->getFrameBuffer();
    {
        GLCallRecorder recorder;
        discarded->discard();
        EXPECT_EQ(recorder.getCalls(),
                  (std::vector<std::string>{deleteTexturesCall, deleteFrameBuffersCall, deleteRenderBuffersCall}));
    }
    // 0 marks the texture as released; GL never gives 0 out as a texture name.
    EXPECT_EQ(discarded->getName(), 0u);
    // GL hands the freed names out again.
    Texture next(8, 8, GL_RGBA8);
    const GLuint nextFrameBuffer = next.getFrameBuffer();

    // Started after both textures are set up, so it sees only the second discard and the
    // destructor.
    GLCallRecorder recorder;
    discarded->discard();
    discarded.reset();

    EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    EXPECT_EQ(::glIsTexture(next.getName()), GL_TRUE);
    EXPECT_EQ(::glIsFramebuffer(nextFrameBuffer), GL_TRUE);
}
