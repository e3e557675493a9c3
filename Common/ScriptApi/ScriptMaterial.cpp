/*
 * Gives Lua scripts material tiers as objects, an enum table and two global functions. A property
 * access arrives as a name hash, which the reader or writer below compares with the known names to
 * reach the Material inside the object. Registration is done by the constructors of the
 * namespace-scope objects, which run in the order written, so each type info stands above its
 * registrars and each method list closes with scriptMethodsEnd.
 */
#include "ScriptMaterial.h"

#include "Plans/PlanValueEncoding.h"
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

// Checks before storing, so a refused value leaves the old tier: on tier 2, setTier(7) answers
// false and the tier stays 2.
bool ScriptMaterial::setTier(int32_t wanted)
{
    if (!Material::isValid(wanted))
        return false;
    tier = wanted;
    return true;
}

void ScriptMaterial::serialize(IOutDataStream& stream) const
{
    stream << static_cast<const Material&>(*this);
}

void ScriptMaterial::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Material&>(*this);
}

int Scripting::push(lua_State* state, const Material& material)
{
    return pushNew<ScriptMaterial>(state, material);
}

namespace
{

// Material

ScriptTypeInfo materialInfo("Material", "Vantrel.ScriptMaterial", sizeof(ScriptMaterial),
                            {"", guardedConstructor<ScriptMaterial>}, {"", collectUserObject<ScriptMaterial>});
UserObjectMaker<ScriptMaterial> materialMaker;

// Position 1 holds the type table in both Material(n) and Material:new(n), so the tier is at
// position 2. Material(3) has two stack entries and takes tier 3; Material() has one and takes the
// default.
int newMaterial(lua_State* state)
{
    // The checking constructor refuses a tier outside 0..6; the guard logs it.
    const Material material = lua_gettop(state) < 2 ? Material() : Material(getInt(state, 2));
    pushUserObject(state, std::make_unique<ScriptMaterial>(material), materialInfo, PlacedBy::luaConstructor);
    return 1;
}

int materialToString(lua_State* state)
{
    lua_pushstring(state, checkUserObject<ScriptMaterial>(state, 1)->getName().c_str());
    return 1;
}

// Answers true after pushing one value, or false with the stack untouched when no name matches.
// Two names with equal hashes would be duplicate case labels and fail to compile.
bool readMaterialProperty(lua_State* state, ScriptMaterial& material, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("value"):
        lua_pushinteger(state, lua_Integer(material.tier));
        return true;
    case stringHashOf("name"):
        lua_pushstring(state, material.getName().c_str());
        return true;
    case stringHashOf("color"):
        push(state, material.getColor());
        return true;
    case stringHashOf("blockColor"):
        push(state, material.getBlockColor());
        return true;
    case stringHashOf("strengthFactor"):
        lua_pushnumber(state, lua_Number(material.strengthFactor()));
        return true;
    case stringHashOf("costFactor"):
        lua_pushnumber(state, lua_Number(material.costFactor()));
        return true;
    case stringHashOf("density"):
        lua_pushnumber(state, lua_Number(material.density()));
        return true;
    default:
        return false;
    }
}

bool writeMaterialProperty(lua_State* state, ScriptMaterial& material, uint32_t key)
{
    if (key != stringHashOf("value"))
        return false;
    // A write arrives as object, key and value, so the value is at position 3. setTier's answer is
    // dropped: writing 9 to a material of tier 2 changes nothing, yet the key counts as handled.
    material.setTier(getInt(state, 3));
    return true;
}

const auto materialIndex = indexProperty<ScriptMaterial, readMaterialProperty>;
const auto materialNewIndex = newIndexProperty<ScriptMaterial, writeMaterialProperty>;

ScriptConstructorRegistrar materialConstructor(materialInfo, {"", guardedConstructor<ScriptMaterial, newMaterial>});
ScriptMethodRegistrar materialEqual(materialInfo, {"__eq", equalUserObjects<ScriptMaterial>});
ScriptMethodRegistrar materialLess(materialInfo, {"__lt", lessUserObjects<ScriptMaterial>});
ScriptMethodRegistrar materialText(materialInfo, {"__tostring", materialToString});
ScriptGetterRegistrar materialGetter(materialInfo, {"__index", materialIndex}, materialIndex);
ScriptSetterRegistrar materialSetter(materialInfo, {"__newindex", materialNewIndex}, materialNewIndex);
ScriptMethodRegistrar materialEnd(materialInfo, scriptMethodsEnd);

int numMaterials(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(ScriptMaterial::count));
    return 1;
}

int isValidMaterial(lua_State* state)
{
    // Gives an integer, and 0 is true in a Lua condition, so scripts have to compare the result
    // with 1.
    lua_pushinteger(state, Material::isValid(getInt(state, 1)) ? 1 : 0);
    return 1;
}

const std::vector<luaL_Reg> materialFunctions = {{"NumMaterials", numMaterials}, {"IsValidMaterial", isValidMaterial}};

// MaterialType

ScriptTypeInfo materialTypeInfo("MaterialType", "Vantrel.ScriptMaterialType", 1);

// The numbers must stay equal to the tiers Material accepts, and the rows in step with
// ScriptMaterial::count, which is 7.
constexpr EnumKey materialTypeKeys[] = {{"Iron", 0},   {"Titanium", 1}, {"Devoriv", 2}, {"Doredir", 3},
                                        {"Dizovo", 4}, {"Divaroz", 5},  {"Vantrel", 6}};

int materialTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, materialTypeInfo.name, materialTypeKeys);
}

ScriptMethodRegistrar materialTypeIndexMethod(materialTypeInfo, {"__index", materialTypeIndex});
ScriptMethodRegistrar materialTypeEnd(materialTypeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptMaterial> materialInScripts(ScriptAPILayer::Common, 9);
ScriptAPITypeRegistrar<ScriptMaterialType> materialTypeInScripts(ScriptAPILayer::Common, 10);
ScriptAPIFunctionsRegistrar materialFunctionsInScripts(ScriptAPILayer::Common, 6, materialFunctions);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptMaterial>()
{
    return &materialInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptMaterialType>()
{
    return &materialTypeInfo;
}

// The order of static initialisation between source files is open, so code that runs at that stage
// elsewhere cannot count on the vector being filled.
const std::vector<luaL_Reg>& materialScriptFunctions()
{
    return materialFunctions;
}
