/*
 * Checks an inventory item made of a script path, a rarity and a seed, and the answers it gets by
 * running that script. The first tests carry the three values through byte streams, the item
 * factory, an inventory and database tables. The later ones put Lua files into a script folder and
 * ask for name, icon, energy and price. Scripts are cached by path, so templates with the same
 * path share one script and its valid flag. Script trouble gives default values, while an answer
 * that cannot be converted throws.
 */
#include "Game/SystemUpgradeTemplate.h"

#include "Game/Inventory/Inventory.h"
#include "Game/InventoryItemFactory.h"
#include "Game/TurretTemplate.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scripting/Script.h"
#include "Scripting/tests/ScriptFolderTraps.h"
#include "UpgradeScriptTesting.h"
#include "Utilities/tests/CoutCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <typeinfo>
#include <vector>

TEST(SystemUpgradeTemplate, StreamsTheItemKindSeedRarityAndPath)
{
    const SystemUpgradeTemplate upgrade("abcde", Rarity(2), Seed(1));
    DataStream stream;
    upgrade.serialize(stream);
    // The 20 bytes hold numbers with the low byte first. The path goes as a four-byte length, 5
    // here, and then its characters without a closing zero.
    const std::vector<uint8_t> bytes = {
        0x02, 0x00,                                          // item kind
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,      // seed
        0x02,                                                // rarity
        0x05, 0x00, 0x00, 0x00, 'a',  'b',  'c',  'd',  'e', // path
    };
    EXPECT_EQ(bytesOf(stream), bytes);

    SystemUpgradeTemplate read;
    read.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.script, "abcde");
    EXPECT_EQ(read.seed, Seed(1));
    EXPECT_EQ(read.rarity, Rarity(2));

    // Every cut from 0 to 19 bytes has to throw and leave all three fields alone. So the seed,
    // which is complete after 10 bytes, must not be assigned before the path at the end has been
    // read too.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        SystemUpgradeTemplate untouched("kept", Rarity(-1), Seed(9));
        EXPECT_NE(accessErrorOf([&] { untouched.deserialize(prefix); }), "");
        EXPECT_EQ(untouched.script, "kept");
        EXPECT_EQ(untouched.seed, Seed(9));
        EXPECT_EQ(untouched.rarity, Rarity(-1));
    }
}

TEST(SystemUpgradeTemplate, IsTheItemKindTwoOfTheFactory)
{
    const std::shared_ptr<IInventoryItem> made = createInventoryItem(2);
    // The exact type is asserted first, because the static_cast after it does no check of its own.
    ASSERT_EQ(typeid(*made), typeid(SystemUpgradeTemplate));
    const auto& empty = static_cast<const SystemUpgradeTemplate&>(*made);
    EXPECT_EQ(empty.script, "");
    EXPECT_EQ(empty.seed.value, 0u);
    EXPECT_EQ(empty.rarity, Rarity(0));
    EXPECT_EQ(made->getItemType(), 2);
    EXPECT_FALSE(made->isStackable());

    // The seed uses its highest and lowest bits and the rarity is negative, so a narrowed number
    // or a lost sign on the way would make the items unequal.
    const SystemUpgradeTemplate upgrade("data/scripts/systems/a.lua", Rarity(-1), Seed(0x8000000000000001ull));
    DataStream stream;
    stream << std::shared_ptr<IInventoryItem>(upgrade.clone());
    const std::shared_ptr<IInventoryItem> read = readInventoryItem(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_TRUE(read->equals(upgrade));
    EXPECT_EQ(read->getRarity(), Rarity(-1));
}

TEST(SystemUpgradeTemplate, EqualsOnlyWithTheSameSeedRarityAndPath)
{
    const SystemUpgradeTemplate upgrade("data/scripts/systems/a.lua", Rarity(2), Seed(1));
    EXPECT_TRUE(upgrade.equals(SystemUpgradeTemplate(upgrade)));
    EXPECT_FALSE(upgrade.equals(SystemUpgradeTemplate("data/scripts/systems/a.lua", Rarity(2), Seed(2))));
    EXPECT_FALSE(upgrade.equals(SystemUpgradeTemplate("data/scripts/systems/a.lua", Rarity(3), Seed(1))));
    EXPECT_FALSE(upgrade.equals(SystemUpgradeTemplate("data/scripts/systems/b.lua", Rarity(2), Seed(1))));
    // equals accepts items of other classes, so it has to look at the class before it compares
    // fields.
    EXPECT_FALSE(upgrade.equals(TurretTemplate()));

    const std::shared_ptr<IInventoryItem> copy = upgrade.clone();
    static_cast<SystemUpgradeTemplate&>(*copy).script = "changed";
    EXPECT_EQ(upgrade.script, "data/scripts/systems/a.lua");
}

TEST(SystemUpgradeTemplate, TakesAPositionOfItsOwnInAnInventory)
{
    const SystemUpgradeTemplate upgrade("data/scripts/systems/a.lua", Rarity(2), Seed(1));
    Inventory inventory;
    // add returns the position the item got, counted from 0.
    EXPECT_EQ(inventory.add(upgrade), 0u);
    EXPECT_EQ(inventory.add(SystemUpgradeTemplate("data/scripts/systems/a.lua", Rarity(2), Seed(2))), 1u);
    // Equal, but never stacked.
    EXPECT_EQ(inventory.add(upgrade), 2u);
    EXPECT_EQ(inventory.size(), 3u);
}

TEST(SystemUpgradeTemplate, FillsThreePrefixedColumnsOfARow)
{
    DataTable table(nullptr);
    // An empty row comes first, so the row under test is number 1 and a save that went to row 0
    // would show.
    table.newRow();
    const DataTable::Row row = table.newRow();
    SystemUpgradeTemplate("data/scripts/systems/radar.lua", Rarity(-1), Seed(0xFFFFFFFFFFFFFFFFull))
        .saveToRow("upgrade_", row);

    EXPECT_EQ(table.getCurrentRow(), 1);
    // Read as a signed 64-bit number, a seed with all bits set is -1. Loading turns it back into
    // the same unsigned seed.
    EXPECT_EQ(row.get("upgrade_seed", 0LL), -1LL);
    EXPECT_EQ(row.get("upgrade_script", ""), "data/scripts/systems/radar.lua");
    EXPECT_EQ(row.get("upgrade_rarity", 0), -1);

    SystemUpgradeTemplate read;
    read.loadFromRow("upgrade_", row);
    EXPECT_EQ(read.seed, Seed(0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(read.script, "data/scripts/systems/radar.lua");
    EXPECT_EQ(read.rarity, Rarity(-1));

    // Columns that do not exist read as zero or empty text and overwrite the old values. Loading
    // by key differs: it throws and keeps them.
    SystemUpgradeTemplate missing("old", Rarity(4), Seed(5));
    missing.loadFromRow("other_", row);
    EXPECT_EQ(missing.seed, Seed(0));
    EXPECT_EQ(missing.script, "");
    EXPECT_EQ(missing.rarity, Rarity(0));
}

TEST(SystemUpgradeTemplate, KeepsItsRowInTheKeyedTableOfItsKind)
{
    DataBase database;
    const SystemUpgradeTemplate upgrade("data/scripts/systems/a.lua", Rarity(5), Seed(0x123456789ull));
    upgrade.saveToTable("inventory_", 4, database);

    // Here the prefix goes into the name of the table and the columns have none, while saveToRow
    // puts it before each column name.
    DataTable* table = database.findTable("inventory_system_upgrade");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->hasKeys());
    EXPECT_EQ(table->getColumnNames(), (std::set<std::string>{"rarity", "script", "seed"}));
    // The key is not the row number: key 4 sits in row 0.
    EXPECT_EQ(table->findKeyRow(4), 0);

    SystemUpgradeTemplate read;
    read.loadFromTable("inventory_", 4, database);
    EXPECT_TRUE(read.equals(upgrade));

    // The duplicate has to be refused before a row is added, or the table would be left with a
    // second, half-filled row.
    EXPECT_EQ(errorOf([&] { upgrade.saveToTable("inventory_", 4, database); }), "key already exists");
    EXPECT_EQ(table->getRowCount(), 1u);

    // A key or table that is not there reads nothing.
    SystemUpgradeTemplate untouched("kept", Rarity(1), Seed(3));
    EXPECT_EQ(accessErrorOf([&] { untouched.loadFromTable("inventory_", 5, database); }), "system upgrade 5 not found");
    EXPECT_EQ(accessErrorOf([&] { untouched.loadFromTable("other_", 4, database); }), "system upgrade 4 not found");
    EXPECT_TRUE(untouched.equals(SystemUpgradeTemplate("kept", Rarity(1), Seed(3))));

    // A table made this way has no keys, and neither saving nor loading by key accepts it.
    database.getOrCreateTable("plain_system_upgrade");
    EXPECT_EQ(errorOf([&] { upgrade.saveToTable("plain_", 1, database); }), "table has no keys");
    EXPECT_EQ(errorOf([&] { untouched.loadFromTable("plain_", 1, database); }), "table has no keys");
    EXPECT_EQ(untouched.script, "kept");
}

namespace
{

// Which value of the upgrade a case asks for, as text.
using UpgradeQuestion = std::function<std::string(const SystemUpgradeTemplate&)>;

const UpgradeQuestion upgradeNameText = [](const SystemUpgradeTemplate& upgrade) { return upgrade.getName(); };
const UpgradeQuestion upgradeIconText = [](const SystemUpgradeTemplate& upgrade) { return upgrade.getIcon(); };
// A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
const UpgradeQuestion upgradeEnergyText = [](const SystemUpgradeTemplate& upgrade)
{
    std::ostringstream text;
    text << upgrade.getEnergy();
    return text.str();
};
const UpgradeQuestion upgradePriceText = [](const SystemUpgradeTemplate& upgrade)
{ return std::to_string(upgrade.getPrice()); };

} // namespace

TEST(SystemUpgradeTemplate, ConvertsTheFirstAnswerOfItsScript)
{
    const UpgradeScriptFolder folder;
    const std::string path = folder.install("answers.lua");
    struct Case
    {
        const char* function;
        uint64_t seed; // chooses the fixture's answer
        const UpgradeQuestion& ask;
        const char* result;
        // Empty when the question must succeed. When it is filled, the result column is not looked
        // at.
        const char* error;
    };
    // No value at all gives empty text or zero, but nil throws. For a name, true becomes "1"; a
    // price of 12.9 is cut to 12. Text given for a number goes through std::stof or std::stoi, and
    // text they refuse ends in an error that carries just the function's name.
    const Case cases[] = {
        {"getName", 0, upgradeNameText, "", ""}, // no value at all
        {"getName", 1, upgradeNameText, "42", ""},
        {"getName", 2, upgradeNameText, "Shield Booster", ""},
        {"getName", 3, upgradeNameText, "2.5", ""},
        {"getName", 4, upgradeNameText, "1", ""},                                    // true
        {"getName", 5, upgradeNameText, "", "tried converting user data to string"}, // nil
        {"getIcon", 1, upgradeIconText, "data/textures/icons/shield.png", ""},
        {"getIcon", 2, upgradeIconText, "7", ""},
        {"getIcon", 5, upgradeIconText, "", "tried converting user data to string"},
        {"getEnergy", 0, upgradeEnergyText, "0", ""},
        {"getEnergy", 1, upgradeEnergyText, "2.5", ""}, // the string "2.5"
        {"getEnergy", 2, upgradeEnergyText, "3", ""},
        {"getEnergy", 3, upgradeEnergyText, "", "stof"},
        {"getEnergy", 5, upgradeEnergyText, "", "tried converting user data to double"},
        {"getPrice", 0, upgradePriceText, "0", ""},
        {"getPrice", 1, upgradePriceText, "12", ""}, // 12.9
        {"getPrice", 2, upgradePriceText, "-12", ""},
        {"getPrice", 3, upgradePriceText, "17", ""},
        {"getPrice", 4, upgradePriceText, "", "stoi"},
        {"getPrice", 5, upgradePriceText, "", "tried converting user data to int"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.function) + " for seed " + std::to_string(c.seed));
        const SystemUpgradeTemplate upgrade(path, Rarity(1), Seed(c.seed));
        if (*c.error == '\0')
            EXPECT_EQ(c.ask(upgrade), c.result);
        else
            EXPECT_EQ(errorOf([&] { c.ask(upgrade); }), c.error);
    }
    // A refused answer leaves the script working.
    EXPECT_TRUE(SystemUpgradeTemplate::getScript(path)->valid);
}

TEST(SystemUpgradeTemplate, ScriptTroubleGivesTheDefaults)
{
    const UpgradeScriptFolder folder;
    const std::string answers = folder.install("answers.lua");
    const std::string nameOnly = folder.install("nameonly.lua");
    const std::string broken = folder.install("broken.lua");
    // Stands before the first use of a script, so the checks at the end can read every load
    // message.
    CoutCapture log;

    const SystemUpgradeTemplate onlyNamed(nameOnly, Rarity(0), Seed(1));
    EXPECT_EQ(onlyNamed.getName(), "Version 1");
    EXPECT_EQ(onlyNamed.getIcon(), "");
    EXPECT_EQ(onlyNamed.getEnergy(), 0.0);
    EXPECT_EQ(onlyNamed.getPrice(), 0);

    const SystemUpgradeTemplate missing("data/scripts/systems/missing.lua", Rarity(0), Seed(1));
    EXPECT_EQ(missing.getName(), "");
    EXPECT_EQ(missing.getPrice(), 0);

    // A Lua error makes the script invalid for every later question.
    EXPECT_EQ(SystemUpgradeTemplate(answers, Rarity(0), Seed(99)).getPrice(), 0);
    // Seed 1 would give the price 12, as the cases of the test above show. It gets 0 because seed
    // 99 raised an error just before and both templates share the cached script.
    EXPECT_EQ(SystemUpgradeTemplate(answers, Rarity(0), Seed(1)).getPrice(), 0);
    EXPECT_FALSE(SystemUpgradeTemplate::getScript(answers)->valid);

    // A script that does not load is tried once and kept as it is.
    const SystemUpgradeTemplate unloadable(broken, Rarity(0), Seed(1));
    // The script object exists although its file did not load; its valid flag is what tells. The
    // address is compared again after four questions to show that no second object was made.
    Script* first = SystemUpgradeTemplate::getScript(broken);
    EXPECT_EQ(unloadable.getName(), "");
    EXPECT_EQ(unloadable.getIcon(), "");
    EXPECT_EQ(unloadable.getEnergy(), 0.0);
    EXPECT_EQ(unloadable.getPrice(), 0);
    EXPECT_EQ(SystemUpgradeTemplate::getScript(broken), first);
    EXPECT_FALSE(first->valid);
    const std::string text = log.str();
    const std::string loadFailure = "could not load script \"" + broken + "\"";
    EXPECT_NE(text.find(loadFailure), std::string::npos) << text;
    // The search goes on one character after the first hit, so a repeat would be found. Together
    // with the check before it, this allows exactly one message for four questions and two
    // lookups.
    EXPECT_EQ(text.find(loadFailure, text.find(loadFailure) + 1), std::string::npos) << text;
}

TEST(SystemUpgradeTemplate, SeesAChangedScriptOnlyAfterTheCacheIsCleared)
{
    const UpgradeScriptFolder folder;
    const std::string path = folder.install("nameonly.lua");
    const SystemUpgradeTemplate upgrade(path, Rarity(0), Seed(1));
    EXPECT_EQ(upgrade.getName(), "Version 1");

    folder.write(path, "function getName() return 'Version 2' end");
    // The file has changed, but the cached script still answers. After the clearing the same
    // template gives the new name, so it finds its script by path again and holds on to no old
    // one.
    EXPECT_EQ(upgrade.getName(), "Version 1");
    SystemUpgradeTemplate::clearScriptCache();
    EXPECT_EQ(upgrade.getName(), "Version 2");
}

TEST(SystemUpgradeTemplate, LoadsOnlyScriptsBelowTheScriptFolder)
{
    const UpgradeScriptFolder folder;
    const std::string allowed = folder.write("data/scripts/systems/priced.lua", "function getPrice() return 5 end");
    // This file and the next one exist and would answer 5. A price of 0 for them therefore means a
    // refusal, not a missing file.
    folder.write("x.lua", "function getPrice() return 5 end");
    folder.write("data/x.lua", "function getPrice() return 5 end");
    // Names the very file that was accepted by its relative path, so here the form of the path
    // alone is the reason to refuse.
    const std::string absolute = (boost::filesystem::current_path() / allowed).string();
    EXPECT_EQ(SystemUpgradeTemplate(allowed, Rarity(0), Seed(1)).getPrice(), 5);

    // The second path leads to data/x.lua and the third to x.lua, both written above. Both paths
    // begin with the script folder, so comparing the beginning of the text is not enough to keep
    // them out.
    std::vector<std::string> refused = {absolute, "data/scripts/../x.lua", "data/scripts/../../x.lua",
                                        "../data/scripts/x.lua"};
    for (const ScriptFolderTrap& trap : makeScriptFolderTraps())
        refused.push_back(trap.path);
    for (const std::string& path : refused)
    {
        SCOPED_TRACE(path);
        // A new capture for each path keeps the messages of earlier paths out of the count below.
        CoutCapture log;
        const SystemUpgradeTemplate upgrade(path, Rarity(0), Seed(1));
        EXPECT_EQ(upgrade.getPrice(), 0);
        EXPECT_EQ(upgrade.getName(), "");
        EXPECT_EQ(upgrade.getIcon(), "");
        EXPECT_EQ(upgrade.getEnergy(), 0.0);
        // A refused path has no script object at all, unlike a file that fails to load.
        EXPECT_EQ(SystemUpgradeTemplate::getScript(path), nullptr);
        // One line per path and thread, however often the path is asked for.
        const std::string text = log.str();
        // The line break belongs to the searched text, so the message has to end its line.
        const std::string refusal = "refused: upgrade scripts must be regular files inside \"data/scripts/\"\n";
        EXPECT_NE(text.find(refusal), std::string::npos) << text;
        EXPECT_EQ(text.find(refusal, text.find(refusal) + 1), std::string::npos) << text;
    }
}
