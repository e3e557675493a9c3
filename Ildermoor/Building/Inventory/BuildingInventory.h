// The part of the building HUD through which the player picks what to
// place: the window "Building Inventory" with its block, turret and
// template lists, the quick selection bar at the bottom centre and the "+"
// button beside it that shows and hides the window.
//
// Built at once: an icon of every block type in every material (64 x 64,
// kept without frame buffer; rendered by the process's first inventory and
// shared by the later ones, as they never change), the window (840 x 650,
// or 840 x 750 from a screen height of 800 on, centred, hidden), three
// 14-column lists, the border-mode and template-material lists, four layout
// buttons, one block entry per allowed pair of type and material (sorted,
// each material from a new row), the quick selection bar and the "+"
// button.
//
// The turret list follows the player's inventory only through addItem: a
// position that holds a turret or a turret template has one entry, with an
// icon showing the stack count; other kinds of items get none. Choosing an
// entry, a quick slot or a build-slot key configures a brush of the
// building state. While visible it describes the one selected block of the
// building state in a box at the bottom right of the screen.
//
// Block icon key: the block type id in the low 16 bits, the material tier
// in the high 16 bits. Errors: getBlockIconKey throws std::runtime_error
// "Error, Material range is too high." for a tier outside 0..65535 (checked
// first) and "Error, int blockIndex range is too high." for a type id
// outside it. Construction needs a reachable Rendering (its error
// otherwise). Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIContainer.h"
#include "Ildermoor/UI/UITooltipLine.h"
#include "Persistence/FileToSetAside.h"
#include "Plans/Material.h"

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree_fwd.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Block
{
class Block;
}

class BlockPlan;
class BorderCombo;
class Brush;
class InventorySorter;
class InventoryWindow;
class MaterialCombo;
class QuickSelection;
class Session;
class Texture;
class UIMenu;
class UISelection;
class UISelectionItem;
class UIShowButton;

class BuildingInventory : public UIContainer
{
public:
    enum IconBorderMode
    {
        NoBorder = 0,
        MaterialBorder = 1,
        RarityBorder = 2,
    };

    static constexpr int iconSize = 64;
    static constexpr int listColumns = 14;

    // The menu is the HUD's (for the combo boxes and the window); neither is owned.
    BuildingInventory(UIMenu* menu, Session* session);
    // Saves the templates first.
    ~BuildingInventory() override;

    // The active brush changed: a block brush marks the first quick slot
    // showing its type and material, or clears the bar's mark when none
    // does; other brushes leave the mark.
    void brushSelected(Brush& brush);
    // Selects the bar's selected cell once more, so that its entry
    // configures its brush again (building mode begins).
    void reselect();
    // Brings the turret list in line with the position of the player's inventory.
    void addItem(int position);
    void renderTurretIcon(int position, int amount);
    // Stores the mode and renders every turret's icon again.
    void setBorderMode(int mode);
    int getBorderMode() const { return borderMode; }
    // The template-material list's material; Iron without one.
    Material getTemplateBrushMaterial() const;
    // The same, as building mode asks for it when it begins.
    std::optional<Material> getSelectedMaterial() const { return getTemplateBrushMaterial(); }
    static int getBlockIconKey(int blockIndex, const Material& material);
    // Frees the block icons that inventories share, so that the next
    // inventory renders them anew. Call it while the renderer lives.
    static void releaseSharedBlockIcons();
    // Arranges the three lists in layout 0 to 3 (the layout buttons).
    void applyLayout(int layout);
    // The template list to "templates.xml" in the settings folder, in the
    // list's cell order (column by column). A failed write is logged and
    // shown as a HUD error; the previous file stays whole.
    void saveTemplates();
    // The template list from "templates.xml" in the settings folder, else
    // from the data folder's. A user file that cannot be read is set aside
    // (setFileAside: "templates.xml.broken" or the next free name) and the
    // data folder's templates are used; a template whose plan cannot be read
    // is skipped, and the user file that holds it is set aside whole before
    // the first save writes the readable ones over it. While such a file
    // cannot be set aside, saving fails as a failed write does.
    void loadTemplates();
    // Where the user's templates are kept.
    static boost::filesystem::path getUserTemplatesPath();

    // The cached icons; a missing key gets an empty entry and gives null.
    Texture* getBlockIcon(int key);
    Texture* getTurretIcon(int position);
    const std::map<int, std::shared_ptr<Texture>>& getBlockIcons() const { return blockIcons; }
    const std::map<int, std::shared_ptr<Texture>>& getTurretIcons() const { return turretIcons; }

    // The information box drawn while visible, about the building state's
    // one selected block: "<material>" in the material's colour, " ", the
    // type's name, "\n\n<x> x <y> x <z>" (the size rounded to hundredths),
    // then "\n\n" and the type's description if it has one; the other runs
    // white. Empty unless exactly one block is selected.
    std::vector<UITooltipLine> getSelectedBlockInfo() const;
    static std::vector<UITooltipLine> describeBlock(const Block::Block& block);
    void renderOverlay() override;

    // The window, also shown while the building HUD's key is held.
    void showWindow();
    void hideWindow();
    bool isWindowShown() const;
    InventoryWindow* getWindow() const { return window; }
    UISelection* getBlockList() const { return blockList; }
    UISelection* getTurretList() const { return turretList; }
    UISelection* getTemplateList() const { return templateList; }
    QuickSelection* getQuickSelection() const { return quickSelection; }
    BorderCombo* getBorderCombo() const { return borderCombo; }
    MaterialCombo* getMaterialCombo() const { return materialCombo; }
    UIShowButton* getShowButton() const { return showButton; }

protected:
    bool onKeyDown(int key) override;

private:
    // Neither is owned.
    UIMenu* menu;
    Session* session;
    std::unique_ptr<InventorySorter> blockSorter;
    std::unique_ptr<InventorySorter> turretSorter;
    // Owned through the child lists.
    InventoryWindow* window = nullptr;
    UISelection* blockList = nullptr;
    UISelection* turretList = nullptr;
    UISelection* templateList = nullptr;
    QuickSelection* quickSelection = nullptr;
    BorderCombo* borderCombo = nullptr;
    MaterialCombo* materialCombo = nullptr;
    UIShowButton* showButton = nullptr;
    int borderMode = MaterialBorder;
    std::map<int, std::shared_ptr<Texture>> blockIcons;
    std::map<int, std::shared_ptr<Texture>> turretIcons;
    // The user's templates file, while it holds something that could not be
    // read and is not set aside yet.
    FileToSetAside unreadTemplates;

    // The block icons are the same pictures in every session: the first
    // inventory of the process renders them, later ones share them.
    static std::map<int, std::shared_ptr<Texture>>& sharedBlockIcons();
    void renderBlockIcons();
    void buildWindow(const glm::vec2& screen);
    void buildLists();
    void buildWindowControls();
    void addBlockEntries();
    void buildQuickSelection(const glm::vec2& screen);
    void buildShowButton(const glm::vec2& screen);
    // The turret list's entry of the position; null for none.
    UISelectionItem* findTurretEntry(int position) const;
    // Ctrl+V in the window: the clipboard's plan as a new template, saved at once.
    void addClipboardTemplate();
    void addTemplate(const BlockPlan& plan);
    // The tree of the first templates file that exists, and that file;
    // nothing when none does or none can be read.
    std::optional<boost::filesystem::path> readTemplatesTree(boost::property_tree::ptree& tree);
    // Saves, logging a failure; true when written.
    bool writeTemplates();
    // The box about the one selected block; nothing in any other case.
    void renderSelectedBlockInfo() const;
};
