#include "ScriptApiTesting.h"

#include "Game/SystemUpgradeTemplate.h"
#include "ScriptApi/InventoryItemArgument.h"
#include "ScriptApi/ScriptSystemUpgradeTemplate.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace
{

// A relative path, also used to read the file directly, so the tests have to run from the folder
// that contains data and tools.
const char* const cargoExtensionPath = "data/scripts/systems/cargoextension.lua";

// probe(anything, item): the kind and rarity of the inventory item at position 2.
int probeInventoryItem(lua_State* state)
{
    // Asks for the interface and not for a concrete type. Anything that is no bound item ends the
    // call with an error here, so the pointer can be used without a check.
    const IInventoryItem* item = Scripting::getUserObject<IInventoryItem>(state, 2);
    const std::string text =
        "kind " + std::to_string(item->getItemType()) + " rarity " + std::to_string(int(item->getRarity().value));
    // Lua keeps its own copy of the text, so the local string may go away on return.
    lua_pushstring(state, text.c_str());
    return 1;
}

} // namespace

TEST(ScriptSystemUpgradeTemplate, MakesReadsAndWritesUpgrades)
{
    // The three constructor arguments come together or not at all. A number as the path is taken
    // as text. Changing t.rarity.value alters a temporary object only; to change the upgrade,
    // assign a whole Rarity. With no script path the name and icon are empty and the numbers 0,
    // while the cargo script answers by rarity and seed.
    expectCases({
        {"return SystemUpgradeTemplate().script", "string "},
        {"return SystemUpgradeTemplate().itemType", "number 2"},
        {"return SystemUpgradeTemplate().seed.value", "number 0"},
        {"return SystemUpgradeTemplate().rarity.value", "number 0"},
        {"return SystemUpgradeTemplate:new().itemType", "number 2"},
        {"return SystemUpgradeTemplate().__vantreltype", "string SystemUpgradeTemplate"},
        {"local t = SystemUpgradeTemplate('data/scripts/systems/a.lua', Rarity(3), Seed(7))\n"
         "return t.script .. ' ' .. t.rarity.value .. ' ' .. t.seed.value",
         "string data/scripts/systems/a.lua 3 7"},
        {"return SystemUpgradeTemplate(5, Rarity(3), Seed(7)).script", "string 5"},
        {"local t = SystemUpgradeTemplate() t.script = 'data/scripts/systems/b.lua' return t.script",
         "string data/scripts/systems/b.lua"},
        {"local t = SystemUpgradeTemplate() t.rarity = Rarity(2) return t.rarity.value", "number 2"},
        // A write copies the value, and a read gives a new object.
        {"local t = SystemUpgradeTemplate() local r = Rarity(2) t.rarity = r r.value = 4 return t.rarity.value",
         "number 2"},
        {"local t = SystemUpgradeTemplate() t.rarity.value = 4 return t.rarity.value", "number 0"},
        {"local t = SystemUpgradeTemplate() local s = Seed(5) t.seed = s s.value = 6 return t.seed.value", "number 5"},
        {"local t = SystemUpgradeTemplate() return rawequal(t.seed, t.seed)", "boolean false"},
        // Without a script every answer is the default.
        {"local t = SystemUpgradeTemplate() return t.name .. '|' .. t.icon .. '|' .. t.energy .. '|' .. t.price",
         "string ||0|0"},
        {"return SystemUpgradeTemplate('data/scripts/systems/cargoextension.lua', Rarity(5), Seed(1)).name",
         "string Legendary Cargo Extension"},
        {"return SystemUpgradeTemplate('data/scripts/systems/cargoextension.lua', Rarity(2), Seed(1)).price",
         "number 19200"},
        {"return SystemUpgradeTemplate('data/scripts/systems/cargoextension.lua', Rarity(2), Seed(1)).energy",
         "number 50012.5"},
    });
    // The cargo cases above left their script in the shared cache; clearing it keeps later tests
    // from depending on this one.
    SystemUpgradeTemplate::clearScriptCache();
}

TEST(ScriptSystemUpgradeTemplate, RefusesWhatItCannotTake)
{
    // The refused writes are to itemType and to answers that come from the script, so assigning
    // them would have nothing to change. A seed must be a Seed object, as a plain number is not
    // converted.
    expectCases({
        {"local t = SystemUpgradeTemplate() t.itemType = 1", "",
         "property not found or not writable: SystemUpgradeTemplate.itemType"},
        {"local t = SystemUpgradeTemplate() t.name = 'x'", "",
         "property not found or not writable: SystemUpgradeTemplate.name"},
        {"local t = SystemUpgradeTemplate() t.price = 1", "",
         "property not found or not writable: SystemUpgradeTemplate.price"},
        {"return SystemUpgradeTemplate().foo", "", "property not found or not readable: SystemUpgradeTemplate.foo"},
        {"local t = SystemUpgradeTemplate() t.seed = 5", "",
         "invalid type 'number' at stack position 3, expected 'Seed'"},
        {"local t = SystemUpgradeTemplate() t.rarity = Seed()", "",
         "error: std::bad_cast invalid type 'Seed' at stack position 3, expected 'Rarity'"},
        {"local t = SystemUpgradeTemplate() t.script = {}", "",
         "invalid type 'table' at stack position 3, expected string"},
    });
    ScriptAPI& api = CommonScriptAPI::shared();
    // A path alone is not enough, though no arguments at all would be fine.
    expectFailedConstruction("SystemUpgradeTemplate('x')", "error constructing SystemUpgradeTemplate", api);
    expectFailedConstruction("SystemUpgradeTemplate('x', 2, Seed())", "error constructing SystemUpgradeTemplate", api);
    expectFailedConstruction("SystemUpgradeTemplate('x', Rarity(), 5)", "error constructing SystemUpgradeTemplate",
                             api);
    expectFailedConstruction("SystemUpgradeTemplate({}, Rarity(), Seed())", "error constructing SystemUpgradeTemplate",
                             api);
}

TEST(ScriptSystemUpgradeTemplate, HandsTheNativeTemplateToScriptsAsACopy)
{
    ApiScript script(CommonScriptAPI::shared());
    script.run("function describe(t) t.script = 'changed' return t.script .. ' ' .. t.rarity.value end");
    const SystemUpgradeTemplate upgrade("data/scripts/systems/a.lua", Rarity(4), Seed(1));
    // The wrapper holds its own copy of the template, so the script may overwrite the path while
    // the rarity 4 still comes through.
    EXPECT_EQ(script.call<std::string>("describe", ScriptSystemUpgradeTemplate(upgrade)), "changed 4");
    EXPECT_EQ(upgrade.script, "data/scripts/systems/a.lua");
}

TEST(InventoryItemArgument, TakesAnyBoundItemAndNothingElse)
{
    // An argument left out and an explicit nil give different messages, and a bound object of
    // another type gives a third form. The first argument is always nil, as the probe looks at
    // position 2 only.
    const LuaCase cases[] = {
        {"return probe(nil, SystemUpgradeTemplate('p', Rarity(3), Seed(1)))", "kind 2 rarity 3"},
        {"return probe(nil)", "",
         "not enough arguments, expected a value of type 'IInventoryItem' at stack position 2"},
        {"return probe(nil, nil)", "", "invalid type 'nil' at stack position 2, expected 'IInventoryItem'"},
        {"return probe(nil, 5)", "", "invalid type 'number' at stack position 2, expected 'IInventoryItem'"},
        {"return probe(nil, true)", "", "invalid type 'boolean' at stack position 2, expected 'IInventoryItem'"},
        {"return probe(nil, {})", "", "invalid type 'table' at stack position 2, expected 'IInventoryItem'"},
        {"return probe(nil, print)", "", "invalid type 'function' at stack position 2, expected 'IInventoryItem'"},
        {"return probe(nil, Rarity(2))", "",
         "error: std::bad_cast invalid type 'Rarity' at stack position 2, expected 'IInventoryItem'"},
    };
    for (const LuaCase& c : cases)
    {
        SCOPED_TRACE(c.code);
        // A fresh script for each case: the probe has to be registered before the code runs, and
        // an error would leave the script invalid for the next one.
        ApiScript script(CommonScriptAPI::shared());
        script.registerFunction("probe", probeInventoryItem);
        CoutCapture log;
        const std::vector<ScriptValue> results = script.run(c.code);
        // An empty error text marks a case that must succeed. Its result is compared directly,
        // without the type name in front that other tables use.
        if (*c.error == '\0')
        {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], ScriptValue(std::string(c.result)));
            continue;
        }
        EXPECT_FALSE(script.valid);
        // The added line break demands that the message ends there, so a longer message with the
        // same beginning does not pass.
        EXPECT_NE(log.str().find(c.error + std::string("\n")), std::string::npos) << log.str();
    }

    ApiScript script(CommonScriptAPI::shared());
    script.registerFunction("probe", probeInventoryItem);
    CoutCapture log;
    script.run("return probe(nil, Rarity(2))");
    // A foreign object also logs the type that was wanted on a line of its own; the line breaks on
    // both sides check for the whole line.
    EXPECT_NE(log.str().find("\ncouldn't be casted to: IInventoryItem\n"), std::string::npos) << log.str();
}

TEST(CargoExtensionScript, AnswersForEveryRarity)
{
    const std::string manifest = readWholeFile("tools/assets/manifest.txt");
    // Holds the price of the grade before. Starting at 0, it also demands a positive price from
    // the lowest grade.
    int cheaper = 0;
    // Runs from Petty to Legendary, the levels a script can construct.
    for (int level = -1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        const SystemUpgradeTemplate upgrade(cargoExtensionPath, Rarity(level), Seed(0x123456789ull));
        EXPECT_EQ(upgrade.getName(), Rarity(level).name() + " Cargo Extension");
        const std::string icon = upgrade.getIcon();
        EXPECT_NE(icon, "");
        // The line break before and the space after make the icon match a whole path at the start
        // of a manifest line, and not a part of a longer path.
        EXPECT_NE(manifest.find("\n" + icon + " "), std::string::npos) << icon << " is no asset";
        EXPECT_GT(upgrade.getEnergy(), 0.0);
        // A rarer upgrade costs more.
        EXPECT_GT(upgrade.getPrice(), cheaper);
        // The comparison is strict, so two neighbouring grades with equal prices would fail.
        cheaper = upgrade.getPrice();
    }
    // Fetches the script that answered the queries above; still being valid means that none of
    // them ended in a script error.
    EXPECT_TRUE(SystemUpgradeTemplate::getScript(cargoExtensionPath)->valid);
    SystemUpgradeTemplate::clearScriptCache();
}

// The bonus key returned when the script is set up has to be kept and handed back on deletion, or
// the ship would keep the bonus.
TEST(CargoExtensionScript, AddsACargoBonusToItsShipUntilDeleted)
{
    ApiScript script(CommonScriptAPI::shared());
    script.run(readWholeFile(cargoExtensionPath));
    // Stand-ins for the ship and the stat enum, which note what they are asked.
    const std::vector<ScriptValue> results = script.run(R"lua(
        local calls = {}
        local ship = {}
        function ship:addBaseMultiplier(stat, factor)
            table.insert(calls, string.format("add %d %.5f", stat, factor))
            return 7
        end
        function ship:removeBonus(key)
            table.insert(calls, "remove " .. key)
        end
        getParentEntity = function() return ship end
        StatsBonuses = {CargoHold = 16}
        initialize(1, Rarity(2))
        onDelete()
        onDelete()
        return table.concat(calls, ", ")
    )lua");
    EXPECT_TRUE(script.valid);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ScriptValue(std::string("add 16 0.20005, remove 7")));
}

TEST(CargoExtensionScript, DescribesItselfInATooltip)
{
    ApiScript script(CommonScriptAPI::shared());
    script.run(readWholeFile(cargoExtensionPath));
    // Stand-ins for the client's tooltip types, which game scripts lack.
    const std::vector<ScriptValue> results = script.run(R"lua(
        Tooltip = function()
            return {lines = {}, addLine = function(self, line) table.insert(self.lines, line) end}
        end
        TooltipLine = function(height, fontSize) return {height = height, fontSize = fontSize} end
        local t = makeTooltip(1, Rarity(2))
        return table.concat({t.icon, #t.lines, t.lines[1].centerText, t.lines[1].centerColor:toInt(),
                             t.lines[2].leftText, t.lines[2].rightText, t.lines[3].rightText}, "|")
    )lua");
    EXPECT_TRUE(script.valid);
    ASSERT_EQ(results.size(), 1u);
    // The parts are the icon, the number of lines, the title with its colour, and the two values.
    // The colour is cast to a signed number because that is how toInt reads in Lua. The texts are
    // rounded: for this seed and rarity the factor is 0.20005 and the energy 50012.5, shown as
    // +20% and 50 kW.
    EXPECT_EQ(results[0],
              ScriptValue(std::string("data/textures/icons/cargo-crane.png|3|Rare Cargo Extension|" +
                                      std::to_string(int32_t(Rarity(2).color().toInt())) + "|Cargo Hold|+20%|50 kW")));
}
