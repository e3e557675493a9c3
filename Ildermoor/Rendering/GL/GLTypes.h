// The OpenGL scalar types that rendering headers name in their signatures,
// without the GL headers themselves: only the units that make GL calls include
// OpenGL.h. Each line repeats GLEW's own typedef, so both may meet in one unit.
#pragma once

typedef unsigned int GLenum;
typedef unsigned int GLuint;
typedef int GLint;
typedef int GLsizei;
typedef char GLchar;
