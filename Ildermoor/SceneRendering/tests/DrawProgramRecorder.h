// Records, for every checked glDrawElements made while it lives, the program
// that the draw uses, so that a test sees which shader drew what in which
// order.
#pragma once

#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <string_view>
#include <vector>

class DrawProgramRecorder final : public GLCallObserver
{
public:
    DrawProgramRecorder() : previous(GLCallObserver::install(this)) {}
    ~DrawProgramRecorder() { GLCallObserver::install(previous); }
    DrawProgramRecorder(const DrawProgramRecorder&) = delete;
    DrawProgramRecorder& operator=(const DrawProgramRecorder&) = delete;

    // Told before the call: the program of the draw is already current.
    void onCheckedCall(const char* callText) override
    {
        if (std::string_view(callText).starts_with("glDrawElements"))
        {
            GLint program = 0;
            ::glGetIntegerv(GL_CURRENT_PROGRAM, &program);
            programs.push_back(GLuint(program));
        }
    }

    const std::vector<GLuint>& getPrograms() const { return programs; }

private:
    GLCallObserver* previous;
    std::vector<GLuint> programs;
};
