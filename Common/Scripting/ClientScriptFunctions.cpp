/*
 * Gives client scripts their chat, server-call and side-query functions. The first two Lua
 * wrappers read their arguments, find the calling script through ScriptIndex and pass both to the
 * native function. A chat line goes on to the one installed ChatLineDisplay together with the
 * script's scene, and becomes an error line in the trace stream when nothing shows it.
 */
#include "ClientScriptFunctions.h"

#include "ArgumentChecks.h"
#include "GameScript.h"
#include "ScriptIndex.h"
#include "Utilities/Logger.h"

#include <ostream>

namespace Scripting
{

namespace
{

ChatLineDisplay& chatLineDisplay()
{
    // A local static, so it exists whenever installChatLineDisplay is first called, whatever order
    // the files' static initialisers run in.
    static ChatLineDisplay display = nullptr;
    return display;
}

// Arguments read from the last to the first, so that a missing one is named
// by the last position the function expects.
int luaDisplayChatMessage(lua_State* state)
{
    checkArgumentCount(state, 3, "int");
    const int kind = int(lua_tointegerx(state, 3, nullptr));
    const std::string sender = getString(state, 2);
    const std::string text = getString(state, 1);
    displayChatMessage(ScriptIndex::getScript(state), text, sender, kind);
    return 0;
}

int luaInvokeServerFunction(lua_State* state)
{
    std::vector<ScriptTableValue> arguments;
    // Everything after the name is converted before the name itself is read; a call with only a
    // name skips the loop and passes an empty list.
    for (int position = 2; position <= lua_gettop(state); ++position)
        arguments.push_back(getTableValue(state, position));
    const std::string name = getString(state, 1);
    invokeServerFunction(ScriptIndex::getScript(state), name, arguments);
    return 0;
}

int luaOnServer(lua_State* state)
{
    lua_pushinteger(state, onServer() ? 1 : 0);
    return 1;
}

int luaOnClient(lua_State* state)
{
    lua_pushinteger(state, onClient() ? 1 : 0);
    return 1;
}

bool showInClientScene(Script* script, const std::string& text, const std::string& sender, int kind)
{
    // The cast gives null both for a null script and for one that is no GameScript. The conditions
    // below are tested left to right, so the scene is dereferenced and the display called only
    // when they are set.
    auto* gameScript = dynamic_cast<GameScript*>(script);
    const ChatLineDisplay display = chatLineDisplay();
    return gameScript != nullptr && gameScript->scene != nullptr && display != nullptr &&
           display(*gameScript->scene, text, sender, kind);
}

} // namespace

const std::vector<luaL_Reg>& clientFunctions()
{
    static const std::vector<luaL_Reg> functions = {
        {"displayChatMessage", luaDisplayChatMessage},
        {"invokeServerFunction", luaInvokeServerFunction},
        {"onServer", luaOnServer},
        {"onClient", luaOnClient},
    };
    return functions;
}

void installChatLineDisplay(ChatLineDisplay display)
{
    chatLineDisplay() = display;
}

void displayChatMessage(Script* script, const std::string& text, const std::string& sender, int kind)
{
    if (showInClientScene(script, text, sender, kind))
        return;
    // A null script also ends up here, so its path may be read only after this test.
    const std::string origin = script != nullptr ? quotedPath(script->path) : "(no script)";
    Logger::getInstance().getTraceStream(TraceType::Scripting)
        << "Error: displayChatMessage of script " << origin << " has no client scene to show \"" << text << "\" from \""
        << sender << "\"" << std::endl;
}

void invokeServerFunction(Script*, const std::string&, const std::vector<ScriptTableValue>&)
{
    // There is no server side to address in this program.
}

bool onServer()
{
    return false;
}

bool onClient()
{
    return true;
}

} // namespace Scripting
