// Which script paths the game loads when the path comes from outside the code
// that runs it: stored scripts of game objects, paths read from streams,
// tables and mails, and paths that other scripts hand over. Such a path is
// loaded and run as Lua, so it must not name an arbitrary file of the machine.
//
// The first two rules look at the text only (no file is touched); "."
// elements and empty elements count for nothing. The third asks the file
// system about the file (its status only: nothing is opened, so a FIFO or a
// device is refused without blocking).
//
// Threads: plain functions without state; the third reads the working folder.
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

// Whether the path names a regular file whose real path (every symbolic link
// followed) lies inside the real path of "data/scripts" in the working
// folder. A link inside the folder that points outside it, a folder, a FIFO,
// a device and a missing file do not pass.
bool isConfinedScriptFile(const std::string& path);

// Whether nothing at all is at the path, not even a dangling link: loading
// it fails without opening anything.
bool isMissingPath(const std::string& path);

// A path kept for later loading (stored with a game object, named by an
// upgrade): it lies below the script folder by its text, and unless nothing
// is there yet (loading it then fails without opening anything), it is a
// confined script file.
bool isAllowedScriptPath(const std::string& path);

// Throws std::invalid_argument "script path '<path>' refused: scripts must be
// regular files inside \"data/scripts/\"".
[[noreturn]] void refuseScriptPath(const std::string& path);
// refuseScriptPath unless isConfinedScriptFile.
void requireConfinedScriptFile(const std::string& path);

} // namespace Scripting
