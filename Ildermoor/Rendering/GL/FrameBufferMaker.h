// The one frame of steps in which every texture class makes its frame buffers
// on first demand:
//
//     FrameBufferMaker maker; // remembers the current frame-buffer binding
//     frameBuffer = maker.make(*this, "Texture: frame buffer incomplete!", [&] { ...attach... });
//     // leaving the scope binds the remembered frame buffer again
//
// make generates a frame buffer, binds it to GL_FRAMEBUFFER, lets the class
// attach what it attaches, and asks for its status: an incomplete frame
// buffer is reported with the class's message as one console line and kept
// all the same. Each frame buffer made is registered with TextureRegistry.
// Making frame buffers therefore never changes the current binding, and a
// class that makes several (one per cube face) makes them in one frame.
//
// Threads: the thread of the GL context only.
#pragma once

#include "GLTypes.h"

#include <functional>

class BaseTexture;

class FrameBufferMaker
{
public:
    FrameBufferMaker();
    ~FrameBufferMaker();
    FrameBufferMaker(const FrameBufferMaker&) = delete;
    FrameBufferMaker& operator=(const FrameBufferMaker&) = delete;

    // The new frame buffer, still bound when it returns.
    GLuint make(const BaseTexture& texture, const char* incompleteMessage, const std::function<void()>& attach);

private:
    GLint previous = 0;
};
