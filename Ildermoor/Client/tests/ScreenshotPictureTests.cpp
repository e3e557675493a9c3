#include "Ildermoor/Client/ScreenshotPicture.h"
#include "Ildermoor/Settings/tests/SettingsTesting.h"
#include "Persistence/tests/UnusableFolders.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/NameTakers.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL_image.h>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A picture whose every pixel holds its row number in red, green and blue.
ScreenshotPicture numberedRowsPicture(int width, int height)
{
    ScreenshotPicture picture(width, height);
    for (std::size_t byte = 0; byte < picture.getPixels().size(); ++byte)
        picture.getPixels()[byte] = uint8_t(byte / (std::size_t(width) * 4));
    return picture;
}

// Each row's red byte of its first pixel, top to bottom.
std::vector<int> screenshotRowNumbers(const ScreenshotPicture& picture)
{
    std::vector<int> rows;
    for (int row = 0; row < picture.getHeight(); ++row)
        rows.push_back(picture.getPixels()[std::size_t(row) * std::size_t(picture.getWidth()) * 4]);
    return rows;
}

// The bytes of a JPEG file's first segment of the marker, after its length.
std::vector<uint8_t> jpegSegment(const std::string& file, uint8_t marker)
{
    for (std::size_t at = 2; at + 4 <= file.size();)
    {
        const auto type = uint8_t(file[at + 1]);
        const std::size_t length = std::size_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]);
        if (type == marker)
            return {file.begin() + std::ptrdiff_t(at + 4), file.begin() + std::ptrdiff_t(at + 2 + length)};
        if (type == 0xDA) // the picture data follows
            break;
        at += 2 + length;
    }
    return {};
}

} // namespace

TEST(ScreenshotPicture, FlipsTheRowsSoThatTheTopComesFirst)
{
    struct Case
    {
        int height;
        std::vector<int> rows;
    };
    const Case cases[] = {{4, {3, 2, 1, 0}}, {3, {2, 1, 0}}, {1, {0}}, {0, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        ScreenshotPicture picture = numberedRowsPicture(2, c.height);
        picture.flipVertically();
        EXPECT_EQ(screenshotRowNumbers(picture), c.rows);
    }
}

TEST(ScreenshotPicture, MakesEveryPixelOpaqueAndKeepsItsColour)
{
    ScreenshotPicture picture(3, 2);
    for (std::size_t byte = 0; byte < picture.getPixels().size(); ++byte)
        picture.getPixels()[byte] = uint8_t(byte);
    picture.makeOpaque();
    for (std::size_t byte = 0; byte < picture.getPixels().size(); ++byte)
        EXPECT_EQ(picture.getPixels()[byte], byte % 4 == 3 ? 255 : byte) << byte;
    EXPECT_THROW(ScreenshotPicture(-1, 2), std::invalid_argument);
}

TEST(ScreenshotPicture, TakesTheFirstFreeNumber)
{
    const TemporaryFolder folder;
    EXPECT_EQ(ScreenshotPicture::nextFreePath(folder.getPath()).path, folder / "Screenshot0.jpg");
    std::ofstream((folder / "Screenshot0.jpg").string()) << "taken";
    std::ofstream((folder / "Screenshot2.jpg").string()) << "taken";
    EXPECT_EQ(ScreenshotPicture::nextFreePath(folder.getPath()).path, folder / "Screenshot1.jpg");

    // Links were followed: one in a loop took every screenshot to its name,
    // where each failed; one leading nowhere had the picture written
    // through it, wherever it pointed.
    boost::filesystem::create_symlink("Screenshot1.jpg", folder / "Screenshot1.jpg");
    boost::filesystem::create_symlink("../elsewhere.jpg", folder / "Screenshot3.jpg");
    EXPECT_EQ(ScreenshotPicture::nextFreePath(folder.getPath()).path, folder / "Screenshot4.jpg");
}

TEST(ScreenshotPicture, AFolderWithoutAFreeNameGivesNoPathButTheReason)
{
    // The search counted on for ever (F12 hung the game) and overflowed
    // its int; a folder that could not be made was searched all the same.
    forEachUnusableFolder("screenshots",
                          [](const UnusableFolder& unusable, const boost::filesystem::path& folder)
                          {
                              const FreeName name = ScreenshotPicture::nextFreePath(folder);
                              EXPECT_TRUE(name.path.empty());
                              EXPECT_EQ(name.failure, "the folder " + quotedPath(folder) +
                                                          " cannot be made: " + unusable.cannotBeMade);
                          });

    const TemporaryFolder folder;
    for (const char* name : {"Screenshot0.jpg", "Screenshot1.jpg", "Screenshot2.jpg"})
        boost::filesystem::create_symlink("nowhere", folder / name);
    const FreeName name = ScreenshotPicture::nextFreePath(folder.getPath(), 2);
    EXPECT_TRUE(name.path.empty());
    EXPECT_EQ(name.failure, "the folder " + quotedPath(folder.getPath()) + " has no free name up to Screenshot2.jpg");
}

TEST(ScreenshotPicture, AFolderThatMayNotBeSearchedGivesNoPathButTheReason)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may search any folder; run this program as another user (setpriv --reuid 65534) to "
                        "check it";
    const TemporaryFolder base;
    const boost::filesystem::path folder = base / "screenshots";
    boost::filesystem::create_directory(folder);
    boost::filesystem::permissions(folder, boost::filesystem::owner_read | boost::filesystem::owner_write);
    const Watchdog watchdog("a screenshot folder without search permission", std::chrono::seconds(30));
    const FreeName name = ScreenshotPicture::nextFreePath(folder);
    boost::filesystem::permissions(folder, boost::filesystem::owner_all);
    EXPECT_TRUE(name.path.empty());
    EXPECT_EQ(name.failure, "the folder " + quotedPath(folder) + " cannot be searched: Permission denied");
}

TEST(ScreenshotPicture, TheNamesEndAtScreenshot99999)
{
    // Links that lead nowhere take the names at no cost of room.
    const TemporaryFolder base(folderInMemory());
    for (int number = 0; number <= 99999; ++number)
        (void)::symlink("nowhere", (base / ("Screenshot" + std::to_string(number) + ".jpg")).c_str());
    const Watchdog watchdog("the search of 100000 taken names", std::chrono::seconds(60));
    const FreeName name = ScreenshotPicture::nextFreePath(base.getPath());
    EXPECT_TRUE(name.path.empty());
    EXPECT_EQ(name.failure, "the folder " + quotedPath(base.getPath()) + " has no free name up to Screenshot99999.jpg");
}

TEST(ScreenshotPicture, SavesABaselineJpegOfQuality100WithHalvedChroma)
{
    // White above, black below: the file keeps the first row at the top.
    ScreenshotPicture picture(32, 16);
    for (std::size_t byte = 0; byte < picture.getPixels().size() / 2; ++byte)
        picture.getPixels()[byte] = 255;
    picture.makeOpaque();
    const TemporaryFolder folder;
    const boost::filesystem::path path = folder / "Screenshot0.jpg";
    ASSERT_TRUE(picture.saveJpeg(path));

    const std::string file = readWholeFile(path);
    // Baseline frame: precision 8, 16 x 32, three components; luma 2 x 2,
    // both chroma channels 1 x 1.
    const std::vector<uint8_t> frame = jpegSegment(file, 0xC0);
    ASSERT_EQ(frame.size(), 15u);
    EXPECT_EQ(frame[0], 8);
    EXPECT_EQ((frame[1] << 8) | frame[2], 16);
    EXPECT_EQ((frame[3] << 8) | frame[4], 32);
    EXPECT_EQ(frame[5], 3);
    EXPECT_EQ(frame[7], 0x22);
    EXPECT_EQ(frame[10], 0x11);
    EXPECT_EQ(frame[13], 0x11);
    // Quality 100: every step of the first quantisation table is 1.
    const std::vector<uint8_t> table = jpegSegment(file, 0xDB);
    ASSERT_GE(table.size(), 65u);
    for (std::size_t step = 1; step <= 64; ++step)
        EXPECT_EQ(table[step], 1) << step;

    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.string().c_str()),
                                                                         SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> decoded(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_EQ(decoded->w, 32);
    ASSERT_EQ(decoded->h, 16);
    const auto* pixels = static_cast<const uint8_t*>(decoded->pixels);
    EXPECT_GT(pixels[0], 240);
    EXPECT_LT(pixels[std::ptrdiff_t(15) * decoded->pitch], 16);
}

TEST(ScreenshotPicture, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    const TemporaryFolder folder;
    std::ofstream((folder / "screenshots").string()) << "a file, not a folder";
    const ScreenshotPicture picture(8, 8);
    EXPECT_FALSE(picture.saveJpeg(folder / "screenshots" / "Screenshot0.jpg"));
    // An empty picture has no JPEG form.
    EXPECT_FALSE(ScreenshotPicture(0, 4).saveJpeg(folder / "Screenshot0.jpg"));
    EXPECT_FALSE(boost::filesystem::exists(folder / "Screenshot0.jpg"));
}

TEST(ScreenshotPicture, ANameTakenAfterTheSearchIsNeitherWrittenThroughNorWaitedFor)
{
    // The name found free was opened by name for writing: a link put there
    // meanwhile had its file truncated and overwritten, and a FIFO held F12
    // (and the game) until a reader came.
    const ScreenshotPicture picture(8, 8);
    for (const NameTaker& c : nameTakers())
    {
        SCOPED_TRACE(c.description);
        const TakenName taken(c, "Screenshot0.jpg", "<ships/>");

        const Watchdog watchdog(std::string("a screenshot over ") + c.description, std::chrono::seconds(30));
        std::string failure;
        EXPECT_FALSE(picture.saveJpeg(taken.name, failure));
        EXPECT_EQ(failure, "the file " + quotedPath(taken.name) + " cannot be made: File exists");
        taken.expectLeftAlone();
    }
}

TEST(ScreenshotPicture, AFailedSaveGivesItsReason)
{
    const TemporaryFolder folder;
    std::ofstream((folder / "screenshots").string()) << "a file, not a folder";
    const boost::filesystem::path inFile = folder / "screenshots" / "Screenshot0.jpg";
    std::string failure;
    EXPECT_FALSE(ScreenshotPicture(8, 8).saveJpeg(inFile, failure));
    EXPECT_EQ(failure, "the file " + quotedPath(inFile) + " cannot be made: Not a directory");
    EXPECT_FALSE(ScreenshotPicture(0, 4).saveJpeg(folder / "Screenshot0.jpg", failure));
    EXPECT_EQ(failure, "a picture of 0 x 4 has no JPEG form");
    EXPECT_FALSE(boost::filesystem::exists(folder / "Screenshot0.jpg"));
}
