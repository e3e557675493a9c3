/*
 * Checks the two turret types of the script interface, TurretTemplate and InventoryTurret, and the
 * global function that generates templates. Lua texts cover properties, weapons, crew, conversion
 * between the two types and refused arguments. Generated templates are compared with what the
 * native generator makes from the same seed. The last test goes the other way, pushing native
 * objects into a script and reading them back through their common item base. Copying is the rule
 * throughout: a change made through one object must not show in another.
 */
#include "ScriptApiTesting.h"

#include "Components/Weapons.h"
#include "Game/InventoryTurret.h"
#include "Game/TurretGenerator.h"
#include "Game/Weapon.h"
#include "Plans/Material.h"
#include "ScriptApi/InventoryItemArgument.h"
#include "ScriptApi/ScriptTurretTemplate.h"
#include "Utilities/Format.h"
#include "Utilities/Random.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

TEST(ScriptTurretTemplate, ReadsAndWritesItsOwnProperties)
{
    // The itemType values tell the kinds apart: 1 for a template, 0 for an inventory turret, and
    // converting with template() changes 0 to 1. The property can be read but not assigned.
    expectCases({
        {"return TurretTemplate().size", "number 0"},
        {"return TurretTemplate().turningSpeed", "number 1"},
        {"return TurretTemplate().itemType", "number 1"},
        {"return InventoryTurret().itemType", "number 0"},
        {"return InventoryTurret():template().itemType", "number 1"},
        // The only constructor is the default one: arguments are ignored.
        {"return TurretTemplate(5, 'x').size", "number 0"},
        {"local t = TurretTemplate() t.size = 1.5 t.turningSpeed = 0.25 return t.size + t.turningSpeed", "number 1.75"},
        {"local i = InventoryTurret() i.size = 2 return i.size", "number 2"},
        {"local t = TurretTemplate() t.itemType = 2", "",
         "property not found or not writable: TurretTemplate.itemType"},
        {"return TurretTemplate().foo", "", "property not found or not readable: TurretTemplate.foo"},
        {"local i = InventoryTurret() i.numWeapons = 3", "",
         "property not found or not writable: InventoryTurret.numWeapons"},
        {"return getmetatable(TurretTemplate()) .. ' ' .. getmetatable(InventoryTurret())",
         "string TurretTemplate InventoryTurret"},
        // The base type lends its methods and properties but is no global.
        {"return IArmedObject", "nil nil"},
    });
}

TEST(ScriptTurretTemplate, ActsAsAnArmedObjectOnItsOwnWeapons)
{
    // getWeapons returns the weapons as separate values, not as a table, so select counts them. In
    // the second case one weapon and the description 'hot' join to '1hot'.
    expectCases({
        {"local t = TurretTemplate() t:addWeapon(Weapon()) t:addWeapon(Weapon()) return select('#', t:getWeapons())",
         "number 2"},
        {"local i = InventoryTurret() i:addWeapon(Weapon()) i:addDescription('hot') return i.numWeapons .. "
         "i:getDescriptions()",
         "string 1hot"},
        {"local t = TurretTemplate() t.maxHeat = 3 t.coolingType = 1 return t.maxHeat + t.coolingType", "number 4"},
        {"local i = InventoryTurret() i:addWeapon(Weapon()) i:clearWeapons() return i.numWeapons", "number 0"},
    });
}

// Every object owns its weapons and crew: nothing done through one shows in another.
TEST(ScriptTurretTemplate, CopiesNeverShareComponents)
{
    // getCrew hands out a copy as well: three members added to c leave the template's own crew at
    // 0, and clearing a fetched crew leaves the template's as it was. The crew cases with a
    // generated template also ask for a size above 0, since two empty crews would match without
    // proving anything.
    expectCases({
        {"local t = TurretTemplate() t.size = 2 local i = InventoryTurret(t) t.size = 3 return i.size", "number 2"},
        {"local t = TurretTemplate() t:addWeapon(Weapon()) local i = InventoryTurret(t) i:clearWeapons() "
         "return t.numWeapons",
         "number 1"},
        {"local i = InventoryTurret() local t = i:template() t:addWeapon(Weapon()) return i.numWeapons", "number 0"},
        {"local t = TurretTemplate() local c = t:getCrew() c.maxSize = 5 c:addMembers(3, 1) "
         "return t:getCrew().maxSize .. ' ' .. t:getCrew().size .. ' ' .. c.size",
         "string 0 0 3"},
        {"local t = GenerateTurretTemplate(7, 0, 100, 3, Rarity(1), Material(2)) local before = t:getCrew().size "
         "t:getCrew():clear() return before > 0 and t:getCrew().size == before",
         "boolean true"},
        {"local i = InventoryTurret(GenerateTurretTemplate(7, 0, 100, 3, Rarity(1), Material(2))) "
         "return i:getCrew().size > 0 and i:template():getCrew().size == i:getCrew().size",
         "boolean true"},
    });
}

TEST(ScriptTurretTemplate, BuildsInventoryTurretsFromTemplatesOnly)
{
    // The first result, 2310, is size 2, turning speed 3, one weapon and item type 0 written one
    // after another. Objects of another type, even another InventoryTurret, are accepted but not
    // copied: they give a default turret of size 0, as nil gives one with turning speed 1.
    expectCases({
        {"local t = TurretTemplate() t.size = 2 t.turningSpeed = 3 t:addWeapon(Weapon()) "
         "local i = InventoryTurret(t) return i.size .. i.turningSpeed .. i.numWeapons .. i.itemType",
         "string 2310"},
        {"local a = InventoryTurret() a.size = 2 return InventoryTurret(a).size", "number 0"},
        {"return InventoryTurret(nil).turningSpeed", "number 1"},
        {"local w = Weapon() return InventoryTurret(w).size", "number 0"},
        {"local t = TurretTemplate() t.size = 4 return InventoryTurret:new(t).size", "number 4"},
    });
    // Plain Lua values, unlike objects of a foreign type, are refused. The argument sits at stack
    // position 2 because the type table comes first.
    const struct
    {
        const char* construction;
        const char* type;
    } refusals[] = {{"InventoryTurret(5)", "number"},
                    {"InventoryTurret('x')", "string"},
                    {"InventoryTurret({})", "table"},
                    {"InventoryTurret(true)", "boolean"}};
    for (const auto& refusal : refusals)
        expectFailedConstruction(refusal.construction,
                                 std::string("error constructing InventoryTurret: invalid type '") + refusal.type +
                                     "' at stack position 2, expected TurretTemplate or nil",
                                 CommonScriptAPI::shared());
}

// A seed other than 0 seeds a Random of its own, widened with its sign.
TEST(ScriptTurretTemplate, GeneratesTheTemplateOfTheSeed)
{
    // The negative seed covers the widening: -1 becomes the 64-bit value with all bits set, not
    // 4294967295.
    for (const int seed : {7, -1})
    {
        SCOPED_TRACE(seed);
        // The generator must be fresh for each seed, since every draw moves it on and would change
        // the template that follows.
        Random random(Seed(static_cast<uint64_t>(static_cast<int64_t>(seed))));
        // The native call takes the material before the rarity, while the script function takes
        // the rarity first. Swapping them in one place only would compare different templates.
        const TurretTemplate expected = TurretGenerator(random).generate(0, 100.0f, 3, Material(2), Rarity(1));
        const std::string call =
            "local t = GenerateTurretTemplate(" + std::to_string(seed) + ", 0, 100, 3, Rarity(1), Material(2)) ";
        // Both sides are written with seven significant digits, so the float members and the
        // script's doubles meet as the same text.
        EXPECT_EQ(resultOf(call + "return string.format('%.7g %.7g %d %.7g', t.size, t.turningSpeed, "
                                  "t.numWeapons, t.dps)"),
                  ut::format("string %.7g %.7g %d %.7g", expected.size, expected.turningSpeed,
                             int(expected.getWeapons().getWeapons().size()), expected.getWeapons().getDps()));
    }
    // The braces gather the weapons into tables so that they can be compared in pairs.
    // propertiesEqual is compared with 1 because Lua treats 0 as true, so a bare condition would
    // accept it. The error cases count positions from 1, as a global function receives no type
    // table: rarity is at 5 and material at 6.
    expectCases({
        {"local a = GenerateTurretTemplate(7, 0, 100, 3, Rarity(1), Material(2)) "
         "local b = GenerateTurretTemplate(7, 0, 100, 3, Rarity(1), Material(2)) "
         "local wa, wb = {a:getWeapons()}, {b:getWeapons()} "
         "for k = 1, #wa do if wa[k]:propertiesEqual(wb[k]) ~= 1 then return 'differ' end end "
         "return #wa == #wb and #wa > 0",
         "boolean true"},
        // The thread's generator goes on between the calls.
        {"local a = GenerateTurretTemplate(0, 0, 100, 3, Rarity(1), Material(2)) "
         "local b = GenerateTurretTemplate(0, 0, 100, 3, Rarity(1), Material(2)) "
         "return a.turningSpeed ~= b.turningSpeed",
         "boolean true"},
        {"return GenerateTurretTemplate(7, 0, 100, 3, Rarity(1))", "",
         "not enough arguments, expected a value of type 'Material' at stack position 6"},
        {"return GenerateTurretTemplate(7, 0, 100, 3, Material(1), Material(2))", "",
         "invalid type 'Material' at stack position 5, expected 'Rarity'"},
        {"return GenerateTurretTemplate(7, 11, 100, 3, Rarity(1), Material(2))", "", "weapon type 11 is unknown"},
    });
}

TEST(ScriptTurretTemplate, CommonScriptsHaveTheTypesAndGlobals)
{
    expectCase({"return type(TurretTemplate) .. type(InventoryTurret) .. type(CreateTemplateFromTurret) .. "
                "type(GenerateTurretTemplate)",
                "string tabletablefunctionfunction"});
    // The default interface lacks the types, so the same global is nil there.
    expectCase({"return type(TurretTemplate)", "string nil"}, defaultScriptAPI());
}

// Native code hands templates to scripts by copy, and holders of inventory
// items read either kind back through the one item reader.
TEST(ScriptTurretTemplate, PushesCopiesThatReadAsInventoryItems)
{
    TurretTemplate native;
    native.size = 2.0f;
    // Made while the native size is still 2, this turret must keep that size whatever the script
    // does to the template.
    const InventoryTurret stacked(native);
    ApiScript script(CommonScriptAPI::shared());
    lua_State* state = script.luaState;
    // Pushing leaves the new object on top of the stack, and lua_setglobal takes it off again
    // while giving it a name.
    Scripting::push(state, native);
    lua_setglobal(state, "t");
    Scripting::push(state, stacked);
    lua_setglobal(state, "i");
    // The script changes its own t only. The expected text '1 0 2' is the template's type, the
    // turret's type and the turret's untouched size.
    const std::vector<ScriptValue> results =
        script.run("t.size = 5 t:addWeapon(Weapon()) return t.itemType .. ' ' .. i.itemType .. ' ' .. i.size");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ScriptValue(std::string("1 0 2")));
    // The script set size 5 and added a weapon on its copy, so the native template must still have
    // size 2 and no weapons.
    EXPECT_EQ(native.size, 2.0f);
    EXPECT_TRUE(native.getWeapons().getWeapons().empty());

    // The stack is emptied first so that t lands at position 1 and i at position 2, the positions
    // read below.
    lua_settop(state, 0);
    lua_getglobal(state, "t");
    lua_getglobal(state, "i");
    EXPECT_EQ(Scripting::getUserObject<IInventoryItem>(state, 1)->getItemType(), 1);
    EXPECT_EQ(Scripting::getUserObject<IInventoryItem>(state, 2)->getItemType(), 0);
    lua_settop(state, 0);
}
