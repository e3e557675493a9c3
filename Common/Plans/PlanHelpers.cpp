#include "PlanHelpers.h"

#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Hashing.h"
#include "Utilities/VectorMath.h"

#include <cmath>
#include <deque>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace
{

struct Axes
{
    glm::vec3 right, up, look;
};

// The right, up and look axes for each direction, "-x" to "z".
const Axes directionAxes[6] = {
    {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
};

template <typename Value> void hashValue(Hash64& hash, const Value& value)
{
    hashBytes(hash, &value, sizeof(value));
}

// Rounded to 3 decimals, with -0 made +0: rounding gives -0 for values from
// just below to exactly 0 and +0 just above, and a block at the origin must
// not change the hash by a move that rounds away.
glm::vec3 roundedForHash(const glm::vec3& v)
{
    return roundDecimals(v, 3) + glm::vec3(0.0f);
}

// Throws at the first item reached twice or child whose parent link points elsewhere.
void checkTreeLinks(BlockPlanItem& root)
{
    std::unordered_set<const BlockPlanItem*> visited;
    std::deque<const BlockPlanItem*> queue{&root};
    while (!queue.empty())
    {
        const BlockPlanItem* item = queue.front();
        queue.pop_front();
        if (!visited.insert(item).second)
            throw std::runtime_error("Circular dependency in graph!");
        for (const BlockPlanItem* child : item->children)
        {
            if (child->parent != item)
                throw std::runtime_error("Faulty parent found!");
            queue.push_back(child);
        }
    }
}

// Reports every item whose maximum durability is not that of its subtree's
// blocks, then every child that has more than its parent.
void reportDurabilityFaults(BlockPlanItem& root)
{
    const std::vector<BlockPlanItem*> items = root.collectSubTree();
    const std::vector<double> subTreeDurabilities = sumSubTreeDurabilities(items);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const BlockPlanItem* item = items[i];
        const double expected = subTreeDurabilities[i];
        if (std::abs(double(item->maxDurability) - expected) > 0.1)
        {
            std::cout << "faulty item: " << item->index << std::endl;
            std::cout << "Hp are wrong. Expected: " << expected << ", actual: " << item->maxDurability << std::endl;
        }
    }
    for (const BlockPlanItem* item : items)
    {
        for (const BlockPlanItem* child : item->children)
        {
            if (child->maxDurability > item->maxDurability)
            {
                std::cout << "Faulty item, parent: " << item->index << " or child: " << child->index << std::endl;
                std::cout << "Parent has less HP (" << item->maxDurability << "), than child ("
                          << child->maxDurability << ")" << std::endl;
            }
        }
    }
}

BlockPlanItem* topmostAncestor(BlockPlanItem* item)
{
    while (item->parent != nullptr)
        item = item->parent;
    return item;
}

void detach(BlockPlanItem* item)
{
    item->children.clear();
    if (item->parent != nullptr)
        item->parent->removeChild(item);
    item->parent = nullptr;
}

// The copies of one selection, by index; they own themselves until the
// result plan has copied the kept tree.
using Copies = std::map<int32_t, std::unique_ptr<BlockPlanItem>>;

// Links each copy below the copy of its former parent where that is part of
// the selection, in ascending index order. A link that would close a cycle
// (only possible for a selection from several plans) is left out.
void linkCopies(Copies& copies, const std::unordered_map<int32_t, int32_t>& parentIndices)
{
    for (auto& [index, copy] : copies)
    {
        const auto parent = copies.find(parentIndices.at(index));
        if (parent == copies.end())
            continue;
        BlockPlanItem* parentCopy = parent->second.get();
        if (parentCopy == copy.get() || copy->isAncestorOf(parentCopy))
            continue;
        copy->parent = parentCopy;
        parentCopy->addChild(copy.get());
    }
}

// The copy with the strictly largest subtree, the first in index order on ties.
BlockPlanItem* findMainRoot(Copies& copies)
{
    BlockPlanItem* mainRoot = nullptr;
    std::size_t largest = 0;
    for (auto& [index, copy] : copies)
    {
        const std::size_t size = copy->getSubTree().size();
        if (size > largest)
        {
            largest = size;
            mainRoot = copy.get();
        }
    }
    return mainRoot;
}

// The first kept block that the loose block's box, grown by 0.01, meets; null for none.
BlockPlanItem* findTouchingBlock(const BlockPlanItem* loose, const std::vector<BlockPlanItem*>& kept)
{
    Box grown = loose->block.box;
    grown.size += glm::vec3(0.01f);
    for (BlockPlanItem* candidate : kept)
    {
        if (boxesIntersect(grown, candidate->block.box))
            return candidate;
    }
    return nullptr;
}

// Hangs loose blocks below the first kept block they touch. After each
// attachment the search starts again at the first loose block, since the
// newly kept block may be what the earlier ones touch.
void attachLooseBlocks(std::list<BlockPlanItem*>& loose, std::vector<BlockPlanItem*>& kept)
{
    auto candidate = loose.begin();
    while (candidate != loose.end())
    {
        BlockPlanItem* parent = findTouchingBlock(*candidate, kept);
        if (parent == nullptr)
        {
            ++candidate;
            continue;
        }
        (*candidate)->parent = parent;
        parent->addChild(*candidate);
        kept.push_back(*candidate);
        loose.erase(candidate);
        candidate = loose.begin();
    }
}

} // namespace

namespace gut
{

Matrix getDirectionMatrix(Direction direction)
{
    Matrix matrix;
    const bool valid = direction.value >= 0 && direction.value < 6;
    const Axes axes = valid ? directionAxes[direction.value] : Axes{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)};
    matrix.setRight(axes.right);
    matrix.setUp(axes.up);
    matrix.setLook(axes.look);
    return matrix;
}

Direction getUpDirection(const Matrix& matrix)
{
    return Direction::fromVector(matrix.getUp());
}

glm::vec3 getHorizontalDirection(const Coordinates& from, const Coordinates& to)
{
    const float dx = float(to.x) - float(from.x);
    const float dz = float(to.y) - float(from.y);
    if (dx * dx + dz * dz == 0.0f)
        return glm::vec3(0.0f);
    return glm::normalize(glm::vec3(dx, 0.0f, dz));
}

uint64_t getPlanHash(const BlockPlan& plan)
{
    Hash64 hash{5431};
    for (const BlockPlanItem& item : plan.getItems())
    {
        const Block::Block& block = item.block;
        hashValue(hash, int32_t(item.parent != nullptr ? item.parent->index : 0));
        hashValue(hash, item.index);
        hashValue(hash, block.material.tier);
        hashValue(hash, block.color.toInt());
        hashValue(hash, int32_t(block.blockIndex));
        hashValue(hash, roundedForHash(block.box.size));
        hashValue(hash, roundedForHash(block.box.position));
        hashValue(hash, block.box.getLook().value);
        hashValue(hash, block.box.getUp().value);
    }
    return uint64_t(hash.value);
}

void validatePlan(const BlockPlan& plan)
{
    if (plan.getRoot() != nullptr)
        validatePlan(*plan.getRoot());
}

void validatePlan(BlockPlanItem& root)
{
    checkTreeLinks(root);
    reportDurabilityFaults(root);
}

BlockPlan rebuildPlan(const std::vector<BlockPlanItem*>& items)
{
    Copies copies;
    std::unordered_map<int32_t, int32_t> parentIndices;
    for (const BlockPlanItem* item : items)
    {
        if (copies.count(item->index) != 0)
            continue;
        parentIndices[item->index] = item->getParentIndex();
        copies[item->index].reset(item->cloneDetached());
    }
    linkCopies(copies, parentIndices);

    BlockPlanItem* mainRoot = findMainRoot(copies);
    if (mainRoot == nullptr)
        return BlockPlan();

    std::list<BlockPlanItem*> loose;
    std::vector<BlockPlanItem*> kept;
    for (auto& [index, copy] : copies)
    {
        if (topmostAncestor(copy.get()) == mainRoot)
            kept.push_back(copy.get());
        else
        {
            detach(copy.get());
            loose.push_back(copy.get());
        }
    }
    attachLooseBlocks(loose, kept);

    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i]->index = int32_t(i);
    BlockPlan plan(*mainRoot);
    plan.resetDurability();
    return plan;
}

} // namespace gut
