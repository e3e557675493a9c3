// The content of a GL buffer object read back as records of one type, and
// the size of its store, without touching the binding points that the code
// under test uses (the read goes through GL_COPY_READ_BUFFER).
#pragma once

#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <cstddef>
#include <vector>

inline GLint bufferStoreBytes(GLuint buffer)
{
    ::glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint bytes = 0;
    ::glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &bytes);
    ::glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

// Whole records only.
template <typename Record> std::vector<Record> readBufferRecords(GLuint buffer)
{
    std::vector<Record> records(size_t(bufferStoreBytes(buffer)) / sizeof(Record));
    ::glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    ::glGetBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(records.size() * sizeof(Record)), records.data());
    ::glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return records;
}
