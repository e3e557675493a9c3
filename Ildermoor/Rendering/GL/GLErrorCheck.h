// The report of GL errors after a checked call (GLCheckedCall), the names of
// GL error codes and the writer that every GL report goes through.
//
// Threads: checkGLError on the thread of the GL context only; the other two
// anywhere (logGLMessage writes under the log lock).
#pragma once

#include "GLTypes.h"

#include <string>

// Asks OpenGL once for a pending error; when there is one, writes
// "<function>:<line>: GLError in <call>: <error name>" and a line break to the
// console and the log file. Further pending errors stay for the next check.
void checkGLError(const char* function, int line, const char* callText);

// "GL_INVALID_ENUM" and the other names of the seven error codes 0x0500 to
// 0x0506; any other code gives "Unknown GL error code: " and the code in decimal.
std::string glErrorToString(GLenum error);

// Writes the text unchanged, without adding a line break, to the console and
// to the log file (the latter only while the console is not already routed
// into it).
void logGLMessage(const std::string& text);

// Where checkGLError asks for the pending error: glGetError, unless a test
// scripts the answers. Returns the query it replaces.
using GLErrorQuery = GLenum (*)();
GLErrorQuery exchangeGLErrorQuery(GLErrorQuery query);
