// Collects the call texts of the checked GL calls made while it lives, so a
// test asserts the exact sequence of calls a step makes, or that it makes none.
#pragma once

#include "Ildermoor/Rendering/GL/GLCallObserver.h"

#include <string>
#include <vector>

class GLCallRecorder final : public GLCallObserver
{
public:
    GLCallRecorder() : previous(GLCallObserver::install(this)) {}
    ~GLCallRecorder() { GLCallObserver::install(previous); }
    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    void onCheckedCall(const char* callText) override { calls.emplace_back(callText); }

    const std::vector<std::string>& getCalls() const { return calls; }

private:
    GLCallObserver* previous;
    std::vector<std::string> calls;
};
