// Saves what an icon drawing changes for a while: the render target and the
// camera of a Rendering and, when asked, its z-buffer pair. The constructor
// pushes them (target, camera, then z), the destructor pops them in the
// order z, target, camera, so a renderer that throws halfway leaves nothing
// pushed.
//
// Threads: the thread of the GL context only.
#pragma once

class Rendering;

class IconRenderScope
{
public:
    enum class ZBuffer
    {
        Kept,
        Saved,
    };

    IconRenderScope(Rendering& rendering, ZBuffer zBuffer);
    ~IconRenderScope();

    IconRenderScope(const IconRenderScope&) = delete;
    IconRenderScope& operator=(const IconRenderScope&) = delete;

private:
    Rendering& rendering;
    bool zBufferSaved;
};
