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
// Children of a node with centre c and size s, in order, by the sign triple
// of their offset s / 4: (+,+,+), (+,+,-), (-,+,-), (-,+,+), (+,-,+), (+,-,-),
// (-,-,-), (-,-,+).
//
// Threads: the owner's thread only; no lock. Queries do not change the tree.
#pragma once

#include "Plans/IntersectionTests.h"
#include "Scene/IVolumeHierarchy.h"
#include "Utilities/Ray.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

template <typename T> class Octree final : public IVolumeHierarchy<T>
{
public:
    using Index = std::map<T, Octree*>;

    // A root with its own index. Nodes at maxDepth (the root at 0) get no children.
    Octree(const glm::vec3& center, const glm::vec3& size, int maxDepth)
        : maxDepth(maxDepth), index(std::make_unique<Index>())
    {
        box.position = center;
        box.size = size;
    }

    // Filing an item that is already filed re-files it by the new sphere, so
    // no node keeps a stale entry for it.
    void insert(T item, const Sphere& sphere) override
    {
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
        found->second->entries.erase(item);
        index->erase(found);
        return 1;
    }

    std::vector<T> query(const Box& queryBox) const override
    {
        std::vector<T> result;
        collectInBox(queryBox, result);
        return result;
    }

    std::vector<T> query(const Sphere& sphere) const override
    {
        std::vector<T> result;
        collectInSphere(sphere, result);
        return result;
    }

    // Appends the items whose spheres meet the segment from the ray's origin
    // to origin + direction. Subtrees are pruned with the unbounded forward
    // ray, entries tested against the finite segment.
    void queryRay(const Ray& ray, std::vector<T>& out) const
    {
        for (const Octree& child : children)
        {
            float enter = 0.0f;
            if (rayEntersBox(child.box, ray, 0.0f, std::numeric_limits<float>::infinity(), enter))
                child.queryRay(ray, out);
        }
        for (const auto& [item, sphere] : entries)
            if (intersectsSegment(sphere, ray))
                out.push_back(item);
    }

    // Files the item in the deepest node below this one that holds the
    // sphere wholly and returns that node; splits leaves on the way.
    Octree* insertAt(T item, const Sphere& sphere, unsigned depth)
    {
        if (static_cast<int>(depth) < maxDepth && children.empty())
            createChildren();
        for (Octree& child : children)
            if (sphere.isInsideBox(child.box))
                return child.insertAt(item, sphere, depth + 1);
        entries[item] = sphere;
        return this;
    }

    void createChildren()
    {
        if (!children.empty())
            throw std::runtime_error("Can not create children when there are already children present.");
        static constexpr std::array<glm::vec3, 8> signs = {
            {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}}};
        children.reserve(signs.size());
        for (const glm::vec3& sign : signs)
            children.push_back(Octree(this, box.position + sign * box.size / 4.0f, box.size / 2.0f, maxDepth));
    }

    const Box& getBox() const { return box; }
    const std::vector<Octree>& getChildren() const { return children; }
    const std::map<T, Sphere>& getEntries() const { return entries; }
    const Octree* getParent() const { return parent; }
    // The node holding the item, or null; asked of the root.
    const Octree* findNode(T item) const
    {
        auto found = index->find(item);
        return found == index->end() ? nullptr : found->second;
    }

private:
    Octree(Octree* parent, const glm::vec3& center, const glm::vec3& size, int maxDepth)
        : parent(parent), maxDepth(maxDepth)
    {
        box.position = center;
        box.size = size;
    }

    void collectInBox(const Box& queryBox, std::vector<T>& out) const
    {
        for (const Octree& child : children)
            if (boxesIntersect(child.box, queryBox))
                child.collectInBox(queryBox, out);
        for (const auto& [item, sphere] : entries)
            if (sphereIntersectsBox(queryBox, sphere))
                out.push_back(item);
    }

    void collectInSphere(const Sphere& querySphere, std::vector<T>& out) const
    {
        for (const Octree& child : children)
            if (sphereIntersectsBox(child.box, querySphere))
                child.collectInSphere(querySphere, out);
        for (const auto& [item, sphere] : entries)
            if (sphere.intersects(querySphere))
                out.push_back(item);
    }

    Octree* parent = nullptr;
    Box box;
    int maxDepth;
    // Children live by value; their parent pointers stay valid because the
    // vector is reserved for all eight before any is added and never grows.
    std::vector<Octree> children;
    std::map<T, Sphere> entries;
    // Only the root has one.
    std::unique_ptr<Index> index;
};
