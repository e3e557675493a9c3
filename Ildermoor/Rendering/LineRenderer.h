// The 3D lines of the debug overlay, queued during a frame. Later work fills
// in the drawing; for now renderAll draws nothing.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Utilities/Color.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

class LineRenderer
{
public:
    void queueLine(const glm::vec3& from, const glm::vec3& to, const Color& color);
    void renderAll();
    void clear();
    size_t size() const { return queue.size(); }

private:
    struct QueuedLine
    {
        glm::vec3 from;
        glm::vec3 to;
        Color color;
    };

    std::vector<QueuedLine> queue;
};
