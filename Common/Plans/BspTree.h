// The spatial index over a fixed set of boxes, each carrying a value of type T
// (a block of a plan, or an index into a caller's list): a partition of space
// into nested cells, each halved along one axis, queried with boxes, spheres,
// placed shapes and rays.
//
// Filling and building: add every entry, set the minimum cell size, then call
// build once with the bounds of all entries (the plan builders in
// BspTreeBuilders.h do all three). A tree is never changed after its build; a
// tree for changed content is built anew.
//
// An entry meets a cell, and a query box meets an entry or a cell, by
// boxesIntersect with the entry (or cell) first: on every axis its upper bound
// >= the other's lower bound and the other's upper bound > its lower bound. So
// an entry ending exactly on a cell's lower face is listed in that cell, one
// starting exactly on its upper face is not. An entry that straddles a split
// plane is listed on both sides; query results are sets, so it is reported once.
//
// Instantiated for BlockPlanItem*, const BlockPlanItem* and int; pointer sets
// are ordered by address, ints by value. Lengths in plan units.
//
// Queries walk a copy of the cells and lists laid out for them after the
// build, with the corners of every box at hand; a nearest-hit search visits
// the nearer child first, passes over subtrees that cannot hold a hit as
// near as the best so far and tests a cell's listings four at a time; set
// queries drop repeated entries by a mark per entry and query.
//
// Threads: queries only read the tree, so any number of threads may query one
// tree at once (each thread marks in memory of its own); building needs the
// tree to itself. Copies share the item lists of their cells, which are never
// changed after the build.
#pragma once

#include "Plans/Box.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <vector>

struct FourBoundsRay;
class Matrix;
class Ray;
class Sphere;

template <typename T> class BspTree
{
public:
    struct Entry
    {
        T value;
        // The tree uses centre and size; shape queries also the shape type and orientation.
        Box box;
    };

    struct Node
    {
        // The cell: centre and size, type 0, default orientation.
        Box box;
        // Indexes into the node list, -1 for none.
        int first = -1;
        int second = -1;
        // Entry indexes of a leaf; null reads as empty.
        std::shared_ptr<std::vector<int>> items;

        bool hasChildren() const { return first != -1 || second != -1; }
        std::size_t itemCount() const { return items != nullptr ? items->size() : 0; }
    };

    // Appends an entry; entries keep the order in which they were added.
    void add(const T& value, const Box& box);
    // A cell whose size is at most this on all three axes is never split.
    void setMinSize(const glm::vec3& size) { minSize = size; }
    const glm::vec3& getMinSize() const { return minSize; }

    // Partitions the bounds among the entries added so far. Cells are split
    // until they reach the minimum size, until halving no longer shrinks them,
    // or until the tree holds its cell limit (64 cells per entry, at least
    // 4096), whichever comes first; cells that stop early simply list more
    // entries. Afterwards empty cells are dropped, sibling leaves that list
    // mostly the same few entries are merged, and every cell shrinks to what
    // it holds. Replaces a previous build.
    void build(const Box& bounds);

    // Some entry whose value is not except meets the box, or the sphere
    // (squared distance from the centre to the entry's box <= radius²).
    bool intersects(const Box& box, const T& except) const;
    bool intersects(const Sphere& sphere, const T& except) const;

    // The entries whose boxes meet the box, or the sphere.
    std::set<T> query(const Box& box) const;
    std::set<T> query(const Sphere& sphere) const;
    // The same entries appended to found, each once, in no set order: for
    // callers that query often and keep one list for all their queries.
    void query(const Box& box, std::vector<T>& found) const;
    void query(const Sphere& sphere, std::vector<T>& found) const;
    // The entries whose block shapes overlap the shape placed by
    // shapePlacement (separating-axis test, touching counts as apart), the
    // tree's shapes taken in its own frame or placed by treePlacement.
    std::set<T> query(const Box& shape, const Matrix& shapePlacement) const;
    std::set<T> query(const Box& shape, const Matrix& shapePlacement, const Matrix& treePlacement) const;
    // The entries whose boxes the ray's line crosses with a parameter interval
    // [enter, exit] that has enter < tMax and exit > tMin.
    std::set<T> query(const Ray& ray, float tMin, float tMax) const;

    // Searches for the entry hit nearest to the ray's origin. Callers start
    // with hitPoint at (+inf, +inf, +inf), or at a hit found earlier. An entry
    // crossed as in the ray query above is hit at origin + enter * direction
    // (behind the origin when the origin lies inside it); it replaces hitPoint
    // and item when strictly nearer to the origin than hitPoint. Of equally
    // near hits the first in the order of the cells' lists stays (a node's
    // list, then its first child's subtree, then its second's), wherever the
    // search starts. True when a nearer hit was found.
    bool intersectRay(const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint, T& item) const;

    // The any-hit walk of a ray from the node at the index (0 for the root):
    // true as soon as accept(entry) holds for an entry whose closed box the
    // ray's line crosses (lineCrossesClosedBounds of BoundsTests.h, which
    // counts a ray lying in a face plane alike on every axis) with
    // enter < tMax and exit > tMin. The listings of the cell that holds the
    // ray's origin come first: a ray leaving a solid surface mostly meets a
    // block there. Then the walk from the node: a node's own listings, four
    // at a time, then each child whose entries' span (the union of their
    // corners, exact) the ray so crosses, the one it enters first before the
    // other. An entry listed in several cells may be put to accept more than
    // once; an index of -1 finds nothing. Defined in BspTreeRayWalk.h, for
    // the callers that inline it.
    template <typename Accept>
    bool anyRayHit(int node, const Ray& ray, float tMin, float tMax, const Accept& accept) const;
    // The index of a node of this tree, -1 for null.
    int indexOf(const Node* node) const { return node == nullptr ? -1 : int(node - nodes.data()); }

    // Null for -1; std::out_of_range for other indexes outside the node list.
    // Node 0 is the root.
    const Node* getNode(int index) const;
    std::size_t getNodeCount() const { return nodes.size(); }
    const std::vector<Entry>& getEntries() const { return entries; }

private:
    // A box by its corners, as the tests of BoundsTests.h take it.
    struct Bounds
    {
        glm::vec3 lower;
        glm::vec3 upper;
    };

    // A node as the queries walk it, laid out after the build.
    struct Cell
    {
        // The node's cell.
        Bounds cell;
        // What the entries listed at or below the node take up: they may
        // reach beyond the cell, which nearest-hit searches prune by.
        Bounds reach;
        int first = -1;
        int second = -1;
        // The node's listings: listings[listBegin] to listings[listEnd - 1].
        uint32_t listBegin = 0;
        uint32_t listEnd = 0;
    };

    // One entry as listed in one leaf.
    struct Listing
    {
        Bounds box;
        int entry;
        T value;
    };

    // The nearest hit found so far by intersectRay, with the listing that
    // gave it (-1: the hit the caller passed in).
    struct NearestHit
    {
        glm::vec3& point;
        T& item;
        float distance2;
        int64_t listing;
        // The ray's parameter at point; NaN for the caller's hit.
        float enter;
    };

    bool isLeafBySize(const Box& cell) const;
    void insert(int entry, int node);
    bool split(int node);
    void appendNode(const Box& cell);
    void optimize(int node);
    bool isEmptyLeaf(int node) const;
    void mergeChildren(Node& node);
    void tighten(Node& node);
    void layOut();
    Bounds layOut(int node);

    static std::set<T> setOf(std::vector<T>& found);
    template <typename Meets> std::set<T> collect(const Meets& meets) const;
    template <typename Meets> void collect(int node, const Meets& meets, std::vector<T>& found) const;
    template <typename Meets> std::set<T> collectShapes(const Meets& meets) const;
    template <typename Meets> void collectShapes(int node, const Meets& meets, std::vector<T>& found) const;
    template <typename Meets> bool findOther(int node, const Meets& meets, const T& except) const;
    // spreadRay is the ray as the tests of four listings at a time take it.
    void findNearestHit(int node, const Ray& ray, const FourBoundsRay& spreadRay, float tMin, float tMax,
                        NearestHit& best) const;
    // The ray of an any-hit walk as its tests take it (BspTreeRayWalk.h).
    struct WalkedRay;
    // The deepest node at or below the node whose reach holds the point
    // (faces included), going down into the first child that holds it.
    int cellHolding(int node, const glm::vec3& point) const;
    // Whether accept holds for a listing of the node that the ray enters.
    template <typename Accept> bool anyListingHit(int node, const WalkedRay& walked, const Accept& accept) const;
    // The walk from the node, passing over the listings of the node skipped.
    template <typename Accept>
    bool anyRayHit(int node, const WalkedRay& walked, int skipped, const Accept& accept) const;
    // Whether the listing, entered at the parameter, is the nearest hit so far.
    void considerHit(uint32_t listing, const Ray& ray, float enter, NearestHit& best) const;
    // Whether an entry at or below the node may be hit, with a lower bound of
    // such a hit's squared distance from the ray's origin.
    bool mayHoldHit(int node, const Ray& ray, float tMin, float tMax, float& nearest) const;

    glm::vec3 minSize = glm::vec3(0.0f);
    std::vector<Node> nodes;
    std::vector<Entry> entries;
    std::size_t nodeLimit = 0;
    // The corners of every cell and entry while the tree is built.
    std::vector<Bounds> cellBounds;
    std::vector<Bounds> entryBounds;
    // One per node, by node index; listings node by node in the order in
    // which the queries' own rule reads them: a node's list, then its first
    // child's subtree, then its second's.
    std::vector<Cell> cells;
    std::vector<Listing> listings;
    // The listings' corners once more, one array per coordinate (lower x, y,
    // z, upper x, y, z) in listing order: the nearest-hit search tests four
    // listings of a cell at a time.
    std::array<std::vector<float>, 6> listingCorners;
};

class BlockPlanItem;
extern template class BspTree<BlockPlanItem*>;
extern template class BspTree<const BlockPlanItem*>;
extern template class BspTree<int>;
