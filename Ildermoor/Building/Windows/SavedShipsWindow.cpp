/*
 * Shows the plans in the ships folder as a grid of items and keeps grid and files in step while
 * ships are saved, deleted and auto-saved. The constructor builds the widgets and then loads the
 * files; after that each operation changes the file first and the grid second. Choosing an item
 * drives the preview through a callback, and applying one sends its plan through the session. File
 * errors are logged, and failed writes are also reported on the menu if there is one.
 */
#include "SavedShipsWindow.h"

#include "Ildermoor/Building/AutosaveFiles.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "ShipSelectionItem.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Session/ShipFiles.h"
#include "Ildermoor/UI/Layout/UIHorizontalSplitter.h"
#include "Ildermoor/UI/Layout/UIVerticalMultiSplitter.h"
#include "Ildermoor/UI/Layout/UIVerticalSplitter.h"
#include "Ildermoor/UI/UIBlockObjectDisplayer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UISelection.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Messages/SetBlockPlanMessage.h"
#include "Persistence/FileHelpers.h"
#include "Plans/BlockPlan.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/NaturalCompare.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace
{

constexpr int savedShipsColumns = 5;
// Five full rows of empty cells, so the grid looks like one from the start.
constexpr int savedShipsReservedCells = 25;
constexpr int savedShipsLabelFontSize = 15;
constexpr int savedShipsBottomHeight = 70;
constexpr int savedShipsLabelHeight = 20;
const char* const savedShipsRootName = "ship";

} // namespace

SavedShipsWindow::SavedShipsWindow(UIMenu* menu, Session* session) : UIWindow(menu), session(session)
{
    setUpper(glm::vec2(width, height));
    center();
    hide();
    movable = true;
    closeOnEscape = true;
    setCaption("Saved Ships");
    setCloseable(true);

    UIHorizontalSplitter parts(glm::vec2(0.0f), glm::vec2(width, height), 10, 10, 0.5f);
    parts.setBottomHeight(savedShipsBottomHeight);
    addListAndPreview(parts.top());
    addSavePathAndButtons(parts.bottom());

    // Must come after addListAndPreview, which creates the grid that the ships are inserted into.
    refresh();
}

SavedShipsWindow::~SavedShipsWindow() = default;

void SavedShipsWindow::addListAndPreview(const Rect& area)
{
    const UIVerticalSplitter halves(area, 10, 0, 0.5f);
    const Rect right = halves.right();
    preview =
        static_cast<UIBlockObjectDisplayer*>(addChild(new UIBlockObjectDisplayer(right.lower, right.upper, true)));
    preview->setStatsVisible(false);

    const Rect left = halves.left();
    selection = static_cast<UISelection*>(addChild(new UISelection(left.lower, left.upper, savedShipsColumns)));
    for (int cell = 0; cell < savedShipsReservedCells; ++cell)
        selection->addEmptyCell(UISelection::noCell);
    // Set once the preview exists, since showPreview works on it.
    selection->selectedCallback = [this](UISelection*, UISelectionItem* item) { showPreview(item); };
}

void SavedShipsWindow::addSavePathAndButtons(const Rect& area)
{
    UIHorizontalSplitter rows(area, 10, 0, 0.5f);
    rows.setTopHeight(savedShipsLabelHeight);
    const std::string folder = boost::filesystem::absolute(getShipsFolder()).string();
    savePathLabel =
        static_cast<UILabel*>(addChild(new UILabel("Save Path: " + folder, savedShipsLabelFontSize, rows.top())));

    // The 3 counts the divisions, which makes four columns, 0 to 3. Column 2 stays empty and sets
    // Apply Plan apart from Delete.
    const UIVerticalMultiSplitter columns(rows.bottom(), 10, 0, 3);
    addChild(new UIButton("Save Ship", columns.partition(0), [this](UIButton*) { saveCurrentShip(); }));
    addChild(new UIButton("Delete", columns.partition(1), [this](UIButton*) { deleteSelected(); }));
    addChild(new UIButton("Apply Plan", columns.partition(3), [this](UIButton*) { applySelected(); }));
}

// Only adds items and does not clear the grid, so it expects one without ships; a second call
// would list every ship twice.
void SavedShipsWindow::refresh()
{
    std::vector<std::string> files;
    try
    {
        for (const boost::filesystem::path& file : listShipFiles())
            files.push_back(file.string());
    }
    catch (const std::exception& error)
    {
        // The window is still built when the folder cannot be listed, just without ships.
        consoleLog << "failed to list the ships folder: " << error.what() << std::endl;
    }
    // Sorted before the loading starts, because the ships are inserted in this order.
    std::sort(files.begin(), files.end(), naturalCompare);

    for (const std::string& file : files)
    {
        BlockPlan plan;
        try
        {
            plan.load(file);
        }
        catch (const std::exception& error)
        {
            consoleLog << "failed to load ship plan " << file << ": " << error.what() << std::endl;
        }
        // A failed load does not leave the loop by itself. This check drops the file if the load
        // left no blocks, and likewise a file that loads properly but holds none.
        if (plan.getItems().empty())
            continue;
        insertShip(new ShipSelectionItem(std::move(plan), file));
    }
}

void SavedShipsWindow::insertShip(ShipSelectionItem* item)
{
    selection->insertItem(item, UISelection::noCell);
}

// Null without a session, without a player or outside building mode. A result other than null
// therefore also tells the caller that the session and the player exist.
PlayerBuildingState* SavedShipsWindow::buildingState() const
{
    ClientPlayer* player = session != nullptr ? session->getPlayer() : nullptr;
    if (player == nullptr || player->getStateKind() != PlayerState::building)
        return nullptr;
    return dynamic_cast<PlayerBuildingState*>(&player->getState());
}

ShipSelectionItem* SavedShipsWindow::getSelectedShip() const
{
    // The cast turns a null item and an item of another type alike into null, so callers need a
    // single check.
    return dynamic_cast<ShipSelectionItem*>(selection->getItem(selection->getSelectedCell()));
}

ShipSelectionItem* SavedShipsWindow::findShip(const boost::filesystem::path& path) const
{
    // Compares the paths as written, without asking the file system, so two spellings of the same
    // file count as different ships.
    for (const auto& [cell, item] : selection->getCells())
        if (auto* ship = dynamic_cast<ShipSelectionItem*>(item); ship != nullptr && ship->getPath() == path)
            return ship;
    return nullptr;
}

void SavedShipsWindow::showPreview(UISelectionItem* item)
{
    const auto* ship = dynamic_cast<const ShipSelectionItem*>(item);
    // Covers a null item as well as one that is not a ship; the previous ship must not stay on
    // display.
    if (ship == nullptr)
    {
        preview->clear();
        return;
    }
    preview->setStatsVisible(false);
    // Reset for each ship, so the zoom used on the last one is not carried over.
    preview->zoom = 1.0f;
    preview->setObject(ship->getPlan());
}

void SavedShipsWindow::saveCurrentShip()
{
    const PlayerBuildingState* state = buildingState();
    const Entity* craft = state != nullptr ? state->getEntity() : nullptr;
    if (craft == nullptr)
        return;
    const BlockPlan& plan = craft->get<cp::Plan>().getBlockPlan();
    // Declared outside the try block so that the error line can name the file. It is still empty
    // if making the name is what failed.
    boost::filesystem::path path;
    try
    {
        path = makeShipFileName();
        plan.save(path, savedShipsRootName);
    }
    catch (const std::exception& error)
    {
        consoleLog << failedSaveLine("ship", path, error.what()) << std::endl;
        showErrorOnMenu(std::string("Could not save the ship: ") + error.what());
        return;
    }
    // Reached only after a successful write, so a ship that could not be saved does not appear in
    // the grid.
    insertShip(new ShipSelectionItem(plan, path));
}

void SavedShipsWindow::deleteSelected()
{
    ShipSelectionItem* ship = getSelectedShip();
    if (ship == nullptr)
        return;
    // The path is needed before removeItem, after which the item is no longer used. A file that
    // cannot be removed is only logged, and the item leaves the grid all the same.
    if (!removeFile(ship->getPath()))
        consoleLog << "Could not remove the ship file " << ship->getPath() << std::endl;
    selection->removeItem(ship);
    preview->clear();
}

void SavedShipsWindow::applySelected()
{
    const ShipSelectionItem* ship = getSelectedShip();
    PlayerBuildingState* state = buildingState();
    // The order matters: the session is used only after the state is known to exist, which
    // buildingState grants only with a session.
    if (ship == nullptr || state == nullptr || session->getScene() == nullptr)
        return;
    state->requestUndoStep();
    SetBlockPlanMessage request(session->getScene()->getSector(), session->getPlayer()->getCraftIndex(),
                                ship->getPlan());
    session->setBlockPlan(request);
}

// Auto-saves in four steps: choose a file, stop if it already holds this plan, write it, then
// update or add its item in the grid. Each failure ends the call before the grid is touched.
void SavedShipsWindow::saveShip(const std::string& name, const BlockPlan& plan, uint64_t lastHash)
{
    std::optional<boost::filesystem::path> chosen;
    try
    {
        chosen = autosaveFiles::chooseFile(getShipsFolder(), name, lastHash);
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not auto save ship: " << error.what() << std::endl;
        return;
    }
    // No file was chosen although nothing failed: all candidate names are in use.
    if (!chosen)
    {
        consoleLog << "Could not auto save ship \"" << autosaveFiles::makeFileStem(name)
                   << "\": every file name up to number " << autosaveFiles::lastCandidate << " is taken" << std::endl;
        return;
    }
    const uint64_t hash = gut::getPlanHash(plan);
    // An unchanged plan is skipped only while its file is there. If the player deleted the file in
    // the meantime, the same plan is written again.
    if (hash == lastHash && fileExists(*chosen))
        return;

    consoleLog << "Auto saving ship to " << *chosen << std::endl;
    // Written before the list changes, so a failed write leaves the list
    // showing what the files hold.
    try
    {
        // The marker made from the hash goes where saveCurrentShip passes the plain root name, so
        // the saved file carries the hash.
        plan.save(*chosen, autosaveFiles::makeMarker(hash));
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not auto save ship to " << *chosen << ": " << error.what() << std::endl;
        showErrorOnMenu("Your ship's plan could not be auto-saved to " + chosen->string());
        return;
    }

    ShipSelectionItem* ship = findShip(*chosen);
    if (ship == nullptr)
    {
        // Starts with an empty plan because the lines below set the plan for new and existing
        // items alike.
        ship = new ShipSelectionItem(BlockPlan(), *chosen);
        insertShip(ship);
    }
    if (autosaveDrawsThumbnail)
        ship->setPlan(plan);
    else
        ship->setPlanUndrawn(plan);
    const glm::ivec2 cell = selection->getPosition(ship);
    // Selects the cell again only if it was selected already, so an auto-save does not move the
    // player's selection to another ship.
    if (cell == selection->getSelectedCell())
        selection->select(cell);
    if (getMenu() != nullptr)
        getMenu()->showMessage("Your ship's plan was auto-saved to " + chosen->string());
}

void SavedShipsWindow::showErrorOnMenu(const std::string& text) const
{
    // The menu may be absent, which is why the callers write to the log first and this message
    // only comes on top.
    if (getMenu() != nullptr)
        getMenu()->showError(text);
}
