// Material tiers in scripts: the Lua type Material, whose objects each own a
// copy of a Material, the enum table MaterialType and two global functions.
//
// Lua name "Material", metatable "Vantrel.ScriptMaterial"; game scripts have it.
//   Material(), Material:new()     tier 0 (Iron)
//   Material(n), Material:new(n)   tier n ("int"); a tier outside 0..6 logs
//                                  "error constructing Material: Invalid
//                                  material type: <n>" and gives nil
//   a == b, a < b                  by tier, as Lua booleans
//   tostring(m)                    the tier's name, as m.name
//   m.value (read, write)          the tier; a written tier outside 0..6 is ignored
//   m.name (read)                  "Iron" ... "Vantrel"
//   m.color, m.blockColor (read)   a new Color at each read: the display colour
//                                  and the default colour of new blocks
//   m.strengthFactor, m.costFactor, m.density (read)   numbers
//
// Global functions:
//   NumMaterials()       7
//   IsValidMaterial(n)   ("int") 1 when n, taken as unsigned, is below 7, else 0
//
// Enum table "MaterialType", metatable "Vantrel.ScriptMaterialType":
//   Iron 0, Titanium 1, Devoriv 2, Doredir 3, Dizovo 4, Divaroz 5, Vantrel 6.
//
// Stored form: the one byte of Material's stream form.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Persistence/Serializable.h"
#include "Plans/Material.h"
#include "Scripting/UserObject.h"

#include <cstdint>
#include <vector>

class ScriptTypeInfo;
struct lua_State;
struct luaL_Reg;

class ScriptMaterial : public Material, public UserObject, public Serializable
{
public:
    ScriptMaterial() = default;
    explicit ScriptMaterial(const Material& material) : Material(material) {}

    static constexpr int32_t count = 7;

    // Takes the tier only when it is valid, and answers whether it did.
    bool setTier(int32_t wanted);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

// The enum table MaterialType, which has no objects.
struct ScriptMaterialType;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptMaterial>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptMaterialType>();

// NumMaterials and IsValidMaterial, in that order.
const std::vector<luaL_Reg>& materialScriptFunctions();

namespace Scripting
{

// A new Material object holding the tier; returns 1.
int push(lua_State* state, const Material& material);

} // namespace Scripting
