// The saved-ships window and building mode's automatic saves: the list read
// from the ships folder, the buttons, the choice of the autosave file and
// what reaches the disk, the window and a thumbnail read back.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/AutosaveFiles.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/Windows/SavedShipsWindow.h"
#include "Ildermoor/Building/Windows/ShipSelectionItem.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Building/tests/SavedShipsTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/UIBlockObjectDisplayer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UISelection.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Persistence/tests/HostileEntries.h"
#include "Persistence/tests/UnusableFolders.h"
#include "Plans/BlockPlan.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/Color.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/Watchdog.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace savedShipsWindowTesting
{

using namespace savedShipsTesting;

// A menu that keeps what the window shows on it.
class RecordingMenu final : public UIMenu
{
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }

    std::vector<std::string> messages;
    std::vector<std::string> errors;
};

// The ships the grid lists, cell by cell in reading order.
std::vector<ShipSelectionItem*> listedShips(const SavedShipsWindow& window)
{
    std::vector<ShipSelectionItem*> ships;
    const UISelection& grid = *window.getSelection();
    for (int row = 0; row < grid.getRowCount(); ++row)
        for (int column = 0; column < grid.getColumns(); ++column)
            if (auto* ship = dynamic_cast<ShipSelectionItem*>(grid.getItem({column, row})))
                ships.push_back(ship);
    return ships;
}

std::vector<std::string> listedNames(const SavedShipsWindow& window)
{
    std::vector<std::string> names;
    for (const ShipSelectionItem* ship : listedShips(window))
        names.push_back(ship->getPath().filename().string());
    return names;
}

UIButton* buttonCalled(const SavedShipsWindow& window, const std::string& caption)
{
    for (UIElement* child : window.getChildren())
        if (auto* button = dynamic_cast<UIButton*>(child); button != nullptr && button->getCaption() == caption)
            return button;
    return nullptr;
}

// The game's way for the tests that look at an automatic save's item: the
// thumbnail drawn at once (the test environment leaves it out).
class AutosaveThumbnailsDrawn
{
public:
    AutosaveThumbnailsDrawn() : before(SavedShipsWindow::drawsAutosaveThumbnail())
    {
        SavedShipsWindow::setAutosaveDrawsThumbnail(true);
    }
    ~AutosaveThumbnailsDrawn() { SavedShipsWindow::setAutosaveDrawsThumbnail(before); }
    AutosaveThumbnailsDrawn(const AutosaveThumbnailsDrawn&) = delete;
    AutosaveThumbnailsDrawn& operator=(const AutosaveThumbnailsDrawn&) = delete;

private:
    bool before;
};

// A window of its own on a recording menu, as the building HUD makes it,
// whose automatic saves draw their thumbnails as the game's do.
struct LoneWindow
{
    LoneWindow()
    {
        testClient();
        window = static_cast<SavedShipsWindow*>(menu.appendChild(new SavedShipsWindow(&menu, nullptr)));
    }

    AutosaveThumbnailsDrawn thumbnailsDrawn;
    RecordingMenu menu;
    SavedShipsWindow* window = nullptr;
};

// A plan whose hash reads as a negative number.
BlockPlan planWithNegativeHash()
{
    for (int red = 0; red < 256; ++red)
    {
        BlockPlan plan = columnPlan(1);
        plan.setColor(Color(uint8_t(red), 10, 10));
        if (int64_t(gut::getPlanHash(plan)) < 0)
            return plan;
    }
    throw std::runtime_error("no plan with a negative hash");
}

} // namespace savedShipsWindowTesting

TEST(AutosaveFiles, NamesBecomeFileStemsInsideTheFolder)
{
    struct Case
    {
        std::string name;
        std::string stem;
    };
    const std::vector<Case> cases = {
        {"My Ship", "My Ship"},
        {"autosave", "autosave"},
        {"../../evil", "____evil"},
        {"/etc/passwd", "_etc_passwd"},
        {"a\\b", "a_b"},
        {std::string("nul\0end", 7), "nul_end"},
        {"tab\tand\nline", "tab_and_line"},
        {"..", "_"},
        // Dots that make no ".." of their own stay.
        {"v1.5", "v1.5"},
        {"...", "_."},
        {"", "autosave"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stem);
        EXPECT_EQ(autosaveFiles::makeFileStem(c.name), c.stem);
    }
    EXPECT_EQ(autosaveFiles::makeMarker(123), "auto_123");
    EXPECT_EQ(autosaveFiles::makeMarker(uint64_t(-42)), "auto_-42");
}

TEST(AutosaveFiles, TheEarlierSaveIsKnownByTheWholeNameOfItsRoot)
{
    using namespace savedShipsTesting;
    const ShipsFolderForTest folder;
    const boost::filesystem::path ships = folder.ships();
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    struct Case
    {
        const char* what;
        std::string autosaveText;
        const char* chosen;
    };
    const std::vector<Case> cases = {
        {"a file of the user's", declaration + "<ship>\n</ship>\n", "autosave2.xml"},
        {"its own save", declaration + "<auto_123 accumulateHealth=\"true\">\n</auto_123>\n", "autosave.xml"},
        {"its own, empty", declaration + "<auto_123/>\n", "autosave.xml"},
        {"its own, on the first line", "<auto_123>\n</auto_123>\n", "autosave.xml"},
        // Another plan's save whose hash starts with the same digits.
        {"another plan's save", declaration + "<auto_1234>\n</auto_1234>\n", "autosave2.xml"},
        {"the marker on the third line", declaration + "<!-- x -->\n<auto_123/>\n", "autosave2.xml"},
        {"an empty file", "", "autosave2.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        writeText(ships / "autosave.xml", c.autosaveText);
        EXPECT_EQ(autosaveFiles::chooseFile(ships, "autosave", 123), ships / c.chosen);
    }
    boost::filesystem::remove(ships / "autosave.xml");
    EXPECT_EQ(autosaveFiles::chooseFile(ships, "autosave", 123), ships / "autosave.xml");
    // A folder of the name cannot be read: it carries no marker.
    boost::filesystem::create_directory(ships / "autosave.xml");
    EXPECT_EQ(autosaveFiles::chooseFile(ships, "autosave", 123), ships / "autosave2.xml");
}

TEST(AutosaveFiles, AShipsFolderThatCannotBeSearchedEndsTheChoiceAtOnceWithTheReason)
{
    // Every name of such a folder was taken: 99999 looks and as many opens,
    // then a line that blamed the names.
    forEachUnusableFolder("ships",
                          [](const UnusableFolder& unusable, const boost::filesystem::path& ships)
                          {
                              try
                              {
                                  autosaveFiles::chooseFile(ships, "autosave", 123);
                                  ADD_FAILURE() << "a file was chosen";
                              }
                              catch (const std::runtime_error& error)
                              {
                                  EXPECT_EQ(std::string(error.what()),
                                            "the folder " + quotedPath(ships) +
                                                " cannot be searched: " + unusable.cannotBeSearched);
                              }
                          });
}

TEST(AutosaveFiles, AFifoADeviceOrAHugeFileIsATakenNameAndTheSaveGoesOnAtOnce)
{
    // ships/autosave.xml a FIFO held the game until a writer came; a link to
    // "/dev/zero", or 3 GiB without a line end, was read as one line until
    // the memory ran out. Each is a taken name now, left as it is.
    using namespace savedShipsWindowTesting;
    const BlockPlan plan = columnPlan(2);
    // The watchdogs guard the saves, not the test client's first start,
    // which a loaded machine stretches past their limit.
    testClient();
    for (const HostileEntry& entry : hostileEntries())
    {
        SCOPED_TRACE(entry.name);
        const ShipsFolderForTest folder;
        const boost::filesystem::path taken = folder / "autosave.xml";
        entry.make(taken);
        const std::string before = describeEntry(taken);
        const Watchdog watchdog(std::string("an automatic save beside ") + entry.name, std::chrono::seconds(10));
        EXPECT_EQ(autosaveFiles::chooseFile(folder.ships(), "autosave", 123), folder / "autosave2.xml");

        CoutCapture console;
        LoneWindow lone;
        lone.window->saveShip("autosave", plan, 123);
        EXPECT_EQ(lone.menu.messages, std::vector<std::string>{"Your ship's plan was auto-saved to " +
                                                               (folder / "autosave2.xml").string()});
        EXPECT_EQ(rootNameOf(folder / "autosave2.xml"), autosaveFiles::makeMarker(gut::getPlanHash(plan)));
        EXPECT_EQ(describeEntry(taken), before);
    }

    // The start of a large file is looked at all the same; a marker cut off
    // by the bytes read is no whole name.
    struct Case
    {
        const char* what;
        std::string start;
        const char* chosen;
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const std::string longLine(4096 - std::string("<auto_123").size(), ' ');
    const Case cases[] = {
        {"its own save", declaration + "<auto_123>\n", "autosave.xml"},
        {"a marker at the end of the bytes read", longLine + "<auto_1234>\n", "autosave2.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ShipsFolderForTest folder;
        makeHostileLargeFile(folder / "autosave.xml", c.start);
        EXPECT_EQ(autosaveFiles::chooseFile(folder.ships(), "autosave", 123), folder / c.chosen);
    }
}

TEST(SavedShipsWindow, IsBuiltHiddenAndListsTheShipFilesInNaturalOrder)
{
    using namespace savedShipsWindowTesting;
    const ShipsFolderForTest folder;
    columnPlan(2).save(folder / "ship2.xml", "ship");
    columnPlan(3).save(folder / "ship10.xml", "ship");
    columnPlan(1).save(folder / "ship1.xml", "ship");
    BlockPlan().save(folder / "empty.xml", "ship");
    writeText(folder / "broken.xml", "<ship><item");

    CoutCapture console;
    const LoneWindow lone;
    const SavedShipsWindow& window = *lone.window;
    EXPECT_NE(console.str().find("failed to load ship plan " + (folder / "broken.xml").string() + ": "),
              std::string::npos);
    EXPECT_EQ(console.str().find("empty.xml:"), std::string::npos);

    EXPECT_EQ(listedNames(window), (std::vector<std::string>{"ship1.xml", "ship2.xml", "ship10.xml"}));
    const std::vector<ShipSelectionItem*> ships = listedShips(window);
    EXPECT_EQ(ships[2]->getPlan().getItems().size(), 3u);
    ASSERT_EQ(ships[0]->getTooltipLines().size(), 1u);
    const UITooltipLine& tooltip = ships[0]->getTooltipLines()[0];
    EXPECT_EQ(tooltip.text, "ship1.xml");
    EXPECT_FALSE(tooltip.bold);
    EXPECT_FALSE(tooltip.italic);
    EXPECT_EQ(tooltip.color, Color(255, 255, 255));
    // No picture until one is asked for.
    EXPECT_EQ(ships[0]->getThumbnail(), nullptr);

    // Five columns, 25 cells from the start: the three ships fill the first.
    const UISelection& grid = *window.getSelection();
    EXPECT_EQ(grid.getColumns(), 5);
    EXPECT_EQ(grid.getCells().size(), 25u);
    EXPECT_EQ(grid.getPosition(ships[2]), glm::ivec2(2, 0));

    EXPECT_TRUE(window.hidden);
    EXPECT_TRUE(window.movable);
    EXPECT_TRUE(window.closeOnEscape);
    EXPECT_TRUE(window.isCloseable());
    EXPECT_EQ(window.getCaption(), "Saved Ships");
    const glm::vec2 screen = Rendering::getInstance()->getResolution();
    EXPECT_EQ(window.upper - window.lower, glm::vec2(800.0f, 490.0f));
    EXPECT_EQ(window.lower, 0.5f * screen - glm::vec2(400.0f, 245.0f));
    EXPECT_FALSE(window.getPreview()->isStatsVisible());
    EXPECT_EQ(window.getSavePathLabel()->getText(),
              "Save Path: " + boost::filesystem::absolute(getShipsFolder()).string());

    // Buttons in columns 0, 1 and 3 of four along the bottom 70 px.
    const float columnStep = (800.0f - 20.0f + 10.0f) / 4.0f;
    const char* const captions[] = {"Save Ship", "Delete", "", "Apply Plan"};
    for (int column : {0, 1, 3})
    {
        SCOPED_TRACE(captions[column]);
        const UIButton* button = buttonCalled(window, captions[column]);
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->lower.x - window.lower.x, 10.0f + column * columnStep, 0.5f);
        EXPECT_NEAR(button->upper.y - window.lower.y, 480.0f, 0.5f);
    }
}

TEST(SavedShipsWindow, AnEntryThatIsNoShipCostsNoShipAndAKilledFirstSaveIsSettled)
{
    // A link in a loop emptied the whole list; the status file that a kill
    // during the first automatic save to a new file leaves was read as a
    // ship in every session ("failed to load ship plan"), and stayed.
    using namespace savedShipsWindowTesting;
    using boost::filesystem::create_symlink;
    using boost::filesystem::path;
    struct Case
    {
        const char* description;
        std::function<void(const path& ships)> damage;
        std::vector<std::string> left;   // the folder's names after the refresh
        std::vector<std::string> logged; // the lines the damage costs, sorted
    };
    const Case cases[] = {
        {"a link to itself",
         [](const path& ships) { create_symlink("loop", ships / "loop"); },
         {"loop", "ship1.xml", "ship2.xml"},
         {"Skipped \"{ships}/loop\" in the listing of its folder: Too many levels of symbolic links"}},
        {"two links to each other, named as ships",
         [](const path& ships)
         {
             create_symlink("b.xml", ships / "a.xml");
             create_symlink("a.xml", ships / "b.xml");
         },
         {"a.xml", "b.xml", "ship1.xml", "ship2.xml"},
         {"Skipped \"{ships}/a.xml\" in the listing of its folder: Too many levels of symbolic links",
          "Skipped \"{ships}/b.xml\" in the listing of its folder: Too many levels of symbolic links"}},
        // Neither waited on nor read to its end: the large one is refused unread.
        {"a FIFO, a link to /dev/zero and 3 GiB without a line end, named as ships",
         [](const path& ships)
         {
             hostileEntries()[0].make(ships / "fifo.xml");
             hostileEntries()[1].make(ships / "zero.xml");
             hostileEntries()[2].make(ships / "large.xml");
         },
         {"fifo.xml", "large.xml", "ship1.xml", "ship2.xml", "zero.xml"},
         {"failed to load ship plan {ships}/large.xml: XML file larger than 256 MiB: \"{ships}/large.xml\""}},
        // Statuses 1 and 2, and no autosave2.xml yet.
        {"a first automatic save killed while writing",
         [](const path& ships) { writeText(ships / "autosave2.xml._st_", std::string("\x01\0\0\0\x02\0\0\0", 8)); },
         {"ship1.xml", "ship2.xml"},
         {}},
    };
    // The watchdogs guard the listings, not the test client's first start,
    // which a loaded machine stretches past their limit.
    testClient();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const ShipsFolderForTest folder;
        columnPlan(1).save(folder / "ship1.xml", "ship");
        columnPlan(2).save(folder / "ship2.xml", "ship");
        c.damage(folder.ships());

        CoutCapture console;
        const Watchdog watchdog(std::string("listing a ships folder with ") + c.description, std::chrono::seconds(10));
        const LoneWindow lone;
        EXPECT_EQ(listedNames(*lone.window), (std::vector<std::string>{"ship1.xml", "ship2.xml"}));
        EXPECT_EQ(fileNamesIn(folder.ships()), c.left);
        std::vector<std::string> logged;
        std::istringstream lines(console.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Skipped ", 0) == 0 || line.rfind("failed to ", 0) == 0)
                logged.push_back(line);
        std::sort(logged.begin(), logged.end());
        std::vector<std::string> expected = c.logged;
        for (std::string& line : expected)
            for (std::size_t at = line.find("{ships}"); at != std::string::npos; at = line.find("{ships}"))
                line.replace(at, 7, folder.ships().string());
        EXPECT_EQ(logged, expected);
    }
}

TEST(SavedShipsWindow, AutomaticSavesWriteOnlyChangesAndReuseTheirOwnFile)
{
    using namespace savedShipsWindowTesting;
    const ShipsFolderForTest folder;
    // A file of the user's under the autosave's name, which must survive.
    columnPlan(1).save(folder / "autosave.xml", "ship");
    LoneWindow lone;
    SavedShipsWindow& window = *lone.window;
    std::vector<std::string>& messages = lone.menu.messages;
    const boost::filesystem::path saved = folder / "autosave2.xml";

    // Unchanged since the last save, but never written: written now.
    const BlockPlan first = columnPlan(2, glm::vec3(4.0f, 0.0f, 0.0f));
    const uint64_t firstHash = gut::getPlanHash(first);
    {
        CoutCapture console;
        window.saveShip("autosave", first, firstHash);
        std::ostringstream quoted;
        quoted << saved;
        EXPECT_NE(console.str().find("Auto saving ship to " + quoted.str()), std::string::npos) << console.str();
    }
    EXPECT_EQ(rootNameOf(folder / "autosave.xml"), "ship");
    EXPECT_EQ(rootNameOf(saved), "auto_" + std::to_string(int64_t(firstHash)));
    EXPECT_EQ(messages, (std::vector<std::string>{"Your ship's plan was auto-saved to " + saved.string()}));
    ShipSelectionItem* item = window.findShip(saved);
    ASSERT_NE(item, nullptr);
    // The item holds the centred copy and its picture; the file the plan as given.
    ASSERT_NE(item->getThumbnail(), nullptr);
    EXPECT_EQ(item->getPlan().boundingBox.position, glm::vec3(0.0f));
    BlockPlan reread;
    reread.load(saved);
    EXPECT_TRUE(reread.propertiesEqual(first));

    // Saved again unchanged: nothing happens; once the file is gone, it is written again.
    window.saveShip("autosave", first, firstHash);
    EXPECT_EQ(messages.size(), 1u);
    boost::filesystem::remove(saved);
    window.saveShip("autosave", first, firstHash);
    EXPECT_TRUE(boost::filesystem::exists(saved));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(window.findShip(saved), item);

    // A changed plan overwrites its own earlier file; the selected item's
    // preview shows the new plan.
    window.getSelection()->select(window.getSelection()->getPosition(item));
    ASSERT_NE(window.getPreview()->getEntity(), nullptr);
    const BlockPlan second = planWithNegativeHash();
    window.saveShip("autosave", second, firstHash);
    const int64_t secondHash = int64_t(gut::getPlanHash(second));
    ASSERT_LT(secondHash, 0);
    EXPECT_EQ(rootNameOf(saved), "auto_" + std::to_string(secondHash));
    EXPECT_EQ(rootNameOf(folder / "autosave.xml"), "ship");
    EXPECT_FALSE(boost::filesystem::exists(folder / "autosave3.xml"));
    EXPECT_EQ(listedNames(window), (std::vector<std::string>{"autosave.xml", "autosave2.xml"}));
    EXPECT_EQ(item->getPlan().getItems().size(), 1u);
    EXPECT_EQ(window.getPreview()->getEntity()->get<cp::Plan>().getBlockPlan().getItems().size(), 1u);
    EXPECT_EQ(messages.size(), 3u);
}

TEST(SavedShipsWindow, AnAutomaticSaveWithoutDrawingLeavesThePictureToTheFirstAsking)
{
    using namespace savedShipsWindowTesting;
    const ShipsFolderForTest folder;
    LoneWindow lone;
    const BlockPlan first = columnPlan(1, glm::vec3(4.0f, 0.0f, 0.0f));
    lone.window->saveShip("autosave", first, 0);
    ShipSelectionItem* item = lone.window->findShip(folder / "autosave.xml");
    ASSERT_NE(item, nullptr);
    const std::shared_ptr<Texture> drawn = item->getThumbnail();
    ASSERT_NE(drawn, nullptr);

    SavedShipsWindow::setAutosaveDrawsThumbnail(false);
    const BlockPlan second = columnPlan(3, glm::vec3(4.0f, 0.0f, 0.0f));
    lone.window->saveShip("autosave", second, gut::getPlanHash(first));
    SavedShipsWindow::setAutosaveDrawsThumbnail(true);
    EXPECT_EQ(lone.window->findShip(folder / "autosave.xml"), item);
    EXPECT_EQ(item->getThumbnail(), nullptr);
    EXPECT_EQ(item->getPlan().boundingBox.position, glm::vec3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(lone.menu.messages.size(), 2u);

    // Asked for, the picture is a new one of the new plan, which it centres.
    ASSERT_NE(item->getTexture(), nullptr);
    EXPECT_NE(item->getThumbnail(), drawn);
    EXPECT_EQ(item->getPlan().getItems().size(), 3u);
    EXPECT_EQ(item->getPlan().boundingBox.position, glm::vec3(0.0f));
}

TEST(SavedShipsWindow, AutomaticSavesNeverLeaveTheShipsFolder)
{
    using namespace savedShipsWindowTesting;
    // The test client starts before the test's folder is made: its start
    // writes client.ini, controls.xml and settings.ini into the settings
    // folder of the moment, which would be this one when the test runs first.
    testClient();
    const ShipsFolderForTest folder;
    LoneWindow lone;
    const BlockPlan plan = columnPlan(1);
    for (const char* name : {"../../evil", "/tmp/evil", "..\\evil"})
        lone.window->saveShip(name, plan, 0);
    EXPECT_EQ(fileNamesIn(folder.ships()), (std::vector<std::string>{"____evil.xml", "__evil.xml", "_tmp_evil.xml"}));
    EXPECT_EQ(fileNamesIn(folder.root()), std::vector<std::string>{"Vantrel"});
    EXPECT_EQ(fileNamesIn(folder.root() / "Vantrel"), std::vector<std::string>{"ships"});

    // Every candidate taken by files of other kinds: nothing is written, one line says why.
    boost::filesystem::remove_all(folder.ships());
    const boost::filesystem::path ships = folder.ships();
    for (int number = 1; number <= autosaveFiles::lastCandidate; ++number)
        std::ofstream((ships / ("full" + (number == 1 ? std::string() : std::to_string(number)) + ".xml")).string());
    lone.menu.messages.clear();
    CoutCapture console;
    lone.window->saveShip("full", plan, 0);
    const std::string line = "Could not auto save ship \"full\": every file name up to number 99999 is taken\n";
    EXPECT_NE(console.str().find(line), std::string::npos) << console.str();
    EXPECT_EQ(console.str().find("Auto saving"), std::string::npos);
    EXPECT_TRUE(lone.menu.messages.empty());
    EXPECT_EQ(boost::filesystem::file_size(ships / "full.xml"), 0u);
}

namespace savedShipsWindowTesting
{

// Links in the ships folder that take the names a save would choose.
struct ShipNameLinks
{
    const char* description;
    std::vector<std::pair<std::string, std::string>> links; // name, target; {outside} for a file outside
    const char* saved;                                      // the name the save takes
};

// Makes the links; their targets, {outside} replaced by the given file.
std::vector<std::string> makeShipNameLinks(const ShipNameLinks& c, const boost::filesystem::path& ships,
                                           const boost::filesystem::path& outside)
{
    std::vector<std::string> targets;
    for (const auto& [name, target] : c.links)
    {
        targets.push_back(target == "{outside}" ? outside.string() : target);
        boost::filesystem::create_symlink(targets.back(), ships / name);
    }
    return targets;
}

// The name of the file's top element; empty when there is no file.
std::string rootNameIfSaved(const boost::filesystem::path& file)
{
    return boost::filesystem::is_regular_file(boost::filesystem::symlink_status(file)) ? rootNameOf(file) : "";
}

// The links stand as they were made, and nothing was written through them.
void expectShipNameLinksKept(const ShipNameLinks& c, const std::vector<std::string>& targets,
                             const boost::filesystem::path& ships, const boost::filesystem::path& outside)
{
    for (std::size_t k = 0; k < c.links.size(); ++k)
    {
        const boost::filesystem::path link = ships / c.links[k].first;
        EXPECT_TRUE(boost::filesystem::is_symlink(link)) << link;
        if (boost::filesystem::is_symlink(link))
        {
            EXPECT_EQ(boost::filesystem::read_symlink(link).string(), targets[k]);
        }
    }
    EXPECT_FALSE(boost::filesystem::exists(outside));
}

} // namespace savedShipsWindowTesting

TEST(SavedShipsWindow, SavesTakeNoNameThatALinkHasAndRemoveNoLink)
{
    // A link whose status could not be read, or that led nowhere, was a free
    // name: the save failed on the loop ("Too many levels of symbolic links")
    // and its failure removed the link, or it wrote the ship through the
    // link, outside the settings folder.
    using namespace savedShipsWindowTesting;
    const ShipNameLinks automatic[] = {
        {"autosave.xml and autosave2.xml pointing at each other",
         {{"autosave.xml", "autosave2.xml"}, {"autosave2.xml", "autosave.xml"}},
         "autosave3.xml"},
        {"autosave.xml leading to a missing file outside", {{"autosave.xml", "{outside}"}}, "autosave2.xml"},
    };
    for (const ShipNameLinks& c : automatic)
    {
        SCOPED_TRACE(c.description);
        const ShipsFolderForTest folder;
        const TemporaryFolder elsewhere;
        const boost::filesystem::path outside = elsewhere / "ship.xml";
        const std::vector<std::string> targets = makeShipNameLinks(c, folder.ships(), outside);
        LoneWindow lone;
        const BlockPlan plan = columnPlan(1);
        lone.window->saveShip("autosave", plan, 0);

        EXPECT_EQ(lone.menu.errors, std::vector<std::string>{});
        EXPECT_EQ(lone.menu.messages,
                  std::vector<std::string>{"Your ship's plan was auto-saved to " + (folder / c.saved).string()});
        EXPECT_EQ(rootNameIfSaved(folder / c.saved), autosaveFiles::makeMarker(gut::getPlanHash(plan)));
        expectShipNameLinksKept(c, targets, folder.ships(), outside);
    }

    const ShipNameLinks saveShip[] = {
        {"ship0.xml and ship1.xml pointing at each other",
         {{"ship0.xml", "ship1.xml"}, {"ship1.xml", "ship0.xml"}},
         "ship2.xml"},
        {"ship0.xml leading to a missing file outside", {{"ship0.xml", "{outside}"}}, "ship1.xml"},
    };
    const ShipsFolderForTest folder;
    SessionOnTestClient session;
    enterBuildingMode(*session);
    SavedShipsWindow& window = *session->getHud()->getBuildingHud()->getSavedShipsWindow();
    for (const ShipNameLinks& c : saveShip)
    {
        SCOPED_TRACE(c.description);
        for (const std::string& name : fileNamesIn(folder.ships()))
            boost::filesystem::remove(folder / name);
        const TemporaryFolder elsewhere;
        const boost::filesystem::path outside = elsewhere / "ship.xml";
        const std::vector<std::string> targets = makeShipNameLinks(c, folder.ships(), outside);
        window.saveCurrentShip();

        EXPECT_EQ(rootNameIfSaved(folder / c.saved), "ship");
        expectShipNameLinksKept(c, targets, folder.ships(), outside);
    }
}

TEST(SavedShipsWindow, ButtonsSaveDeleteAndApplyTheEditedCraftsPlan)
{
    using namespace savedShipsWindowTesting;
    const ShipsFolderForTest folder;
    // Off the origin, so that its centred copy differs from it.
    const BlockPlan column = columnPlan(3, glm::vec3(6.0f, 2.0f, 0.0f));
    column.save(folder / "column.xml", "ship");
    SessionOnTestClient session;
    SavedShipsWindow& window = *session->getHud()->getBuildingHud()->getSavedShipsWindow();
    ASSERT_EQ(window.getMenu(), session->getHud());
    ASSERT_EQ(listedNames(window), std::vector<std::string>{"column.xml"});

    // Outside building mode the buttons do nothing.
    window.saveCurrentShip();
    EXPECT_EQ(fileNamesIn(folder.ships()), std::vector<std::string>{"column.xml"});

    PlayerBuildingState& state = enterBuildingMode(*session);
    const BlockPlan& craftPlan = session->getCraft()->get<cp::Plan>().getBlockPlan();
    window.saveCurrentShip();
    window.saveCurrentShip();
    EXPECT_EQ(fileNamesIn(folder.ships()), (std::vector<std::string>{"column.xml", "ship0.xml", "ship1.xml"}));
    EXPECT_EQ(rootNameOf(folder / "ship1.xml"), "ship");
    EXPECT_EQ(listedNames(window), (std::vector<std::string>{"column.xml", "ship0.xml", "ship1.xml"}));
    EXPECT_TRUE(listedShips(window)[1]->getPlan().propertiesEqual(craftPlan));
    EXPECT_TRUE(session->getHud()->getBuildingHud()->getSavedShipsWindow()->hidden);

    // Without a selected ship Delete and Apply Plan do nothing.
    UISelection& grid = *window.getSelection();
    int pendingAtChange = -1;
    session->setUndoStepListener([&] { pendingAtChange = state.getPendingUndoSteps(); });
    window.deleteSelected();
    window.applySelected();
    grid.select({4, 4});
    window.deleteSelected();
    window.applySelected();
    EXPECT_EQ(listedShips(window).size(), 3u);
    EXPECT_EQ(pendingAtChange, -1);

    // Delete: the file, the item and the preview go.
    grid.select(grid.getPosition(listedShips(window)[1]));
    ASSERT_NE(window.getPreview()->getEntity(), nullptr);
    window.deleteSelected();
    EXPECT_FALSE(boost::filesystem::exists(folder / "ship0.xml"));
    EXPECT_EQ(listedNames(window), (std::vector<std::string>{"column.xml", "ship1.xml"}));
    EXPECT_EQ(window.getPreview()->getEntity(), nullptr);

    // Apply Plan: one undo step asked for before the change, then the craft
    // takes the item's plan, which its thumbnail has centred.
    ShipSelectionItem& applied = *listedShips(window)[0];
    ASSERT_NE(applied.getTexture(), nullptr);
    grid.select(grid.getPosition(&applied));
    const std::size_t undoStepsBefore = state.getUndoStack().size();
    const BlockPlan planBefore = session->getCraft()->get<cp::Plan>().getBlockPlan();
    window.applySelected();
    // The step holds the plan as it was before the change.
    ASSERT_EQ(state.getUndoStack().size(), undoStepsBefore + 1);
    EXPECT_TRUE(state.getUndoStack().back()->propertiesEqual(planBefore));
    EXPECT_EQ(pendingAtChange, 0);
    const BlockPlan& replaced = session->getCraft()->get<cp::Plan>().getBlockPlan();
    EXPECT_EQ(replaced.getItems().size(), 3u);
    EXPECT_EQ(replaced.boundingBox.position, glm::vec3(0.0f));
    EXPECT_TRUE(replaced.propertiesEqual(applied.getPlan()));
    session->setUndoStepListener({});
}

namespace savedShipsWindowTesting
{

constexpr int pictureWidth = 1024;
constexpr int pictureHeight = 768;

// The menu's frame on a black target, rows from the top; saved as <name>.png
// when VANTREL_PICTURE_FOLDER is set.
std::vector<Color> drawnMenu(UIMenu& menu, const std::string& name)
{
    Rendering& rendering = *Rendering::getInstance();
    std::vector<Color> rows;
    {
        TestFrameBuffer buffer(pictureWidth, pictureHeight);
        // A first frame loads the glyphs.
        for (int frame = 0; frame < 2; ++frame)
        {
            buffer.beginFlatDrawing(rendering, Color(255, 0, 0, 0));
            rendering.setBlendMode(Rendering::BlendMode::None);
            menu.setDirty(true);
            menu.renderOverlay();
        }
        rows = rowsFromTheTop(buffer.readColors(), pictureWidth, pictureHeight, name);
    }
    rendering.setRenderTarget(rendering.getBackBuffer());
    return rows;
}

const Color& pixelAt(const std::vector<Color>& picture, int x, int y)
{
    return picture[std::size_t(y * pictureWidth + x)];
}

bool isBlack(const Color& c)
{
    return c.r < 8 && c.g < 8 && c.b < 8;
}

bool isThumbnailRed(const Color& c)
{
    return c.r > 100 && c.g < c.r / 2 && c.b < c.r / 2;
}

} // namespace savedShipsWindowTesting

TEST(SavedShipsWindow, TheShownWindowIsCentredAndItsThumbnailUpright)
{
    using namespace savedShipsWindowTesting;
    const ShipsFolderForTest folder;
    testClient();
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 resolution = rendering.getResolution();
    RenderingTestAccess::setResolution(rendering, glm::vec2(float(pictureWidth), float(pictureHeight)));
    // A white column along +y capped by a red block.
    columnPlan(4, glm::vec3(0.0f), true).save(folder / "column.xml", "ship");
    std::vector<Color> picture;
    std::vector<Color> previewed;
    glm::vec2 cellLower;
    glm::vec2 cellUpper;
    glm::vec2 previewLower;
    glm::vec2 previewUpper;
    {
        UIMenu menu;
        menu.setStatusBarShown(false);
        auto* window = static_cast<SavedShipsWindow*>(menu.appendChild(new SavedShipsWindow(&menu, nullptr)));
        window->show();
        window->getSelection()->getCellRect(0, 0, cellLower, cellUpper);
        picture = drawnMenu(menu, "saved-ships-window");
        window->getSelection()->select({0, 0});
        previewLower = window->getPreview()->lower;
        previewUpper = window->getPreview()->upper;
        previewed = drawnMenu(menu, "saved-ships-preview");
    }
    RenderingTestAccess::setResolution(rendering, resolution);

    // 800 x 490 centred on 1024 x 768, from (112, 139), the title bar above.
    EXPECT_TRUE(isBlack(pixelAt(picture, 108, 300)));
    EXPECT_FALSE(isBlack(pixelAt(picture, 116, 300)));
    EXPECT_FALSE(isBlack(pixelAt(picture, 908, 300)));
    EXPECT_TRUE(isBlack(pixelAt(picture, 916, 300)));
    EXPECT_FALSE(isBlack(pixelAt(picture, 500, 625)));
    EXPECT_TRUE(isBlack(pixelAt(picture, 500, 633)));
    EXPECT_FALSE(isBlack(pixelAt(picture, 300, 112)));
    EXPECT_TRUE(isBlack(pixelAt(picture, 300, 105)));
    // The caption: bright text in the middle of the title bar.
    int captionPixels = 0;
    for (int y = 109; y < 139; ++y)
        for (int x = 412; x < 612; ++x)
            captionPixels += pixelAt(picture, x, y).r > 200 ? 1 : 0;
    EXPECT_GT(captionPixels, 50);

    // The red cap shows in the upper half of the ship's cell only.
    const int middle = int(0.5f * (cellLower.y + cellUpper.y));
    int redAbove = 0;
    int redBelow = 0;
    for (int y = int(cellLower.y); y < int(cellUpper.y); ++y)
        for (int x = int(cellLower.x); x < int(cellUpper.x); ++x)
            (y < middle ? redAbove : redBelow) += isThumbnailRed(pixelAt(picture, x, y)) ? 1 : 0;
    EXPECT_GT(redAbove, 10);
    EXPECT_EQ(redBelow, 0);

    // Selected, the ship turns in the preview on the right, the red cap on top.
    const int previewMiddle = int(0.5f * (previewLower.y + previewUpper.y));
    int previewAbove = 0;
    int previewBelow = 0;
    for (int y = int(previewLower.y); y < int(previewUpper.y); ++y)
        for (int x = int(previewLower.x); x < int(previewUpper.x); ++x)
            (y < previewMiddle ? previewAbove : previewBelow) += isThumbnailRed(pixelAt(previewed, x, y)) ? 1 : 0;
    EXPECT_GT(previewAbove, 100);
    EXPECT_EQ(previewBelow, 0);
}
