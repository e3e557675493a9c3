/*
 * Checks that asking for the ships folder creates it below the settings folder, and that new ship
 * file names take the first number, shown here by 0 and then 1. The test runs against a temporary
 * settings folder.
 */
#include "Ildermoor/Session/ShipFiles.h"

#include "Persistence/SettingsFolder.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

// A fresh settings folder for one test; the program's own is back afterwards.
class FreshShipsSettingsFolder
{
public:
    // Members are built first, so the old folder is remembered before the switch; the destructor
    // switches back while the temporary folder still exists.
    FreshShipsSettingsFolder() : previous(findSettingsFolder()) { setSettingsFolder(base.getPath()); }
    ~FreshShipsSettingsFolder() { setSettingsFolder(previous); }
    FreshShipsSettingsFolder(const FreshShipsSettingsFolder&) = delete;
    FreshShipsSettingsFolder& operator=(const FreshShipsSettingsFolder&) = delete;

private:
    TemporaryFolder base;
    boost::filesystem::path previous;
};

} // namespace

TEST(ShipFiles, TheShipsFolderIsMadeWhenAskedForAndNamesCountFromZero)
{
    const FreshShipsSettingsFolder settings;
    const boost::filesystem::path ships = gut::getSettingsFolder() / "ships";
    ASSERT_FALSE(boost::filesystem::exists(ships));
    EXPECT_EQ(getShipsFolder(), ships);
    EXPECT_TRUE(boost::filesystem::is_directory(ships));

    EXPECT_EQ(makeShipFileName(), ships / "ship0.xml");
    // The temporary stream closes at the semicolon, so the file exists before the next name is
    // asked for.
    std::ofstream((ships / "ship0.xml").string()) << "<ship/>";
    EXPECT_EQ(makeShipFileName(), ships / "ship1.xml");

    // A folder removed meanwhile is made again.
    boost::filesystem::remove_all(ships);
    EXPECT_EQ(makeShipFileName(), ships / "ship0.xml");
    EXPECT_TRUE(boost::filesystem::is_directory(ships));
}
