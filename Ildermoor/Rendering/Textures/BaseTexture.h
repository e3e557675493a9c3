// The interface of every GPU texture: what a shader, a drawing tool or a
// render target needs of any texture.
//
// Rules that every class of the family keeps:
// - An object owns its GL texture and the frame buffers and depth render
//   buffers made for it; its destructor releases them through its class's
//   discard. Objects are not shared or copied (only a CubeTexture moves):
//   the code that creates a texture owns it.
// - GL objects are released only while a Rendering object is reachable:
//   discard (and the frame-buffer discards of the classes) return at once,
//   without a GL call and without changing the object, when there is none, so
//   a texture that outlives the renderer is destroyed without GL calls.
// - A discard forgets the names it deleted, so a second discard never deletes
//   a name that GL has meanwhile given to another object.
// - Frame buffers are made on first demand by FrameBufferMaker, which leaves
//   the current frame-buffer binding as it was.
// - Each allocation of storage of known size writes one line on the gl trace
//   channel: "Allocating texture video memory: <width x height x 4> bytes",
//   four bytes per texel whatever the format.
// - GL errors are only logged (GL_CHECK); no operation fails because of one.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include <cstdint>

class Color;
class Rendering;

class BaseTexture
{
public:
    virtual ~BaseTexture() = default;
    BaseTexture(const BaseTexture&) = delete;
    BaseTexture& operator=(const BaseTexture&) = delete;

    // Binds the GL texture to its target on the active texture unit; choosing
    // the unit is the caller's business.
    virtual void bind() const = 0;
    // No class supports it: every implementation throws std::runtime_error.
    virtual void create() = 0;
    // Deletes the GL texture and every frame buffer and depth render buffer
    // made for it.
    virtual void discard() = 0;
    // Fills the texture by making it the render target for a moment and
    // clearing it; the previous render target is bound again afterwards.
    virtual void clear(const Color& color) = 0;

protected:
    BaseTexture() = default;

    // The video-memory line on the gl trace channel for width x height texels.
    static void logVideoMemory(int64_t width, int64_t height);
    // The Rendering that a clear draws through; when there is none, a
    // console line says so and the result is null (the clear does nothing).
    static Rendering* getRenderingToClear();
};
