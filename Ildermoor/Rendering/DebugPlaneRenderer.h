// The planes of the debug overlay, queued during a frame in world space.
// Later work fills in the drawing; for now renderAll draws nothing.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Utilities/Color.h"
#include "Utilities/Plane.h"

#include <cstddef>
#include <vector>

class Matrix;

class DebugPlaneRenderer
{
public:
    // Keeps the plane moved by the transform.
    void queuePlane(const Plane& plane, const Matrix& transform, const Color& color);
    void renderAll();
    void clear();
    size_t size() const { return queue.size(); }

private:
    struct QueuedPlane
    {
        Plane plane;
        Color color;
    };

    std::vector<QueuedPlane> queue;
};
