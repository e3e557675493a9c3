// The boxes of the debug overlay, queued during a frame and drawn with alpha
// blending. Later work fills in the drawing; for now renderAll draws nothing.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Plans/Box.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstddef>
#include <vector>

class DebugBoxRenderer
{
public:
    void queueBox(const Box& box, const Matrix& transform, const Color& color, bool flag);
    void renderAll();
    void clear();
    size_t size() const { return queue.size(); }

private:
    struct QueuedBox
    {
        Box box;
        Matrix transform;
        Color color;
        bool flag = false;
    };

    std::vector<QueuedBox> queue;
};
