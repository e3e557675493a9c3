/*
 * Drives a faction's inventory from Lua through a ScriptInventory handle and checks results,
 * refusals and the lookup behind the handle. The fixture publishes the handle as the global inv,
 * runs a snippet in a new script and returns either its typed result or the console text. The
 * handle stores no inventory: it asks the game context for the faction of its index when it is
 * used, so a change of context.faction changes what an existing handle reaches. Tests that need an
 * empty inventory for each snippet build a new fixture per case, while the refusal test shares one
 * to show that nothing was altered.
 */
#include "ScriptApiTesting.h"

#include "Game/Faction.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Scene/tests/TestGameContext.h"
#include "ScriptApi/ScriptInventory.h"
#include "Scripting/NativePush.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

namespace
{

// A faction of index 7 that the context finds, and game scripts that hold a
// handle on its inventory as the global inv.
class InventoryScripting
{
public:
    InventoryScripting()
    {
        // The handle finds its faction by this number, which is why the lookups recorded by the
        // context read "getFaction 7".
        faction.setIndex(7);
        context.faction = &faction;
    }

    // The script's result, as resultOf describes it, or the console's text
    // when the script failed.
    std::string outcomeOf(const std::string& code)
    {
        ApiScript script(CommonScriptAPI::shared());
        Scripting::push(script.luaState, ScriptInventory(context, faction));
        lua_setglobal(script.luaState, "inv");
        CoutCapture console;
        // The snippet becomes the body of a function, so its own return ends only that function
        // and the type can be put before the value: "return inv:size()" on an empty inventory
        // gives "number 0". Of several results only the first is kept.
        const std::vector<ScriptValue> results = script.run("local value = (function() " + code +
                                                            " end)()\n"
                                                            "return type(value) .. ' ' .. tostring(value)");
        const auto* text = results.size() == 1 ? std::get_if<std::string>(&results[0]) : nullptr;
        return script.valid && text != nullptr ? *text : console.str();
    }

    void expect(const LuaCase& c)
    {
        SCOPED_TRACE(c.code);
        const std::string outcome = outcomeOf(c.code);
        // A case without an error text must match its result exactly. An expected error must stand
        // at the end of a console line, hence the added newline, while text in front of it is
        // allowed.
        if (*c.error == '\0')
            EXPECT_EQ(outcome, c.result);
        else
            EXPECT_NE(outcome.find(c.error + std::string("\n")), std::string::npos) << outcome;
    }

    Inventory& inventory() { return *faction.getInventory(); }

    // The handle reaches the faction through this context, so both members have to live as long as
    // any script started by outcomeOf.
    TestGameContext context;
    Faction faction;
};

void expectInventoryCases(std::initializer_list<LuaCase> cases)
{
    // A new fixture for each case keeps positions predictable: the first add of a snippet lands at
    // position 0.
    for (const LuaCase& c : cases)
        InventoryScripting().expect(c);
}

} // namespace

TEST(ScriptInventory, ReadsAndChangesTheFactionsInventory)
{
    // Truth values arrive as 1 and 0, which Lua can join to text where a boolean would raise an
    // error. The size counts positions up to the highest one used, free ones included: addAt at
    // position 2 with amount 3 returns 2, then size 3, slot 0 empty (1), slot 2 not empty (0) and
    // amount 3, giving "2 3103". Emptying a position does not shrink the size, so clear after two
    // adds leaves empty 1 and size 2.
    expectInventoryCases({
        {"return inv:size() .. ' ' .. inv:empty()", "string 0 1"},
        {"return inv:add(TurretTemplate()) .. inv:add(TurretTemplate()) .. ' ' .. inv:size() .. ' ' .. inv:empty()",
         "string 01 2 0"},
        // Equal turrets stack; a template takes a position of its own.
        {"inv:add(InventoryTurret()) inv:add(InventoryTurret()) inv:add(TurretTemplate()) "
         "return inv:amount(0) .. inv:amount(1) .. inv:size()",
         "string 212"},
        {"return inv:addAt(InventoryTurret(), 2, 3) .. ' ' .. inv:size() .. inv:slotEmpty(0) .. inv:slotEmpty(2) .. "
         "inv:amount(2)",
         "string 2 3103"},
        {"inv:addAt(InventoryTurret(), 0, 3) inv:setAmount(0, 5) inv:remove(0) return inv:amount(0)", "number 4"},
        {"inv:addAt(InventoryTurret(), 0, 3) inv:removeAll(0) return inv:slotEmpty(0) .. inv:size()", "string 11"},
        {"inv:add(TurretTemplate()) inv:add(TurretTemplate()) inv:clear() return inv:empty() .. inv:size()",
         "string 12"},
        // A position that is no number reads 0.
        {"inv:add(TurretTemplate()) return inv:slotEmpty('x') .. inv:amount({})", "string 01"},
        {"return InventoryItemType.Turret .. InventoryItemType.TurretTemplate .. InventoryItemType.SystemUpgrade",
         "string 012"},
    });
}

TEST(ScriptInventory, HandsOutCopiesOfItsItems)
{
    // find leaves the stack alone, whereas take lowers it by one, from 3 to 2. Taking from a free
    // position gives nil and changes nothing. The tables from getItems and getItemsByType are
    // keyed by position, so the filter for upgrades yields 1 and 3, not 1 and 2. Keys are sorted
    // before joining because pairs promises no order.
    expectInventoryCases({
        {"inv:add(TurretTemplate()) return inv:find(inv:size())", "nil nil"},
        {"inv:addAt(TurretTemplate(), 2, 1) return inv:find(1)", "nil nil"},
        {"inv:addAt(TurretTemplate(), 2, 1) return inv:find(2).__vantreltype", "string TurretTemplate"},
        {"inv:addAt(InventoryTurret(), 0, 3) local t = inv:take(0) return t.__vantreltype .. ' ' .. inv:amount(0)",
         "string InventoryTurret 2"},
        {"inv:addAt(TurretTemplate(), 1, 1) local t = inv:take(0) return tostring(t) .. inv:size() .. inv:amount(1)",
         "string nil21"},
        {"local n = 0 for _ in pairs(inv:getItems()) do n = n + 1 end return n", "number 0"},
        {"inv:addAt(TurretTemplate(), 0, 1) inv:addAt(InventoryTurret(), 2, 4) local keys = {} "
         "for k, v in pairs(inv:getItems()) do keys[#keys + 1] = k .. ':' .. v.amount .. ':' .. v.item.__vantreltype "
         "end table.sort(keys) return table.concat(keys, ' ')",
         "string 0:1:TurretTemplate 2:4:InventoryTurret"},
        {"inv:add(InventoryTurret()) inv:add(SystemUpgradeTemplate()) inv:add(TurretTemplate()) "
         "inv:add(SystemUpgradeTemplate()) local keys = {} "
         "for k, v in pairs(inv:getItemsByType(InventoryItemType.SystemUpgrade)) do "
         "keys[#keys + 1] = k .. v.item.__vantreltype end table.sort(keys) return table.concat(keys, ' ')",
         "string 1SystemUpgradeTemplate 3SystemUpgradeTemplate"},
        {"inv:add(TurretTemplate()) return next(inv:getItemsByType(5))", "nil nil"},
        // Changing a copy leaves the stored item as it was.
        {"inv:add(TurretTemplate()) inv:find(0).size = 5 inv:getItems()[0].item.size = 6 return inv:find(0).size",
         "number 0"},
    });
}

TEST(ScriptInventory, RefusesBadArgumentsAndKeepsItsItems)
{
    InventoryScripting scripting;
    // The handle itself is stack position 1, so the item is 2, the position 3 and the amount 4.
    // That is why addAt with its amount left out complains about position 4.
    const LuaCase cases[] = {
        {"inv:add(nil)", "", "invalid type 'nil' at stack position 2, expected 'IInventoryItem'"},
        {"inv:add(Rarity())", "",
         "error: std::bad_cast invalid type 'Rarity' at stack position 2, expected 'IInventoryItem'"},
        {"inv:addAt(TurretTemplate(), 3)", "",
         "not enough arguments, expected a value of type 'unsigned int' at stack position 4"},
        {"inv:addAt(TurretTemplate(), 65536, 1)", "", "index 65536 is out of range"},
        // A negative position is its unsigned value.
        {"inv:addAt(TurretTemplate(), -1, 1)", "", "index 4294967295 is out of range"},
        {"inv:addAt(TurretTemplate(), 0, 1)", "", "position 0 is not free"},
        {"inv:setAmount(5, 1)", "", "index 5 is out of range"},
        {"inv:remove()", "", "not enough arguments, expected a value of type 'unsigned int' at stack position 2"},
        {"inv:getItemsByType()", "", "not enough arguments, expected a value of type 'int' at stack position 2"},
        {"return InventoryItemType.Weapon", "", "Enum value doesn't exist: InventoryItemType.Weapon"},
        {"inv.foo = 1", "", "attempt to index global 'inv' (a userdata value)"},
    };
    // Occupies position 0, which the "not free" case needs, and gives the checks after the loop
    // something that a refused call could have damaged.
    scripting.inventory().add(TurretTemplate());
    for (const LuaCase& c : cases)
        scripting.expect(c);
    // The cases share one inventory, so a single refused call that had stored or removed something
    // would show here.
    EXPECT_EQ(scripting.inventory().size(), 1u);
    EXPECT_EQ(scripting.inventory().amount(0), 1u);
    // Reading an unknown field gives nil, although writing one is an error.
    scripting.expect({"return tostring(inv.foo) .. ' ' .. inv.__vantreltype", "string nil Inventory"});
}

TEST(ScriptInventory, AHandleWithoutItsFactionReachesNoInventory)
{
    const std::vector<std::string> calls = {
        "add(TurretTemplate())",
        "addAt(TurretTemplate(), 0, 1)",
        "remove(0)",
        "removeAll(0)",
        "setAmount(0, 1)",
        "clear()",
        "size()",
        "empty()",
        "slotEmpty(0)",
        "amount(0)",
        "find(0)",
        "take(0)",
        "getItems()",
        "getItemsByType(0)",
    };
    // The trailing newline makes the type error the end of its console line, so nothing may follow
    // it there.
    const std::string refusal = "invalid userobject of type Inventory at stack position 1\n";
    for (const std::string& call : calls)
    {
        SCOPED_TRACE(call);
        InventoryScripting gone;
        gone.inventory().add(TurretTemplate());
        // Only the lookup is cut. The faction still exists in the fixture, so its inventory can be
        // inspected directly afterwards.
        gone.context.faction = nullptr;
        // No argument is read before the handle is refused: the wrong item goes unremarked.
        std::string outcome = gone.outcomeOf("inv:" + call);
        EXPECT_NE(outcome.find(refusal), std::string::npos) << outcome;
        // The handle may ask more than once, but it may ask for nothing other than its own
        // faction.
        for (const std::string& question : gone.context.questions)
            EXPECT_EQ(question, "getFaction 7");
        // Shows that the changing calls, such as clear() and remove(0), did not reach the turret
        // stored before the lookup was cut.
        EXPECT_EQ(gone.inventory().amount(0), 1u);

        InventoryScripting unbound;
        // Handles built by a script belong to no faction, whatever arguments they were given. They
        // are refused without asking the context, so its list of questions stays empty.
        for (const char* handle : {"Inventory()", "Inventory(1, 2)", "Inventory.new()"})
        {
            outcome = unbound.outcomeOf(std::string(handle) + ":" + call);
            EXPECT_NE(outcome.find(refusal), std::string::npos) << handle << "\n" << outcome;
        }
        EXPECT_TRUE(unbound.context.questions.empty());
    }
}

TEST(ScriptInventory, AHandleFollowsTheFactionOfItsIndex)
{
    TestGameContext context;
    Faction first;
    first.setIndex(3);
    // Both factions carry index 3, so the handle can tell them apart only by what the context
    // returns at the time of the call.
    Faction later;
    later.setIndex(3);
    const ScriptInventory none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.getInventory(), nullptr);

    const ScriptInventory handle(context, first);
    const ScriptInventory copy(handle);
    // Creating a handle from a faction is not enough: it stays invalid until the context finds
    // that faction.
    EXPECT_FALSE(handle.valid());
    context.faction = &first;
    EXPECT_TRUE(copy.valid());
    EXPECT_EQ(copy.getInventory(), first.getInventory());
    // The handle was already used with the first faction. Reaching the second one now proves that
    // it looks the faction up again and keeps no pointer from before.
    context.faction = &later;
    EXPECT_EQ(handle.getInventory(), later.getInventory());
    EXPECT_EQ(context.questions.back(), "getFaction 3");
}
