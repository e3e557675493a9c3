// System upgrades in scripts: the Lua type SystemUpgradeTemplate, whose
// objects each own a copy of a SystemUpgradeTemplate.
//
// Lua name "SystemUpgradeTemplate", metatable
// "Vantrel.ScriptSystemUpgradeTemplate"; game scripts have it. No methods.
//   SystemUpgradeTemplate()        the empty path, seed 0, Common
//   SystemUpgradeTemplate(path, rarity, seed)
//                                  path ("string"), Rarity, Seed, read in this
//                                  order; a missing or wrong one logs one
//                                  "error constructing SystemUpgradeTemplate"
//                                  line and gives nil
//   t.script (read, write)         the path; a written value must be a string
//                                  or a number
//   t.seed (read, write)           a new Seed at each read; a write copies the
//                                  value of the Seed at position 3
//   t.rarity (read, write)         a new Rarity at each read; a write copies
//                                  the value of the Rarity at position 3
//   t.name, t.icon (read)          texts, t.energy (read) a number, t.price
//                                  (read) an integer: the answers of the
//                                  upgrade's script, whose conversion errors
//                                  fail the script call
//   t.itemType (read)              2
//
// Stored form: the template's stream form.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Game/SystemUpgradeTemplate.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptSystemUpgradeTemplate : public SystemUpgradeTemplate, public UserObject
{
public:
    ScriptSystemUpgradeTemplate() = default;
    explicit ScriptSystemUpgradeTemplate(const SystemUpgradeTemplate& upgrade) : SystemUpgradeTemplate(upgrade) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptSystemUpgradeTemplate>();

namespace Scripting
{

// A new SystemUpgradeTemplate object holding a copy of the upgrade; returns 1.
int push(lua_State* state, const SystemUpgradeTemplate& upgrade);

} // namespace Scripting
