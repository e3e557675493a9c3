// The OpenGL declarations, for the units that make GL calls: GLEW, with every
// function it loads at run time reached through GLEntryPoint (a null entry
// point is skipped and logged instead of called). Include this header, never
// <GL/glew.h> or <GL/gl.h> directly, so that the routing is in place before
// GLEW's header is read. Widely included headers take GLTypes.h instead.
#pragma once

#include "GLEntryPoint.h"

#define GLEW_NO_GLU
// No "::" in front, so that a call written "::glActiveTexture(...)" stays valid.
#define GLEW_GET_FUN(function) glEntryPoint(function)
#include <GL/glew.h>
