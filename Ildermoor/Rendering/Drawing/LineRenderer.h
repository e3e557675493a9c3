// Single-coloured 3D line segments in world space, seen through the current
// camera of Rendering: a queue that callers fill during a frame and that its
// owner draws (renderAll) and empties (clear) when it chooses, and an
// immediate draw of one line (renderLine). Rendering owns one for its debug
// overlay; other users keep their own.
//
// A line is drawn from a buffer of its own: two ColorVertex (56 bytes) made,
// drawn with vertex array 0 (the context is a compatibility one) and deleted
// again, with "basic3D" and "monocolor" and "mWorldViewProjection" the view
// followed by the projection of Rendering's camera. The draw sets the blend
// mode Alpha and leaves it; depth test, depth writes and line width stay as
// the caller set them. This suits a modest number of lines per frame; a fixed
// set of lines belongs into a LineSubSet.
//
// Errors: a draw without a reachable Rendering throws std::runtime_error
// before any GL call; GL errors are only logged (GL_CHECK). Nothing else
// throws save allocation failures.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Utilities/Color.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <list>

class Matrix;

class LineRenderer
{
public:
    // World coordinates.
    struct Line
    {
        glm::vec3 from;
        glm::vec3 to;
        Color color;
    };

    // Appends the line at the back of the queue.
    void queueLine(const glm::vec3& from, const glm::vec3& to, const Color& color);
    // Appends the line with both ends moved as points by the transform
    // (Matrix::transformCoord).
    void queueLine(const glm::vec3& from, const glm::vec3& to, const Matrix& transform, const Color& color);
    // Draws every queued line in queue order (renderLine each); the queue
    // stays. An empty queue makes no GL call.
    void renderAll() const;
    void clear();
    size_t size() const { return lines.size(); }
    const std::list<Line>& getLines() const { return lines; }

    // Draws one line now, as described above; uses no queue.
    static void renderLine(const glm::vec3& from, const glm::vec3& to, const Color& color);

private:
    std::list<Line> lines;
};
