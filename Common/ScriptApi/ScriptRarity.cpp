/*
 * Gives scripts rarity objects that can be compared, printed and stored, and a table of named
 * levels to build them from. Script access goes through property functions that receive the hash
 * of the property's name and answer whether they know it. The level is the only state; name and
 * colour are worked out from it at each read. An unusable level is treated differently by route:
 * the constructor raises a Lua error, while a property write leaves the old level standing. Native
 * code, including the components' scripts, hands rarities over through the push function.
 */
#include "ScriptRarity.h"

#include "Components/RarityArgument.h"
#include "Persistence/GameValueEncoding.h"
#include "ScriptApi/ScriptColor.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ComparisonMetamethods.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/EnumLookup.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

// Tests before it assigns, so a refused level changes nothing: for 6, Legendary (5) is less than
// 6, the answer is false and the old value stays. Both ends, -1 and 5, pass.
bool ScriptRarity::setLevel(int32_t level)
{
    const Rarity wanted(level);
    if (wanted < Rarity(RarityType::Petty) || Rarity(RarityType::Legendary) < wanted)
        return false;
    value = wanted.value;
    return true;
}

void ScriptRarity::serialize(IOutDataStream& stream) const
{
    // The cast selects the stream operator of the Rarity base, so just that part of the object is
    // written.
    stream << static_cast<const Rarity&>(*this);
}

void ScriptRarity::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Rarity&>(*this);
}

// The script gets an object of its own; later changes to either side do not reach the other.
int Scripting::push(lua_State* state, const Rarity& rarity)
{
    return pushNew<ScriptRarity>(state, rarity);
}

namespace
{

// Rarity

ScriptTypeInfo rarityInfo("Rarity", "Vantrel.ScriptRarity", sizeof(ScriptRarity),
                          {"", guardedConstructor<ScriptRarity>}, {"", collectUserObject<ScriptRarity>});
UserObjectMaker<ScriptRarity> rarityMaker;

// A level outside the grades would reach the generators, which scale damage
// and draw counts by it. It raises a Lua error rather than the constructor
// failure that the guard turns into nil, so that the script does not go on
// with nothing in hand.
int newRarity(lua_State* state)
{
    const int32_t level = lua_gettop(state) < 2 ? 0 : getInt(state, 2);
    // Tests the full int32_t before a Rarity is made from it. luaL_error does not return, and only
    // an int is alive at this point, so no destructor is skipped. The message spells out the
    // limits, so change it together with the enum.
    if (level < int32_t(RarityType::Petty) || level > int32_t(RarityType::Legendary))
        return luaL_error(state, "Rarity: %d is no rarity level; the levels go from -1 (Petty) to 5 (Legendary)",
                          int(level));
    pushUserObject(state, std::make_unique<ScriptRarity>(Rarity(level)), rarityInfo, PlacedBy::luaConstructor);
    return 1;
}

int rarityToString(lua_State* state)
{
    // lua_pushstring copies the text, so the string need not outlive this statement.
    lua_pushstring(state, checkUserObject<ScriptRarity>(state, 1)->name().c_str());
    return 1;
}

bool readRarityProperty(lua_State* state, ScriptRarity& rarity, uint32_t key)
{
    // The hashes are compile-time case labels, so two property names with equal hashes would be
    // rejected by the compiler as duplicates.
    switch (key)
    {
    case stringHashOf("value"):
        lua_pushinteger(state, lua_Integer(rarity.value));
        return true;
    case stringHashOf("name"):
        lua_pushstring(state, rarity.name().c_str());
        return true;
    case stringHashOf("color"):
        push(state, rarity.color());
        return true;
    default:
        return false;
    }
}

bool writeRarityProperty(lua_State* state, ScriptRarity& rarity, uint32_t key)
{
    // Name and colour follow from the level, so writing them is answered like an unknown property.
    if (key != stringHashOf("value"))
        return false;
    // Position 3 holds the new value, after the object and the key. The answer of setLevel is
    // dropped: with r.value = 9 the script sees no error and the level stays as it was.
    rarity.setLevel(getInt(state, 3));
    return true;
}

const auto rarityIndex = indexProperty<ScriptRarity, readRarityProperty>;
const auto rarityNewIndex = newIndexProperty<ScriptRarity, writeRarityProperty>;

ScriptConstructorRegistrar rarityConstructor(rarityInfo, {"", guardedConstructor<ScriptRarity, newRarity>});
ScriptMethodRegistrar rarityEqual(rarityInfo, {"__eq", equalUserObjects<ScriptRarity>});
// This serves a > b as well, which Lua evaluates as b < a.
ScriptMethodRegistrar rarityLess(rarityInfo, {"__lt", lessUserObjects<ScriptRarity>});
ScriptMethodRegistrar rarityText(rarityInfo, {"__tostring", rarityToString});
ScriptGetterRegistrar rarityGetter(rarityInfo, {"__index", rarityIndex}, rarityIndex);
ScriptSetterRegistrar raritySetter(rarityInfo, {"__newindex", rarityNewIndex}, rarityNewIndex);
ScriptMethodRegistrar rarityEnd(rarityInfo, scriptMethodsEnd);

// RarityType

ScriptTypeInfo rarityTypeInfo("RarityType", "Vantrel.ScriptRarityType", 1);

// The numbers are written out apart from the C++ enum RarityType, so a changed or added level must
// be entered in both places.
constexpr EnumKey rarityTypeKeys[] = {{"Petty", -1},      {"Common", 0}, {"Uncommon", 1}, {"Rare", 2},
                                      {"Exceptional", 3}, {"Exotic", 4}, {"Legendary", 5}};

// Lua calls __index for a key that the table itself does not hold, so RarityType.Rare is looked up
// here and gives the plain number 2, which Rarity(2) accepts.
int rarityTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, rarityTypeInfo.name, rarityTypeKeys);
}

ScriptMethodRegistrar rarityTypeIndexMethod(rarityTypeInfo, {"__index", rarityTypeIndex});
// Closes the enum table's method list, as rarityEnd does for Rarity; each type needs its own end
// mark.
ScriptMethodRegistrar rarityTypeEnd(rarityTypeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptRarity> rarityInScripts(ScriptAPILayer::Common, 11);
ScriptAPITypeRegistrar<ScriptRarityType> rarityTypeInScripts(ScriptAPILayer::Common, 12);
// The components below this layer hand rarities to their scripts through it.
const cp::RarityPusherRegistrar rarityToComponentScripts([](lua_State* state, const Rarity& rarity)
                                                         { return Scripting::push(state, rarity); });

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptRarity>()
{
    return &rarityInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptRarityType>()
{
    return &rarityTypeInfo;
}
