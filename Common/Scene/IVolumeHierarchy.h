// A spatial index of items by bounding sphere: file, re-file and remove an
// item, and ask which items' spheres meet a box or a sphere.
//
// Threads: the owner's thread only; no lock. Queries do not change the index.
#pragma once

#include "Plans/Box.h"
#include "Plans/Sphere.h"

#include <vector>

template <typename T> class IVolumeHierarchy
{
public:
    virtual ~IVolumeHierarchy() = default;

    // Files the item by its sphere; an item already filed is re-filed.
    virtual void insert(T item, const Sphere& sphere) = 0;
    // Re-files the item by its new sphere; an item not filed is inserted.
    virtual void update(T item, const Sphere& sphere) = 0;
    // The number of entries removed: 1, or 0 when the item was not filed.
    virtual int remove(T item) = 0;
    // The items whose spheres meet the box (touching counts).
    virtual std::vector<T> query(const Box& box) const = 0;
    // The items whose spheres overlap the sphere (touching does not count).
    virtual std::vector<T> query(const Sphere& sphere) const = 0;
};
