// The callback for the debug messages of an OpenGL context, registered with
// glDebugMessageCallback and a null user pointer.
//
// A message of notification severity is dropped. Any other becomes one line
// on the console and in the log file:
//     GL DBG: <severity> <type> <source> <id>: <message>
// with the names of the debug-output enumerations ("HIGH", "TYPE_ERROR",
// "API"; "UNKNOWN_SEVERITY", "UNKNOWN_TYPE", "UNKNOWN_SOURCE" for values
// outside them) and the message without its trailing line feeds.
//
// Threads: whichever thread the driver calls it on; it writes under the log
// lock and never throws.
#pragma once

#include "GLTypes.h"

void onGLError(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length, const GLchar* message,
               const void* userParam) noexcept;
