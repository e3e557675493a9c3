// Which script paths the game loads when the path comes from outside the code
// that runs it: stored scripts of game objects, paths read from streams,
// tables and mails, and paths that other scripts hand over. Such a path is
// loaded and run as Lua, so it must not name an arbitrary file of the machine.
//
// Both rules look at the text only (no file is touched); "." elements and
// empty elements count for nothing.
//
// Threads: plain functions without state.
#pragma once

#include <string>

namespace Scripting
{

// Relative and without a ".." element: the path cannot leave the game's folder.
bool isContainedPath(const std::string& path);

// A contained path whose first folders are "data" and "scripts", followed by
// at least one more element: "data/scripts/systems/x.lua" passes;
// "/data/scripts/x.lua", "data/scripts/../x.lua", "../data/scripts/x.lua"
// and "data/scripts" do not.
bool liesBelowScriptFolder(const std::string& path);

} // namespace Scripting
