/*
 * Pushes each inserted box down through the children it meets, splitting nodes on first need, and
 * stores a copy in the leaves it reaches. One id can therefore sit in several leaves. Queries
 * descend by the same overlap test and gather ids in a set, which absorbs the repeats.
 */
#include "BoxTree.h"

#include "Plans/IntersectionTests.h"

#include <algorithm>
#include <stdexcept>

BoxTree::BoxTree(const Box& box, const glm::vec3& minSize) : box(box), minSize(minSize)
{
}

bool BoxTree::isLeafBySize() const
{
    // Written as "not larger on all axes" so that a NaN size stops splitting too.
    const glm::vec3& size = box.size;
    return !(size.x > minSize.x && size.y > minSize.y && size.z > minSize.z);
}

void BoxTree::insert(int id, const Box& inserted)
{
    // This node's own region is not tested, so a root that is already a leaf stores even a box
    // outside it.
    if (isLeafBySize())
    {
        addItem(id, inserted);
        return;
    }
    if (children.empty())
        createChildren();
    for (BoxTree& child : children)
    {
        if (boxesIntersect(inserted, child.box))
            child.insert(id, inserted);
    }
}

void BoxTree::addItem(int id, const Box& itemBox)
{
    const bool present = std::any_of(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
    if (!present)
        items.push_back({id, itemBox});
}

void BoxTree::createChildren()
{
    if (!children.empty())
        throw std::runtime_error("Can not create children when there are already children present.");
    Box upper = box;
    Box lower = box;
    int axis = 0;
    box.split(upper, lower, axis);
    children.reserve(2);
    children.emplace_back(upper, minSize);
    children.emplace_back(lower, minSize);
}

void BoxTree::query(const Box& queried, std::set<int>& ids) const
{
    for (const BoxTree& child : children)
    {
        if (boxesIntersect(child.box, queried))
            child.query(queried, ids);
    }
    // Inner nodes are searched too, since addItem can be called on them directly.
    for (const Item& item : items)
    {
        if (boxesIntersect(item.box, queried))
            ids.insert(item.id);
    }
}
