// A ship system upgrade as an inventory item (kind 2): the Lua script that
// makes up its effect, the seed from which the script draws its values and
// its rarity. Installed into a ship's cp::ShipSystem, whose slots keep their
// own copies; never stacked in an inventory.
//
// Name, icon, energy (per second) and price are the answers of the script's
// functions "getName", "getIcon", "getEnergy" and "getPrice", each called with
// the seed as an integer (Seed::toInt) and the rarity as a Lua Rarity. Only
// the first answer counts. Script trouble (a missing, broken or refused file,
// a missing function, a Lua error) gives "", "", 0.0 and 0; an answer that is
// nil or a Lua object throws std::runtime_error "tried converting user data
// to <string|double|int>", a text that is no number the parse error of
// std::stof or std::stoi (std::invalid_argument "stof", "stoi").
//
// Only paths below "data/scripts/" without a ".." element are loaded, and
// only when what they name is a regular file inside the real script folder
// (no link out of it, no FIFO or device): the path travels in streams, tables
// and mails and comes from scripts, and it is run as Lua. Any other path
// loads nothing, with one log line per path and thread.
//
// Stream form: uint16 2 (the item part), the seed's 8 bytes, the rarity as one
// signed byte, then the script path as uint32 length and bytes. Reading a
// stream that ends early fails with its std::out_of_range and leaves the
// template unchanged.
//
// Row form (saveToRow, loadFromRow): the columns prefix + "seed" (long long,
// the seed's 64-bit value), prefix + "script" (std::string) and prefix +
// "rarity" (int) in the given row, which becomes its table's current row;
// writing creates missing columns, reading a missing one gives seed 0, the
// empty path and rarity 0.
// Table form (saveToTable, loadFromTable): the row of the key in the keyed
// table prefix + "system_upgrade" (int keys), in the row form with an empty
// prefix: the columns "seed", "script" and "rarity".
//
// Threads: one thread at a time per object, no lock. The scripts live in a
// cache per thread (getScript), so any number of threads may ask different
// objects for their values at once.
#pragma once

#include "Game/IInventoryItem.h"
#include "Persistence/DataTable.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Script;
class ScriptValue;

class SystemUpgradeTemplate : public IInventoryItem
{
public:
    // The empty path, seed 0 and Common.
    SystemUpgradeTemplate() = default;
    SystemUpgradeTemplate(std::string script, const Rarity& rarity, const Seed& seed);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // 2, and never stackable.
    int getItemType() const override;
    bool isStackable() const override;
    // The same kind, then equal seed values, rarities and paths.
    bool equals(const IInventoryItem& other) const override;
    std::shared_ptr<IInventoryItem> clone() const override;
    Rarity getRarity() const override;
    // Throws std::invalid_argument "table has no keys" or "key already
    // exists", or std::bad_cast for a table of other keys; nothing is written then.
    void saveToTable(const std::string& prefix, int key, DataBase& database) const override;
    // Throws std::out_of_range "system upgrade <key> not found" when the table
    // or its key is missing, and the table's errors for a table without int
    // keys; nothing is read then.
    void loadFromTable(const std::string& prefix, int key, const DataBase& database) override;

    // The script's answers; see the top of this file.
    virtual std::string getName() const;
    virtual std::string getIcon() const;
    virtual int getPrice() const;
    double getEnergy() const;

    virtual void saveToRow(const std::string& prefix, DataTable::Row row) const;
    virtual void loadFromRow(const std::string& prefix, DataTable::Row row);

    // The calling thread's script of the path, loaded on the first request with
    // the common game API and kept (also when it failed to load, as an invalid
    // script) until clearScriptCache or the end of the thread. Null for a path
    // that is refused (see above). The script stays valid for the thread until
    // the cache is cleared.
    static Script* getScript(const std::string& path);
    // Forgets the calling thread's scripts; the next request loads them anew.
    // Other threads keep theirs.
    static void clearScriptCache();

    std::string script; // path of the upgrade's Lua script, relative to the working folder
    Seed seed{uint64_t(0)};
    Rarity rarity;

private:
    // Every answer of the script function, none when the script cannot answer.
    std::vector<ScriptValue> askScript(const char* function) const;
};
