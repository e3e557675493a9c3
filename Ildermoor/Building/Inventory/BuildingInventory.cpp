/*
 * Assembles the building inventory: a window with the block, turret and template lists and their
 * controls, and beside it the quick bar and the show button. The constructor keeps a fixed order,
 * since later steps use what earlier ones made. Block icons are shared by all inventories through
 * one process-wide map, and each inventory also holds its own references to them. The destructor
 * writes the templates and detaches the sorters.
 */
#include "BuildingInventory.h"

#include "BlockSelectionItem.h"
#include "BorderCombo.h"
#include "InventorySorter.h"
#include "InventoryWindow.h"
#include "LinkedInventoryItem.h"
#include "MaterialCombo.h"
#include "QuickSelection.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/UI/Layout/UIHorizontalMultiSplitter.h"
#include "Ildermoor/UI/Layout/UIHorizontalSplitter.h"
#include "Ildermoor/UI/Layout/UIVerticalMultiSplitter.h"
#include "Ildermoor/UI/UISelection.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UIShowButton.h"
#include "Plans/BlockMaterialRules.h"
#include "Plans/BlockType.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The registered block type ids, ascending.
std::vector<int> inventoryBlockTypeIds()
{
    std::vector<int> ids;
    for (const auto& [id, type] : getBlockTypes())
        ids.push_back(id);
    // Makes the order independent of how the type container iterates, so block entries are
    // inserted by ascending id within each material.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The lists begin where the row of combo boxes ends, at 35 from the window's top.
constexpr float inventoryListsTop = 35.0f;
constexpr int inventoryListCells = 70;
constexpr float quickBarHalfWidth = 300.0f;
constexpr float quickBarHeight = 65.0f;

} // namespace

// The lists need the window, and the entries and templates need the lists. The quick bar refers to
// the block list and the show button to the window, so both come late.
BuildingInventory::BuildingInventory(UIMenu* menu, Session* session)
    : menu(menu), session(session), blockSorter(std::make_unique<InventorySorter>()),
      turretSorter(std::make_unique<InventorySorter>())
{
    const glm::vec2 screen = requireRendering("BuildingInventory").getResolution();
    renderBlockIcons();
    buildWindow(screen);
    buildLists();
    buildWindowControls();
    addBlockEntries();
    loadTemplates();
    // Set only after the entries are in, so the bulk insertion runs without a sorter.
    blockList->setSorter(blockSorter.get());
    turretList->setSorter(turretSorter.get());
    buildQuickSelection(screen);
    buildShowButton(screen);
    // The window's children came after it was hidden: they follow it now.
    window->hide();
}

// The template list can still be read here, because the base class and its children are torn down
// only after this body has run.
BuildingInventory::~BuildingInventory()
{
    // The HUD is being taken down: a failed save is only logged.
    writeTemplates();
    // The lists outlive the sorters (they go with the children).
    blockList->setSorter(nullptr);
    turretList->setSorter(nullptr);
}

std::map<int, std::shared_ptr<Texture>>& BuildingInventory::sharedBlockIcons()
{
    // Never destroyed: the textures outlive every inventory and go with the
    // GL context at process exit, so no GL call runs without a renderer.
    static auto* icons = new std::map<int, std::shared_ptr<Texture>>();
    return *icons;
}

// Drops only the shared references: an icon that a living inventory holds in blockIcons lasts as
// long as that inventory does. The next inventory to be built renders its icons again.
void BuildingInventory::releaseSharedBlockIcons()
{
    sharedBlockIcons().clear();
}

// Renders each pair of material and block type once and shares the texture; a later inventory only
// takes a reference. Pairs that the material rules forbid get an icon too, as the rules are
// applied only in addBlockEntries.
void BuildingInventory::renderBlockIcons()
{
    std::map<int, std::shared_ptr<Texture>>& shared = sharedBlockIcons();
    const std::vector<int> ids = inventoryBlockTypeIds();
    for (const Material& material : Material::all())
        for (const int id : ids)
        {
            const int key = getBlockIconKey(id, material);
            // A new key gets a null entry here, and the reference lets the code below fill it in
            // place.
            std::shared_ptr<Texture>& icon = shared[key];
            if (icon == nullptr)
            {
                icon = std::make_shared<Texture>(iconSize, iconSize, GL_RGBA);
                ui::renderBlockToTexture(*icon, id, material);
                // Each icon keeps only its picture.
                icon->discardFrameBuffer();
            }
            blockIcons[key] = icon;
        }
}

void BuildingInventory::buildWindow(const glm::vec2& screen)
{
    // The window is 840 wide and 750 high, or 650 on screens lower than 800. On a screen of 1280
    // by 720 the centre is (640, 360), so the window reaches from (220, 35) to (1060, 685).
    const float halfHeight = screen.y < 800.0f ? 325.0f : 375.0f;
    const glm::vec2 centre = screen * 0.5f;
    window = static_cast<InventoryWindow*>(appendChild(new InventoryWindow(
        menu, glm::vec2(centre.x - 420.0f, centre.y - halfHeight), glm::vec2(centre.x + 420.0f, centre.y + halfHeight))));
    window->movable = true;
    window->setCloseable(true);
    window->closeOnEscape = true;
    window->setCaption("Building Inventory");
    window->hide();
}

void BuildingInventory::buildLists()
{
    const glm::vec2 size = window->getSize();
    const UIHorizontalMultiSplitter rows(glm::vec2(0.0f, inventoryListsTop), size, 10, 10, 2);
    // Addresses of the members, so that the loop can set each of them. Their order is the order of
    // the rows from top to bottom.
    UISelection** lists[] = {&blockList, &turretList, &templateList};
    for (int row = 0; row < 3; ++row)
    {
        const Rect part = rows.partition(row);
        auto* list = new UISelection(part.lower, part.upper, listColumns);
        *lists[row] = static_cast<UISelection*>(window->addChild(list));
        for (int cell = 0; cell < inventoryListCells; ++cell)
            list->addEmptyCell(UISelection::noCell);
    }
}

void BuildingInventory::buildWindowControls()
{
    borderCombo = static_cast<BorderCombo*>(
        window->addChild(new BorderCombo(menu, this, glm::vec2(10.0f, 10.0f), glm::vec2(160.0f, 35.0f))));
    materialCombo = static_cast<MaterialCombo*>(
        window->addChild(new MaterialCombo(menu, session, glm::vec2(690.0f, 10.0f), glm::vec2(830.0f, 35.0f))));
    window->addChild(new UILabel("Template Material", 13, glm::vec2(540.0f, 15.0f), glm::vec2(840.0f, 35.0f)));

    // Four columns for the layout buttons, to the right of the border list, which ends at 160.
    const UIVerticalMultiSplitter columns(glm::vec2(160.0f, 0.0f), glm::vec2(350.0f, 45.0f), 10, 5, 3);
    const char* pictures[] = {"linesa.png", "linesb.png", "linesc.png", "linesd.png"};
    // The layout number is captured by value, because the click comes long after the loop variable
    // is gone. The pictures must stay in the order of the layouts in applyLayout.
    for (int layout = 0; layout < 4; ++layout)
        window->addChild(new UIButton(std::string("data/textures/icons/") + pictures[layout], "",
                                      columns.partition(layout), [this, layout](UIButton*) { applyLayout(layout); }));
}

void BuildingInventory::addBlockEntries()
{
    // The entries go in material by material and leave out the pairs that the rules forbid.
    const std::vector<int> ids = inventoryBlockTypeIds();
    for (const Material& material : Material::all())
        for (const int id : ids)
            if (gut::isBlockMaterialAllowed(id, material))
                blockList->insertItem(new BlockSelectionItem(session, this, id, material), UISelection::noCell);
}

void BuildingInventory::buildQuickSelection(const glm::vec2& screen)
{
    // The bar is centred at the bottom edge: a screen of 1280 by 720 gives (340, 655) to (940,
    // 720).
    const float middle = screen.x * 0.5f;
    quickSelection = static_cast<QuickSelection*>(
        appendChild(new QuickSelection(glm::vec2(middle - quickBarHalfWidth, screen.y - quickBarHeight),
                                       glm::vec2(middle + quickBarHalfWidth, screen.y), blockList)));
    for (int slot = 0; slot < QuickSelection::slotCount; ++slot)
        quickSelection->insertItem(
            new LinkedInventoryItem(session, this, quickSelection, blockList, glm::ivec2(slot, 0)),
            UISelection::noCell);
}

void BuildingInventory::buildShowButton(const glm::vec2& screen)
{
    // Begins where the quick bar ends, which is 940 on a screen 1280 wide.
    const float left = screen.x * 0.5f + quickBarHalfWidth;
    showButton = static_cast<UIShowButton*>(appendChild(
        new UIShowButton(window, "+", glm::vec2(left, screen.y - quickBarHeight), glm::vec2(left + 65.0f, screen.y))));
    showButton->setTooltip("Show Building Inventory (Space)");
}

// Keeps the lists in the order blocks, turrets, templates and changes only their heights. Layout 1
// enlarges the block list, 2 the turret list and 3 the template list, with 120 set for each of the
// other two. Layout 0, like any other number, divides the space into three rows as buildLists
// does.
void BuildingInventory::applyLayout(int layout)
{
    const Rect whole = [&] {
        Rect made;
        made.setBounds(glm::vec2(0.0f, inventoryListsTop), window->getSize());
        return made;
    }();
    Rect parts[3];
    if (layout == 1 || layout == 2)
    {
        UIHorizontalSplitter outer(whole, 10, 10, 0.5f);
        // The fixed height takes the place of the even split given to the constructor.
        outer.setBottomHeight(120);
        UIHorizontalSplitter inner(outer.top(), 10, 0, 0.5f);
        if (layout == 1)
            inner.setBottomHeight(120);
        else
            inner.setTopHeight(120);
        parts[0] = inner.top();
        parts[1] = inner.bottom();
        parts[2] = outer.bottom();
    }
    else if (layout == 3)
    {
        UIHorizontalSplitter outer(whole, 10, 10, 0.5f);
        outer.setTopHeight(120);
        UIHorizontalSplitter inner(outer.bottom(), 10, 0, 0.5f);
        inner.setTopHeight(120);
        parts[0] = outer.top();
        parts[1] = inner.top();
        parts[2] = inner.bottom();
    }
    else
    {
        const UIHorizontalMultiSplitter rows(whole, 10, 10, 2);
        for (int row = 0; row < 3; ++row)
            parts[row] = rows.partition(row);
    }
    // Must match the order in which the parts were filled.
    UISelection* lists[] = {blockList, turretList, templateList};
    for (int index = 0; index < 3; ++index)
    {
        // The parts are relative to the window, so its corner is added: with the window at (220,
        // 35), the point (10, 45) becomes (230, 80).
        lists[index]->setLower(window->lower + parts[index].lower);
        lists[index]->setUpper(window->lower + parts[index].upper);
    }
}

void BuildingInventory::showWindow()
{
    window->show();
}

void BuildingInventory::hideWindow()
{
    window->hide();
}

bool BuildingInventory::isWindowShown() const
{
    return !window->hidden;
}

// Gives Material(0) when there is no material list or nothing valid is selected. The range check
// also covers a list without entries.
Material BuildingInventory::getTemplateBrushMaterial() const
{
    if (materialCombo == nullptr)
        return Material(0);
    const int index = materialCombo->getSelectedIndex();
    if (index < 0 || index >= materialCombo->getEntryCount())
        return Material(0);
    return materialCombo->getValue(index);
}

// Packs the pair into one number, the tier in the upper 16 bits and the block type in the lower:
// tier 2 with type 5 gives 2 * 65536 + 5 = 131077. The range checks keep the halves apart, so two
// different pairs cannot share a key.
int BuildingInventory::getBlockIconKey(int blockIndex, const Material& material)
{
    if (material.tier < 0 || material.tier > 0xffff)
        throw std::runtime_error("Error, Material range is too high.");
    if (blockIndex < 0 || blockIndex > 0xffff)
        throw std::runtime_error("Error, int blockIndex range is too high.");
    // Shifted as unsigned, because a tier of 0x8000 or more reaches the sign bit; such a key comes
    // out negative but still unique.
    return int((uint32_t(material.tier) << 16) | uint32_t(blockIndex));
}

// An unknown key gives null and leaves an empty entry in the map, which is why this cannot be
// const. The texture stays owned by the shared pointers.
Texture* BuildingInventory::getBlockIcon(int key)
{
    return blockIcons[key].get();
}

Texture* BuildingInventory::getTurretIcon(int position)
{
    // Keyed by inventory position; one without an icon gives null, again by way of a new empty
    // entry.
    return turretIcons[position].get();
}

