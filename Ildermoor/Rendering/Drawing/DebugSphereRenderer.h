// Spheres for debugging in the 3D view, seen through the current camera of
// Rendering: a queue of spheres drawn together (renderAll) and emptied by
// clear, which keeps the storage for the next frame, and an immediate draw of
// one sphere (renderDebugSphere). Rendering owns one for its debug overlay.
//
// Both draws make a sphere mesh of 30 x 30 divisions and a Shader at the
// start and discard them before they return, also for an empty queue (the
// program comes from the program cache), and change no GL state: blending,
// depth and culling are the caller's.
//
// - renderAll: a white sphere of radius 1, "colored3D" with "basic3D" (lit
//   by its normals), per sphere the world matrix scale by the radius, then
//   translate to the centre, and its colour as "in_color".
// - renderDebugSphere: a sphere of the radius in the colour, "basic3D" with
//   "monocolor", moved to the centre.
//
// Errors: a draw without a reachable Rendering throws std::runtime_error
// before any GL call; GL errors are only logged (GL_CHECK).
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
    struct QueuedSphere
    {
        Sphere sphere;
        Color color;
    };

    void queueSphere(const Sphere& sphere, const Color& color);
    // No record left; the storage stays.
    void clear();
    // Draws every record in queue order; the queue stays.
    void renderAll() const;
    size_t size() const { return queue.size(); }
    const std::vector<QueuedSphere>& getQueue() const { return queue; }

    // Draws one sphere now.
    static void renderDebugSphere(const Sphere& sphere, const Color& color);

private:
    std::vector<QueuedSphere> queue;
};
