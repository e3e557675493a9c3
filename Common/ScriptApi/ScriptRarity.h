// Rarities in scripts: the Lua type Rarity, whose objects each own a copy of
// a Rarity, and the enum table RarityType.
//
// Lua name "Rarity", metatable "Vantrel.ScriptRarity"; game scripts have it.
//   Rarity(), Rarity:new()         level 0 (Common)
//   Rarity(n), Rarity:new(n)       level n ("int") from -1 to 5; any other n
//                                  raises the Lua error "Rarity: <n> is no
//                                  rarity level; ..."; Rarity.new(n) passes n
//                                  where no argument is read, so it gives level 0
//   a == b, a < b                  by level, as Lua booleans; a <= b is not (b < a)
//   tostring(r)                    the level's name, as r.name
//   r.value (read, write)          the level; a written level outside -1..5 is ignored
//   r.name (read)                  "Petty" ... "Legendary"
//   r.color (read)                 a new Color of the level's colour at each read
// Name, colour and text of a level outside -1..5 (read from a stored byte)
// fail the script call with "unknown RarityType: <n>".
//
// Enum table "RarityType", metatable "Vantrel.ScriptRarityType":
//   Petty -1, Common 0, Uncommon 1, Rare 2, Exceptional 3, Exotic 4, Legendary 5.
//
// Stored form: the one byte of Rarity's stream form (Petty is FF).
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Utilities/Rarity.h"
#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"

#include <cstdint>

class ScriptTypeInfo;
struct lua_State;

class ScriptRarity : public Rarity, public UserObject, public Serializable
{
public:
    ScriptRarity() = default;
    explicit ScriptRarity(const Rarity& rarity) : Rarity(rarity) {}

    // Takes the level only from Petty to Legendary, both included, and
    // answers whether it did.
    bool setLevel(int32_t level);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

// The enum table RarityType, which has no objects.
struct ScriptRarityType;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptRarity>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptRarityType>();

namespace Scripting
{

// A new Rarity object holding the rarity; returns 1.
int push(lua_State* state, const Rarity& rarity);

} // namespace Scripting
