// Items sorted by their position in the plane into a tree of fixed depth, for
// two questions: which items lie within a circle, and (with the search of
// ScriptQuadTree) which lies nearest to a point.
//
// One object per node; the root is the tree. Children are created four at a
// time, only along the paths of inserted items, in the quadrant order
// (+x, +y), (+x, -y), (-x, +y), (-x, -y). Positions are lifted to z = 0 and
// tested against the node's Box (type 0, both ends included), so an item on
// an edge shared by quadrants goes to the first of them in that order, and a
// node whose lower corner lies above its upper one on an axis holds nothing.
//
// Where items are stored:
//   - a depth limit of 0 or less: every item in the root, also those outside
//     its bounds;
//   - otherwise in the nodes of depth maxDepth, and items outside the root's
//     bounds are dropped;
//   - a node too small to halve in single precision (its children's centres
//     would round onto its own, or their size would vanish below the float
//     spacing at its centre) keeps the items that reach it, and so does a node
//     whose children all miss an item it contains because their rounded
//     bounds leave a gap. A deep limit therefore ends in a finite descent and
//     no item inside the bounds is lost.
//
// The distance function is taken as a squared distance; the circle query uses
// the items' positions with Sphere::contains (strictly inside).
//
// Copies are deep: every child's parent link points to its copied parent.
// After a move the first-level children point to the new root.
// Threads: no lock; one thread at a time per tree.
#pragma once

#include "Plans/Box.h"
#include "Plans/Sphere.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T> class QuadTree
{
public:
    using DistanceFunction = std::function<float(const T&, const T&)>;
    using PositionFunction = std::function<glm::vec2(const T&)>;

    // A root without items covering the rectangle between the positions of
    // the two corner items: centre (pa + pb) / 2, size pb - pa, not made positive.
    QuadTree(const T& cornerA, const T& cornerB, int32_t maxDepth, DistanceFunction distance,
             PositionFunction position);

    QuadTree(const QuadTree& other);
    QuadTree(QuadTree&& other) noexcept;
    // An assigned node keeps its own parent link.
    QuadTree& operator=(const QuadTree& other);
    QuadTree& operator=(QuadTree&& other) noexcept;
    ~QuadTree() = default;

    // Stores a copy of the item; called on the root with depth 0.
    void insert(const T& item, int depth);
    // Throws std::runtime_error when the node has children already.
    void createChildren();
    // Every item of the subtree: each child's subtree in order, then the
    // node's own items in insertion order.
    void collectAll(std::vector<T>& out) const;
    // The items of the subtree strictly inside the circle, in the order of
    // collectAll; children farther from the centre than the radius are skipped.
    void collectInSphere(const T& center, float radius, std::vector<T>& out) const;
    // Where a descent towards the item's position ends: the first child that
    // contains it, repeatedly, until no child does.
    const QuadTree* findDeepest(const T& item) const;

    QuadTree* parent = nullptr;
    DistanceFunction distanceFunction;
    PositionFunction positionFunction;
    Box bounds;
    int32_t maxDepth = 0;
    std::vector<QuadTree> children;
    std::vector<T> items;

private:
    QuadTree(QuadTree* parent, const QuadTree& model, const glm::vec3& center, const glm::vec3& size);

    glm::vec3 liftedPosition(const T& item) const { return glm::vec3(positionFunction(item), 0.0f); }
    bool canHalve() const;
    void storeIfInside(const T& item);
    void adoptChildren();
    void collectInSphere(const Sphere& circle, std::vector<T>& out) const;
};

template <typename T>
QuadTree<T>::QuadTree(const T& cornerA, const T& cornerB, int32_t maxDepth, DistanceFunction distance,
                      PositionFunction position)
    : distanceFunction(std::move(distance)), positionFunction(std::move(position)), maxDepth(maxDepth)
{
    bounds.setCorners(liftedPosition(cornerA), liftedPosition(cornerB));
}

template <typename T>
QuadTree<T>::QuadTree(QuadTree* parent, const QuadTree& model, const glm::vec3& center, const glm::vec3& size)
    : parent(parent), distanceFunction(model.distanceFunction), positionFunction(model.positionFunction),
      bounds(center, size), maxDepth(model.maxDepth)
{
}

template <typename T>
QuadTree<T>::QuadTree(const QuadTree& other)
    : parent(other.parent), distanceFunction(other.distanceFunction), positionFunction(other.positionFunction),
      bounds(other.bounds), maxDepth(other.maxDepth), children(other.children), items(other.items)
{
    adoptChildren();
}

template <typename T>
QuadTree<T>::QuadTree(QuadTree&& other) noexcept
    : parent(other.parent), distanceFunction(std::move(other.distanceFunction)),
      positionFunction(std::move(other.positionFunction)), bounds(other.bounds), maxDepth(other.maxDepth),
      children(std::move(other.children)), items(std::move(other.items))
{
    adoptChildren();
}

template <typename T> QuadTree<T>& QuadTree<T>::operator=(const QuadTree& other)
{
    // Through a copy, so that assigning a node's own descendant to it is safe.
    QuadTree copy(other);
    return *this = std::move(copy);
}

template <typename T> QuadTree<T>& QuadTree<T>::operator=(QuadTree&& other) noexcept
{
    if (this == &other)
        return *this;
    distanceFunction = std::move(other.distanceFunction);
    positionFunction = std::move(other.positionFunction);
    bounds = other.bounds;
    maxDepth = other.maxDepth;
    items = std::move(other.items);
    // Last: `other` may live inside the children that this replaces.
    children = std::move(other.children);
    adoptChildren();
    return *this;
}

template <typename T> void QuadTree<T>::adoptChildren()
{
    for (QuadTree& child : children)
        child.parent = this;
}

template <typename T> void QuadTree<T>::insert(const T& item, int depth)
{
    if (maxDepth <= depth)
    {
        items.push_back(item);
        return;
    }
    if (children.empty())
    {
        if (!canHalve())
        {
            storeIfInside(item);
            return;
        }
        createChildren();
    }
    const glm::vec3 position = liftedPosition(item);
    for (QuadTree& child : children)
    {
        if (child.bounds.contains(position))
        {
            child.insert(item, depth + 1);
            return;
        }
    }
    // Rounded child bounds can leave a gap of a float or two at their seams.
    storeIfInside(item);
}

template <typename T> void QuadTree<T>::storeIfInside(const T& item)
{
    if (bounds.contains(liftedPosition(item)))
        items.push_back(item);
}

// Halving stops where single precision can no longer tell the children's
// bounds from this node's centre; without it a point on a quadrant corner
// descends one level per step of a depth limit of up to 2^31 - 1.
template <typename T> bool QuadTree<T>::canHalve() const
{
    for (int axis = 0; axis < 2; ++axis)
    {
        const float center = bounds.position[axis];
        const float quarter = bounds.size[axis] * 0.25f;
        const float childSize = std::abs(bounds.size[axis] * 0.5f);
        const float magnitude = std::abs(center);
        const float spacing = std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
        if (center + quarter == center || center - quarter == center)
            return false;
        // Written to be false for a NaN as well.
        if (!(childSize >= spacing))
            return false;
    }
    return true;
}

template <typename T> void QuadTree<T>::createChildren()
{
    if (!children.empty())
        throw std::runtime_error("Can not create children when there are already children present.");
    const glm::vec3 half = bounds.size * 0.5f;
    const glm::vec3 quarter = bounds.size * 0.25f;
    const float signs[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
    children.reserve(4);
    for (const auto& sign : signs)
    {
        const glm::vec3 center(bounds.position.x + quarter.x * sign[0], bounds.position.y + quarter.y * sign[1],
                               bounds.position.z + quarter.z);
        children.push_back(QuadTree(this, *this, center, half));
    }
}

template <typename T> void QuadTree<T>::collectAll(std::vector<T>& out) const
{
    for (const QuadTree& child : children)
        child.collectAll(out);
    out.insert(out.end(), items.begin(), items.end());
}

template <typename T> void QuadTree<T>::collectInSphere(const T& center, float radius, std::vector<T>& out) const
{
    collectInSphere(Sphere(liftedPosition(center), radius), out);
}

template <typename T> void QuadTree<T>::collectInSphere(const Sphere& circle, std::vector<T>& out) const
{
    const float radius2 = circle.radius * circle.radius;
    for (const QuadTree& child : children)
    {
        if (Box::distance2To(circle.center, child.bounds) <= radius2)
            child.collectInSphere(circle, out);
    }
    for (const T& item : items)
    {
        if (circle.contains(liftedPosition(item)))
            out.push_back(item);
    }
}

template <typename T> const QuadTree<T>* QuadTree<T>::findDeepest(const T& item) const
{
    const glm::vec3 position = liftedPosition(item);
    const QuadTree* node = this;
    for (bool descended = true; descended;)
    {
        descended = false;
        for (const QuadTree& child : node->children)
        {
            if (child.bounds.contains(position))
            {
                node = &child;
                descended = true;
                break;
            }
        }
    }
    return node;
}
