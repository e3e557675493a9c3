/*
 * Loads colour names from a small text file and compares the resulting map; a missing file must
 * throw.
 */
#include "Persistence/ColorNameFile.h"
#include "Persistence/FileHelpers.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(ColorNameFile, LoadsEveryNameOfAFile)
{
    TemporaryFolder folder;
    const boost::filesystem::path file = folder / "rgb.txt";
    writeFile(file, "255 250 250 snow\r\n248 248 255 GhostWhite\n\nnot a colour\n255 250 250 snow1\n");

    // The map is keyed by colour, so both 255 250 250 lines share one entry.
    const std::map<Color, std::string> expected = {
        {Color(255, 250, 250), "Star Snow"},
        {Color(248, 248, 255), "Ghost White"},
    };
    EXPECT_EQ(loadColorNames(file.string()), expected);
    EXPECT_THAT([&] { loadColorNames((folder / "missing.txt").string()); }, testing::Throws<std::runtime_error>());
}
