/*
 * Moves the two coordinates of a picked point that lie across its face. Each snap tests the face
 * first, takes the axis pair from crossAxesOf and changes a copy of the point. The local grid is
 * the global one applied to the offset from an origin, and snapBySnapMode chooses among the three
 * snaps by number.
 */
#include "BrushSnapping.h"

#include <cmath>

namespace brushSnapping
{

float roundToGrid(float value, float grid)
{
    // With a grid of 0.5, 0.75 gives q = 1.5 and floor(2.0) = 2 steps, so 1.0; -0.75 gives
    // ceil(-2.0) = -2 steps, so -1.0.
    const float q = value / grid;
    const float steps = q > 0.0f ? float(std::floor(double(q + 0.5f))) : float(std::ceil(double(q - 0.5f)));
    return steps * grid;
}

// The two axes across the face, in the order they are rounded: faces along
// z round y then x, faces along y x and z, faces along x y and z.
struct CrossAxes
{
    int first;
    int second;
};

CrossAxes crossAxesOf(Direction face)
{
    switch (face.value / 2)
    {
    case 2:
        return {1, 0};
    case 1:
        return {0, 2};
    default:
        return {1, 2};
    }
}

bool isFace(Direction face)
{
    return face.value >= 0 && face.value <= 5;
}

} // namespace brushSnapping

glm::vec3 snapToGlobalGrid(const glm::vec3& point, Direction face, float grid)
{
    // Without this test crossAxesOf would treat an invalid value such as 6 as a face along x,
    // through its default case.
    if (!brushSnapping::isFace(face))
        return point;
    const brushSnapping::CrossAxes axes = brushSnapping::crossAxesOf(face);
    glm::vec3 snapped = point;
    snapped[axes.first] = brushSnapping::roundToGrid(snapped[axes.first], grid);
    snapped[axes.second] = brushSnapping::roundToGrid(snapped[axes.second], grid);
    return snapped;
}

glm::vec3 snapToLocalGrid(const glm::vec3& origin, const glm::vec3& point, Direction face, float grid)
{
    if (!brushSnapping::isFace(face))
        return point;
    // With origin 0.3, point 1.0 and grid 0.5, the offset 0.7 rounds to 0.5 and the result is 0.8.
    return origin + snapToGlobalGrid(point - origin, face, grid);
}

glm::vec3 snapToBlockMiddle(const glm::vec3& point, Direction face, const glm::vec3& blockCentre)
{
    if (!brushSnapping::isFace(face))
        return point;
    const brushSnapping::CrossAxes axes = brushSnapping::crossAxesOf(face);
    glm::vec3 snapped = point;
    snapped[axes.first] = blockCentre[axes.first];
    snapped[axes.second] = blockCentre[axes.second];
    return snapped;
}

glm::vec3 snapBySnapMode(int snapMode, const glm::vec3& point, Direction face, const glm::vec3& blockCentre, float grid)
{
    switch (snapMode)
    {
    case 1:
        return snapToGlobalGrid(point, face, grid);
    case 2:
        return snapToLocalGrid(blockCentre, point, face, grid);
    case 3:
        return snapToBlockMiddle(point, face, blockCentre);
    default:
        return point;
    }
}
