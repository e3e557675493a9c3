// The web address of the bug tracker's report page, filled in with what the
// tracker asks about the machine: the game's version, the operating system,
// the processor, the installed memory and the OpenGL context, together with
// the game type and the material of the build.
//
// Form: the tracker's scheme and host (VANTREL_BUG_TRACKER, set when the
// program is built), "/bugtracker/report.php?", then for every pair in
// byte-wise key order (cpu, gametype, glversion, gpu, material, os, ram,
// version) "&" + key + "=" + value, so the question mark is followed by an
// ampersand. Values are encoded byte by byte: A-Z a-z 0-9 - . _ ~ stay, a
// blank becomes "+", every other byte "%XX" in upper-case hex ("+" gives
// "%2B"), so no text of the machine can break the query. Empty context
// entries give empty values.
//
// The bug-report button and the main menu's link open it with openInShell.
// Threads: the thread of the GL context (the no-argument form asks it); no
// other shared state.
#pragma once

#include "Ildermoor/Rendering/GL/ContextInformation.h"

#include <string>

// Asks the current OpenGL context for its entries.
std::string buildBugReportUrl();
// The same with the given context entries ("Vendor", "Renderer", "Version").
std::string buildBugReportUrl(const ContextInformation::Entries& context);

// One value of the query in the encoding above.
std::string encodeBugReportValue(const std::string& value);
