// The window "Saved Ships" (800 x 490, centred, hidden until the building
// tools show it; movable, closes on Escape, with a close box): building
// mode's library of the ship plans saved as XML files in the ships folder.
// On the left a grid of five columns lists them (ShipSelectionItem, file
// names in natural order, five empty rows to start with), on the right the
// selected plan turns in a preview; below, the label "Save Path: " with the
// folder and the buttons "Save Ship", "Delete" and "Apply Plan".
//
// The list is read once, when the window is made; afterwards only the
// window's own operations change it. It reads the ship files (*.xml) only,
// after settling what killed saves left beside no file (listShipFiles).
// Files that cannot be parsed are logged ("failed to load ship plan <path>:
// <error>") and, like plans without blocks, left out; an entry of the folder
// whose status cannot be read costs only itself.
//
// "Save Ship" writes the edited craft's plan as the next free shipN.xml
// (root element "ship"); "Delete" removes the selected file without asking;
// "Apply Plan" asks the building state for one undo step and replaces the
// craft's plan by the selected one through the session. The buttons act only
// while the player is in building mode; Delete and Apply Plan only with a
// ship selected.
//
// saveShip is building mode's automatic save (every 300 s, and when the mode
// ends). It picks the file as autosaveFiles::chooseFile does, writes nothing when
// the plan's hash is still lastHash and the file exists, else logs "Auto
// saving ship to " with the quoted path, updates or adds the file's item
// (its thumbnail drawn again, the preview refreshed when it is selected),
// writes the plan with the root element "auto_<hash>" and shows "Your ship's
// plan was auto-saved to <path>" on the menu. When every candidate name is
// taken by other files it writes nothing and logs one line; a write that
// fails is logged and shown as an error, and never leaves the call. With
// setAutosaveDrawsThumbnail(false) the item takes the plan without drawing:
// its old thumbnail goes, and the new one is drawn when first asked for.
//
// Errors: "Save Ship" on a craft without cp::Plan throws the component
// lookup's std::runtime_error; a failed write there is logged and shown as
// an error. Threads: the main thread only (GL, files synchronously).
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <string>

class BlockPlan;
class PlayerBuildingState;
class Rect;
class Session;
class ShipSelectionItem;
class UIBlockObjectDisplayer;
class UILabel;
class UIMenu;
class UISelection;
class UISelectionItem;

class SavedShipsWindow : public UIWindow
{
public:
    static constexpr float width = 800.0f;
    static constexpr float height = 490.0f;

    // Neither the menu (the HUD, which shows the messages) nor the session is
    // owned; the session may be null (the buttons then do nothing).
    SavedShipsWindow(UIMenu* menu, Session* session);
    ~SavedShipsWindow() override;

    // Adds every ship file of the folder (listShipFiles) to the list.
    void refresh();
    // The automatic save; lastHash is the hash of the plan the caller saved last.
    void saveShip(const std::string& name, const BlockPlan& plan, uint64_t lastHash);
    // Whether saveShip draws the saved item's thumbnail at once: the game's
    // way (on). The client's tests turn it off where they do not look at the
    // picture: most of their sessions end in building mode, whose save on
    // leaving drew 512 x 512 pixels into a window about to go.
    static void setAutosaveDrawsThumbnail(bool drawn) { autosaveDrawsThumbnail = drawn; }
    static bool drawsAutosaveThumbnail() { return autosaveDrawsThumbnail; }

    // The buttons and the grid's selection callback.
    void saveCurrentShip();
    void deleteSelected();
    void applySelected();
    void showPreview(UISelectionItem* item);

    // The item of the grid's selected cell, null for none or another kind.
    ShipSelectionItem* getSelectedShip() const;
    // The item standing for the file, null for none.
    ShipSelectionItem* findShip(const boost::filesystem::path& path) const;

    UISelection* getSelection() const { return selection; }
    UIBlockObjectDisplayer* getPreview() const { return preview; }
    UILabel* getSavePathLabel() const { return savePathLabel; }
    Session* getSession() const { return session; }

private:
    static inline bool autosaveDrawsThumbnail = true;

    // Children, owned through the child list.
    UISelection* selection = nullptr;
    UIBlockObjectDisplayer* preview = nullptr;
    UILabel* savePathLabel = nullptr;
    // Not owned.
    Session* session;

    void addListAndPreview(const Rect& area);
    void addSavePathAndButtons(const Rect& area);
    // The player's building state; null outside building mode.
    PlayerBuildingState* buildingState() const;
    void insertShip(ShipSelectionItem* item);
    void showErrorOnMenu(const std::string& text) const;
};
