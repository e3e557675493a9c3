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

template <typename T> struct BspTree<T>::WalkedRay
{
    const Ray& ray;
    FourBoundsRay spread;
    // The listings' corners by axis, as pickFourBoundsFaces gives them.
    const float* nearFaces[3];
    const float* farFaces[3];
    float tMin;
    float tMax;
};

template <typename T>
template <typename Accept>
bool BspTree<T>::anyRayHit(int node, const Ray& ray, float tMin, float tMax, const Accept& accept) const
{
    if (node < 0 || std::size_t(node) >= cells.size())
        return false;
    WalkedRay walked{ray, fourBoundsRayOf(ray, tMin, tMax), {}, {}, tMin, tMax};
    const float* const corners[6] = {listingCorners[0].data(), listingCorners[1].data(), listingCorners[2].data(),
                                     listingCorners[3].data(), listingCorners[4].data(), listingCorners[5].data()};
    pickFourBoundsFaces(ray, corners, walked.nearFaces, walked.farFaces);
    // Any hit will do, so the order of the tests changes only the time it
    // takes. A listing that the ray enters lies within the reach of every
    // cell above it, so the walk would come to the origin's cell's listings
    // too and put them to the same test: it passes over them instead.
    const int origin = cellHolding(node, ray.origin);
    return anyListingHit(origin, walked, accept) || anyRayHit(node, walked, origin, accept);
}

template <typename T>
template <typename Accept>
bool BspTree<T>::anyListingHit(int node, const WalkedRay& walked, const Accept& accept) const
{
    const Cell& current = cells[std::size_t(node)];
    uint32_t i = current.listBegin;
    for (; i + 4 <= current.listEnd; i += 4)
    {
        const float* const near[3] = {walked.nearFaces[0] + i, walked.nearFaces[1] + i, walked.nearFaces[2] + i};
        const float* const far[3] = {walked.farFaces[0] + i, walked.farFaces[1] + i, walked.farFaces[2] + i};
        FourBoundsFloats enters;
        for (unsigned entered = fourRaysEnterClosedBounds(near, far, walked.spread, enters); entered != 0;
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
        if (rayEntersClosedBounds(listing.box.lower, listing.box.upper, walked.ray, walked.tMin, walked.tMax, enter,
                                  exit) &&
            accept(entries[std::size_t(listing.entry)]))
            return true;
    }
    return false;
}

template <typename T>
template <typename Accept>
bool BspTree<T>::anyRayHit(int node, const WalkedRay& walked, int skipped, const Accept& accept) const
{
    if (node != skipped && anyListingHit(node, walked, accept))
        return true;

    // A child is passed over when the ray misses what its entries take up:
    // those corners are the entries' own, where the cell's corners, made
    // again from its centre and size, may lie an ulp off a face that a ray
    // runs along. The nearer child first, where a ray leaving a hull's
    // surface mostly meets its first block.
    const Cell& current = cells[std::size_t(node)];
    int children[2] = {-1, -1};
    float enters[2] = {0.0f, 0.0f};
    int count = 0;
    for (const int child : {current.first, current.second})
    {
        if (child == -1)
            continue;
        const Bounds& reach = cells[std::size_t(child)].reach;
        float exit = 0.0f;
        if (rayEntersClosedBounds(reach.lower, reach.upper, walked.ray, walked.tMin, walked.tMax, enters[count], exit))
            children[count++] = child;
    }
    if (count == 2 && enters[1] < enters[0])
        std::swap(children[0], children[1]);
    for (int k = 0; k < count; ++k)
    {
        if (anyRayHit(children[k], walked, skipped, accept))
            return true;
    }
    return false;
}
