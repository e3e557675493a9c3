// The template library: the templates file, its fallback and its faults,
// Ctrl+V from the building clipboard, the items and their preview.

#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Brushes/Brush.h"
#include "Ildermoor/Building/Brushes/tests/BlockBrushTesting.h"
#include "Ildermoor/Building/Brushes/tests/PlacingBrushTesting.h"
#include "Ildermoor/Building/BuildingClipboard.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/Inventory/InventoryWindow.h"
#include "Ildermoor/Building/Inventory/TemplateSelectionItem.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Building/tests/SavedShipsTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UISelection.h"
#include "Persistence/Serializable.h"
#include "Persistence/tests/HostileEntries.h"
#include "Persistence/tests/LogCapture.h"
#include "Persistence/tests/SetAsideTesting.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Color.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL_keycode.h>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <chrono>
#include <fstream>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace buildingTemplatesTesting
{

// In the test's settings folder, which is made.
boost::filesystem::path userTemplatesFile()
{
    const boost::filesystem::path file = BuildingInventory::getUserTemplatesPath();
    // The settings folder may not exist yet in a fresh test folder, and neither write_xml nor an
    // output stream makes missing folders. Making it here lets a test write the file, or put
    // something else at its path, before any session has run.
    boost::filesystem::create_directories(file.parent_path());
    return file;
}

// The reference points into the session's own HUD, so it must not be used after that session has
// ended. The chain is followed without null checks: a session lacking one of these parts crashes
// here instead of failing an expectation.
BuildingInventory& inventoryOf(Session& session)
{
    return *session.getHud()->getBuildingHud()->getInventory();
}

// The templates of the list in the order the list's cells run (column by column).
std::vector<const TemplateSelectionItem*> templatesIn(const BuildingInventory& inventory)
{
    // Cells without an item and items of another type are left out, as the cast yields null for
    // both. The size of the result is therefore the number of templates, not of cells. The vector
    // is a separate copy of the pointers, so a caller may remove items from the list while going
    // through it.
    std::vector<const TemplateSelectionItem*> found;
    for (const auto& [cell, item] : inventory.getTemplateList()->getCells())
        if (const auto* entry = dynamic_cast<const TemplateSelectionItem*>(item))
            found.push_back(entry);
    return found;
}

// Null when the cell holds no item or something other than a template. Tests that read the plan
// straight away rely on an earlier check or on a known layout; the others assert on the pointer
// first.
const TemplateSelectionItem* templateAt(const BuildingInventory& inventory, int column, int row)
{
    return dynamic_cast<const TemplateSelectionItem*>(inventory.getTemplateList()->getItem(glm::ivec2(column, row)));
}

// The block count of each "template" of the user's file, in file order.
std::vector<size_t> blockCountsInFile(const boost::filesystem::path& file)
{
    // A missing or malformed file makes read_xml throw, and a file without a "templates" root
    // makes get_child throw, so either fails the calling test. An empty "templates" group is valid
    // and gives an empty vector.
    boost::property_tree::ptree tree;
    boost::property_tree::read_xml(file.string(), tree);
    std::vector<size_t> counts;
    for (const auto& [name, group] : tree.get_child("templates"))
        if (name == "template")
        {
            BlockPlan plan;
            plan.fromXml(group);
            counts.push_back(plan.getItems().size());
        }
    return counts;
}

// A user file of plans of 1 to n blocks, in that order.
void writeTemplatesOfSizes(const boost::filesystem::path& file, int n)
{
    // Each template gets a different size, so that a block count read back later tells which
    // template it was. With n = 3 the group holds three children named "template" with 1, 2 and 3
    // blocks: add_child appends even when the key is already there, where put_child would replace
    // the earlier one.
    boost::property_tree::ptree tree;
    boost::property_tree::ptree& group = tree.add_child("templates", boost::property_tree::ptree());
    for (int k = 1; k <= n; ++k)
        savedShipsTesting::columnPlan(k).toXml(group.add_child("template", boost::property_tree::ptree()));
    boost::property_tree::write_xml(file.string(), tree);
}

// Ctrl+V to the inventory: whether it was taken.
bool pasteIntoInventory(BuildingInventory& inventory)
{
    // The key event carries just the key and its state, so Ctrl is held separately and must be
    // down before the event is received. It is let go at the end, or later keys in the same test
    // would still count as Ctrl combinations. The result is that of the key press; what the
    // release returns is ignored.
    EditedCraft::holdCtrl(true);
    KeyboardInputEvent down(SDLK_v, 1);
    const bool handled = inventory.receive(down);
    KeyboardInputEvent up(SDLK_v, 0);
    inventory.receive(up);
    EditedCraft::holdCtrl(false);
    return handled;
}

// The process-wide clipboard holds the plan for the scope.
class ClipboardHolding
{
public:
    // The old pointer is saved in the initializer list, before the body puts a new plan in its
    // place. The accessor returns a reference, so the assignment changes the shared clipboard
    // itself. The plan is copied, which lets a caller pass a temporary.
    explicit ClipboardHolding(const BlockPlan& plan) : saved(getBuildingClipboard())
    {
        getBuildingClipboard() = std::make_shared<BlockPlan>(plan);
    }
    ~ClipboardHolding() { getBuildingClipboard() = saved; }
    // A second holder of the same saved pointer would restore the clipboard a second time, perhaps
    // over what another scope had put there since.
    ClipboardHolding(const ClipboardHolding&) = delete;
    ClipboardHolding& operator=(const ClipboardHolding&) = delete;

private:
    // What the clipboard held before, null included; the destructor puts it back even when an
    // ASSERT leaves the test early.
    std::shared_ptr<Serializable> saved;
};

} // namespace buildingTemplatesTesting

// Follows the list from the data folder's three templates to a user file. Loading and showing them
// must not create that file; the first paste does, and from then on it holds the whole list, not
// just the added plans.
TEST(BuildingTemplates, TheDataTemplatesServeUntilTheFirstSaveAndCtrlVAddsAndSaves)
{
    using namespace buildingTemplatesTesting;
    // Declared before the session in these tests, because the session reads its templates as it
    // starts. Locals are destroyed in reverse order, so the session also ends, and writes its
    // file, while the test's folder is still in place.
    const savedShipsTesting::ShipsFolderForTest folder;
    const boost::filesystem::path user = userTemplatesFile();
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    BuildingInventory& inventory = inventoryOf(*session);

    // The cross, the bar and the L of the data folder, row by row.
    ASSERT_EQ(templatesIn(inventory).size(), 3u);
    EXPECT_EQ(templateAt(inventory, 0, 0)->getPlan().getItems().size(), 5u);
    EXPECT_EQ(templateAt(inventory, 1, 0)->getPlan().getItems().size(), 3u);
    EXPECT_EQ(templateAt(inventory, 2, 0)->getPlan().getItems().size(), 3u);
    EXPECT_TRUE(templateAt(inventory, 0, 0)->deletable);
    EXPECT_FALSE(boost::filesystem::exists(user));

    // Choosing one takes up the template brush with its plan.
    inventory.getTemplateList()->select(glm::ivec2(1, 0));
    EXPECT_EQ(state.getActiveBrush(), &state.getTemplateBrush());

    // The plan lies away from the origin on purpose: had it been at zero already, the check of the
    // centred position below would pass without any centring.
    const BlockPlan copied = savedShipsTesting::columnPlan(2, glm::vec3(7.0f, 3.0f, 0.0f));
    const ClipboardHolding clipboard(copied);
    inventory.showWindow();
    EXPECT_TRUE(pasteIntoInventory(inventory));
    EXPECT_TRUE(pasteIntoInventory(inventory));
    // The three data templates fill columns 0 to 2 of the first row, so the two pastes land in
    // columns 3 and 4.
    const TemplateSelectionItem* first = templateAt(inventory, 3, 0);
    const TemplateSelectionItem* second = templateAt(inventory, 4, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each its own centred copy.
    EXPECT_NE(&first->getPlan(), &second->getPlan());
    EXPECT_EQ(first->getPlan().boundingBox.position, glm::vec3(0.0f));
    EXPECT_EQ(first->getPlan().boundingBox.size, second->getPlan().boundingBox.size);
    // The three data templates come first, with 5, 3 and 3 blocks, then the two pasted columns of
    // 2. Since the user file replaces the data templates once it exists, a save without them would
    // lose them for the next session.
    EXPECT_EQ(blockCountsInFile(user), (std::vector<size_t>{5, 3, 3, 2, 2}));
}

// Loading fills the list along its rows while saving walks it down its columns, so the two orders
// agree as long as there is a single row. Sixteen templates are enough to show the difference, as
// a row holds fourteen.
TEST(BuildingTemplates, SavingWalksTheCellsByColumnSoASecondRowComesBackInterleaved)
{
    using namespace buildingTemplatesTesting;
    const savedShipsTesting::ShipsFolderForTest folder;
    const boost::filesystem::path user = userTemplatesFile();
    writeTemplatesOfSizes(user, 16);
    SessionOnTestClient session;
    BuildingInventory& inventory = inventoryOf(*session);
    // Loaded row by row: the 15th template opens the second row.
    EXPECT_EQ(templateAt(inventory, 13, 0)->getPlan().getItems().size(), 14u);
    EXPECT_EQ(templateAt(inventory, 0, 1)->getPlan().getItems().size(), 15u);
    inventory.saveTemplates();
    const std::vector<size_t> counts = blockCountsInFile(user);
    ASSERT_EQ(counts.size(), 16u);
    // Column 0 holds templates 1 and 15, column 1 holds 2 and 16, and from column 2 on there is
    // one template each, so the file goes on with 3, 4 and so forth.
    EXPECT_EQ(std::vector<size_t>(counts.begin(), counts.begin() + 5), (std::vector<size_t>{1, 15, 2, 16, 3}));

    // Up to one row the order holds.
    writeTemplatesOfSizes(user, 14);
    // A new session is needed, since the first one keeps the list it loaded and does not see the
    // rewritten file.
    SessionOnTestClient again;
    inventoryOf(*again).saveTemplates();
    const std::vector<size_t> row = blockCountsInFile(user);
    ASSERT_EQ(row.size(), 14u);
    for (size_t k = 0; k < row.size(); ++k)
        EXPECT_EQ(row[k], k + 1) << k;
}

TEST(BuildingTemplates, DeletingEveryTemplateLeavesAnEmptyFileThatTheNextSessionKeeps)
{
    using namespace buildingTemplatesTesting;
    const savedShipsTesting::ShipsFolderForTest folder;
    const boost::filesystem::path user = userTemplatesFile();
    {
        // The inner block ends the session before the file is read, so the check sees what is left
        // once the session's last save is done.
        SessionOnTestClient session;
        UISelection& list = *inventoryOf(*session).getTemplateList();
        for (const TemplateSelectionItem* item : templatesIn(inventoryOf(*session)))
            list.removeItem(const_cast<TemplateSelectionItem*>(item));
    }
    boost::property_tree::ptree tree;
    boost::property_tree::read_xml(user.string(), tree);
    // The empty group has to be present: it is what tells a player who deleted everything from one
    // who has no file yet, and who would get the three data templates.
    ASSERT_EQ(tree.count("templates"), 1u);
    EXPECT_TRUE(tree.get_child("templates").empty());
    SessionOnTestClient next;
    EXPECT_TRUE(templatesIn(inventoryOf(*next)).empty());
}

TEST(BuildingTemplates, AnUnreadableFileIsSetAsideAndABadTemplateSkipped)
{
    using namespace buildingTemplatesTesting;
    const savedShipsTesting::ShipsFolderForTest folder;
    const boost::filesystem::path user = userTemplatesFile();
    writeTemplatesOfSizes(user, 2);
    std::string text;
    {
        std::ifstream in(user.string());
        // Stream buffer iterators copy every character, whitespace included, so the text can be
        // cut or changed and written back otherwise unaltered.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The second template with two roots, which is no plan: skipped alone.
    {
        std::string bad = text;
        // A plan of one block has just its root, so the first block with parent 0 belongs to the
        // second template. Turning that parent into -1 makes it a second root and leaves the first
        // template readable. The 10 in the replacement is the length of the searched text.
        const size_t at = bad.find("parent=\"0\"");
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, 10, "parent=\"-1\"");
        savedShipsTesting::writeText(user, bad);
        // The capture starts before the session, because the message is written while the session
        // loads its templates.
        CoutCapture console;
        SessionOnTestClient session;
        EXPECT_EQ(templatesIn(inventoryOf(*session)).size(), 1u);
        EXPECT_NE(console.str().find("skipped a template that cannot be read"), std::string::npos) << console.str();
    }
    // A file cut in the middle: the data templates, the file kept aside.
    savedShipsTesting::writeText(user, text.substr(0, text.size() / 2));
    CoutCapture console;
    SessionOnTestClient session;
    EXPECT_EQ(templatesIn(inventoryOf(*session)).size(), 3u);
    // Checked while the session is still running: its end writes a new file under this name.
    EXPECT_FALSE(boost::filesystem::exists(user));
    EXPECT_TRUE(boost::filesystem::exists(userTemplatesFile().string() + ".broken"));
    EXPECT_NE(console.str().find("could not read the templates"), std::string::npos) << console.str();
}

TEST(BuildingTemplates, WhatCannotBeReadIsKeptWholeUnderAFreeNameBeforeTheFirstSave)
{
    // A template that could not be read was dropped from the file at the
    // next save, and a second unreadable file was renamed over the first
    // one's templates.xml.broken.
    using namespace buildingTemplatesTesting;
    std::string whole;
    {
        // This folder serves to produce the text of a good file and is gone before the cases run,
        // each of which has a folder of its own.
        const savedShipsTesting::ShipsFolderForTest scratch;
        writeTemplatesOfSizes(userTemplatesFile(), 2);
        whole = readWholeFile(userTemplatesFile());
    }
    std::string twoRoots = whole;
    const size_t child = twoRoots.find("parent=\"0\"");
    ASSERT_NE(child, std::string::npos);
    twoRoots.replace(child, 10, "parent=\"-1\"");

    struct Case
    {
        const char* description;
        std::string text;
        std::string earlierCopy; // in templates.xml.broken; "" for none
        const char* copy;
        // Its size is also the number of templates the session should show, as the session saves
        // exactly what it loaded: one in the first case, the three data templates in the second.
        std::vector<size_t> savedAfterwards; // the block counts of the file the session's end writes
    };
    const Case cases[] = {
        {"one template with two roots", twoRoots, "", ".broken", {1}},
        {"a file cut in the middle, after an earlier one",
         whole.substr(0, whole.size() / 2),
         "<templates><temp",
         ".broken2",
         {5, 3, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        // A new folder for each case, so that a copy kept by one case does not occupy a name that
        // the next one expects to be free.
        const savedShipsTesting::ShipsFolderForTest folder;
        const boost::filesystem::path user = userTemplatesFile();
        const boost::filesystem::path earlier = user.string() + ".broken";
        const boost::filesystem::path copy = user.string() + c.copy;
        savedShipsTesting::writeText(user, c.text);
        if (!c.earlierCopy.empty())
            savedShipsTesting::writeText(earlier, c.earlierCopy);
        CoutCapture console;
        {
            // The block ends the session, and so triggers its save, before the files are compared.
            SessionOnTestClient session;
            EXPECT_EQ(templatesIn(inventoryOf(*session)).size(), c.savedAfterwards.size());
        }
        // The copy is the entire original text, including the template that could be read, not
        // just the part that was skipped.
        EXPECT_EQ(readWholeFile(copy), c.text);
        if (!c.earlierCopy.empty())
        {
            EXPECT_EQ(readWholeFile(earlier), c.earlierCopy);
        }
        EXPECT_EQ(blockCountsInFile(user), c.savedAfterwards);
        // The line break after the path matters: without it a search for one copy's name could
        // also be met by a longer name that starts the same way.
        EXPECT_NE(console.str().find("; the file is kept as " + quotedPath(copy) + "\n"), std::string::npos)
            << console.str();
    }
}

TEST(BuildingTemplates, AFailedSaveIsLoggedAndShownAndTheSessionGoesOn)
{
    using namespace buildingTemplatesTesting;
    const savedShipsTesting::ShipsFolderForTest folder;
    SessionOnTestClient session;
    enterBuildingMode(*session);
    BuildingInventory& inventory = inventoryOf(*session);
    // A directory in the file's place makes the save fail, as it cannot be opened for writing. It
    // is made after the session has started, so loading is not affected and the list begins with
    // the three data templates.
    boost::filesystem::create_directory(userTemplatesFile());
    const ClipboardHolding clipboard(savedShipsTesting::columnPlan(1));
    inventory.showWindow();
    CoutCapture console;
    EXPECT_TRUE(pasteIntoInventory(inventory));
    // The failed save does not undo the paste: three data templates and the new one.
    EXPECT_EQ(templatesIn(inventory).size(), 4u);
    EXPECT_NE(console.str().find("could not save the templates"), std::string::npos) << console.str();
    EXPECT_EQ(session.notifications().back().text,
              "Your templates could not be saved to " + (userTemplatesFile()).string());
    // Done before the session ends at the close of the test, so its last save finds the path free
    // again.
    boost::filesystem::remove(userTemplatesFile());
}

TEST(BuildingTemplates, AFileThatCannotBeSetAsideIsNotSavedOverWithOneWholeLine)
{
    // The line of the refused save was cut in two by the settings folder's
    // "Creating folder" line: the path was asked for while it was written.
    using namespace buildingTemplatesTesting;
    const savedShipsTesting::ShipsFolderForTest folder;
    const boost::filesystem::path user = userTemplatesFile();
    // The text stops inside a tag, so the file as a whole cannot be parsed and none of its
    // templates can be used.
    const std::string cut = "<templates><template><item";
    savedShipsTesting::writeText(user, cut);
    // With no free name left the unreadable file has to stay where it is, and the session must
    // then refuse to save instead of replacing it.
    takeEverySetAsideName(user);
    const LogCapture log(folder.root() / "test.log");
    {
        SessionOnTestClient session;
        enterBuildingMode(*session);
        BuildingInventory& inventory = inventoryOf(*session);
        const ClipboardHolding clipboard(savedShipsTesting::columnPlan(1));
        inventory.showWindow();
        EXPECT_TRUE(pasteIntoInventory(inventory));
        EXPECT_EQ(session.notifications().back().text, "Your templates could not be saved to " + user.string());
    }
    // The content must have outlived two attempts to save, the one after the paste and the one at
    // the session's end.
    EXPECT_EQ(readWholeFile(user), cut);
    // The matcher compares entire lines, so a message broken up by another one would match none of
    // them. A search in the joined text would not show where lines begin and end.
    EXPECT_THAT(log.lines(), ::testing::Contains("could not save the templates: " + quotedPath(user) +
                                                 " holds templates that could not be read and cannot be set aside"));
}

TEST(BuildingTemplates, AFifoADeviceOrAHugeFileIsNotReadAndOnlyAFileIsSetAside)
{
    // templates.xml a FIFO, a link to "/dev/zero" or a file of 3 GiB: the
    // data folder's templates stand in, nothing waits or fills the memory,
    // and the session's save writes over neither the FIFO nor the device.
    using namespace buildingTemplatesTesting;
    // The watchdog guards the sessions' reading of the templates, not the
    // test client's first start; a session still takes tens of seconds under
    // the sanitizers on a loaded machine, where a read that waits never ends.
    testClient();
    for (const HostileEntry& entry : hostileEntries())
    {
        SCOPED_TRACE(entry.name);
        const savedShipsTesting::ShipsFolderForTest folder;
        const boost::filesystem::path user = userTemplatesFile();
        entry.make(user);
        // Taken before the session starts, as the state to compare with afterwards. The entry is
        // described and not read, since reading it is just what must not happen.
        const std::string before = describeEntry(user);
        const std::string refusal = entry.isRegularFile ? "XML file larger than 256 MiB: " : "Not a regular file: ";
        CoutCapture console;
        {
            // Declared before the session, so it is still running while the session is destroyed
            // and covers the save at its end as well as the loading.
            const Watchdog watchdog(std::string("a session with templates.xml ") + entry.name,
                                    std::chrono::minutes(2));
            SessionOnTestClient session;
            EXPECT_EQ(templatesIn(inventoryOf(*session)).size(), 3u);
        }
        EXPECT_NE(console.str().find("could not read the templates " + quotedPath(user) +
                                     ", using the default ones: " + refusal + quotedPath(user)),
                  std::string::npos)
            << console.str();
        // The two kinds part here. A regular file is moved to the copy's name, which frees the
        // path for a new file with the data templates. Anything else stays in place, so the save
        // has to be refused.
        if (entry.isRegularFile)
        {
            EXPECT_EQ(describeEntry(user.string() + ".broken"), before);
            EXPECT_EQ(blockCountsInFile(user), (std::vector<size_t>{5, 3, 3}));
        }
        else
        {
            EXPECT_EQ(describeEntry(user), before);
            EXPECT_NE(console.str().find("could not save the templates: " + quotedPath(user) + " holds templates"),
                      std::string::npos)
                << console.str();
        }
    }
}

// The expected corners fit a square 256 wide, centred on the mouse and 20 below it, then pushed
// back onto the screen. Mouse (500, 300) gives 500 - 128 = 372 and 300 + 20 = 320. At x = 974 the
// result 846 is held at 1024 - 256 = 768. At (50, 700) x would be -78 and becomes 0, and y would
// be 720 and becomes 768 - 256 = 512.
TEST(BuildingTemplates, ThePreviewStaysOnScreen)
{
    const glm::vec2 screen(1024.0f, 768.0f);
    struct Case
    {
        glm::ivec2 mouse;
        glm::vec2 corner;
    };
    const Case cases[] = {
        {{500, 300}, {372.0f, 320.0f}},
        {{1024 - 50, 300}, {768.0f, 320.0f}},
        {{50, 700}, {0.0f, 512.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateSelectionItem::previewCorner(c.mouse.x, c.mouse.y, screen), c.corner) << c.mouse.x;
}

TEST(BuildingTemplates, ThePreviewNearTheRightEdgeIsDrawnWholeAndFramed)
{
    testClient();
    const HudTestScreen screen;
    Rendering& rendering = *Rendering::getInstance();
    TemplateSelectionItem item(nullptr, nullptr, savedShipsTesting::columnPlan(3));
    // So close to the edge that a square centred on the mouse would reach past it; the corner has
    // to be moved left for the whole preview to show.
    const int mouseX = HudTestScreen::width - 50;
    const int mouseY = 200;
    const glm::vec2 lower = TemplateSelectionItem::previewCorner(mouseX, mouseY, rendering.getResolution());
    const int side = TemplateSelectionItem::iconSide;
    // Every pixel position below is derived from this corner, so the test stops here if it is not
    // flush with the right edge.
    ASSERT_EQ(lower, glm::vec2(float(HudTestScreen::width - side), 220.0f));
    // Starts as false, so the check after drawing also fails if the drawing function never ran.
    bool depthWritesAfter = false;
    const HudPicture picture = drawHudPicture(
        [&]
        {
            // A grey ground, so that the black square shows.
            QuadRenderer::renderRect(glm::vec2(0.0f), glm::vec2(HudTestScreen::width, HudTestScreen::height),
                                     Color(0xff808080u), 0);
            // Depth writing is switched on beforehand to show that the tooltip leaves it on. The
            // state has to be read right after the tooltip, before the depth buffer is disabled
            // again.
            rendering.enableZBuffer();
            item.renderTooltip(mouseX, mouseY);
            depthWritesAfter = rendering.isZWriteEnabled();
            rendering.disableZBuffer();
        },
        "j12-template-preview");
    EXPECT_TRUE(depthWritesAfter);
    const int left = int(lower.x);
    const int top = int(lower.y);
    // Each side of the frame within a pixel of the square's edge, on screen.
    const auto framedNear = [&](int x, int y, int dx, int dy)
    {
        for (int step = -1; step <= 1; ++step)
        {
            const int px = x + step * dx;
            const int py = y + step * dy;
            // The bounds are tested before the pixel is read. On the right side x starts at the
            // last column, so the step of +1 falls outside the picture and must be passed over.
            if (px >= 0 && py >= 0 && px < HudTestScreen::width && py < HudTestScreen::height &&
                picture.at(px, py) == ui::borderColor())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(framedNear(left, top + side / 2, 1, 0));
    EXPECT_TRUE(framedNear(left + side - 1, top + side / 2, 1, 0));
    EXPECT_TRUE(framedNear(left + side / 2, top, 0, 1));
    EXPECT_TRUE(framedNear(left + side / 2, top + side - 1, 0, 1));
    // Four pixels in from the corner is clear of the frame, so the square's black ground shows.
    // Two pixels left of the square is beyond the one pixel allowed for the frame, so the grey
    // must be untouched there.
    EXPECT_EQ(picture.at(left + 4, top + 4), Color(0xff000000u));
    EXPECT_EQ(picture.at(left - 2, top + side / 2), Color(0xff808080u));
    // The green column stands in the middle of the square.
    int green = 0;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
        {
            // Green has to lead both other channels by more than 60. Black and grey have equal
            // channels and never count, whatever their brightness.
            const Color& pixel = picture.at(x, y);
            green += pixel.g > pixel.r + 60 && pixel.g > pixel.b + 60 ? 1 : 0;
        }
    // A fiftieth of the square, 1310 pixels for a side of 256: enough to rule out stray pixels
    // without fixing the column's exact outline.
    EXPECT_GT(green, side * side / 50);
}

namespace buildingTemplatesTesting
{

// The fixture takes a function that picks the brush from the state, and this one hands it the
// template brush as a plain Brush.
Brush& templateBrushOfState(PlayerBuildingState& state)
{
    return state.getTemplateBrush();
}

} // namespace buildingTemplatesTesting

TEST(BuildingTemplates, EachShippedTemplatePlacesOnThePlate)
{
    const savedShipsTesting::ShipsFolderForTest folder;
    PlacingBrushOnPlate fixture(buildingTemplatesTesting::templateBrushOfState);
    BuildingInventory& inventory = buildingTemplatesTesting::inventoryOf(*fixture.plate.session);
    // The three columns are the cross, the bar and the L, which the list shows because the new
    // folder has no user file.
    for (int column = 0; column < 3; ++column)
    {
        SCOPED_TRACE(column);
        const TemplateSelectionItem* item = buildingTemplatesTesting::templateAt(inventory, column, 0);
        ASSERT_NE(item, nullptr);
        inventory.getTemplateList()->select(glm::ivec2(column, 0));
        // Without the template brush active the click would go to another brush, and the block
        // counts below would say nothing about the template.
        ASSERT_EQ(fixture.state().getActiveBrush(), &fixture.state().getTemplateBrush());
        // Both points share x and z, so the aim is straight down.
        fixture.aim({0.3f, 8.0f, 0.3f}, {0.3f, 0.0f, 0.3f});
        fixture.frame({});
        // Counted after the frame and before the click, so the difference is what the click alone
        // added.
        const std::size_t before = fixture.plan().getItems().size();
        fixture.click(SDL_BUTTON_LEFT);
        EXPECT_EQ(fixture.plan().getItems().size(), before + item->getPlan().getItems().size());
        // A single undo must take back every block of the template, five for the cross. It also
        // clears the plate, so the next template is placed under the same conditions.
        fixture.state().undo();
        EXPECT_EQ(fixture.plan().getItems().size(), before);
    }
}
