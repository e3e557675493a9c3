/*
 * Binds Token and Seal to Lua. Each has a ScriptTypeInfo, an object maker and a method list
 * without entries; scriptTypeInfo leads from the C++ type to that info, and TokenScriptAPI
 * installs both infos in a script's Lua state.
 */
#include "MessageTestTypes.h"

#include "Scripting/Script.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Scripting/UserObjectStorage.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

const luaL_Reg endMark = {nullptr, nullptr};

ScriptTypeInfo tokenInfo("Token", "Vantrel.ScriptToken", sizeof(Token), {"", constructUserObject<Token>},
                         {"", collectUserObject<Token>});
UserObjectMaker<Token> tokenMaker;
// Must follow tokenInfo and endMark, which it uses: globals of one file are initialised in order
// of definition.
ScriptMethodRegistrar tokenEnd(tokenInfo, endMark);

ScriptTypeInfo sealInfo("Seal", "Vantrel.ScriptSeal", sizeof(Seal), {"", constructUserObject<Seal>},
                        {"", collectUserObject<Seal>});
UserObjectMaker<Seal> sealMaker;
ScriptMethodRegistrar sealEnd(sealInfo, endMark);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<Token>()
{
    return &tokenInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<Seal>()
{
    return &sealInfo;
}

void TokenScriptAPI::registerTo(Script& script)
{
    tokenInfo.registerTo(script.luaState);
    sealInfo.registerTo(script.luaState);
}
