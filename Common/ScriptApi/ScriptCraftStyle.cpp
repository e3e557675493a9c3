/*
 * Registers the Lua type CraftStyle with a default guarded constructor and no methods or
 * properties, and gives other files access to its type info.
 */
#include "ScriptCraftStyle.h"

#include "Scripting/ConstructorGuard.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"

using namespace Scripting;

namespace
{

ScriptTypeInfo craftStyleInfo("CraftStyle", "Vantrel.ScriptCraftStyle", sizeof(ScriptCraftStyle),
                              {"", guardedConstructor<ScriptCraftStyle>}, {"", collectUserObject<ScriptCraftStyle>});
UserObjectMaker<ScriptCraftStyle> craftStyleMaker;

ScriptConstructorRegistrar craftStyleConstructor(craftStyleInfo, {"", guardedConstructor<ScriptCraftStyle>});
// With no methods to register, the end entry directly follows the constructor; a method added
// later belongs between the two.
ScriptMethodRegistrar craftStyleEnd(craftStyleInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptCraftStyle> craftStyleInScripts(ScriptAPILayer::Common, 5);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptCraftStyle>()
{
    return &craftStyleInfo;
}
