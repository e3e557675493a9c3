#include "BspTree.h"

#include "Plans/BlockPlanItem.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace
{

// Cells reserved per entry before the build; most plans need fewer.
constexpr std::size_t reservedNodesPerEntry = 5;
// The store grows beyond the reservation up to this many cells per entry, so
// that a few huge blocks among many small ones cannot take all memory.
constexpr std::size_t nodeLimitPerEntry = 32;
constexpr std::size_t minimumNodeLimit = 4096;
// Sibling leaves merge when their lists repeat each entry this often on average...
constexpr float mergeRepeatRatio = 1.5f;
// ...and hold no more distinct entries than this.
constexpr std::size_t mergeMaxEntries = 6;
// A fresh leaf list has room for this many entries.
constexpr std::size_t leafListReserve = 10;

} // namespace

template <typename T> void BspTree<T>::add(const T& value, const Box& box)
{
    entries.push_back(Entry{value, box});
}

template <typename T> void BspTree<T>::build(const Box& bounds)
{
    nodes.clear();
    nodes.reserve(reservedNodesPerEntry * entries.size());
    nodeLimit = std::max(minimumNodeLimit, nodeLimitPerEntry * entries.size());

    Node root;
    root.box = bounds;
    nodes.push_back(root);
    for (int entry = 0; entry < int(entries.size()); ++entry)
        insert(entry, 0);
    optimize(0);
}

template <typename T> bool BspTree<T>::isLeafBySize(const Box& cell) const
{
    return cell.size.x <= minSize.x && cell.size.y <= minSize.y && cell.size.z <= minSize.z;
}

// Nodes are referred to by index: the store may grow while this recurses.
template <typename T> void BspTree<T>::insert(int entry, int node)
{
    const Box& box = entries[std::size_t(entry)].box;
    while (true)
    {
        if (isLeafBySize(nodes[std::size_t(node)].box) || (!nodes[std::size_t(node)].hasChildren() && !split(node)))
        {
            auto& items = nodes[std::size_t(node)].items;
            if (items == nullptr)
            {
                items = std::make_shared<std::vector<int>>();
                items->reserve(leafListReserve);
            }
            items->push_back(entry);
            return;
        }

        const Node& current = nodes[std::size_t(node)];
        const int second = current.second;
        if (boxesIntersect(box, nodes[std::size_t(current.first)].box))
            insert(entry, current.first);
        if (!boxesIntersect(box, nodes[std::size_t(second)].box))
            return;
        node = second;
    }
}

// Halves the cell across its longest axis (ties go to z, then y). False, and
// nothing changes, when the tree is at its cell limit or halving would not
// shrink the cell (a size at the limit of float precision).
template <typename T> bool BspTree<T>::split(int node)
{
    if (nodes.size() + 2 > nodeLimit)
        return false;

    Box upper, lower;
    int axis = 0;
    nodes[std::size_t(node)].box.split(upper, lower, axis);
    const float size = nodes[std::size_t(node)].box.size[axis];
    if (!(upper.size[axis] < size && lower.size[axis] < size))
        return false;

    Node first, second;
    first.box = upper;
    second.box = lower;
    nodes[std::size_t(node)].first = int(nodes.size());
    nodes.push_back(first);
    nodes[std::size_t(node)].second = int(nodes.size());
    nodes.push_back(second);
    return true;
}

template <typename T> bool BspTree<T>::isEmptyLeaf(int node) const
{
    const Node& cell = nodes[std::size_t(node)];
    return !cell.hasChildren() && cell.itemCount() == 0;
}

// Depth first: drops empty children, lifts an only child into its parent,
// merges sibling leaves that mostly list the same few entries, then shrinks
// the cell to what it holds.
template <typename T> void BspTree<T>::optimize(int node)
{
    Node& current = nodes[std::size_t(node)];
    if (current.first != -1)
    {
        optimize(current.first);
        if (isEmptyLeaf(current.first))
            current.first = -1;
    }
    if (current.second != -1)
    {
        optimize(current.second);
        if (isEmptyLeaf(current.second))
            current.second = -1;
    }

    if (current.first != -1 && current.second != -1)
        mergeChildren(current);
    else if (current.hasChildren())
    {
        // The only child's cell, children and list become the node's own;
        // the child stays in the store unreferenced.
        current = nodes[std::size_t(current.first != -1 ? current.first : current.second)];
    }
    tighten(current);
}

template <typename T> void BspTree<T>::mergeChildren(Node& node)
{
    const Node& first = nodes[std::size_t(node.first)];
    const Node& second = nodes[std::size_t(node.second)];
    const std::size_t listed = first.itemCount() + second.itemCount();
    if (listed == 0)
        return;

    std::vector<int> distinct;
    distinct.reserve(listed);
    for (const Node* child : {&first, &second})
    {
        if (child->items != nullptr)
            distinct.insert(distinct.end(), child->items->begin(), child->items->end());
    }
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (!(float(listed) / float(distinct.size()) > mergeRepeatRatio && distinct.size() <= mergeMaxEntries))
        return;

    node.first = node.second = -1;
    node.items = std::make_shared<std::vector<int>>(std::move(distinct));
}

// The union of the listed entries and the child cells, clipped to the cell.
// Starting the union from the inverted cell leaves a cell that holds nothing
// inverted (same centre, negated size); only an empty root ends like that.
template <typename T> void BspTree<T>::tighten(Node& node)
{
    const glm::vec3 cellLower = node.box.getLower();
    const glm::vec3 cellUpper = node.box.getUpper();
    glm::vec3 lower = cellUpper;
    glm::vec3 upper = cellLower;
    const auto grow = [&lower, &upper](const Box& box)
    {
        lower = glm::min(lower, box.getLower());
        upper = glm::max(upper, box.getUpper());
    };
    if (node.items != nullptr)
    {
        for (const int entry : *node.items)
            grow(entries[std::size_t(entry)].box);
    }
    for (const int child : {node.first, node.second})
    {
        if (child != -1)
            grow(nodes[std::size_t(child)].box);
    }
    node.box.setCorners(glm::max(lower, cellLower), glm::min(upper, cellUpper));
}

// Children first (when their cells meet), then the node's own entries.
template <typename T>
template <typename Meets>
void BspTree<T>::collect(int node, const Meets& meets, std::set<T>& result) const
{
    if (nodes.empty())
        return;
    const Node& current = nodes[std::size_t(node)];
    for (const int child : {current.first, current.second})
    {
        if (child != -1 && meets(nodes[std::size_t(child)].box))
            collect(child, meets, result);
    }
    if (current.items == nullptr)
        return;
    for (const int entry : *current.items)
    {
        const Entry& candidate = entries[std::size_t(entry)];
        if (meets(candidate.box))
            result.insert(candidate.value);
    }
}

// The node's own entries first, then the children whose cells meet.
template <typename T>
template <typename Meets>
bool BspTree<T>::findOther(int node, const Meets& meets, const T& except) const
{
    if (nodes.empty())
        return false;
    const Node& current = nodes[std::size_t(node)];
    if (current.items != nullptr)
    {
        for (const int entry : *current.items)
        {
            const Entry& candidate = entries[std::size_t(entry)];
            if (!(candidate.value == except) && meets(candidate.box))
                return true;
        }
    }
    for (const int child : {current.first, current.second})
    {
        if (child != -1 && meets(nodes[std::size_t(child)].box) && findOther(child, meets, except))
            return true;
    }
    return false;
}

template <typename T> bool BspTree<T>::intersects(const Box& box, const T& except) const
{
    return findOther(0, [&box](const Box& candidate) { return boxesIntersect(candidate, box); }, except);
}

template <typename T> bool BspTree<T>::intersects(const Sphere& sphere, const T& except) const
{
    return findOther(0, [&sphere](const Box& candidate) { return sphereIntersectsBox(candidate, sphere); }, except);
}

template <typename T> std::set<T> BspTree<T>::query(const Box& box) const
{
    std::set<T> result;
    collect(0, [&box](const Box& candidate) { return boxesIntersect(candidate, box); }, result);
    return result;
}

template <typename T> std::set<T> BspTree<T>::query(const Sphere& sphere) const
{
    std::set<T> result;
    collect(0, [&sphere](const Box& candidate) { return sphereIntersectsBox(candidate, sphere); }, result);
    return result;
}

template <typename T> std::set<T> BspTree<T>::query(const Box& shape, const Matrix& shapePlacement) const
{
    std::set<T> result;
    collect(0, [&](const Box& candidate) { return satIntersects(candidate, shape, shapePlacement); }, result);
    return result;
}

template <typename T>
std::set<T> BspTree<T>::query(const Box& shape, const Matrix& shapePlacement, const Matrix& treePlacement) const
{
    std::set<T> result;
    collect(
        0, [&](const Box& candidate) { return satIntersects(candidate, treePlacement, shape, shapePlacement); },
        result);
    return result;
}

template <typename T> std::set<T> BspTree<T>::query(const Ray& ray, float tMin, float tMax) const
{
    std::set<T> result;
    collect(
        0,
        [&](const Box& candidate)
        {
            float enter = 0.0f;
            return rayEntersBox(candidate, ray, tMin, tMax, enter);
        },
        result);
    return result;
}

template <typename T>
bool BspTree<T>::intersectRay(const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint, T& item) const
{
    return !nodes.empty() && findNearestHit(0, ray, tMin, tMax, hitPoint, item);
}

// The node's own entries first, then its first and its second child: the
// order decides among equally near hits.
template <typename T>
bool BspTree<T>::findNearestHit(int node, const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint,
                                T& item) const
{
    bool found = false;
    const Node& current = nodes[std::size_t(node)];
    if (current.items != nullptr)
    {
        for (const int entry : *current.items)
        {
            const Entry& candidate = entries[std::size_t(entry)];
            float enter = 0.0f;
            if (!rayEntersBox(candidate.box, ray, tMin, tMax, enter))
                continue;
            const glm::vec3 hit = ray.origin + ray.direction * enter;
            const glm::vec3 fromOrigin = hit - ray.origin;
            const glm::vec3 bestFromOrigin = hitPoint - ray.origin;
            if (glm::dot(fromOrigin, fromOrigin) < glm::dot(bestFromOrigin, bestFromOrigin))
            {
                hitPoint = hit;
                item = candidate.value;
                found = true;
            }
        }
    }
    for (const int child : {current.first, current.second})
    {
        float enter = 0.0f;
        if (child != -1 && rayEntersBox(nodes[std::size_t(child)].box, ray, tMin, tMax, enter) &&
            findNearestHit(child, ray, tMin, tMax, hitPoint, item))
            found = true;
    }
    return found;
}

template <typename T> const typename BspTree<T>::Node* BspTree<T>::getNode(int index) const
{
    if (index == -1)
        return nullptr;
    return &nodes.at(std::size_t(index));
}

template class BspTree<BlockPlanItem*>;
template class BspTree<const BlockPlanItem*>;
template class BspTree<int>;
