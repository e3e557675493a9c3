#include "BspTree.h"

#include "Plans/BlockPlanItem.h"
#include "Plans/BoundsTests.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/EntryMarks.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <limits>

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

constexpr float infinity = std::numeric_limits<float>::infinity();

// Where the ray's line is at parameter t, and the squared distance of a
// point from the ray's origin: every hit of a nearest-hit search, and every
// bound it prunes by, is computed this one way.
glm::vec3 pointAt(const Ray& ray, float t)
{
    return ray.origin + ray.direction * t;
}

float distance2FromOrigin(const Ray& ray, const glm::vec3& point)
{
    const glm::vec3 fromOrigin = point - ray.origin;
    return glm::dot(fromOrigin, fromOrigin);
}

// A hit at parameter enter lies further along the ray's line than one at
// best and on the same side of the origin; false when either is NaN.
bool fartherOnItsSide(float enter, float best)
{
    return best >= 0.0f ? enter > best : enter < best;
}

// The lanes of fartherOnItsSide for four parameters at once.
unsigned fartherOnTheirSide(const FourBoundsFloats& enters, float best)
{
    const FourBoundsFloats bests = fourBoundsFloatsOf(best);
    return fourBoundsLanesOf(best >= 0.0f ? enters > bests : enters < bests);
}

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
    cellBounds.clear();
    cellBounds.reserve(nodes.capacity());
    entryBounds.clear();
    entryBounds.reserve(entries.size());
    for (const Entry& entry : entries)
        entryBounds.push_back(Bounds{entry.box.getLower(), entry.box.getUpper()});

    appendNode(bounds);
    for (int entry = 0; entry < int(entries.size()); ++entry)
        insert(entry, 0);
    optimize(0);
    layOut();
    cellBounds = {};
    entryBounds = {};
}

template <typename T> void BspTree<T>::appendNode(const Box& cell)
{
    Node node;
    node.box = cell;
    nodes.push_back(node);
    cellBounds.push_back(Bounds{cell.getLower(), cell.getUpper()});
}

template <typename T> bool BspTree<T>::isLeafBySize(const Box& cell) const
{
    return cell.size.x <= minSize.x && cell.size.y <= minSize.y && cell.size.z <= minSize.z;
}

// Nodes are referred to by index: the store may grow while this recurses.
template <typename T> void BspTree<T>::insert(int entry, int node)
{
    const Bounds& box = entryBounds[std::size_t(entry)];
    const auto meets = [this, &box](int cell)
    {
        const Bounds& bounds = cellBounds[std::size_t(cell)];
        return boundsMeet(box.lower, box.upper, bounds.lower, bounds.upper);
    };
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

        const int first = nodes[std::size_t(node)].first;
        const int second = nodes[std::size_t(node)].second;
        if (meets(first))
            insert(entry, first);
        if (!meets(second))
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

    nodes[std::size_t(node)].first = int(nodes.size());
    appendNode(upper);
    nodes[std::size_t(node)].second = int(nodes.size());
    appendNode(lower);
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

template <typename T> void BspTree<T>::layOut()
{
    cells.assign(nodes.size(), Cell{});
    listings.clear();
    std::size_t listed = 0;
    for (const Node& node : nodes)
        listed += node.itemCount();
    listings.reserve(listed);
    for (std::vector<float>& coordinates : listingCorners)
    {
        coordinates.clear();
        coordinates.reserve(listed);
    }
    if (!nodes.empty())
        layOut(0);
}

// The node's listings, then its first and its second child's, depth first;
// returns what they take up. An entry with a NaN corner or a negative size
// may count as hit outside the span of its corners: it reaches everywhere,
// so that no search passes it over.
template <typename T> typename BspTree<T>::Bounds BspTree<T>::layOut(int node)
{
    const Node& current = nodes[std::size_t(node)];
    Cell cell;
    cell.cell = Bounds{current.box.getLower(), current.box.getUpper()};
    cell.first = current.first;
    cell.second = current.second;
    Bounds reach{glm::vec3(infinity), glm::vec3(-infinity)};
    const auto grow = [&reach](const Bounds& bounds)
    {
        if (!glm::all(glm::lessThanEqual(bounds.lower, bounds.upper)))
            reach = Bounds{glm::vec3(-infinity), glm::vec3(infinity)};
        reach.lower = glm::min(reach.lower, bounds.lower);
        reach.upper = glm::max(reach.upper, bounds.upper);
    };

    cell.listBegin = uint32_t(listings.size());
    if (current.items != nullptr)
    {
        for (const int entry : *current.items)
        {
            const Bounds& box = entryBounds[std::size_t(entry)];
            listings.push_back(Listing{box, entry, entries[std::size_t(entry)].value});
            for (int axis = 0; axis < 3; ++axis)
            {
                listingCorners[std::size_t(axis)].push_back(box.lower[axis]);
                listingCorners[std::size_t(axis) + 3].push_back(box.upper[axis]);
            }
            grow(box);
        }
    }
    cell.listEnd = uint32_t(listings.size());
    for (const int child : {current.first, current.second})
    {
        if (child != -1)
            grow(layOut(child));
    }
    cell.reach = reach;
    cells[std::size_t(node)] = cell;
    return reach;
}

template <typename T> template <typename Meets> std::set<T> BspTree<T>::collect(const Meets& meets) const
{
    std::vector<T> found;
    if (!cells.empty())
        collect(0, meets, found);
    return setOf(found);
}

// Sorted first, the set is built in one pass.
template <typename T> std::set<T> BspTree<T>::setOf(std::vector<T>& found)
{
    std::sort(found.begin(), found.end(), std::less<T>());
    return std::set<T>(found.begin(), found.end());
}

// Children first (when their cells meet), then the node's own entries; an
// entry met before is not added again.
template <typename T>
template <typename Meets>
void BspTree<T>::collect(int node, const Meets& meets, std::vector<T>& found) const
{
    EntryMarks& marks = EntryMarks::forQuery(entries.size());
    const auto visit = [&](const auto& self, int index) -> void
    {
        const Cell& current = cells[std::size_t(index)];
        for (const int child : {current.first, current.second})
        {
            if (child != -1 && meets(cells[std::size_t(child)].cell))
                self(self, child);
        }
        for (uint32_t i = current.listBegin; i < current.listEnd; ++i)
        {
            const Listing& listing = listings[i];
            if (meets(listing.box) && marks.mark(listing.entry))
                found.push_back(listing.value);
        }
    };
    visit(visit, node);
}

template <typename T> template <typename Meets> std::set<T> BspTree<T>::collectShapes(const Meets& meets) const
{
    std::vector<T> found;
    if (!cells.empty())
        collectShapes(0, meets, found);
    std::sort(found.begin(), found.end(), std::less<T>());
    return std::set<T>(found.begin(), found.end());
}

// The same walk for tests that need whole boxes (shape and orientation).
template <typename T>
template <typename Meets>
void BspTree<T>::collectShapes(int node, const Meets& meets, std::vector<T>& found) const
{
    EntryMarks& marks = EntryMarks::forQuery(entries.size());
    const auto visit = [&](const auto& self, int index) -> void
    {
        const Cell& current = cells[std::size_t(index)];
        for (const int child : {current.first, current.second})
        {
            if (child != -1 && meets(nodes[std::size_t(child)].box))
                self(self, child);
        }
        for (uint32_t i = current.listBegin; i < current.listEnd; ++i)
        {
            const Listing& listing = listings[i];
            if (meets(entries[std::size_t(listing.entry)].box) && marks.mark(listing.entry))
                found.push_back(listing.value);
        }
    };
    visit(visit, node);
}

// The node's own entries first, then the children whose cells meet.
template <typename T>
template <typename Meets>
bool BspTree<T>::findOther(int node, const Meets& meets, const T& except) const
{
    const Cell& current = cells[std::size_t(node)];
    for (uint32_t i = current.listBegin; i < current.listEnd; ++i)
    {
        const Listing& listing = listings[i];
        if (!(listing.value == except) && meets(listing.box))
            return true;
    }
    for (const int child : {current.first, current.second})
    {
        if (child != -1 && meets(cells[std::size_t(child)].cell) && findOther(child, meets, except))
            return true;
    }
    return false;
}

template <typename T> bool BspTree<T>::intersects(const Box& box, const T& except) const
{
    const glm::vec3 lower = box.getLower(), upper = box.getUpper();
    return !cells.empty() &&
           findOther(
               0, [&](const Bounds& candidate) { return boundsMeet(candidate.lower, candidate.upper, lower, upper); },
               except);
}

template <typename T> bool BspTree<T>::intersects(const Sphere& sphere, const T& except) const
{
    const float radius2 = sphere.radius * sphere.radius;
    return !cells.empty() &&
           findOther(
               0,
               [&](const Bounds& candidate)
               { return distance2ToBounds(sphere.center, candidate.lower, candidate.upper) <= radius2; },
               except);
}

template <typename T> std::set<T> BspTree<T>::query(const Box& box) const
{
    std::vector<T> found;
    query(box, found);
    return setOf(found);
}

template <typename T> std::set<T> BspTree<T>::query(const Sphere& sphere) const
{
    std::vector<T> found;
    query(sphere, found);
    return setOf(found);
}

template <typename T> void BspTree<T>::query(const Box& box, std::vector<T>& found) const
{
    const glm::vec3 lower = box.getLower(), upper = box.getUpper();
    if (!cells.empty())
        collect(
            0, [&](const Bounds& candidate) { return boundsMeet(candidate.lower, candidate.upper, lower, upper); },
            found);
}

template <typename T> void BspTree<T>::query(const Sphere& sphere, std::vector<T>& found) const
{
    const float radius2 = sphere.radius * sphere.radius;
    if (!cells.empty())
        collect(
            0,
            [&](const Bounds& candidate)
            { return distance2ToBounds(sphere.center, candidate.lower, candidate.upper) <= radius2; },
            found);
}

template <typename T> int BspTree<T>::cellHolding(int node, const glm::vec3& point) const
{
    const auto holds = [&point](const Bounds& bounds)
    {
        return bounds.lower.x <= point.x && point.x <= bounds.upper.x && bounds.lower.y <= point.y &&
               point.y <= bounds.upper.y && bounds.lower.z <= point.z && point.z <= bounds.upper.z;
    };
    for (;;)
    {
        const Cell& current = cells[std::size_t(node)];
        if (current.first != -1 && holds(cells[std::size_t(current.first)].reach))
            node = current.first;
        else if (current.second != -1 && holds(cells[std::size_t(current.second)].reach))
            node = current.second;
        else
            return node;
    }
}

template <typename T> std::set<T> BspTree<T>::query(const Box& shape, const Matrix& shapePlacement) const
{
    return collectShapes([&](const Box& candidate) { return satIntersects(candidate, shape, shapePlacement); });
}

template <typename T>
std::set<T> BspTree<T>::query(const Box& shape, const Matrix& shapePlacement, const Matrix& treePlacement) const
{
    return collectShapes([&](const Box& candidate)
                         { return satIntersects(candidate, treePlacement, shape, shapePlacement); });
}

template <typename T> std::set<T> BspTree<T>::query(const Ray& ray, float tMin, float tMax) const
{
    return collect(
        [&](const Bounds& candidate)
        {
            float enter = 0.0f, exit = 0.0f;
            return rayEntersBounds(candidate.lower, candidate.upper, ray, tMin, tMax, enter, exit);
        });
}

template <typename T>
bool BspTree<T>::intersectRay(const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint, T& item) const
{
    if (cells.empty())
        return false;
    NearestHit best{hitPoint, item, distance2FromOrigin(ray, hitPoint), -1, std::numeric_limits<float>::quiet_NaN()};
    findNearestHit(0, ray, fourBoundsRayOf(ray, tMin, tMax), tMin, tMax, best);
    return best.listing != -1;
}

// A hit further along the ray's line than the best one, on the same side of
// the origin, is no nearer: the distance computed for a hit grows with the
// parameter's size on either side of 0, rounding included. Of equally near
// hits the lower listing stays, so only a later listing may be passed over
// without working out its distance.
template <typename T>
[[gnu::always_inline]] inline void BspTree<T>::considerHit(uint32_t listing, const Ray& ray, float enter,
                                                           NearestHit& best) const
{
    if (int64_t(listing) > best.listing && fartherOnItsSide(enter, best.enter))
        return;
    const glm::vec3 hit = pointAt(ray, enter);
    const float distance2 = distance2FromOrigin(ray, hit);
    if (distance2 < best.distance2 || (distance2 == best.distance2 && best.listing > int64_t(listing)))
    {
        best.point = hit;
        best.item = listings[listing].value;
        best.distance2 = distance2;
        best.listing = int64_t(listing);
        best.enter = enter;
    }
}

// The hit kept is the nearest; of equally near hits, the one a walk in the
// queries' own order (a node's list, then its first child, then its second)
// would meet first, which is the one of the lowest listing. Subtrees that
// cannot hold a hit that near are passed over, so the walk may take the
// nearer child first without changing the answer.
template <typename T>
void BspTree<T>::findNearestHit(int node, const Ray& ray, const FourBoundsRay& spreadRay, float tMin, float tMax,
                                NearestHit& best) const
{
    const Cell& current = cells[std::size_t(node)];
    const float* const corners[6] = {listingCorners[0].data(), listingCorners[1].data(), listingCorners[2].data(),
                                     listingCorners[3].data(), listingCorners[4].data(), listingCorners[5].data()};
    const float* nearFaces[3];
    const float* farFaces[3];
    pickFourBoundsFaces(ray, corners, nearFaces, farFaces);
    uint32_t i = current.listBegin;
    for (; i + 4 <= current.listEnd; i += 4)
    {
        const float* const near[3] = {nearFaces[0] + i, nearFaces[1] + i, nearFaces[2] + i};
        const float* const far[3] = {farFaces[0] + i, farFaces[1] + i, farFaces[2] + i};
        FourBoundsFloats enters;
        unsigned entered = fourRaysEnterBounds(near, far, spreadRay, enters);
        if (entered != 0 && best.listing < int64_t(i))
            entered &= ~fartherOnTheirSide(enters, best.enter);
        for (; entered != 0; entered &= entered - 1)
        {
            const int lane = std::countr_zero(entered);
            considerHit(i + uint32_t(lane), ray, enters[lane], best);
        }
    }
    for (; i < current.listEnd; ++i)
    {
        const Listing& listing = listings[i];
        float enter = 0.0f, exit = 0.0f;
        if (rayEntersBounds(listing.box.lower, listing.box.upper, ray, tMin, tMax, enter, exit))
            considerHit(i, ray, enter, best);
    }

    int children[2] = {-1, -1};
    float nearest[2] = {0.0f, 0.0f};
    int count = 0;
    for (const int child : {current.first, current.second})
    {
        const Bounds& cell = cells[std::size_t(child == -1 ? 0 : child)].cell;
        float enter = 0.0f, exit = 0.0f;
        if (child != -1 && rayEntersBounds(cell.lower, cell.upper, ray, tMin, tMax, enter, exit) &&
            mayHoldHit(child, ray, tMin, tMax, nearest[count]))
            children[count++] = child;
    }
    if (count == 2 && nearest[1] < nearest[0])
    {
        std::swap(children[0], children[1]);
        std::swap(nearest[0], nearest[1]);
    }
    for (int i = 0; i < count; ++i)
    {
        if (!(nearest[i] > best.distance2))
            findNearestHit(children[i], ray, spreadRay, tMin, tMax, best);
    }
}

// Every entry at or below the node lies within its reach, so the ray's line
// enters such an entry inside the interval [enter, exit] where it crosses
// the reach (the slab parameters only grow with the bounds, rounding
// included). A hit there is no nearer than the point of that interval
// nearest the origin: the distance computed for a hit grows with the
// parameter's size on either side of 0, rounding included. False when no
// entry can be hit at all; otherwise nearest receives that lower bound of a
// hit's squared distance, 0 when the interval holds the origin or a NaN
// leaves it unknown.
template <typename T>
bool BspTree<T>::mayHoldHit(int node, const Ray& ray, float tMin, float tMax, float& nearest) const
{
    nearest = 0.0f;
    const Bounds& reach = cells[std::size_t(node)].reach;
    float enter = -infinity, exit = infinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float inverse = ray.inverseDirection[axis];
        const float a = (reach.lower[axis] - ray.origin[axis]) * inverse;
        const float b = (reach.upper[axis] - ray.origin[axis]) * inverse;
        if (std::isnan(a) || std::isnan(b))
            return true;
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    if (enter > exit || !(tMin < exit && tMax > enter))
        return false;
    if (enter > 0.0f)
        nearest = distance2FromOrigin(ray, pointAt(ray, enter));
    else if (exit < 0.0f)
        nearest = distance2FromOrigin(ray, pointAt(ray, exit));
    if (std::isnan(nearest))
        nearest = 0.0f;
    return true;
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
