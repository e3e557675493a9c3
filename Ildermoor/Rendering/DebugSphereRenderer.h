// The spheres of the debug overlay, queued during a frame. Later work fills
// in the drawing; for now renderAll draws nothing.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Plans/Sphere.h"
#include "Utilities/Color.h"

#include <cstddef>
#include <vector>

class DebugSphereRenderer
{
public:
    void queueSphere(const Sphere& sphere, const Color& color);
    void renderAll();
    void clear();
    size_t size() const { return queue.size(); }

private:
    struct QueuedSphere
    {
        Sphere sphere;
        Color color;
    };

    std::vector<QueuedSphere> queue;
};
