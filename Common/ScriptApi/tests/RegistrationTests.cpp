/*
 * Holds the expected script bindings of the Default and Common layers as rows and checks them from
 * several sides. The first test passes the rows to the registration helpers, which compare them
 * with the static descriptors and layer listings; the third looks for the same rows in the Lua
 * states of three kinds of script. The second generates Lua from the default-only rows, and the
 * last runs written cases on inherited methods and hooks. The row tables are constants shared by
 * the tests, so a binding that is added, renamed or reordered needs the same change here.
 */
#include "EntityScripting.h"
#include "RegistrationTesting.h"
#include "ScriptApiTesting.h"

#include "Scene/FakeScene.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/LocalScriptAPI.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The rows in a namespace of their own, whose short names reach no other unit.
namespace registrationRows
{

using enum Construction;

// clang-format off
const std::vector<const char*> vectorOperators = {"__add", "__sub", "__mul", "__div", "__unm", "__tostring"};

// The order counts: the descriptor check compares these names line by line with the registered
// list. The constructor's __call and the __index and __newindex hooks are left out, because the
// check removes the first and appends the other two when the row has hooks set. The list must stay
// above types, which copies it while being initialised; constants of one source file are
// initialised from top to bottom.
const std::vector<const char*> entityMethods = {
    "hasComponent", "getNearestDistance", "setPlan", "getPlan", "getUndamagedPlanMoneyValue",
    "getUndamagedPlanResourceValue", "getPlanMoneyValue", "getPlanResourceValue",
    //
    "heal", "inflictDamage", "destroyBlock", "destroy", "setAccumulatingBlockHealth", "getBoundingBox",
    "getBoundingSphere", "moveBy",
    //
    "getBoostedValue", "addBaseMultiplier", "addMultiplier", "addMultiplyableBias", "addAbsoluteBias",
    "addKeyedBaseMultiplier", "addKeyedMultiplier", "addKeyedMultiplyableBias", "addKeyedAbsoluteBias",
    "removeBonus",
    //
    "damageShield", "healShield", "changeShield", "isInsideShield", "registerCallback", "unregisterCallback",
    //
    "getTurretPositions", "addTurret", "getTurret", "getTurrets", "getNumArmedTurrets", "getNumUnarmedTurrets",
    "isTurretAllowed", "getFreeArbitraryTurrets", "getFreeArmedTurrets", "getFreeUnarmedTurrets",
    "getAllowedArbitraryTurrets", "getAllowedUnarmedTurrets", "getAllowedArmedTurrets",
    //
    "getAttachedBlockIndex", "getTurretSize", "getTurretTurningSpeed", "isManned", "setTurretSize",
    "setTurretTurningSpeed", "setAttachedBlockIndex", "setManned",
    //
    "canAddCrew", "changeCrew", "addCrew", "removeCrew", "getCrewMembers", "addCargo", "removeCargo", "destroyCargo",
    "getCargo", "getCargos", "getCargoAmount",
    //
    "resolveScriptPath", "invokeFunction", "addScript", "addScriptOnce", "removeScript", "getScripts",
    "getRandomDockingPosition", "isDocked", "getDockingPositions", "hyperspaceBlocked", "blockHyperspace", "getValue",
    "setValue"};

// Also in registration order. The names scale and rotate appear again among the global functions
// of the Default layer; the two do not clash, since these live in the type's metatable.
const std::vector<const char*> blockPlanMethods = {
    "scale", "displace", "center", "rotate", "mirror", "resetDurability", "addBlock", "addPlan", "addPlanDisplaced",
    "removeBlock", "deleteSubTree", "exists", "empty", "propertiesEqual", "setBlockColor", "setMaterial", "setColor",
    "getBlock", "getNthBlock", "getNthIndex", "getBlockIndices", "getBoundingBox", "getMoneyValue",
    "getResourceValue", "getUndamagedMoneyValue", "getUndamagedResourceValue"};

// Short names for the two layers that have rows; the Construction values in the rows come from the
// using enum above.
constexpr ScriptAPILayer Default = ScriptAPILayer::Default;
constexpr ScriptAPILayer Common = ScriptAPILayer::Common;

// Every type that the bindings of this program make Lua-visible. The Client
// layer's tooltip types belong to the user interface and are checked by its
// test program. A default-only row ends with the arguments it ignores, a Lua
// expression of its object o, and what that reads for Name() and for
// Name(arguments) alike.
const std::vector<TypeRow> types = {
    {"vec2", "Vantrel.vec2", "", Argument, vectorOperators, true, Default, 1},
    {"vec3", "Vantrel.vec3", "", Argument, vectorOperators, true, Default, 2},
    {"vec4", "Vantrel.vec4", "", Argument, vectorOperators, true, Default, 3},
    {"dvec2", "Vantrel.dvec2", "", Argument, vectorOperators, true, Default, 4},
    {"dvec3", "Vantrel.dvec3", "", Argument, vectorOperators, true, Default, 5},
    {"dvec4", "Vantrel.dvec4", "", Argument, vectorOperators, true, Default, 6},
    {"Matrix", "Vantrel.ScriptMatrix", "", DefaultOnly,
     {"transform", "transformCoord", "transformNormal", "getInverse", "getValue", "setValue", "__mul"}, true, Default,
     7, "1, 2",
     "(function() local t = {} for i = 0, 15 do t[#t + 1] = o:getValue(i % 4, math.floor(i / 4)) end "
     "return table.concat(t, '') end)()",
     "1000010000100001"},
    {"Color", "Vantrel.ScriptColor", "", DefaultOnly, {"toInt", "setHSV", "__tostring"}, true, Default, 8, "1, 0, 0",
     "o:toInt()", "-16777216"}, // opaque black
    {"Box", "Vantrel.ScriptBox", "", Argument, {}, true, Default, 9},
    {"Sphere", "Vantrel.ScriptSphere", "", Argument, {}, true, Default, 10},
    {"Rect", "Vantrel.ScriptRect", "", Argument, {}, true, Default, 11},
    {"Seed", "Vantrel.ScriptSeed", "", Argument,
     {"__tostring", "__add", "__sub", "__mul", "__div", "__unm", "__eq", "__lt", "__le"}, true, Default, 12},
    {"Random", "Vantrel.ScriptRandom", "", Argument,
     {"test", "getBool", "getInt", "getFloat", "getVector", "getDirection", "createSeed", "setSeed"}, false, Default,
     13},
    {"QuadTree", "Vantrel.ScriptQuadTree", "", Argument, {"insert", "get", "nearest"}, false, Default, 14},

    // An inventory handle made by a script reaches no inventory; it reads only nil.
    {"Inventory", "Vantrel.ScriptInventory", "", DefaultOnly,
     {"add", "addAt", "remove", "removeAll", "setAmount", "clear", "size", "empty", "slotEmpty", "amount", "find",
      "take", "getItems", "getItemsByType"},
     false, Common, 1, "1, 2", "tostring(o.foo) .. ' ' .. getmetatable(o)", "nil Inventory"},
    {"InventoryItemType", "Vantrel.ScriptInventoryItemType", "", Enum, {}, false, Common, 2},
    {"Mail", "Vantrel.ScriptMail", "", DefaultOnly,
     {"hasAttachments", "setResources", "getResources", "getNumItems", "addTurret", "removeItem", "getItem"}, true,
     Common, 3, "'a', 2", "o.isEmpty .. ' ' .. o.money .. ' ' .. o.read .. ' ' .. select('#', o:getResources())",
     "1 0 0 7"},
    {"TradingGood", "Vantrel.ScriptTradingGood", "", Argument, {"__tostring"}, true, Common, 4},
    {"CraftStyle", "Vantrel.ScriptCraftStyle", "", DefaultOnly, {}, false, Common, 5, "1", "getmetatable(o)",
     "CraftStyle"},
    {"BlockType", "Vantrel.ScriptBlockType", "", Enum, {}, false, Common, 6},
    {"BlockPlan", "Vantrel.ScriptBlockPlan", "", DefaultOnly, blockPlanMethods, true, Common, 7, "5",
     "o.numBlocks .. ' ' .. tostring(o.rootIndex)", "0 nil"},
    {"BlockPlanBlock", "Vantrel.ScriptBlockPlanItem", "", DefaultOnly, {"getChildren"}, true, Common, 8, "3, 4",
     "o.index .. ' ' .. o.numChildren .. ' ' .. o.blockIndex .. ' ' .. tostring(o.parent)", "0 0 0 nil"},
    {"Material", "Vantrel.ScriptMaterial", "", Argument, {"__eq", "__lt", "__tostring"}, true, Common, 9},
    {"MaterialType", "Vantrel.ScriptMaterialType", "", Enum, {}, false, Common, 10},
    {"Rarity", "Vantrel.ScriptRarity", "", Argument, {"__eq", "__lt", "__tostring"}, true, Common, 11},
    {"RarityType", "Vantrel.ScriptRarityType", "", Enum, {}, false, Common, 12},
    {"Crew", "Vantrel.ScriptCrew", "", DefaultOnly,
     {"changeEmployment", "addMembers", "removeMembers", "killMembers", "clear", "getMembers"}, true, Common, 13, "5",
     "o.size .. ' ' .. o.maxSize", "0 0"},
    {"CrewProfession", "Vantrel.ScriptCrewProfession", "", Argument, {}, true, Common, 14},
    {"CrewProfessionType", "Vantrel.ScriptCrewProfessionType", "", Enum, {}, false, Common, 15},
    {"TurretTemplate", "Vantrel.ScriptTurretTemplate", "IArmedObject", DefaultOnly, {"getCrew"}, true, Common, 16, "3",
     "o.size .. ' ' .. o.turningSpeed .. ' ' .. select('#', o:getWeapons())", "0 1 0"},
    {"InventoryTurret", "Vantrel.ScriptInventoryTurret", "IArmedObject", Argument, {"getCrew", "template"}, true,
     Common, 17},
    {"SystemUpgradeTemplate", "Vantrel.ScriptSystemUpgradeTemplate", "", Argument, {}, true, Common, 18},
    {"WeaponType", "Vantrel.ScriptWeaponType", "", Enum, {}, false, Common, 19},
    {"StatsBonuses", "Vantrel.ScriptStatsBonuses", "", Enum, {}, false, Common, 20},
    {"Entity", "Vantrel.ScriptEntity", "", Argument, entityMethods, true, Common, 21},
    {"EntityDescriptor", "Vantrel.ScriptEntityDescriptor", "Entity", Argument, {"addComponents", "addComponent"},
     false, Common, 22},
    {"EntityType", "Vantrel.ScriptEntityType", "", Enum, {}, false, Common, 23},
    {"ComponentType", "Vantrel.ScriptComponentType", "", Enum, {}, false, Common, 24},
    {"Weapon", "Vantrel.ScriptWeapon", "", Argument, {"propertiesEqual", "setProjectile", "setBeam"}, true, Common,
     25},
    {"Velocity", "Vantrel.ScriptVelocityComponent", "", Argument,
     {"addVelocity", "addRotation", "setAngularVelocity"}, true, Common, 26},
    {"Engine", "Vantrel.ScriptEngineComponent", "", Argument, {}, true, Common, 27},

    // Only the base of the turret items: never installed.
    {"IArmedObject", "Vantrel.ScriptArmedObject", "", None,
     {"getDescriptions", "addDescription", "clearDescriptions", "getWeapons", "addWeapon", "clearWeapons"}, true,
     Common, 0},
};

// Rows of one layer must stand here in rank order. Unlike the type rows, which the helper sorts by
// rank before comparing, these are compared in the order written, and so are the names within a
// row. A row also needs at least one name, because its first name labels the trace when script
// contents are checked.
const std::vector<FunctionListRow> functionLists = {
    {Default, 1, {"ColorHSV", "ColorARGB", "ColorRGB", "ColorInt"}},
    {Default, 2, {"MatrixLookUp", "MatrixLookUpRight", "MatrixLookUpPosition", "translate", "scale", "rotate",
                  "lookAt", "perspective"}},
    {Default, 3, {"dot", "cross", "normalize", "normalize_ip", "length", "length2", "distance", "distance2"}},
    {Default, 4, {"SeedStr"}},
    {Default, 5, {"makeFastHash", "makeHash32", "makeHash64"}},
    {Common, 1, {"StationDescriptor", "ShipDescriptor", "TurretDescriptor"}},
    {Common, 2, {"CreateTemplateFromTurret", "GenerateTurretTemplate"}},
    {Common, 3, {"getParentEntity"}},
    {Common, 4, {"GeneratePlanFromStyle", "GeneratePlanFromFile", "LoadPlanFromFile"}},
    {Common, 5, {"ColorPalette", "getSectorSeed"}},
    {Common, 6, {"NumMaterials", "IsValidMaterial"}},
};
// clang-format on

} // namespace registrationRows

// Covers the static side, without a Lua state: a listed type without a row, a row without its
// type, and a different order all show up as differing lines.
TEST(Registration, EachLayerListsItsRowsInRankOrder)
{
    // The counts guard the lists themselves, so a change made to a binding and its row together
    // still has to be confirmed here.
    EXPECT_EQ(registrationRows::entityMethods.size(), 77u);
    EXPECT_EQ(registrationRows::blockPlanMethods.size(), 26u);
    // Client has no rows in this file, so its two listings are expected to be empty in this
    // program.
    for (const ScriptAPILayer layer : {ScriptAPILayer::Default, ScriptAPILayer::Common, ScriptAPILayer::Client})
    {
        SCOPED_TRACE(int(layer));
        registration::expectLayerTypes(layer, registrationRows::types);
        registration::expectLayerFunctions(layer, registrationRows::functionLists);
    }
    // Rows of rank 0 are in no listing, so the loop above does not reach them. IArmedObject is the
    // one such row; its descriptor is found by the hash of its name.
    registration::expectUninstalledDescriptors(registrationRows::types);
}

// Creates an object of each default-only type twice, without and with arguments, and expects the
// same default reading from both.
TEST(Registration, DefaultOnlyTypesIgnoreTheirArguments)
{
    for (const TypeRow& row : registrationRows::types)
    {
        if (row.construction != Construction::DefaultOnly)
            continue;
        SCOPED_TRACE(row.name);
        // The field defaults to empty for other rows. An empty description would make read return
        // nothing, and the concatenation would fail with an error that hides the real cause.
        ASSERT_NE(*row.description, '\0') << "a default-only row names what to read";
        const std::string name = row.name;
        // For Crew the chunk ends in: return read(Crew()) .. '|' .. read(Crew(5)), and the
        // expected result is "string 0 0|0 0". The joining also turns a number into text, so Color
        // may return a plain integer from its description. Reading through a function lets each
        // row write its expression once, in terms of o.
        EXPECT_EQ(resultOf("local function read(o) return " + std::string(row.description) + " end return read(" +
                           name + "()) .. '|' .. read(" + name + "(" + row.ignoredArguments + "))"),
                  "string " + std::string(row.defaultReading) + "|" + row.defaultReading);
    }
}

// Checks live Lua states, where the listings have taken effect: metatables, class tables and
// global functions. An invalid script ends only its own check, as the assertion sits inside the
// helper, and the other scripts are still tried.
TEST(Registration, ScriptsOfEachKindHoldTheirLayers)
{
    // Declared before the script that keeps a pointer to it, so it is destroyed after that script.
    FakeScene scene;
    SceneScript sectorScript(&scene);
    {
        SCOPED_TRACE("sector game script");
        // Both layers with rows lie within Common, so every row must be present except
        // IArmedObject, which must be absent both as a global and as a registered metatable.
        registration::expectScriptContents(sectorScript, ScriptAPILayer::Common, registrationRows::types,
                                           registrationRows::functionLists);
    }
    ApiScript clientScript(ClientScriptAPI::shared());
    {
        SCOPED_TRACE("client script");
        // The higher top layer adds no expectations, as no row belongs to Client. It checks that
        // the lower layers are there in full as well.
        registration::expectScriptContents(clientScript, ScriptAPILayer::Client, registrationRows::types,
                                           registrationRows::functionLists);
    }
    // A local instance, where the client script uses a shared one. It stands before the script so
    // that it outlives it.
    LocalScriptAPI localAPI;
    ApiScript localScript(localAPI);
    {
        SCOPED_TRACE("local script");
        registration::expectScriptContents(localScript, ScriptAPILayer::Client, registrationRows::types,
                                           registrationRows::functionLists);
    }
}

// Shows that a derived type uses its base's methods and hooks while errors and type checks still
// go by the object's own type. Each case runs in a new script, so one that ends in an error does
// not affect the next.
TEST(Registration, DerivedTypesAnswerWithTheirBasesMethodsAndHooks)
{
    CraftScene world;
    // In the first case one weapon and two descriptions give "12", and clearing both gives "00",
    // hence 1200; the inventory turret has one of each, hence 1100. EntityDescriptor has neither
    // hasComponent nor hooks of its own, so both readings come through Entity, and the type 0 is
    // EntityType.None. The getCrew and scale failures call with a dot instead of a colon, which
    // puts a foreign object at stack position 1. For rows with an error text the empty result is
    // not compared; the text is searched for in the log.
    expectEntityCases(
        world.scene,
        {
            {"local t = TurretTemplate() t:addWeapon(Weapon()) t:addDescription('a') t:addDescription('b') "
             "local before = select('#', t:getWeapons()) .. select('#', t:getDescriptions()) "
             "t:clearWeapons() t:clearDescriptions() "
             "return before .. select('#', t:getWeapons()) .. select('#', t:getDescriptions())",
             "string 1200"},
            {"local i = InventoryTurret() i:addWeapon(Weapon()) i:addDescription('a') "
             "local before = select('#', i:getWeapons()) .. select('#', i:getDescriptions()) "
             "i:clearWeapons() i:clearDescriptions() "
             "return before .. select('#', i:getWeapons()) .. select('#', i:getDescriptions())",
             "string 1100"},
            // IArmedObject's getter refuses the key in the name of the object's own type.
            {"return TurretTemplate().foo", "", "property not found or not readable: TurretTemplate.foo"},
            {"local d = EntityDescriptor() return d:hasComponent(ComponentType.Position) .. ' ' .. d.type",
             "string 1 0"},
            // Each getCrew checks for its own type.
            {"return InventoryTurret().getCrew(TurretTemplate())", "",
             "invalid type 'TurretTemplate' at stack position 1, expected 'InventoryTurret'"},
            {"return TurretTemplate().getCrew(InventoryTurret())", "",
             "invalid type 'InventoryTurret' at stack position 1, expected 'TurretTemplate'"},
            {"return getmetatable(TurretTemplate():getCrew()) .. ' ' .. getmetatable(InventoryTurret():getCrew())",
             "string Crew Crew"},
            // The plan's scale is a method of its own beside the matrix function.
            {"local p = BlockPlan() return tostring(p.scale == scale) .. ' ' .. getmetatable(scale(Matrix(), vec3(2, "
             "2, "
             "2)))",
             "string false Matrix"},
            {"return BlockPlan().scale(Matrix(), vec3(2, 2, 2))", "",
             "invalid type 'Matrix' at stack position 1, expected 'BlockPlan'"},
        });
}
