// The global functions of client-side scripts. This program is the client and
// runs the game in one process: there is no server to address.
//
//   displayChatMessage(text, sender, kind)  shows the line in the client scene
//                                           of the calling script (kinds 1
//                                           error, 2 warning, 3 information
//                                           are notifications, others chat)
//   invokeServerFunction(name, ...)         checks its arguments, does nothing
//   onServer()                              0
//   onClient()                              1
//
// The Lua functions run on the thread that runs the calling state; the list
// is built on first use and only read afterwards.
#pragma once

#include "ScriptTableValue.h"

#include <lua.hpp>
#include <string>
#include <vector>

class Scene;
class Script;

namespace Scripting
{

// The Lua functions, in the order in which they are installed:
// "displayChatMessage", "invokeServerFunction", "onServer", "onClient".
const std::vector<luaL_Reg>& clientFunctions();

// Shows a chat line in the scene and answers true when the scene is one that
// shows chat (the client scene); false leaves everything as it was.
using ChatLineDisplay = bool (*)(Scene& scene, const std::string& text, const std::string& sender, int kind);
// The client scene's code installs its display once, during static
// initialisation; until then no scene shows chat. Not locked: it must not be
// replaced while scripts run.
void installChatLineDisplay(ChatLineDisplay display);

// The native functions behind the Lua functions. A line that no client scene
// of the script shows writes an error line to the trace channel "scripting".
void displayChatMessage(Script* script, const std::string& text, const std::string& sender, int kind);
void invokeServerFunction(Script* script, const std::string& name, const std::vector<ScriptTableValue>& arguments);
bool onServer();
bool onClient();

} // namespace Scripting
