// A fixed octree of items by bounding sphere. Each item is filed in the
// deepest cube that holds its sphere wholly; spheres that cross a child
// boundary, and spheres outside the root cube however far away, stay in the
// node above, the root catching everything that fits nowhere else. Nodes are
// made on demand, one level per insertion that passes a leaf above the
// maximum depth, and never freed; there is no capacity threshold.
//
// The root owns an index item -> node, so removal is a lookup rather than a
// search. Queries walk depth first and return a child's results (children in
// their fixed order) before the node's own entries, which come by item value.
// A box counts by centre and size only (size is the full edge length).
//
// Speed, as the scene asks every frame for each shot and each awake entity:
// each node knows which of its children have items below them, so a query
// passes empty subtrees without touching them, which in a sparse sector is
// most of them. A sphere query settles children and entries by which halves
// of the node the cube around it reaches (three comparisons per node, no
// branch per child) before any sphere test. A node's hot fields share one
// cache line, and its entries lie in one vector sorted by item. None of this
// changes an answer: only what cannot meet the query is passed over. The
// query forms that append to the caller's vector let a pass reuse one buffer.
//
// Children of a node with centre c and size s, in order, by the sign triple
// of their offset s / 4: (+,+,+), (+,+,-), (-,+,-), (-,+,+), (+,-,+), (+,-,-),
// (-,-,-), (-,-,+).
//
// Threads: the owner's thread only; no lock. Queries do not change the tree.
#pragma once

#include "Plans/BoundsTests.h"
#include "Plans/IntersectionTests.h"
#include "Scene/IVolumeHierarchy.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T> class alignas(64) Octree final : public IVolumeHierarchy<T>
{
public:
    using Index = std::map<T, Octree*>;
    struct Entry
    {
        T item;
        Sphere sphere;
        // The halves of the node that the cube around the sphere reaches
        // (halvesReached), so that most entries are passed over without
        // their sphere test.
        unsigned halves;
    };
    // By item, ascending; an item at most once.
    using Entries = std::vector<Entry>;

    // A root with its own index. Nodes at maxDepth (the root at 0) get no children.
    Octree(const glm::vec3& center, const glm::vec3& size, int maxDepth)
        : maxDepth(maxDepth), index(std::make_unique<Index>())
    {
        setBox(center, size);
    }

    // Filing an item that is already filed re-files it by the new sphere, so
    // no node keeps a stale entry for it.
    void insert(T item, const Sphere& sphere) override
    {
        ++changes;
        remove(item);
        Octree* node = insertAt(item, sphere, 0);
        index->emplace(item, node);
    }

    void update(T item, const Sphere& sphere) override
    {
        remove(item);
        insert(item, sphere);
    }

    int remove(T item) override
    {
        auto found = index->find(item);
        if (found == index->end())
            return 0;
        ++changes;
        found->second->eraseEntry(item);
        for (Octree* node = found->second; node != nullptr; node = node->parent)
        {
            if (node->parent != nullptr && node->isEmpty())
                node->parent->occupiedChildren &= ~(1u << (node - node->parent->children.data()));
            node->updatePassage();
        }
        index->erase(found);
        return 1;
    }

    std::vector<T> query(const Box& queryBox) const override
    {
        std::vector<T> result;
        query(queryBox, result);
        return result;
    }

    std::vector<T> query(const Sphere& sphere) const override
    {
        std::vector<T> result;
        query(sphere, result);
        return result;
    }

    // The same answers appended to out, which keeps what it held.
    void query(const Box& queryBox, std::vector<T>& out) const
    {
        collectInBox(queryBox.getLower(), queryBox.getUpper(), out);
    }

    void query(const Sphere& sphere, std::vector<T>& out) const { collectInSphere(sphere, out); }

    // The answers of query(first, firstOut) and query(second, secondOut),
    // each in its own order, from one walk: a caller with two searches
    // around one place loads the nodes they share once.
    void query(const Sphere& first, std::vector<T>& firstOut, const Sphere& second, std::vector<T>& secondOut) const
    {
        collectInSpheres({first, firstOut}, {second, secondOut}, bothSpheres);
    }

    // Counts the insertions, updates and removals asked of the root, so that
    // a caller holding answers can tell whether they still hold.
    unsigned long long changeCount() const { return changes; }

    // Appends the items whose spheres meet the segment from the ray's origin
    // to origin + direction. Subtrees are pruned with the unbounded forward
    // ray, entries tested against the finite segment.
    void queryRay(const Ray& ray, std::vector<T>& out) const
    {
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            float enter = 0.0f;
            if ((occupiedChildren & (1u << i)) != 0 &&
                rayEntersBox(children[i].getBox(), ray, 0.0f, std::numeric_limits<float>::infinity(), enter))
                children[i].queryRay(ray, out);
        }
        for (const Entry& entry : entries)
            if (intersectsSegment(entry.sphere, ray))
                out.push_back(entry.item);
    }

    // Files the item in the deepest node below this one that holds the
    // sphere wholly and returns that node; splits leaves on the way.
    Octree* insertAt(T item, const Sphere& sphere, unsigned depth)
    {
        if (static_cast<int>(depth) < maxDepth && children.empty())
            createChildren();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (sphere.isInsideBox(children[i].getBox()))
            {
                occupiedChildren |= 1u << i;
                Octree* filed = children[i].insertAt(item, sphere, depth + 1);
                updatePassage();
                return filed;
            }
        putEntry(item, sphere);
        updatePassage();
        return this;
    }

    void createChildren()
    {
        if (!children.empty())
            throw std::runtime_error("Can not create children when there are already children present.");
        children.reserve(childSigns.size());
        for (const glm::vec3& sign : childSigns)
            children.push_back(Octree(this, center + sign * size / 4.0f, size / 2.0f, maxDepth));
    }

    Box getBox() const { return Box(center, size); }
    const std::vector<Octree>& getChildren() const { return children; }
    const Entries& getEntries() const { return entries; }
    const Octree* getParent() const { return parent; }
    // The node holding the item, or null; asked of the root.
    const Octree* findNode(T item) const
    {
        auto found = index->find(item);
        return found == index->end() ? nullptr : found->second;
    }

private:
    Octree(Octree* parent, const glm::vec3& center, const glm::vec3& size, int maxDepth)
        : maxDepth(maxDepth), parent(parent)
    {
        setBox(center, size);
    }

    void setBox(const glm::vec3& boxCenter, const glm::vec3& boxSize)
    {
        center = boxCenter;
        size = boxSize;
    }

    // The corners come from Box::getLower and getUpper, so the inline tests
    // answer bit for bit as boxesIntersect and sphereIntersectsBox would.
    void collectInBox(const glm::vec3& queryLower, const glm::vec3& queryUpper, std::vector<T>& out) const
    {
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            const Box childBox = children[i].getBox();
            if ((occupiedChildren & (1u << i)) != 0 &&
                boundsMeet(childBox.getLower(), childBox.getUpper(), queryLower, queryUpper))
                children[i].collectInBox(queryLower, queryUpper, out);
        }
        for (const Entry& entry : entries)
            if (distance2ToBounds(entry.sphere.center, queryLower, queryUpper) <=
                entry.sphere.radius * entry.sphere.radius)
                out.push_back(entry.item);
    }

    // The halves of this node that the cube around the sphere reaches, as
    // bits: x upper 1, x lower 2, y upper 4, y lower 8, z upper 16, z lower 32.
    // A negative radius reaches as far as its size: the sphere tests square it.
    unsigned halvesReached(const Sphere& sphere) const
    {
        const float reach = std::abs(sphere.radius);
        const glm::vec3 reachLow = sphere.center - reach;
        const glm::vec3 reachHigh = sphere.center + reach;
        const glm::vec3& middle = center;
        return (reachHigh.x >= middle.x ? 1u : 0u) | (reachLow.x <= middle.x ? 2u : 0u) |
               (reachHigh.y >= middle.y ? 4u : 0u) | (reachLow.y <= middle.y ? 8u : 0u) |
               (reachHigh.z >= middle.z ? 16u : 0u) | (reachLow.z <= middle.z ? 32u : 0u);
    }

    // Two volumes that meet share a point, which lies in a half of the node
    // that both reach on every axis.
    static bool shareHalves(unsigned a, unsigned b)
    {
        // Each axis's pair of bits folded into its low bit: one test, no branch per axis.
        const unsigned shared = a & b;
        return ((shared | shared >> 1) & 0b010101u) == 0b010101u;
    }

    // Children and entries in halves that the sphere's cube misses cannot
    // meet it, so three comparisons per node settle most of them without
    // loading a child or testing a sphere; the entries' own test keeps the
    // answer exact.
    void collectInSphere(const Sphere& querySphere, std::vector<T>& out) const
    {
        const unsigned reached = halvesReached(querySphere);
        for (unsigned visit = occupiedChildren & childrenInHalves[reached]; visit != 0; visit &= visit - 1)
            children[std::size_t(std::countr_zero(visit))].visited().collectInSphere(querySphere, out);
        for (const Entry& entry : entries)
            if (shareHalves(entry.halves, reached) && entry.sphere.intersects(querySphere))
                out.push_back(entry.item);
    }

    // One of the searches of a two-sphere walk.
    struct SphereSearch
    {
        const Sphere& sphere;
        std::vector<T>& out;
    };
    static constexpr unsigned firstSphere = 1;
    static constexpr unsigned secondSphere = 2;
    static constexpr unsigned bothSpheres = firstSphere | secondSphere;

    // Two collectInSphere walks merged: a search takes part below a node
    // only where its own walk would go, and an unreached search's halves
    // are none, which passes every child and entry, so each answer is the
    // one its own walk gives.
    void collectInSpheres(const SphereSearch& first, const SphereSearch& second, unsigned searching) const
    {
        const unsigned firstReached = (searching & firstSphere) != 0 ? halvesReached(first.sphere) : 0u;
        const unsigned secondReached = (searching & secondSphere) != 0 ? halvesReached(second.sphere) : 0u;
        const unsigned firstChildren = occupiedChildren & childrenInHalves[firstReached];
        const unsigned secondChildren = occupiedChildren & childrenInHalves[secondReached];
        for (unsigned visit = firstChildren | secondChildren; visit != 0; visit &= visit - 1)
        {
            const unsigned child = unsigned(std::countr_zero(visit));
            const unsigned below =
                ((firstChildren >> child) & 1u) * firstSphere | ((secondChildren >> child) & 1u) * secondSphere;
            children[child].visited().collectInSpheres(first, second, below);
        }
        for (const Entry& entry : entries)
        {
            if (shareHalves(entry.halves, firstReached) && entry.sphere.intersects(first.sphere))
                first.out.push_back(entry.item);
            if (shareHalves(entry.halves, secondReached) && entry.sphere.intersects(second.sphere))
                second.out.push_back(entry.item);
        }
    }

    typename Entries::iterator entryPlace(T item)
    {
        return std::lower_bound(entries.begin(), entries.end(), item,
                                [](const Entry& entry, const T& wanted) { return entry.item < wanted; });
    }

    void putEntry(T item, const Sphere& sphere)
    {
        const Entry entry{item, sphere, halvesReached(sphere)};
        const auto place = entryPlace(item);
        if (place != entries.end() && place->item == item)
            *place = entry;
        else
            entries.insert(place, entry);
    }

    void eraseEntry(T item)
    {
        const auto place = entryPlace(item);
        if (place != entries.end() && place->item == item)
            entries.erase(place);
    }

    static constexpr std::array<glm::vec3, 8> childSigns = {
        {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}}};
    // Per child the bits of halvesReached it lies in.
    static constexpr std::array<unsigned, 8> childHalves = {
        {1 | 4 | 16, 1 | 4 | 32, 2 | 4 | 32, 2 | 4 | 16, 1 | 8 | 16, 1 | 8 | 32, 2 | 8 | 32, 2 | 8 | 16}};
    // For each value of halvesReached, the children (bit i for child i) that
    // lie in reached halves on every axis.
    static constexpr std::array<unsigned, 64> childrenInHalves = []
    {
        std::array<unsigned, 64> table{};
        for (unsigned reached = 0; reached < 64; ++reached)
            for (unsigned i = 0; i < 8; ++i)
                if ((childHalves[i] & reached) == childHalves[i])
                    table[reached] |= 1u << i;
        return table;
    }();

    bool isEmpty() const { return entries.empty() && occupiedChildren == 0; }

    // The node a sphere query visits in place of this one.
    const Octree& visited() const { return passage ? *passage : *this; }

    // A node without entries and with one occupied child adds nothing to a
    // sphere query's answer or its order: the query may go straight on to
    // the first node below that has entries or several occupied children.
    // That visits a node the skipped halves tests might have passed over,
    // which its own tests then settle. Kept up to date from the bottom up.
    void updatePassage()
    {
        if (entries.empty() && std::has_single_bit(occupiedChildren))
            passage = &children[std::size_t(std::countr_zero(occupiedChildren))].visited();
        else
            passage = nullptr;
    }

    // What a sphere query reads of a node lies in its first cache line (the
    // class is aligned to one) after the vtable pointer, up to the start of
    // the children, so a visit costs one load from memory.
    // Bit i set while child i or a node below it holds an item. It sits in
    // the parent, so a query passes an empty child without loading it.
    unsigned occupiedChildren = 0;
    glm::vec3 center{0.0f};
    // Null, or the node below to visit in place of this one (updatePassage).
    const Octree* passage = nullptr;
    Entries entries;
    // Children live by value; their parent pointers stay valid because the
    // vector is reserved for all eight before any is added and never grows.
    std::vector<Octree> children;
    // The full edge lengths.
    glm::vec3 size{0.0f};
    int maxDepth;
    Octree* parent = nullptr;
    // Only the root has one.
    std::unique_ptr<Index> index;
    // Kept by the root (changeCount).
    unsigned long long changes = 0;
};
