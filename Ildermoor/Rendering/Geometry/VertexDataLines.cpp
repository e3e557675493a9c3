// The line builders: wire box, circle, grid, single line and wireframe.

#include "VertexData.h"

#include "Plans/Direction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The full turn as circles have always used it: not exactly 2 pi, kept so
// that existing markers stay where they were.
constexpr float circleFullTurn = 6.28318f;

// Replaces the content by count fresh vertices and count indices numbering
// them in order, so that vertex 2k and 2k + 1 make line k.
void startLineList(VertexData& data, size_t count)
{
    data.clear();
    data.vertices.resize(count);
    data.indices.resize(count);
    for (size_t i = 0; i < count; ++i)
        data.indices[i] = uint32_t(i);
}

// Sorts a group of a few outline edges in place: faster than std::sort for
// the handful of edges most vertices start.
void insertionSortOutlineGroup(uint32_t* first, uint32_t* last)
{
    for (uint32_t* next = first + 1; next < last; ++next)
    {
        const uint32_t value = *next;
        uint32_t* at = next;
        for (; at != first && at[-1] > value; --at)
            *at = at[-1];
        *at = value;
    }
}

} // namespace

void VertexData::createWireBox(float sizeX, float sizeY, float sizeZ)
{
    const float x = sizeX / 2;
    const float y = sizeY / 2;
    const float z = sizeZ / 2;
    const std::array<glm::vec3, 8> corners = {{
        {x, y, z},
        {-x, y, z},
        {-x, y, -z},
        {x, y, -z},
        {x, -y, z},
        {-x, -y, z},
        {-x, -y, -z},
        {x, -y, -z},
    }};
    clear();
    vertices.resize(corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
        vertices[i].position = corners[i];
    indices = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
}

void VertexData::createCircle(float radius, int numDivisions, const Direction& axis)
{
    if (numDivisions < 3)
        throw std::invalid_argument("numDivisions must be >= 3");
    // A raw value (read from a stream) may lie outside the six directions.
    if (axis.value < 0 || axis.value > 5)
        throw std::invalid_argument("Invalid direction type: " + std::to_string(axis.value));
    const int axisNumber = axis.value / 2;
    const size_t count = size_t(numDivisions);
    vertices.resize(count);
    indices.resize(count * 2);

    const float step = (1.0f / float(numDivisions)) * circleFullTurn;
    for (size_t i = 0; i < count; ++i)
    {
        const float angle = float(i) * step;
        const float s = radius * std::sin(angle);
        const float c = radius * std::cos(angle);
        glm::vec3& position = vertices[i].position;
        if (axisNumber == 0)
            position = {0.0f, s, c};
        else if (axisNumber == 1)
            position = {s, 0.0f, c};
        else
            position = {s, c, 0.0f};
        indices[2 * i] = uint32_t(i);
        indices[2 * i + 1] = uint32_t(i + 1 < count ? i + 1 : 0);
    }
}

void VertexData::createGrid(const glm::vec2& size, unsigned rows, unsigned columns)
{
    if (rows == 0)
        throw std::invalid_argument("Rows may not be 0");
    if (columns == 0)
        throw std::invalid_argument("Columns may not be 0");
    startLineList(*this, 2 * (size_t(rows) + size_t(columns) + 2));

    const glm::vec2 half = size / 2.0f;
    size_t next = 0;
    for (unsigned k = 0; k <= columns; ++k)
    {
        const float x = float(k) * (size.x / float(columns)) - half.x;
        vertices[next++].position = {x, 0.0f, -half.y};
        vertices[next++].position = {x, 0.0f, half.y};
    }
    for (unsigned k = 0; k <= rows; ++k)
    {
        const float z = float(k) * (size.y / float(rows)) - half.y;
        vertices[next++].position = {-half.x, 0.0f, z};
        vertices[next++].position = {half.x, 0.0f, z};
    }
}

void VertexData::addLine(const glm::vec3& from, const glm::vec3& to, Color color)
{
    const uint32_t first = uint32_t(vertices.size());
    FullVertex& start = vertices.emplace_back();
    start.position = from;
    start.color = color;
    FullVertex& end = vertices.emplace_back();
    end.position = to;
    end.color = color;
    indices.insert(indices.end(), {first, first + 1});
}

std::vector<uint32_t> VertexData::getOutlineIndices() const
{
    // The edges grouped by their smaller vertex (a counting sort), each
    // group's larger vertices sorted: the pairs in ascending order with the
    // uses of one edge side by side. The outlines of large ghosts are made in
    // every frame of a drag, where a map of pairs cost several times as much
    // as the block geometry itself.
    const size_t triangleCorners = indices.size() - indices.size() % 3;
    std::vector<uint32_t> outline;
    if (triangleCorners == 0)
        return outline;
    uint32_t largestIndex = 0;
    for (size_t k = 0; k < triangleCorners; ++k)
        largestIndex = std::max(largestIndex, indices[k]);
    const auto forEachEdge = [&](const auto& visit)
    {
        for (size_t k = 0; k < triangleCorners; k += 3)
        {
            const uint32_t a = indices[k];
            const uint32_t b = indices[k + 1];
            const uint32_t c = indices[k + 2];
            visit(std::min(a, b), std::max(a, b));
            visit(std::min(a, c), std::max(a, c));
            visit(std::min(b, c), std::max(b, c));
        }
    };
    // Counted, summed up to each group's end, then filled from the ends
    // backwards, which leaves every entry at its group's start.
    std::vector<uint32_t> groupStart(size_t(largestIndex) + 2, 0);
    forEachEdge([&](uint32_t smaller, uint32_t) { ++groupStart[smaller]; });
    uint32_t groupEnd = 0;
    for (uint32_t& start : groupStart)
        start = groupEnd += start;
    std::vector<uint32_t> larger(triangleCorners);
    forEachEdge([&](uint32_t smaller, uint32_t other) { larger[--groupStart[smaller]] = other; });

    // An edge of one use is a run of length one in its sorted group. Most
    // groups hold a few edges, which sort fastest in place. At most every
    // edge is one: two ends for each of the three edges a triangle has.
    constexpr ptrdiff_t smallGroup = 16;
    outline.resize(2 * triangleCorners);
    uint32_t* end = outline.data();
    for (uint32_t smaller = 0; smaller <= largestIndex; ++smaller)
    {
        uint32_t* const first = larger.data() + groupStart[smaller];
        uint32_t* const last = larger.data() + groupStart[size_t(smaller) + 1];
        if (last - first > smallGroup)
            std::sort(first, last);
        else
            insertionSortOutlineGroup(first, last);
        for (uint32_t* edge = first; edge != last;)
        {
            uint32_t* runEnd = edge + 1;
            while (runEnd != last && *runEnd == *edge)
                ++runEnd;
            if (runEnd - edge == 1)
            {
                *end++ = smaller;
                *end++ = *edge;
            }
            edge = runEnd;
        }
    }
    outline.resize(size_t(end - outline.data()));
    return outline;
}

void VertexData::createWireframe(const VertexData& source)
{
    // Both ends copied before anything here changes, so the source may be
    // this data.
    const std::vector<uint32_t> outline = source.getOutlineIndices();
    std::vector<FullVertex> ends;
    ends.reserve(outline.size());
    for (const uint32_t vertex : outline)
        ends.push_back(source.vertices[vertex]);
    startLineList(*this, ends.size());
    vertices = std::move(ends);
}
