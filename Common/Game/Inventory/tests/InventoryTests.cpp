/*
 * Checks Inventory through its public calls, mostly with turrets, which stack, and templates,
 * which do not, both told apart by size. A typical test fills an inventory, makes one change and
 * checks positions and amounts; where a change must be refused, it also compares snapshots of the
 * contents taken before and after. The storage tests send an inventory through a DataBase with
 * save and load, or write the tables by hand to give the loader rows in odd order, with missing
 * items or with unknown kinds.
 */
#include "Game/Inventory/Inventory.h"

#include "Components/tests/TurretTesting.h"
#include "Game/Inventory/tests/InventoryTesting.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

// What a refused change must leave alone: each position's stored object and amount.
std::vector<std::pair<IInventoryItem*, uint32_t>> contentsOf(const Inventory& inventory)
{
    // Holds the stored pointers themselves, so even an equal item put in place of the old one
    // counts as a change. A free position gives a null pointer and 0. The pointers do not keep the
    // items alive, so they are only good for comparing.
    std::vector<std::pair<IInventoryItem*, uint32_t>> contents;
    for (const auto& stored : inventory.getItems())
        contents.emplace_back(stored ? stored->item.get() : nullptr, stored ? stored->amount : 0);
    return contents;
}

// Positions 0: three turrets of size 1, 1 and 2: templates, 3: free, 4: a turret of size 4.
void fillSample(Inventory& inventory)
{
    inventory.addAt(turretOfSize(1.0f), 0, 3);
    inventory.addAt(templateOfSize(1.0f), 1, 1);
    inventory.addAt(templateOfSize(2.0f), 2, 1);
    // The list has 3 positions before this call; placing at 4 leaves 3 free and makes the size 5.
    inventory.addAt(turretOfSize(4.0f), 4, 1);
}

// One row of the index table as save writes it, with the item it names
// (none: the row names an item that was never stored).
struct StoredRow
{
    unsigned int index;
    unsigned int amount;
    // A plain number rather than an InventoryItemType, so that a row can carry a kind that does
    // not exist.
    unsigned int type;
    std::shared_ptr<IInventoryItem> item;
};

// Writes the rows in the order given and without checking them, so tests can build tables with
// unsorted positions, amount 0 or unknown types.
void writeInventoryTables(DataBase& database, const std::vector<StoredRow>& rows)
{
    DataTable& table = *database.createTable("inventory_index");
    for (const StoredRow& stored : rows)
    {
        // Without an item only the index row is written, and the loader then finds no table for
        // the item that the row names.
        if (stored.item)
            stored.item->saveToTable("inventory_", int(stored.index), database);
        const DataTable::Row row = table.newRow();
        row.set("index", stored.index);
        row.set("amount", stored.amount);
        row.set("type", stored.type);
    }
}

// The serialized form lets two databases be compared as a whole, without walking through their
// tables.
std::vector<uint8_t> databaseBytes(const DataBase& database)
{
    DataStream stream;
    database.serialize(stream);
    return bytesOf(stream);
}

} // namespace

TEST(Inventory, AddStacksEqualTurretsAndGivesEveryTemplateItsOwnPosition)
{
    Inventory inventory;
    const InventoryTurret turret = turretOfSize(1.0f);
    // The first add appends position 0; the other 99 find that stack, return its position and
    // raise only the amount.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(inventory.add(turret), 0u);
    EXPECT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory.amount(0), 100u);
    EXPECT_NE(inventory.find(0).get(), &turret);

    // Templates do not stack, so adding the same one twice takes two positions with amount 1 each.
    const TurretTemplate blueprint = templateOfSize(1.0f);
    EXPECT_EQ(inventory.add(blueprint), 1u);
    EXPECT_EQ(inventory.add(blueprint), 2u);
    EXPECT_EQ(inventory.amount(1), 1u);
    EXPECT_EQ(inventory.amount(2), 1u);
}

// Turrets within 0.01 of each other's size are equal, so one item may equal
// several stacks, which the inventory files by size, not by position.
TEST(Inventory, AddStacksOntoTheLowestEqualPosition)
{
    // Its size equals that of the stack at position 1, but it carries a weapon, so size alone must
    // not make two turrets equal.
    InventoryTurret armed = turretOfSize(1.0f);
    armed.getWeapons().addWeapon(armedWeapon());
    struct Case
    {
        const char* name;
        std::function<void(Inventory&)> change; // after the sample below
        InventoryTurret added;
        uint32_t position;
        uint32_t amount;
    };
    // The sample holds sizes 1.008 at position 0 and 1.0 at position 1. 1.004 is 0.004 from both
    // and joins position 0, giving 2 + 1 = 3. 0.995 is 0.013 from 1.008 but 0.005 from 1.0, so it
    // joins position 1. 1.02 is 0.012 and 0.02 away, equals neither and is appended at 4. NaN does
    // not equal even itself, so the first such turret takes 4 and the second 5.
    const Case cases[] = {
        {"equal to positions 0 and 1", [](Inventory&) {}, turretOfSize(1.004f), 0, 3},
        {"equal to position 1 only", [](Inventory&) {}, turretOfSize(0.995f), 1, 2},
        {"equal to none", [](Inventory&) {}, turretOfSize(1.02f), 4, 1},
        {"other weapons", [](Inventory&) {}, armed, 4, 1},
        {"stack 0 taken away", [](Inventory& i) { i.removeAll(0); }, turretOfSize(1.004f), 1, 2},
        // A freed stack is no stack: the first free position takes the turret.
        {"only stack taken away", [](Inventory& i) { i.removeAll(3); }, turretOfSize(5.0f), 3, 1},
        {"only stack run out", [](Inventory& i) { i.remove(3); }, turretOfSize(5.0f), 3, 1},
        {"only stack set to 0", [](Inventory& i) { i.setAmount(3, 0); }, turretOfSize(5.0f), 3, 1},
        {"everything cleared", [](Inventory& i) { i.clear(); }, turretOfSize(1.0f), 0, 1},
        {"no number", [](Inventory& i) { i.add(turretOfSize(NAN)); }, turretOfSize(NAN), 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Inventory inventory;
        // The larger size gets the lower position on purpose: 1.0 sorts before 1.008, so a search
        // that stopped at the first match in size order would put 1.004 on position 1.
        inventory.addAt(turretOfSize(1.008f), 0, 2);
        inventory.addAt(turretOfSize(1.0f), 1, 1);
        inventory.addAt(templateOfSize(1.0f), 2, 1);
        inventory.addAt(turretOfSize(5.0f), 3, 1);
        c.change(inventory);

        EXPECT_EQ(inventory.add(c.added), c.position);
        EXPECT_EQ(inventory.amount(c.position), c.amount);
    }
}

TEST(Inventory, AFullStackKeepsTheLargestAmountThroughAddSaveAndLoad)
{
    Inventory inventory;
    inventory.addAt(turretOfSize(1.0f), 0, 4294967295u);

    // One more would wrap the 32-bit amount to 0, the value of a free position. The add still
    // returns the stack's position, but the amount stays at its limit.
    EXPECT_EQ(inventory.add(turretOfSize(1.0f)), 0u);
    EXPECT_EQ(inventory.amount(0), 4294967295u);

    DataBase database;
    inventory.save("inventory_", database);
    Inventory loaded;
    loaded.load("inventory_", database);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.amount(0), 4294967295u);
}

// Every position that add can make, the loader accepts: an inventory that
// saves loads again.
TEST(InventoryStorage, AFullInventorySavesAndLoadsAndRefusesANewPosition)
{
    Inventory inventory;
    inventory.add(turretOfSize(1.0f));
    // The turret has position 0, so each seed from 1 to 65535 lands on the position of the same
    // number. That lets the check after loading tell that the last item came back to its own
    // place.
    for (uint32_t seed = 1; seed < Inventory::MaxPositions; ++seed)
        ASSERT_EQ(inventory.add(SystemUpgradeTemplate("data/scripts/systems/a.lua", Rarity(1), Seed(seed))), seed);
    // Seed 0 is the one the loop leaves out.
    const SystemUpgradeTemplate oneTooMany("data/scripts/systems/a.lua", Rarity(1), Seed(0));

    const auto before = contentsOf(inventory);
    EXPECT_EQ(errorOf<std::out_of_range>([&] { inventory.add(oneTooMany); }),
              "inventory is full: all 65536 positions are taken");
    EXPECT_EQ(contentsOf(inventory), before);
    // A stack needs no new position.
    EXPECT_EQ(inventory.add(turretOfSize(1.0f)), 0u);

    DataBase database;
    inventory.save("inventory_", database);
    Inventory loaded;
    loaded.load("inventory_", database);
    ASSERT_EQ(loaded.size(), Inventory::MaxPositions);
    EXPECT_EQ(loaded.amount(0), 2u);
    EXPECT_TRUE(loaded.find(65535)->equals(SystemUpgradeTemplate("data/scripts/systems/a.lua", Rarity(1), Seed(65535))));
    EXPECT_THROW(loaded.add(oneTooMany), std::out_of_range);
    // Freeing a single position is enough for add to work again, and it must take 70 because the
    // list cannot grow any further.
    loaded.removeAll(70);
    EXPECT_EQ(loaded.add(oneTooMany), 70u);
}

TEST(Inventory, AddTakesTheFirstFreePositionBeforeAppending)
{
    Inventory inventory;
    for (float size : {1.0f, 2.0f, 3.0f})
        inventory.add(templateOfSize(size));
    // The amount falls from 1 to 0, which frees the position; the template after it keeps position
    // 2.
    inventory.remove(1);
    EXPECT_TRUE(inventory.slotEmpty(1));

    EXPECT_EQ(inventory.add(templateOfSize(4.0f)), 1u);
    EXPECT_EQ(inventory.get<TurretTemplate>(1)->size, 4.0f);
    // No free position is left below the end, so the list grows from 3 to 4.
    EXPECT_EQ(inventory.add(templateOfSize(5.0f)), 3u);
    EXPECT_EQ(inventory.size(), 4u);
}

TEST(Inventory, AddAtGrowsTheListWithFreePositionsAndPlacesNothingForAmountZero)
{
    Inventory inventory;
    for (float size : {1.0f, 2.0f, 3.0f})
        inventory.add(templateOfSize(size));

    // The list grows from 3 to 11 positions, of which 3 to 9 are free.
    EXPECT_EQ(inventory.addAt(turretOfSize(9.0f), 10, 7), 10u);
    EXPECT_EQ(inventory.size(), 11u);
    for (uint32_t position = 3; position < 10; ++position)
        EXPECT_TRUE(inventory.slotEmpty(position)) << position;
    EXPECT_EQ(inventory.amount(10), 7u);

    const auto before = contentsOf(inventory);
    // With amount 0 the answer is 4294967295, the same value as InventoryIndex::NoPosition, and
    // the list must not grow to 21 on the way.
    EXPECT_EQ(inventory.addAt(turretOfSize(9.0f), 20, 0), 4294967295u);
    EXPECT_EQ(contentsOf(inventory), before);
}

TEST(Inventory, RefusedChangesNameThePositionAndLeaveTheInventoryAsItWas)
{
    struct Case
    {
        const char* call;
        std::function<void(Inventory&)> change;
        // A reference, because std::type_info cannot be copied; the objects that typeid names last
        // until the program ends.
        const std::type_info& error;
        std::string message;
    };
    // The sample occupies 0, 1, 2 and 4. 65536 is the first position past the limit. 4294967295 is
    // the largest number: adding 1 to it for a new list size would give 0 in 32 bits, so it has to
    // be refused before the list is resized. For setAmount, a free position inside the list and
    // one beyond its end give the same error.
    const Case cases[] = {
        {"addAt of two templates", [](Inventory& i) { i.addAt(templateOfSize(7.0f), 5, 2); },
         typeid(std::invalid_argument), "Added item can't be stacked"},
        {"addAt at an occupied position", [](Inventory& i) { i.addAt(turretOfSize(7.0f), 2, 1); },
         typeid(std::runtime_error), "position 2 is not free"},
        {"addAt at the first refused position", [](Inventory& i) { i.addAt(turretOfSize(7.0f), 65536, 1); },
         typeid(std::out_of_range), "index 65536 is out of range"},
        {"addAt at the last position", [](Inventory& i) { i.addAt(turretOfSize(7.0f), 4294967295u, 1); },
         typeid(std::out_of_range), "index 4294967295 is out of range"},
        {"setAmount at a free position", [](Inventory& i) { i.setAmount(3, 5); }, typeid(std::out_of_range),
         "index 3 is out of range"},
        {"setAmount beyond the list", [](Inventory& i) { i.setAmount(9, 1); }, typeid(std::out_of_range),
         "index 9 is out of range"},
        {"setAmount above 1 of a template", [](Inventory& i) { i.setAmount(1, 3); }, typeid(std::runtime_error),
         "item at index 1 is not stackable"},
        {"amount beyond the list", [](Inventory& i) { (void)i.amount(1000); }, typeid(std::out_of_range),
         "index 1000 is out of range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        Inventory inventory;
        fillSample(inventory);
        const auto before = contentsOf(inventory);
        try
        {
            c.change(inventory);
            // Reached only when the change did not throw.
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& error)
        {
            // typeid looks at the object that was thrown, so a class derived from the expected one
            // fails here, where EXPECT_THROW would accept it.
            EXPECT_EQ(typeid(error), c.error);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(contentsOf(inventory), before);
    }
}

TEST(Inventory, SetAmountChangesAStackAndZeroFreesThePosition)
{
    Inventory inventory;
    fillSample(inventory);
    inventory.setAmount(0, 8);
    EXPECT_EQ(inventory.amount(0), 8u);
    // Amount 1 is allowed for a template; only more than 1 is refused.
    inventory.setAmount(1, 1);
    EXPECT_EQ(inventory.amount(1), 1u);

    inventory.setAmount(2, 0);
    EXPECT_TRUE(inventory.slotEmpty(2));
    EXPECT_EQ(inventory.amount(2), 0u);
    // The position is still in the list but holds no item to count, so setAmount cannot bring one
    // back.
    EXPECT_EQ(accessErrorOf([&] { inventory.setAmount(2, 5); }), "index 2 is out of range");
}

TEST(Inventory, RemoveAndTakeLetOneItemLeaveAndTheLastFreesThePosition)
{
    Inventory inventory;
    fillSample(inventory);
    inventory.remove(0);
    EXPECT_EQ(inventory.amount(0), 2u);

    const std::shared_ptr<IInventoryItem> stored = inventory.find(0);
    // While items remain, take returns the very object the stack keeps, so the caller and the
    // inventory then share it.
    EXPECT_EQ(inventory.take(0), stored);
    EXPECT_EQ(inventory.amount(0), 1u);
    EXPECT_EQ(inventory.find(0), stored);

    inventory.remove(1);
    EXPECT_TRUE(inventory.slotEmpty(1));
    inventory.removeAll(0);
    EXPECT_TRUE(inventory.slotEmpty(0));
    // Freed positions stay in the list, so the size is still that of the sample.
    EXPECT_EQ(inventory.size(), 5u);
}

TEST(Inventory, LookupsAndRemovalsOfFreeOrMissingPositionsChangeNothing)
{
    Inventory inventory;
    fillSample(inventory);
    const auto before = contentsOf(inventory);
    // 3 is free inside the list, 5 lies just past its end and 4294967295 is the largest position
    // there is.
    for (uint32_t position : {3u, 5u, 4294967295u})
    {
        SCOPED_TRACE(position);
        EXPECT_EQ(inventory.find(position), nullptr);
        EXPECT_EQ(inventory.take(position), nullptr);
        EXPECT_EQ(inventory.get<TurretTemplate>(position), nullptr);
        EXPECT_TRUE(inventory.slotEmpty(position));
        inventory.remove(position);
        inventory.removeAll(position);
    }
    EXPECT_EQ(contentsOf(inventory), before);
    // The amount of a free position is 0, whereas amount beyond the list throws, as the test of
    // refused changes shows.
    EXPECT_EQ(inventory.amount(3), 0u);
}

TEST(Inventory, GetCastsTheStoredItem)
{
    Inventory inventory;
    fillSample(inventory);
    // An InventoryTurret is also a TurretTemplate, so position 0 can be read as either; position 1
    // holds a plain template, which is no InventoryTurret.
    const std::shared_ptr<TurretTemplate> turret = inventory.get<TurretTemplate>(0);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret.get(), inventory.find(0).get());
    EXPECT_NE(inventory.get<InventoryTurret>(0), nullptr);
    EXPECT_EQ(inventory.get<InventoryTurret>(1), nullptr);
}

TEST(Inventory, ClearFreesEveryPositionAndKeepsTheirNumber)
{
    Inventory inventory;
    EXPECT_TRUE(inventory.empty());
    fillSample(inventory);
    EXPECT_FALSE(inventory.empty());

    inventory.clear();
    // The five positions remain, now all free: empty asks for items, not for positions.
    EXPECT_EQ(inventory.size(), 5u);
    EXPECT_TRUE(inventory.empty());
}

TEST(InventoryStorage, SavesOneRowPerOccupiedPositionAndLoadsTheSamePositions)
{
    Inventory saved;
    InventoryTurret armed = turretOfSize(1.5f);
    armed.getWeapons().addWeapon(armedWeapon());
    saved.addAt(armed, 0, 4);
    saved.addAt(templateOfSize(2.0f), 5, 1);
    saved.addAt(turretOfSize(3.0f), 7, 1);
    // Leaves a list of 8 positions in which only 0 and 5 hold an item.
    saved.removeAll(7);

    DataBase database;
    saved.save("inventory_", database);
    DataTable& index = *database.getTable("inventory_index");
    ASSERT_EQ(index.getRowCount(), 2u);
    // Each row is index, amount and type: four turrets of type 0 at position 0 and one template of
    // type 1 at position 5.
    const std::vector<std::vector<unsigned int>> expectedRows = {{0, 4, 0}, {5, 1, 1}};
    for (uint32_t i = 0; i < 2; ++i)
    {
        const DataTable::Row row = index.getRow(i);
        // 99 is none of the expected values, so a fallback cannot pass for a stored number.
        EXPECT_EQ((std::vector<unsigned int>{row.get<unsigned int>("index", 99), row.get<unsigned int>("amount", 99),
                                             row.get<unsigned int>("type", 99)}),
                  expectedRows[i]);
    }

    Inventory loaded;
    // This template must be gone after the load, which replaces the contents instead of adding to
    // them.
    loaded.add(templateOfSize(9.0f));
    loaded.load("inventory_", database);
    // The highest saved position is 5, so the size is 6; the free positions 6 and 7 at the end of
    // the saved list left no row and do not come back.
    ASSERT_EQ(loaded.size(), 6u);
    for (uint32_t position = 1; position <= 4; ++position)
        EXPECT_TRUE(loaded.slotEmpty(position)) << position;
    EXPECT_EQ(loaded.amount(0), 4u);
    EXPECT_EQ(loaded.amount(5), 1u);
    EXPECT_TRUE(loaded.find(0)->equals(armed));
    EXPECT_TRUE(loaded.find(5)->equals(templateOfSize(2.0f)));
}

TEST(InventoryStorage, AnEmptyInventorySavesOnlyItsEmptyIndexTable)
{
    DataBase expected;
    expected.createTable("inventory_index");
    DataBase database;
    Inventory().save("inventory_", database);
    // Comparing all bytes catches an index table that was left out as well as one table too many.
    EXPECT_EQ(databaseBytes(database), databaseBytes(expected));
}

TEST(InventoryStorage, ASecondSaveIntoTheSameDatabaseFailsAndWritesNothing)
{
    Inventory inventory;
    fillSample(inventory);
    DataBase database;
    inventory.save("inventory_", database);
    // Taken after the first save, so that anything the second one writes before it fails shows up
    // as a difference.
    const std::vector<uint8_t> before = databaseBytes(database);

    EXPECT_EQ(errorOf<std::runtime_error>([&] { inventory.save("inventory_", database); }),
              "table inventory_index exists already");
    EXPECT_EQ(databaseBytes(database), before);
}

TEST(InventoryStorage, LoadingWithoutAnIndexTableEmptiesTheInventory)
{
    Inventory inventory;
    fillSample(inventory);
    const DataBase database;
    inventory.load("inventory_", database);
    // A missing table is no error but an inventory without positions. Unlike clear, which keeps
    // the five positions free, the load drops them.
    EXPECT_EQ(inventory.size(), 0u);
}

TEST(InventoryStorage, RowsInAnyOrderLoadEveryItem)
{
    DataBase database;
    // The row for position 5 stands before the one for 0, so the loader cannot count on ascending
    // positions.
    writeInventoryTables(database, {{5, 3, 0, turretOfSize(5.0f).clone()}, {0, 1, 1, templateOfSize(1.0f).clone()}});

    Inventory inventory;
    inventory.load("inventory_", database);
    ASSERT_EQ(inventory.size(), 6u);
    EXPECT_EQ(inventory.amount(5), 3u);
    EXPECT_TRUE(inventory.find(5)->equals(turretOfSize(5.0f)));
    EXPECT_TRUE(inventory.find(0)->equals(templateOfSize(1.0f)));
}

TEST(InventoryStorage, AFailingRowKeepsThePositionsOfTheRowsBeforeIt)
{
    struct Case
    {
        const char* row;
        unsigned int index;
        unsigned int type;
        std::string message;
    };
    // Type 3 has no registered maker, 65536 is the first position past the limit, and type 0 at
    // position 2 fails because its row was written without an item.
    const Case cases[] = {
        {"unknown kind", 2, 3, "unknown inventory item type: 3"},
        {"position out of range", 65536, 0, "index 65536 is out of range"},
        {"missing item table", 2, 0, "turret template 2 not found"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        DataBase database;
        // The first row loads, the middle one fails and the last leaves no trace, so the size is
        // 2: position 0 is free and 1 holds the template.
        writeInventoryTables(database, {{1, 1, 1, templateOfSize(1.0f).clone()},
                                        {c.index, 1, c.type, nullptr},
                                        {4, 1, 1, templateOfSize(4.0f).clone()}});

        Inventory inventory;
        EXPECT_EQ(errorOf([&] { inventory.load("inventory_", database); }), c.message);
        EXPECT_EQ(inventory.size(), 2u);
        EXPECT_TRUE(inventory.find(1)->equals(templateOfSize(1.0f)));
    }
}

TEST(InventoryStorage, RowsWithoutAColumnOrWithAmountZeroAreSkipped)
{
    DataBase database;
    // Had the row with amount 0 counted, position 3 would have made the list 4 long instead of 2.
    writeInventoryTables(database, {{1, 1, 1, templateOfSize(1.0f).clone()}, {3, 0, 1, templateOfSize(2.0f).clone()}});

    Inventory inventory;
    inventory.load("inventory_", database);
    EXPECT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory.amount(1), 1u);

    // The prefix passed to load picks the index table, so a second one fits into the same
    // database. Its only row has no type column.
    DataTable& incomplete = *database.createTable("partial_index");
    const DataTable::Row row = incomplete.newRow();
    row.set("index", 1u);
    row.set("amount", 1u);
    inventory.load("partial_", database);
    // The row is skipped, and the positions of the load before are gone too.
    EXPECT_EQ(inventory.size(), 0u);
}
