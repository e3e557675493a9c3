// The smallest linked shader program, for tests that need a program to be
// current. At its end no program is current.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

class TestProgram
{
public:
    TestProgram();
    ~TestProgram();
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    GLuint getName() const { return program; }

private:
    GLuint program = 0;
};
