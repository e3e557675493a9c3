// Boxes for debugging in the 3D view, seen through the current camera of
// Rendering: a queue of boxes drawn together (renderAll) and emptied by clear,
// and an immediate draw of one box (renderDebugBox). Rendering owns one for
// its debug overlay.
//
// Only a box's position (its centre) and size are drawn; its type and
// directions are ignored. Each draw makes its line or triangle mesh and its
// Shader at the start and discards both before it returns, also for an empty
// queue (the program comes from the program cache).
//
// - renderAll: a white 1 x 1 x 1 wire box, "colored3D" with "monocolor",
//   per box the world matrix scale by the size, then translate to the
//   position, then the box's transform, and its colour as "in_color". Every
//   queued box is drawn as a wire box: the wire flag is kept but not read.
//   Sets the blend mode Alpha and leaves it.
// - renderDebugBox: a wire box (wire) or a solid cube of the box's size at its
//   position, in the colour, "basic3D" with "monocolor", the transform as
//   world matrix. Changes no GL state: blending, depth and culling are the
//   caller's.
//
// Errors: a draw without a reachable Rendering throws std::runtime_error
// before any GL call; GL errors are only logged (GL_CHECK).
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Plans/Box.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstddef>
#include <list>

class DebugBoxRenderer
{
public:
    struct QueuedBox
    {
        Box box;
        Matrix transform;
        Color color;
        bool wire = true;
    };

    // Appends a copy of the box.
    void queueBox(const Box& box, const Matrix& transform, const Color& color, bool wire);
    // Deletes every record.
    void clear();
    // Draws every record in queue order; the queue stays.
    void renderAll() const;
    size_t size() const { return queue.size(); }
    const std::list<QueuedBox>& getQueue() const { return queue; }

    // Draws one box now: a wire box when wire, else a solid cube.
    static void renderDebugBox(const Box& box, const Matrix& transform, const Color& color, bool wire);

private:
    std::list<QueuedBox> queue;
};
