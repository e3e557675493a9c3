// The item store of a faction (and so of every player): numbered positions,
// each free or holding one inventory item with an amount. Equal stackable
// items share one position and count up; other items take one position each.
// The inventory keeps its own clones: the caller's object is never stored.
// Items handed out by find, take and get are the stored objects themselves.
//
// Positions only grow: items that leave free their position, and placing an
// item beyond the end grows the list; only load shrinks it. No position at
// MaxPositions or above is ever made (add, addAt, load), so neither a script
// nor a stored row can ask for billions of positions, and every inventory
// that saves loads again. An amount never passes the largest uint32: a full
// stack stays full. add takes logarithmic time in the number of positions.
//
// Errors: std::out_of_range "index <n> is out of range" and "inventory is
// full: all 65536 positions are taken", std::runtime_error "position <n> is
// not free" and "item at index <n> is not stackable", std::invalid_argument
// "Added item can't be stacked". A refused change leaves the inventory as it
// was.
//
// Table form under a prefix: the unkeyed table prefix + "index" with one row
// per occupied position in ascending order, columns "index", "amount" and
// "type" (unsigned int each), and each item in its kind's own tables under the
// same prefix, keyed by its position.
//
// Threads: every operation but size, getItems, save and load holds the
// recursive mutex for its whole work, so operations may call each other.
// Those four read or write without it: callers use them only while no other
// thread changes the inventory. An owner that has its own lock takes it
// before the inventory's, never while holding the inventory's.
#pragma once

#include "Game/IInventoryItem.h"
#include "Game/Inventory/InventoryIndex.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DataBase;

class Inventory
{
public:
    struct Item
    {
        std::shared_ptr<IInventoryItem> item;
        // At least 1 while the position is occupied.
        uint32_t amount = 0;
    };

    // The first position that addAt and load refuse.
    static constexpr uint32_t MaxPositions = 65536;
    // What addAt returns when asked to place nothing.
    static constexpr uint32_t NoPosition = 0xffffffffu;

    Inventory() = default;
    virtual ~Inventory() = default;

    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    virtual void save(const std::string& prefix, DataBase& database) const;
    // Drops every position, then places the rows of the index table in row
    // order; a missing index table reads as empty. A row that lacks a column
    // or has amount 0 is skipped with a log line. A failing row (unknown kind,
    // missing item table, position out of range) throws and keeps the
    // positions placed by the rows before it.
    virtual void load(const std::string& prefix, const DataBase& database);

    // Stacks a stackable item onto the first equal one (a full stack keeps
    // its amount), else stores a clone at the first free position, else at a
    // new last one; the position used. Throws "inventory is full" when it
    // needs a new position and MaxPositions are taken.
    uint32_t add(const IInventoryItem& item);
    // Stores a clone with the amount at exactly that position, growing the
    // list when it lies beyond the end. Amount 0 returns NoPosition and
    // changes nothing.
    uint32_t addAt(const IInventoryItem& item, uint32_t position, uint32_t amount);
    // One item leaves the position; the last one frees it. Free or beyond the
    // list: nothing happens.
    void remove(uint32_t position);
    void removeAll(uint32_t position);
    // Amount 0 frees the position.
    void setAmount(uint32_t position, uint32_t amount);
    // Frees every position; the number of positions stays.
    void clear();

    // 0 for a free position.
    uint32_t amount(uint32_t position) const;
    bool empty() const;
    // True for a free position and for one beyond the list.
    bool slotEmpty(uint32_t position) const;
    uint32_t size() const { return uint32_t(positions.size()); }
    const std::vector<std::shared_ptr<Item>>& getItems() const { return positions; }

    // The stored item, empty when the position is free or beyond the list.
    std::shared_ptr<IInventoryItem> find(uint32_t position) const;
    // As find, and one item leaves the position when it held one.
    std::shared_ptr<IInventoryItem> take(uint32_t position);
    // The stored item when it is a T.
    template <typename T> std::shared_ptr<T> get(uint32_t position) const
    {
        return std::dynamic_pointer_cast<T>(find(position));
    }

private:
    // NoPosition when there is none.
    uint32_t firstStackFor(const IInventoryItem& item) const;
    // The first free position, else a new last one; throws when the list is full.
    uint32_t positionForNewItem() const;
    // Grows the list so that it holds the position, which place fills next.
    void makeRoomFor(uint32_t position);
    void place(uint32_t position, std::shared_ptr<IInventoryItem> item, uint32_t amount);
    void vacate(uint32_t position);
    void loadItem(const std::string& prefix, const DataBase& database, uint32_t position, uint32_t amount,
                  uint32_t type);

    mutable std::recursive_mutex mutex;
    std::vector<std::shared_ptr<Item>> positions;
    InventoryIndex index;
};
