// Planes for debugging in the 3D view, seen through the current camera of
// Rendering: a queue of planes in world space drawn together (renderAll) and
// emptied by clear, which keeps the storage for the next frame, and an
// immediate draw of one plane with its normal (renderDebugPlane). Rendering
// owns one for its debug overlay.
//
// A plane is shown as a 200 x 200 square centred on its point: a quad of the
// XZ plane turned so that its +Y axis is the plane's normal, by the rotation
// MatrixLookUp(cross((1, 1, 1.1), normal), normal) followed by the
// translation to the point, drawn with "basic3D" and "mirror" (translucent,
// with a rim). A normal parallel to (1, 1, 1.1) has no such rotation and
// draws nothing visible. Both draws set the blend mode Alpha and leave it,
// and switch culling and depth writes off only while they draw (saved and
// restored through Rendering's stacks). Each makes its mesh and its Shader at
// the start and discards both before it returns, also for an empty queue.
//
// - renderAll: every queued plane white; a record's colour is kept but not
//   read.
// - renderDebugPlane: the square in the colour, then the normal as a line of
//   length 5 from the point in the colour (LineRenderer::renderLine).
//
// Errors: a draw without a reachable Rendering throws std::runtime_error
// before any GL call; GL errors are only logged (GL_CHECK).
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
    struct QueuedPlane
    {
        Plane plane; // world space
        Color color;
    };

    // Appends the plane moved by the transform: its point by transformCoord,
    // its normal by transformNormal and normalised, d recomputed for both.
    void queuePlane(const Plane& plane, const Matrix& transform, const Color& color);
    // No record left; the storage stays.
    void clear();
    // Draws every record in queue order; the queue stays.
    void renderAll() const;
    size_t size() const { return queue.size(); }
    const std::vector<QueuedPlane>& getQueue() const { return queue; }

    // Draws one plane and its normal now.
    static void renderDebugPlane(const Plane& plane, const Color& color);

private:
    std::vector<QueuedPlane> queue;
};
