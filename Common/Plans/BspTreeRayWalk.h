// BspTree::anyRayHit: the any-hit walk of a ray, in a header of its own so
// that callers inline their test of the entries into it (BspTree.h declares
// it). Queries only read the tree: any thread.
#pragma once

#include "Plans/BoundsTests.h"
#include "Plans/BspTree.h"
#include "Utilities/Ray.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

template <typename T>
template <typename Accept>
bool BspTree<T>::anyRayHit(int node, const Ray& ray, float tMin, float tMax, const Accept& accept) const
{
    if (node < 0 || std::size_t(node) >= cells.size())
        return false;
    const float* const corners[6] = {listingCorners[0].data(), listingCorners[1].data(), listingCorners[2].data(),
                                     listingCorners[3].data(), listingCorners[4].data(), listingCorners[5].data()};
    const float* nearFaces[3];
    const float* farFaces[3];
    pickFourBoundsFaces(ray, corners, nearFaces, farFaces);
    return anyRayHit(node, ray, fourBoundsRayOf(ray, tMin, tMax), nearFaces, farFaces, tMin, tMax, accept);
}

template <typename T>
template <typename Accept>
bool BspTree<T>::anyRayHit(int node, const Ray& ray, const FourBoundsRay& spreadRay, const float* const nearFaces[3],
                           const float* const farFaces[3], float tMin, float tMax, const Accept& accept) const
{
    const Cell& current = cells[std::size_t(node)];
    uint32_t i = current.listBegin;
    for (; i + 4 <= current.listEnd; i += 4)
    {
        const float* const near[3] = {nearFaces[0] + i, nearFaces[1] + i, nearFaces[2] + i};
        const float* const far[3] = {farFaces[0] + i, farFaces[1] + i, farFaces[2] + i};
        FourBoundsFloats enters;
        for (unsigned entered = fourRaysEnterClosedBounds(near, far, spreadRay, enters); entered != 0;
             entered &= entered - 1)
        {
            if (accept(entries[std::size_t(listings[i + uint32_t(std::countr_zero(entered))].entry)]))
                return true;
        }
    }
    for (; i < current.listEnd; ++i)
    {
        const Listing& listing = listings[i];
        float enter = 0.0f, exit = 0.0f;
        if (rayEntersClosedBounds(listing.box.lower, listing.box.upper, ray, tMin, tMax, enter, exit) &&
            accept(entries[std::size_t(listing.entry)]))
            return true;
    }

    // A child is passed over when the ray misses what its entries take up:
    // those corners are the entries' own, where the cell's corners, made
    // again from its centre and size, may lie an ulp off a face that a ray
    // runs along. Any hit will do, so the order of the children changes
    // only the time it takes: the nearer one first, where a ray leaving a
    // hull's surface mostly meets its first block.
    int children[2] = {-1, -1};
    float enters[2] = {0.0f, 0.0f};
    int count = 0;
    for (const int child : {current.first, current.second})
    {
        if (child == -1)
            continue;
        const Bounds& reach = cells[std::size_t(child)].reach;
        float exit = 0.0f;
        if (rayEntersClosedBounds(reach.lower, reach.upper, ray, tMin, tMax, enters[count], exit))
            children[count++] = child;
    }
    if (count == 2 && enters[1] < enters[0])
        std::swap(children[0], children[1]);
    for (int k = 0; k < count; ++k)
    {
        if (anyRayHit(children[k], ray, spreadRay, nearFaces, farFaces, tMin, tMax, accept))
            return true;
    }
    return false;
}
