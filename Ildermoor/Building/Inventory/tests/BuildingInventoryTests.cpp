// The building inventory: icon keys, the sorter, the lists the session
// fills, the turret list's updates, the keys and the selected block's box.

#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/TurretGenerator.h"
#include "Ildermoor/Building/Inventory/BlockSelectionItem.h"
#include "Ildermoor/Building/Inventory/BorderCombo.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/Inventory/InventorySorter.h"
#include "Ildermoor/Building/Inventory/InventoryWindow.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Inventory/QuickSelection.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Inventory/MaterialCombo.h"
#include "Ildermoor/Building/Brushes/TurretBrush.h"
#include "Ildermoor/Building/Inventory/tests/BuildingInventoryTesting.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/tests/InventoryItemTesting.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Widgets/UIShowButton.h"
#include "Plans/Block.h"
#include "Plans/BlockMaterialRules.h"
#include "Plans/BlockType.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace buildingInventoryTesting
{

// Returns the message of the exception, or an empty string when a key was made, so a comparison
// with a message fails if nothing is thrown. Other exception types are not caught and fail the
// calling test.
std::string iconKeyError(int blockIndex, int tier)
{
    Material material;
    // The tier is written to the field directly, so that values such as -1 and 70000 reach
    // getBlockIconKey() as they are.
    material.tier = tier;
    try
    {
        BuildingInventory::getBlockIconKey(blockIndex, material);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

// Feeds a made-up key event to the one Input instance, which is how the inventory comes to see
// Ctrl as held or released.
void holdCtrl(bool held)
{
    Input& keyboard = *Input::getInstance();
    SDL_Event ctrlEvent{};
    ctrlEvent.type = held ? SDL_KEYDOWN : SDL_KEYUP;
    ctrlEvent.key.keysym.sym = SDLK_LCTRL;
    keyboard.processEvent(ctrlEvent);
    // Empties the event queue, so that the Ctrl event is not left over for whoever reads it next.
    while (keyboard.popEvent() != nullptr)
    {
    }
}

// A press of the key to the inventory, Ctrl held or not: whether it was taken.
bool pressInventoryKey(BuildingInventory& inventory, int key, bool ctrl)
{
    holdCtrl(ctrl);
    KeyboardInputEvent down(key, 1);
    const bool handled = inventory.receive(down);
    // The release follows so that the key does not count as held; its result is ignored, since the
    // helper reports on the press alone.
    KeyboardInputEvent up(key, 0);
    inventory.receive(up);
    // Input is shared by the whole process, so a Ctrl left down would change later key presses.
    holdCtrl(false);
    return handled;
}

// Counts inventory positions that have an entry; empty cells and entries of other kinds are left
// out.
int turretEntryCount(const UISelection& list)
{
    return int(turretEntryCells(list).size());
}

} // namespace buildingInventoryTesting

TEST(BuildingInventory, BlockIconKeysPackTheTierAboveTheTypeAndRefuseWhatDoesNotFit)
{
    using buildingInventoryTesting::iconKeyError;
    // The tier sits above the lower 16 bits: 2 * 65536 + 61 = 131133. The next line takes the
    // largest type id that fits into those bits.
    EXPECT_EQ(BuildingInventory::getBlockIconKey(61, Material(2)), 131133);
    EXPECT_EQ(BuildingInventory::getBlockIconKey(65535, Material(6)), (6 << 16) | 65535);
    EXPECT_EQ(iconKeyError(70000, 0), "Error, int blockIndex range is too high.");
    EXPECT_EQ(iconKeyError(-1, 0), "Error, int blockIndex range is too high.");
    // The material is tested first.
    EXPECT_EQ(iconKeyError(70000, 70000), "Error, Material range is too high.");
    // A negative value is refused with the same message as one that is too high, for the tier here
    // as for the type above.
    EXPECT_EQ(iconKeyError(1, -1), "Error, Material range is too high.");
}

// Fills a list of 14 columns in the wrong order, attaches the sorter and checks every cell of the
// two rows that must result. The entries get neither session nor inventory; sorting and tooltip
// lines work without them.
TEST(InventorySorter, EveryMaterialStartsARowAndAFullRowGetsNoEmptyCell)
{
    UISelection list(glm::vec2(0.0f), glm::vec2(840.0f, 300.0f), 14);
    for (int cell = 0; cell < 5; ++cell)
        list.addEmptyCell(UISelection::noCell);
    // Titanium first, each material in falling type order: fourteen Iron
    // types fill one row exactly, three Titanium ones start the next.
    const int ironTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 60, 61, 100, 101};
    for (const int type : {3, 2, 1})
        list.insertItem(new BlockSelectionItem(nullptr, nullptr, type, Material(1)), UISelection::noCell);
    for (int index = 13; index >= 0; --index)
        list.insertItem(new BlockSelectionItem(nullptr, nullptr, ironTypes[index], Material(0)), UISelection::noCell);

    // Inserted last, into the first free cell.
    const auto& hull = dynamic_cast<const BlockSelectionItem&>(*list.getItem(glm::ivec2(2, 1)));
    // Three Titanium and fourteen Iron entries make 17, so the last one has index 16: column 16 %
    // 14 = 2, row 16 / 14 = 1. The loop above ran backwards, so that entry is ironTypes[0], type
    // 1.
    ASSERT_EQ(hull.getBlockIndex(), 1);
    // Asserted rather than expected, because the next lines index into the vector.
    ASSERT_EQ(hull.getTooltipLines().size(), 2u);
    EXPECT_EQ(hull.getTooltipLines()[0].text, "Iron Hull");
    EXPECT_EQ(hull.getTooltipLines()[1].text, "\n- Vanilla block with windows");

    InventorySorter sorter;
    // Attaching the sorter sorts the list at once; no separate call of sort() is needed before the
    // checks.
    list.setSorter(&sorter);
    // 14 Iron entries, 3 Titanium entries and the 11 empty cells that fill up the second row. An
    // empty row after the full Iron row would make it 42.
    ASSERT_EQ(list.getCells().size(), 28u) << "two rows, the former empty cells gone";
    for (int column = 0; column < 14; ++column)
    {
        SCOPED_TRACE(column);
        const BlockSelectionItem* iron = blockEntryAt(list, glm::ivec2(column, 0));
        ASSERT_NE(iron, nullptr);
        EXPECT_EQ(iron->getMaterial(), Material(0));
        EXPECT_EQ(iron->getBlockIndex(), ironTypes[column]);
        const BlockSelectionItem* titanium = blockEntryAt(list, glm::ivec2(column, 1));
        if (column < 3)
        {
            ASSERT_NE(titanium, nullptr);
            EXPECT_EQ(titanium->getMaterial(), Material(1));
            // The Titanium types 1, 2 and 3 went in as 3, 2, 1 and must now stand in columns 0, 1
            // and 2.
            EXPECT_EQ(titanium->getBlockIndex(), column + 1);
        }
        else
        {
            EXPECT_EQ(list.getItem(glm::ivec2(column, 1)), nullptr);
        }
    }
    // The sorter is declared after the list and so is destroyed before it; detaching it keeps the
    // list from holding a pointer to a dead object.
    list.setSorter(nullptr);
}

TEST(BuildingInventory, TheSessionsInventoryListsTheAllowedBlocksAndTheTurretStacks)
{
    using buildingInventoryTesting::turretEntryCount;
    SessionOnTestClient session;
    BuildingInventory& inventory = sessionBuildingInventory(*session);
    const glm::vec2 screen = Rendering::getInstance()->getResolution();

    // There is an icon for every pair of material and type, also for pairs that
    // isBlockMaterialAllowed() refuses; the block list further down shows the allowed ones only.
    EXPECT_EQ(inventory.getBlockIcons().size(), 7u * getBlockTypes().size());
    for (const auto& [key, icon] : inventory.getBlockIcons())
    {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getWidth(), 64);
    }

    InventoryWindow& window = *inventory.getWindow();
    const float halfHeight = screen.y < 800.0f ? 325.0f : 375.0f;
    // On a 1920 x 1080 screen this is (540, 165); on 1280 x 720, where the smaller half height
    // applies, it is (220, 35).
    EXPECT_EQ(window.lower, glm::vec2(screen.x / 2 - 420.0f, screen.y / 2 - halfHeight));
    EXPECT_EQ(window.getCaption(), "Building Inventory");
    EXPECT_TRUE(window.hidden);
    EXPECT_TRUE(inventory.getBlockList()->hidden) << "hiding reaches the children";
    // The quick bar is no child of the window and stays visible while the inventory is closed.
    EXPECT_FALSE(inventory.getQuickSelection()->hidden);
    EXPECT_EQ(inventory.getShowButton()->getTooltipText(), "Show Building Inventory (Space)");
    // This counts cells, not templates, since getCells() also holds the empty ones.
    EXPECT_EQ(inventory.getTemplateList()->getCells().size(), 70u);

    // The layouts: a list 120 pixels high at the bottom or the top, the
    // first layout as built.
    UISelection* lists[] = {inventory.getBlockList(), inventory.getTurretList(), inventory.getTemplateList()};
    const auto heightOf = [](const UISelection* list) { return list->upper.y - list->lower.y; };
    // Taken as a copy, because applyLayout() moves the list and a reference would move with it.
    const glm::vec2 built = inventory.getTurretList()->lower;
    inventory.applyLayout(1);
    EXPECT_NEAR(heightOf(lists[2]), 120.0f, 10.0f);
    EXPECT_NEAR(heightOf(lists[1]), 120.0f, 10.0f);
    // y grows downwards, so this layout has the blocks on top, then the turrets, then the
    // templates at the bottom.
    EXPECT_LT(lists[0]->upper.y, lists[1]->lower.y);
    EXPECT_LT(lists[1]->upper.y, lists[2]->lower.y);
    inventory.applyLayout(3);
    EXPECT_NEAR(heightOf(lists[0]), 120.0f, 10.0f);
    EXPECT_NEAR(heightOf(lists[1]), 120.0f, 10.0f);
    // In this layout the blocks and the turrets are the small lists, and the templates get the
    // large area.
    EXPECT_GT(heightOf(lists[2]), 200.0f);
    inventory.applyLayout(0);
    EXPECT_EQ(inventory.getTurretList()->lower, built);

    // Every allowed pair once; every material from column 0 of rows of its own.
    const UISelection& blocks = *inventory.getBlockList();
    std::set<std::pair<int, int>> listed;
    std::map<int, int> firstRowOf;
    for (const auto& [cell, item] : blocks.getCells())
    {
        const auto* block = dynamic_cast<const BlockSelectionItem*>(item);
        if (block == nullptr)
            continue;
        listed.insert({block->getMaterial().tier, block->getBlockIndex()});
        const int tier = block->getMaterial().tier;
        // Keeps the smallest row of each tier, whatever order the cells come in. Its size is
        // checked below: each of the seven materials must have at least one entry.
        if (firstRowOf.count(tier) == 0 || cell.y < firstRowOf[tier])
            firstRowOf[tier] = cell.y;
        // Each entry is compared with the one in column 0 of its row. This shows both that no row
        // mixes materials and that every group starts at the left edge.
        EXPECT_EQ(blockEntryAt(blocks, glm::ivec2(0, cell.y))->getMaterial().tier, tier) << "row " << cell.y;
    }
    // The expected number comes from the rules themselves, so a new block type or a changed rule
    // does not need a new number here.
    int allowed = 0;
    for (const Material& material : Material::all())
        for (const auto& [id, type] : getBlockTypes())
            allowed += gut::isBlockMaterialAllowed(id, material) ? 1 : 0;
    EXPECT_EQ(int(listed.size()), allowed);
    EXPECT_EQ(firstRowOf.size(), 7u);

    // The 49 starting stacks, grouped by material from column 0.
    UISelection& turrets = *inventory.getTurretList();
    ASSERT_EQ(turretEntryCount(turrets), 49);
    for (const auto& [position, cell] : turretEntryCells(turrets))
    {
        const auto* entry = dynamic_cast<const TurretSelectionItem*>(turrets.getItem(cell));
        // Tier and row agree only while every material has a starting stack and none needs more
        // than one row; a second row for one tier would push all later tiers down.
        EXPECT_EQ(entry->getTurretTemplate()->getWeapons().getMaterial().tier, cell.y) << "position " << position;
        // Icons are kept by inventory position, not by cell, so sorting the list does not affect
        // them.
        ASSERT_NE(inventory.getTurretIcons().count(position), 0u);
    }
}

// addItem() is given a position, not an item, and brings the list in line with whatever the
// position holds now. The test takes it through removal, addition and a change of kind, with the
// count going from 49 to 48, 49 and 48 again.
TEST(BuildingInventory, AddItemKeepsTheTurretListInLineWithThePlayersInventory)
{
    using buildingInventoryTesting::turretEntryCount;
    SessionOnTestClient session;
    BuildingInventory& inventory = sessionBuildingInventory(*session);
    UISelection& turrets = *inventory.getTurretList();
    Inventory& items = *session->getPlayer()->getInventory();

    // An emptied position loses its entry and its icon.
    items.removeAll(0);
    // The player's inventory is changed first and addItem() called afterwards, since it reads the
    // position's new state.
    inventory.addItem(0);
    EXPECT_EQ(turretEntryCount(turrets), 48);
    EXPECT_EQ(turretEntryCells(turrets).count(0), 0u);
    EXPECT_EQ(inventory.getTurretIcons().count(0), 0u);
    inventory.addItem(0);
    EXPECT_EQ(turretEntryCount(turrets), 48) << "an empty position without entry changes nothing";

    // A new stack gets its entry where the sorter puts it: an Exotic
    // Devoriv turret heads the Devoriv rows, after one row each of Iron
    // and Titanium.
    Random random(Seed(uint64_t(164)));
    const InventoryTurret exotic(TurretGenerator(random).generate(6, 120.0f, 10, Material(2), Rarity(4)));
    // add() returns the position the stack went to, which the list uses as the entry's index.
    const int added = int(items.add(exotic));
    inventory.addItem(added);
    // Asserted first, because operator[] on the map below would make up a cell for a missing
    // position.
    ASSERT_EQ(turretEntryCells(turrets).count(added), 1u);
    EXPECT_EQ(turretEntryCells(turrets)[added], glm::ivec2(0, 2));
    EXPECT_NE(inventory.getTurretIcon(added), nullptr);

    // Only turrets and turret templates are listed: a position that turns
    // into a system upgrade loses its entry, and a new one gets none.
    const int turned = added == 1 ? 2 : 1;
    // The position chosen above differs from the one just added, so the change hits a starting
    // stack and the new turret keeps its entry.
    items.removeAll(uint32_t(turned));
    items.addAt(KindOnlyItem(2), uint32_t(turned), 1);
    inventory.addItem(turned);
    EXPECT_EQ(turretEntryCells(turrets).count(turned), 0u);
    EXPECT_EQ(inventory.getTurretIcons().count(turned), 0u);
    // Read before addAt(), so that it names the first position past the end; afterwards size()
    // would be one too high.
    const uint32_t upgrade = items.size();
    items.addAt(KindOnlyItem(2), upgrade, 1);
    inventory.addItem(int(upgrade));
    EXPECT_EQ(turretEntryCells(turrets).count(int(upgrade)), 0u);
    // 48 after the removal, plus the exotic turret, minus the position that changed its kind; the
    // upgrade at the end adds nothing.
    EXPECT_EQ(turretEntryCount(turrets), 48);
}

TEST(BuildingInventory, EveryBorderModeRendersEachTurretIconAgainWithItsCount)
{
    SessionOnTestClient session;
    BuildingInventory& inventory = sessionBuildingInventory(*session);
    // Goes from inventory position to cell to entry, because the sorter decides which cell a
    // position ends up in.
    const auto turretAt = [&](int position) {
        return dynamic_cast<const TurretSelectionItem*>(
            inventory.getTurretList()->getItem(turretEntryCells(*inventory.getTurretList())[position]));
    };
    // The same entry object is asked for its colour in all three modes, so getColor() must read
    // the mode from the inventory on each call and not keep a colour.
    const TurretSelectionItem& entry = *turretAt(1);
    const auto weaponsColor = entry.getTurretTemplate()->getWeapons().getMaterial().getColor();
    const auto rarityColor = entry.getTurretTemplate()->getRarity().color();
    EXPECT_EQ(entry.getColor(), weaponsColor);

    // This reference is used across setBorderMode(), which must therefore draw into the existing
    // texture and not replace it.
    Texture& icon = *inventory.getTurretIcon(1);
    const std::vector<uint8_t> drawn = texelsOf(icon);
    icon.clear(Color(0u));
    icon.discardFrameBuffer();
    // Makes sure the clearing took effect; without it the comparison after the mode change would
    // also hold if nothing had been drawn again.
    ASSERT_NE(texelsOf(icon), drawn);
    inventory.setBorderMode(BuildingInventory::NoBorder);
    // The texels match although the mode changed: the border is not part of the icon but comes
    // from the entry's getColor().
    EXPECT_EQ(texelsOf(icon), drawn) << "the icon and its count drawn again";
    EXPECT_EQ(entry.getColor(), Color(0u));
    inventory.setBorderMode(BuildingInventory::RarityBorder);
    EXPECT_EQ(entry.getColor(), rarityColor);

    // A reset selects "Material" again.
    inventory.getBorderCombo()->setSelectedIndexQuietly(0);
    // The mode is still RarityBorder here, so reset() has to change the inventory's mode as well
    // as the combo box's entry.
    inventory.reset();
    EXPECT_EQ(inventory.getBorderCombo()->getSelectedEntry(), "Material");
    EXPECT_EQ(inventory.getBorderMode(), BuildingInventory::MaterialBorder);
}

TEST(BuildingInventory, BuildSlotKeysWorkWhileHiddenAndCtrlVOnlyWhileShown)
{
    using buildingInventoryTesting::pressInventoryKey;
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    BuildingInventory& inventory = sessionBuildingInventory(*session);
    ASSERT_TRUE(inventory.getWindow()->hidden);

    // The key is taken from the bindings instead of being written out, so the test holds for other
    // default keys too. Two after BuildSlot1 is the third slot, cell (2, 0) of the bar.
    const int thirdSlotKey = GameInput::instance().getKeyBinding(GameInput::Action(GameInput::BuildSlot1 + 2)).primaryKey;
    EXPECT_TRUE(pressInventoryKey(inventory, thirdSlotKey, false));
    EXPECT_EQ(inventory.getQuickSelection()->getSelectedCell(), glm::ivec2(2, 0));
    // The choice runs from the slot through its link to the block entry, which takes up the block
    // brush and sets type and material.
    EXPECT_EQ(state.getActiveBrush(), &state.getBlockBrush());
    // Slot 2 matches cell (2, 0) of the block list because the first page starts with the list's
    // first block and the lowest material has at least three.
    const BlockSelectionItem& third = *blockEntryAt(*inventory.getBlockList(), glm::ivec2(2, 0));
    EXPECT_EQ(state.getBlockBrush().getBlockType(), third.getBlockIndex());
    EXPECT_EQ(state.getBlockBrush().getMaterial(), third.getMaterial());

    // The clipboard is empty: Ctrl+V is taken all the same, but only while shown.
    EXPECT_FALSE(pressInventoryKey(inventory, 'v', true));
    inventory.getWindow()->show();
    EXPECT_FALSE(inventory.getBlockList()->hidden);
    EXPECT_TRUE(pressInventoryKey(inventory, 'v', true));
    // With the window shown, V needs Ctrl, and Ctrl alone does not make the inventory take another
    // key.
    EXPECT_FALSE(pressInventoryKey(inventory, 'v', false));
    EXPECT_FALSE(pressInventoryKey(inventory, 'x', true));

    // An empty selection is the condition for the next check, which expects no lines to describe a
    // block.
    EXPECT_TRUE(state.getSelection().empty());
    EXPECT_TRUE(inventory.getSelectedBlockInfo().empty()) << "no box without a selected block";

    // A turret entry chooses the turret brush with its position; the
    // template-material list gives the template brush its material.
    UISelection& turrets = *inventory.getTurretList();
    // The cast to a reference throws if the first cell holds no turret entry, which ends the test
    // instead of going on with a null pointer.
    const auto& turret = dynamic_cast<const TurretSelectionItem&>(*turrets.getItem(glm::ivec2(0, 0)));
    // Selecting the cell calls the entry's onSelected(), so the brush is set without a mouse
    // event.
    turrets.select(glm::ivec2(0, 0));
    EXPECT_EQ(state.getActiveBrush(), &state.getTurretBrush());
    EXPECT_EQ(state.getTurretBrush().getTurretIndex(), turret.getIndex());
    // The entries were added in the order of Material::all(), weakest first, so index 3 stands for
    // the material of tier 3.
    inventory.getMaterialCombo()->setSelectedIndex(3);
    EXPECT_EQ(state.getTemplateBrush().getMaterial(), Material(3));
    // The inventory must report the same material as the brush, since a template chosen later
    // reads it from there.
    EXPECT_EQ(inventory.getTemplateBrushMaterial(), Material(3));
}

TEST(BuildingInventory, DescribesABlockByMaterialTypeSizeAndDescription)
{
    Block::Block block;
    block.blockIndex = 1;
    block.material = Material(3);
    block.box.size = glm::vec3(2.0f, 0.5f, 1.25f);
    std::string text;
    // The lines are joined without a separator; the line breaks in the expected text are part of
    // the lines themselves.
    for (const UITooltipLine& line : BuildingInventory::describeBlock(block))
        text += line.text;
    // Sizes drop trailing zeros, so 2.0 is written as 2 and 0.5 keeps one decimal.
    EXPECT_EQ(text, "Doredir Hull\n\n2 x 0.5 x 1.25\n\n- Vanilla block with windows");
    const std::vector<UITooltipLine> lines = BuildingInventory::describeBlock(block);
    // The first line takes the colour of the material, and the description at the end is white.
    EXPECT_EQ(lines.front().color, Material(3).getColor());
    EXPECT_EQ(lines.back().color, Color(255, 255, 255));

    // Sizes round half away from zero; a type without description ends with its size.
    block.blockIndex = 9999;
    block.box.size = glm::vec3(1.125f, 2.0f / 3.0f, 10.0f);
    // Emptied first, since the loop appends to what is there.
    text.clear();
    for (const UITooltipLine& line : BuildingInventory::describeBlock(block))
        text += line.text;
    // 1.125 is exact in binary, so it is a true half and shows the rounding: 1.13, where rounding
    // to even would give 1.12. The zero of 10 stays, as it is no decimal. Type 9999 is still
    // called Hull, but no description follows.
    EXPECT_EQ(text, "Doredir Hull\n\n1.13 x 0.67 x 10");
}
