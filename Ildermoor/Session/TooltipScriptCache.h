// The Lua scripts that make tooltips, one loaded Script per script file and
// thread: the shared "data/scripts/lib/tooltipmaker.lua" and the scripts of
// system upgrades, each run with the client script interface, which knows
// Tooltip and TooltipLine.
//
// A script is loaded on the first request of its path in a thread and kept,
// its Lua globals with it, until clearTooltipScriptCache or the end of the
// thread. One that fails to load stays as an invalid script (its load error
// reported once by Script), so later requests do not try again until the
// cache is cleared.
//
// Threads: every thread has its own cache and so its own Lua states; no lock.
// A script must only be used by the thread that asked for it. The script
// index is made before a thread's cache, so it outlives the scripts.
#pragma once

#include <string>

class Script;

// The calling thread's script of the path, loaded when it has none.
Script& getTooltipScript(const std::string& path);
// Releases the calling thread's scripts; other threads keep theirs.
void clearTooltipScriptCache();
