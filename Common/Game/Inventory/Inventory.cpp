/*
 * Keeps a list of positions and a search index in step. An item enters through makeRoomFor and
 * then place, and leaves through vacate; load alone empties both wholesale before it places the
 * stored rows by the same path. Refusals and cloning come before the list grows, so a throw at
 * that stage changes nothing. The private helpers take no lock: add, remove and the other single
 * changes hold the mutex around them, while load runs without it.
 */
#include "Game/Inventory/Inventory.h"

#include "Game/InventoryItemFactory.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Format.h"
#include "Utilities/TrackedMutex.h"

#include <limits>
#include <stdexcept>

namespace inventory_storage
{

const char* const IndexColumn = "index";
const char* const AmountColumn = "amount";
const char* const TypeColumn = "type";

std::string outOfRangeText(uint32_t position)
{
    return ut::format("index %1% is out of range", position);
}

// A full stack stays full: a count that wrapped to 0 would drop the stack
// when it is loaded.
uint32_t oneMore(uint32_t amount)
{
    return amount == std::numeric_limits<uint32_t>::max() ? amount : amount + 1;
}

// Looks at the table rather than at a row, so one missing column makes load skip every row.
bool hasStoredColumns(const DataTable& table)
{
    const std::set<std::string> names = table.getColumnNames();
    return names.contains(IndexColumn) && names.contains(AmountColumn) && names.contains(TypeColumn);
}

} // namespace inventory_storage

void Inventory::save(const std::string& prefix, DataBase& database) const
{
    DataTable* table = database.createTable(prefix + "index");
    for (uint32_t position = 0; position < positions.size(); ++position)
    {
        const std::shared_ptr<Item>& stored = positions[position];
        // Free positions get no row, and the numbers are not closed up: with 0 and 2 occupied and
        // 1 free, the rows carry 0 and 2, and load restores the same gap.
        if (!stored)
            continue;
        const DataTable::Row row = table->newRow();
        row.set(inventory_storage::IndexColumn, (unsigned int)position);
        row.set(inventory_storage::AmountColumn, (unsigned int)stored->amount);
        row.set(inventory_storage::TypeColumn, (unsigned int)stored->item->getItemType());
        // The key equals the number in the index column, which is how loadItem finds the item's
        // fields again.
        stored->item->saveToTable(prefix, int(position), database);
    }
}

void Inventory::load(const std::string& prefix, const DataBase& database)
{
    // List and index must be emptied together. An index that still named old positions would lead
    // firstStackFor to entries that no longer exist.
    positions.clear();
    index.reset();
    DataTable* table = database.findTable(prefix + "index");
    if (!table)
        return;
    const bool complete = inventory_storage::hasStoredColumns(*table);
    for (const DataTable::Row& row : table->getRows())
    {
        const auto amount = row.get<unsigned int>(inventory_storage::AmountColumn, 0);
        if (!complete || amount == 0)
        {
            consoleLog << "Inventory: skipping row " << row.row << " of table " << prefix << "index"
                       << ": it lacks the index, amount or type, or its amount is 0" << std::endl;
            continue;
        }
        loadItem(prefix, database, row.get<unsigned int>(inventory_storage::IndexColumn, 0), amount,
                 row.get<unsigned int>(inventory_storage::TypeColumn, 0));
    }
}

void Inventory::loadItem(const std::string& prefix, const DataBase& database, uint32_t position, uint32_t amount,
                         uint32_t type)
{
    // Tested before anything is created or resized, so a huge stored number cannot make the list
    // grow to match it.
    if (position >= MaxPositions)
        throw std::out_of_range(inventory_storage::outOfRangeText(position));
    std::shared_ptr<IInventoryItem> item = createInventoryItem(int(type));
    // The item is read completely before the list grows; if this throws, the inventory holds just
    // what the earlier rows placed.
    item->loadFromTable(prefix, int(position), database);
    // Rows may come in any order: the list only grows, so a lower position
    // never drops the items placed before it.
    makeRoomFor(position);
    place(position, std::move(item), amount);
}

uint32_t Inventory::add(const IInventoryItem& item)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (item.isStackable())
    {
        // Searching for a stack first lets a stackable item join an equal one even when all
        // positions are taken, since positionForNewItem, which may throw, is not reached.
        const uint32_t stack = firstStackFor(item);
        if (stack != NoPosition)
        {
            positions[stack]->amount = inventory_storage::oneMore(positions[stack]->amount);
            return stack;
        }
    }
    const uint32_t position = positionForNewItem();
    // Cloned before makeRoomFor, so a failing clone leaves neither a longer list nor a changed
    // index.
    std::shared_ptr<IInventoryItem> copy = item.clone();
    makeRoomFor(position);
    place(position, std::move(copy), 1);
    return position;
}

uint32_t Inventory::addAt(const IInventoryItem& item, uint32_t position, uint32_t amount)
{
    // Comes before the range test, so amount 0 at position 70000 returns NoPosition instead of
    // throwing.
    if (amount == 0)
        return NoPosition;
    if (amount >= 2 && !item.isStackable())
        throw std::invalid_argument("Added item can't be stacked");
    if (position >= MaxPositions)
        throw std::out_of_range(inventory_storage::outOfRangeText(position));

    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // This test needs the lock, unlike those above, which look only at the arguments and a
    // constant. Without it, place would silently replace the item already there.
    if (position < positions.size() && positions[position])
        throw std::runtime_error(ut::format("position %1% is not free", position));
    std::shared_ptr<IInventoryItem> copy = item.clone();
    makeRoomFor(position);
    place(position, std::move(copy), amount);
    return position;
}

void Inventory::remove(uint32_t position)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (position >= positions.size() || !positions[position])
        return;
    // An occupied position holds at least 1, so the decrement cannot wrap: 3 becomes 2, and 1
    // becomes 0 and frees the position.
    if (--positions[position]->amount == 0)
        vacate(position);
}

void Inventory::removeAll(uint32_t position)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (position < positions.size() && positions[position])
        vacate(position);
}

void Inventory::setAmount(uint32_t position, uint32_t amount)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (position >= positions.size() || !positions[position])
        throw std::out_of_range(inventory_storage::outOfRangeText(position));
    if (amount == 0)
    {
        vacate(position);
        return;
    }
    // An amount of 1 suits any item, so only 2 and above ask whether it stacks.
    if (amount >= 2 && !positions[position]->item->isStackable())
        throw std::runtime_error(ut::format("item at index %1% is not stackable", position));
    positions[position]->amount = amount;
}

void Inventory::clear()
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    for (uint32_t position = 0; position < positions.size(); ++position)
        if (positions[position])
            removeAll(position);
}

uint32_t Inventory::amount(uint32_t position) const
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // Beyond the list is an error here, while a free position inside it answers 0: with three
    // positions, amount(3) throws.
    if (position >= positions.size())
        throw std::out_of_range(inventory_storage::outOfRangeText(position));
    return positions[position] ? positions[position]->amount : 0;
}

bool Inventory::empty() const
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    for (const std::shared_ptr<Item>& stored : positions)
        if (stored)
            return false;
    return true;
}

bool Inventory::slotEmpty(uint32_t position) const
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    return position >= positions.size() || !positions[position];
}

std::shared_ptr<IInventoryItem> Inventory::find(uint32_t position) const
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (position >= positions.size() || !positions[position])
        return nullptr;
    return positions[position]->item;
}

std::shared_ptr<IInventoryItem> Inventory::take(uint32_t position)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // The pointer is fetched before remove, which may drop the inventory's own reference; holding
    // it keeps the last item of a position alive for the caller. The outer lock makes both steps
    // one.
    std::shared_ptr<IInventoryItem> item = find(position);
    if (item)
        remove(position);
    return item;
}

uint32_t Inventory::firstStackFor(const IInventoryItem& item) const
{
    // The stack key only narrows the candidates; equals makes the decision. The callback
    // dereferences the position unchecked, so the index may offer occupied positions only.
    return index.findStack(item.stackKey(),
                           [&](uint32_t position) { return item.equals(*positions[position]->item); });
}

uint32_t Inventory::positionForNewItem() const
{
    // Gaps are filled before the list grows: with 0, 1 and 3 taken the answer is 2, and with 0 to
    // 2 taken it is 3, the current size.
    const uint32_t firstFree = index.firstFree();
    if (firstFree != InventoryIndex::NoPosition)
        return firstFree;
    if (positions.size() >= MaxPositions)
        throw std::out_of_range(ut::format("inventory is full: all %1% positions are taken", MaxPositions));
    return uint32_t(positions.size());
}

void Inventory::makeRoomFor(uint32_t position)
{
    const auto count = uint32_t(positions.size());
    if (position < count)
        return;
    positions.resize(position + 1);
    // The index receives the old count and the position about to be filled: for position 5 in a
    // list of three, the list grows to six and the call is growFor(3, 5).
    index.growFor(count, position);
}

void Inventory::place(uint32_t position, std::shared_ptr<IInventoryItem> item, uint32_t amount)
{
    // A repeated row of a stored table replaces the item before it.
    if (positions[position])
        vacate(position);
    auto stored = std::make_shared<Item>();
    stored->item = std::move(item);
    stored->amount = amount;
    positions[position] = std::move(stored);
    // The parameter was moved from above and is empty by now, so the index must be given the
    // stored item.
    index.occupy(position, *positions[position]->item);
}

void Inventory::vacate(uint32_t position)
{
    // Only the slot is emptied; the list keeps its length, so the other items keep their numbers.
    // An item someone still holds through find lives on.
    positions[position].reset();
    index.release(position);
}
