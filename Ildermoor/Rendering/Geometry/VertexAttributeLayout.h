// How a GPU vertex format describes its fields to OpenGL, shared by every
// format: each format lists its attributes in layout order and hands the list,
// with its size as stride, to enable and disable.
//
// enable switches on the attribute arrays of every location in list order,
// then describes each in the same order against the buffer bound to
// GL_ARRAY_BUFFER: an attribute at LOCATION_INDEX as one unsigned integer
// (glVertexAttribIPointer, so the shader receives it unconverted), every other
// one as floats taken as stored (GL_FLOAT, not normalised). It binds nothing;
// the caller has bound the buffer and, when recording, the vertex array object.
// disable switches the same arrays off in the same order and keeps their
// descriptions. Every GL call is checked (GL_CHECK).
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <cstddef>
#include <span>

struct VertexAttribute
{
    GLuint location;
    GLint components;
    std::size_t offset; // bytes from the start of the vertex
};

class VertexAttributeLayout
{
public:
    static void enable(std::span<const VertexAttribute> attributes, GLsizei stride);
    static void disable(std::span<const VertexAttribute> attributes);
};
