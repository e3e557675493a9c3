// The axis-aligned tests of IntersectionTests.h on boxes given by their lower
// and upper corners, inline for the loops that run them over many boxes (the
// BSP tree keeps the corners of its cells and entries). Box::getLower and
// Box::getUpper give the corners, so both forms agree bit for bit. The ray
// test also comes four boxes at a time, in the compiler's vector extension
// (GCC and Clang), with the same answers as the one-box form.
//
// Pure functions of their arguments, single precision: any thread.
#pragma once

#include "Utilities/Ray.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// On every axis aUpper >= bLower (inclusive) and bUpper > aLower (strict).
inline bool boundsMeet(const glm::vec3& aLower, const glm::vec3& aUpper, const glm::vec3& bLower,
                       const glm::vec3& bUpper)
{
    return aUpper.x >= bLower.x && bUpper.x > aLower.x && aUpper.y >= bLower.y && bUpper.y > aLower.y &&
           aUpper.z >= bLower.z && bUpper.z > aLower.z;
}

// The squared distance from the point to the nearest point of the box, which
// closest receives.
inline float distance2ToBounds(const glm::vec3& point, const glm::vec3& lower, const glm::vec3& upper,
                               glm::vec3& closest)
{
    closest = glm::clamp(point, lower, upper);
    const glm::vec3 gap = point - closest;
    return glm::dot(gap, gap);
}

inline float distance2ToBounds(const glm::vec3& point, const glm::vec3& lower, const glm::vec3& upper)
{
    glm::vec3 closest;
    return distance2ToBounds(point, lower, upper, closest);
}

// The parameters where the ray's line crosses the two faces of the box
// across the axis, the nearer first by the ray's sign flag. The slab tests
// are forced inline: the tree's searches run them in loops over many boxes,
// where a call per box cost about as much as the test itself.
[[gnu::always_inline]] inline void slabOfBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                int axis, float& enter, float& exit)
{
    const float toLower = (lower[axis] - ray.origin[axis]) * ray.inverseDirection[axis];
    const float toUpper = (upper[axis] - ray.origin[axis]) * ray.inverseDirection[axis];
    const bool upperFirst = ray.sign[axis] != 0;
    enter = upperFirst ? toUpper : toLower;
    exit = upperFirst ? toLower : toUpper;
}

// The second half of the slab tests: [enter, exit], found on x, narrowed by
// the slabs of y and z in turn. False as soon as the slabs do not overlap.
// std::max and std::min keep their first argument against a NaN, so a NaN
// of y or z is passed over.
[[gnu::always_inline]] inline bool narrowToSlabsOfYAndZ(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                        float& enter, float& exit)
{
    for (int axis = 1; axis < 3; ++axis)
    {
        float axisEnter = 0.0f, axisExit = 0.0f;
        slabOfBounds(lower, upper, ray, axis, axisEnter, axisExit);
        if (enter > axisExit || axisEnter > exit)
            return false;
        enter = std::max(enter, axisEnter);
        exit = std::min(exit, axisExit);
    }
    return true;
}

// The slab test: the parameters where the ray's line enters and leaves the
// box, each axis's pair picked by the ray's sign flags, x first. False when
// the slabs do not overlap (an enter above another axis's exit; equality
// overlaps); enter and exit then hold what was found so far. A NaN of the x
// axis carries through to the result, one of the other axes is passed over.
[[gnu::always_inline]] inline bool lineCrossesBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                     float& enter, float& exit)
{
    slabOfBounds(lower, upper, ray, 0, enter, exit);
    return narrowToSlabsOfYAndZ(lower, upper, ray, enter, exit);
}

// The line crosses the box with an interval [enter, exit] that has
// enter < t1 and exit > t0 (both strict).
[[gnu::always_inline]] inline bool rayEntersBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                   float t0, float t1, float& enter, float& exit)
{
    return lineCrossesBounds(lower, upper, ray, enter, exit) && t0 < exit && t1 > enter;
}

// The slab test of a closed box: the same as lineCrossesBounds, except that a
// ray lying in a face plane of the box (a zero direction component with the
// origin on that face, where the slab's parameter is 0 * infinity) is
// answered alike on every axis: the origin is tested against the slab, faces
// included, so such a ray crosses the slab everywhere. lineCrossesBounds
// passes such a NaN over on y and z but carries it through on x. Rays that
// meet no such NaN get the same answer and parameters to the bit.
[[gnu::always_inline]] inline bool lineCrossesClosedBounds(const glm::vec3& lower, const glm::vec3& upper,
                                                           const Ray& ray, float& enter, float& exit)
{
    slabOfBounds(lower, upper, ray, 0, enter, exit);
    // A NaN of x becomes unbounded, as the steps of y and z pass theirs over.
    enter = std::max(-HUGE_VALF, enter);
    exit = std::min(HUGE_VALF, exit);
    return narrowToSlabsOfYAndZ(lower, upper, ray, enter, exit);
}

// rayEntersBounds on the closed box of lineCrossesClosedBounds.
[[gnu::always_inline]] inline bool rayEntersClosedBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                         float t0, float t1, float& enter, float& exit)
{
    return lineCrossesClosedBounds(lower, upper, ray, enter, exit) && t0 < exit && t1 > enter;
}

// Four lanes of single precision values and their comparison masks (all bits
// set for true), as the compiler's vector extension gives them.
typedef float FourBoundsFloats __attribute__((vector_size(16)));
typedef int32_t FourBoundsMasks __attribute__((vector_size(16)));

[[gnu::always_inline]] inline FourBoundsFloats loadFourBoundsFloats(const float* values)
{
    FourBoundsFloats loaded;
    std::memcpy(&loaded, values, sizeof loaded);
    return loaded;
}

// mask ? ifTrue : ifFalse, lane by lane, by the bits alone.
[[gnu::always_inline]] inline FourBoundsFloats selectFourBounds(FourBoundsMasks mask, FourBoundsFloats ifTrue,
                                                                FourBoundsFloats ifFalse)
{
    return FourBoundsFloats((mask & FourBoundsMasks(ifTrue)) | (~mask & FourBoundsMasks(ifFalse)));
}

// Bit i set for each lane i of the mask that is true.
[[gnu::always_inline]] inline unsigned fourBoundsLanesOf(FourBoundsMasks mask)
{
#if defined(__SSE__)
    return unsigned(_mm_movemask_ps(__m128(mask)));
#else
    unsigned lanes = 0;
    for (int lane = 0; lane < 4; ++lane)
        lanes |= mask[lane] != 0 ? 1u << lane : 0u;
    return lanes;
#endif
}

// A ray and its parameter range spread over four lanes, made once per
// search.
struct FourBoundsRay
{
    FourBoundsFloats origin[3];
    FourBoundsFloats inverseDirection[3];
    FourBoundsFloats t0;
    FourBoundsFloats t1;
};

[[gnu::always_inline]] inline FourBoundsFloats fourBoundsFloatsOf(float value)
{
    return FourBoundsFloats{value, value, value, value};
}

inline FourBoundsRay fourBoundsRayOf(const Ray& ray, float t0, float t1)
{
    FourBoundsRay spread;
    for (int axis = 0; axis < 3; ++axis)
    {
        spread.origin[axis] = fourBoundsFloatsOf(ray.origin[axis]);
        spread.inverseDirection[axis] = fourBoundsFloatsOf(ray.inverseDirection[axis]);
    }
    spread.t0 = fourBoundsFloatsOf(t0);
    spread.t1 = fourBoundsFloatsOf(t1);
    return spread;
}

// Of six arrays of box coordinates, lower x, y, z then upper x, y, z, the
// ones of the faces that the ray's sign flags pick as entered first along
// each axis (the upper ones when the flag is set), and the others.
inline void pickFourBoundsFaces(const Ray& ray, const float* const corners[6], const float* nearFaces[3],
                                const float* farFaces[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const bool upperFirst = ray.sign[axis] != 0;
        nearFaces[axis] = corners[upperFirst ? axis + 3 : axis];
        farFaces[axis] = corners[upperFirst ? axis : axis + 3];
    }
}

// The parameters where the ray's line crosses the four boxes' faces across
// the axis, whose coordinates the pointer gives.
[[gnu::always_inline]] inline FourBoundsFloats fourBoundsToFaces(const float* faces, const FourBoundsRay& ray, int axis)
{
    return (loadFourBoundsFloats(faces) - ray.origin[axis]) * ray.inverseDirection[axis];
}

// The four-box tests after x: the slabs of x, [enterX, exitX], narrowed by
// those of y and z, then held to the ray's range. Spelt out axis by axis, so
// that everything stays in registers.
[[gnu::always_inline]] inline unsigned fourBoundsEnteredFromX(FourBoundsFloats enterX, FourBoundsFloats exitX,
                                                              const float* const nearFaces[3],
                                                              const float* const farFaces[3], const FourBoundsRay& ray,
                                                              FourBoundsFloats& enter)
{
    const FourBoundsFloats enterY = fourBoundsToFaces(nearFaces[1], ray, 1),
                           exitY = fourBoundsToFaces(farFaces[1], ray, 1);
    const FourBoundsFloats enterZ = fourBoundsToFaces(nearFaces[2], ray, 2),
                           exitZ = fourBoundsToFaces(farFaces[2], ray, 2);
    FourBoundsMasks apart = FourBoundsMasks(enterX > exitY) | FourBoundsMasks(enterY > exitX);
    enter = selectFourBounds(enterX < enterY, enterY, enterX);
    FourBoundsFloats exit = selectFourBounds(exitY < exitX, exitY, exitX);
    apart |= FourBoundsMasks(enter > exitZ) | FourBoundsMasks(enterZ > exit);
    enter = selectFourBounds(enter < enterZ, enterZ, enter);
    exit = selectFourBounds(exitZ < exit, exitZ, exit);
    const FourBoundsMasks entered = ~apart & FourBoundsMasks(ray.t0 < exit) & FourBoundsMasks(ray.t1 > enter);
    return fourBoundsLanesOf(entered);
}

// rayEntersBounds on four boxes at once, bit for bit: the same operations in
// the same order, std::max and std::min spelt as the selects they are, and
// no early exit. The boxes' corners come by axis as pickFourBoundsFaces
// gives them, each pointer at the four coordinates of the boxes. Bit i of
// the result is set when box i is entered; its lane of enter then holds the
// parameter, the lanes of the other boxes hold no useful value.
[[gnu::always_inline]] inline unsigned fourRaysEnterBounds(const float* const nearFaces[3],
                                                           const float* const farFaces[3], const FourBoundsRay& ray,
                                                           FourBoundsFloats& enter)
{
    return fourBoundsEnteredFromX(fourBoundsToFaces(nearFaces[0], ray, 0), fourBoundsToFaces(farFaces[0], ray, 0),
                                  nearFaces, farFaces, ray, enter);
}

// rayEntersClosedBounds on four boxes at once, bit for bit, as
// fourRaysEnterBounds is to rayEntersBounds.
[[gnu::always_inline]] inline unsigned fourRaysEnterClosedBounds(const float* const nearFaces[3],
                                                                 const float* const farFaces[3],
                                                                 const FourBoundsRay& ray, FourBoundsFloats& enter)
{
    const FourBoundsFloats noEnter = fourBoundsFloatsOf(-HUGE_VALF), noExit = fourBoundsFloatsOf(HUGE_VALF);
    // x's NaN lanes become unbounded, as the selects of y and z leave theirs.
    const FourBoundsFloats enterX = fourBoundsToFaces(nearFaces[0], ray, 0);
    const FourBoundsFloats exitX = fourBoundsToFaces(farFaces[0], ray, 0);
    return fourBoundsEnteredFromX(selectFourBounds(noEnter < enterX, enterX, noEnter),
                                  selectFourBounds(exitX < noExit, exitX, noExit), nearFaces, farFaces, ray, enter);
}
