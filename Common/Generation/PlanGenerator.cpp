/*
 * Builds a tree of blocks one step at a time from a style's nodes and rules, then hands it to
 * later passes that turn it into a plan. Each growth step picks an open item and a node, creates
 * the child, counts it at its parent and adds mirror copies. An item's index is its key into the
 * per-item tables, so every new index needs its nodeOfItem entry at once. Changed items are
 * queued, and chooseNext re-examines only those before it decides. Mirror copies enter the tree,
 * the volume and the block count, but never the open list or the child counts.
 */
#include "Generation/PlanGenerator.h"

#include "Generation/CraftStyle.h"
#include "Generation/LooseItemTree.h"
#include "Plans/BlockPlanItem.h"
#include "Utilities/Profiler.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace plan_growth
{

// Outranks both limits in grow: with maxBlocks 5, growth still goes on until the count, mirror
// copies included, reaches 20 or no item is open.
constexpr unsigned minimumBlocks = 20;
constexpr float mirrorTolerance = 0.001f;

// The new centre on the axis where the block is pushed out of its parent:
// touching the parent's face on the side the centre lies (a tie goes negative).
float pushedOut(float centre, float half, float position, float size)
{
    // With centre 0, half 2, position 1.5 and size 1 the result is 2.5, so the block spans 2 to 3
    // and starts at the parent's face.
    return position > centre ? centre + half + size / 2 : centre - half - size / 2;
}

// The axis the block leaves its parent along: the one axis its centre lies
// outside of, else the axis of the largest offset (ties go to y, then z).
int pushAxis(const glm::vec3& centre, const glm::vec3& half, const glm::vec3& position)
{
    int outsideCount = 0;
    int outsideAxis = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Both comparisons are strict, so a centre lying exactly on a face counts as outside on
        // that axis.
        const bool inside = centre[axis] - half[axis] < position[axis] && position[axis] < centre[axis] + half[axis];
        if (!inside)
        {
            ++outsideCount;
            outsideAxis = axis;
        }
    }
    // outsideAxis holds the last outside axis found, so it means something only when the count is
    // 1. A centre inside on all axes, or beyond an edge or corner, falls through to the offset
    // comparison, which uses plain distances and not distances relative to the parent's size.
    if (outsideCount == 1)
        return outsideAxis;
    const glm::vec3 offset = glm::abs(position - centre);
    if (offset.x > offset.y && offset.x > offset.z)
        return 0;
    return offset.y > offset.z ? 1 : 2;
}

// Changes one coordinate only; the other two keep their drawn values, so the block may sit
// off-centre on the face.
void pushOutOfParent(const Box& parent, glm::vec3& position, const glm::vec3& size)
{
    const glm::vec3 half = parent.size * 0.5f;
    const int axis = pushAxis(parent.position, half, position);
    position[axis] = pushedOut(parent.position[axis], half[axis], position[axis], size[axis]);
}

// When a node has several rules for the same target, the first in rule order decides.
const AttachRule* firstRuleFor(const CraftStyleNode& node, int32_t index)
{
    for (const AttachRule& rule : node.rules)
        if (rule.index == index)
            return &rule;
    return nullptr;
}

// Separate statements keep the draw order x, y, z. All three draws are requested even when from
// equals to, so a fixed range does not shift the values drawn after it.
glm::vec3 drawBetween(Random& random, const glm::vec3& from, const glm::vec3& to)
{
    const float x = random.getFloat(from.x, to.x);
    const float y = random.getFloat(from.y, to.y);
    const float z = random.getFloat(from.z, to.z);
    return {x, y, z};
}

// The mirrored axes of a mirror direction: one axis, or all three for the point mirror.
glm::vec3 mirrorMask(int axis)
{
    if (axis >= 0 && axis < 3)
    {
        glm::vec3 mask(0.0f);
        mask[axis] = 1.0f;
        return mask;
    }
    return glm::vec3(1.0f);
}

} // namespace plan_growth

// What one growth run keeps besides the generator's tables.
struct PlanGenerator::GrowthState
{
    LooseItemTree tree;
    // Borrowed pointers into the tree, appended in order of creation; chooseNext removes the
    // closed ones.
    std::vector<BlockPlanItem*> open;
    double generatedVolume = 0.0;
    unsigned blockCount = 0;
};

// The passes can run on their own before any generate (tests of a plan built
// by hand), so a random source and a started profiler exist from the start.
PlanGenerator::PlanGenerator(const CraftStyle& style)
    : style(style), random(std::make_shared<Random>()), profiler(std::make_shared<Profiler>("Generate BlockPlan"))
{
}

PlanGenerator::~PlanGenerator() = default;

BlockPlan PlanGenerator::generate(const Seed& seed, float volume, unsigned maxBlocks, bool scaleToVolume)
{
    profiler = std::make_shared<Profiler>("Generate BlockPlan");
    profiler->startSection("build_plan");
    reset();
    checkStyle();
    random = std::make_shared<Random>(seed);

    GrowthState state;
    const CraftStyleNode& rootNode = *style.getNode(style.getRootIndex());
    state.tree.reset(createItem(nullptr, rootNode));
    state.generatedVolume = state.tree.get()->block.getEffectiveVolume();
    state.blockCount = 1;
    state.open.push_back(state.tree.get());
    // Queues the root so that the first chooseNext examines it; otherwise its obligatory children
    // would go unnoticed and a root that is already full would stay open.
    noteChanged(state.tree.get());
    grow(state, volume, maxBlocks);
    profiler->endSection();

    addEngines(state.tree.get());
    removeSwallowedBlocks(state.tree.get());
    separateCoplanarFaces(state.tree.get());
    BlockPlan plan = buildPlan(state.tree, state.generatedVolume, volume, scaleToVolume);
    correctInefficiencies(plan);
    createDocks(plan);

    profiler->startSection("merge_blocks");
    plan.mergeBlocks({});
    plan.resetDurability();
    profiler->endSection();
    plan.setAccumulateHealth(true);
    return plan;
}

// mirrorTwins and grownItems are keyed by address, so entries left from an earlier run could match
// a new item allocated at the same place. nextIndex and nodeOfItem restart together because an
// item's index is its position in nodeOfItem.
void PlanGenerator::reset()
{
    mirrorTwins.clear();
    grownItems.clear();
    nodeOfItem.clear();
    nextIndex = 0;
    grownChildTotal.clear();
    grownChildrenByNode.clear();
    changedItems.clear();
    closedItems.clear();
    lackingObligatory.clear();
    belowMinChildren.clear();
    nodesByIndex.clear();
    for (const CraftStyleNode& node : style.nodes)
        nodesByIndex.emplace(node.index, &node);
}

// Styles come from scripts: growth would follow a missing root or rule target into nothing.
void PlanGenerator::checkStyle() const
{
    // Passing this check is what lets later code dereference the root node and look up rule
    // targets without testing for null.
    bool usable = style.getRootIndex() != -1;
    for (const CraftStyleNode& node : style.nodes)
        for (const AttachRule& rule : node.rules)
            usable = usable && nodesByIndex.count(rule.index) > 0;
    if (usable)
        return;
    std::ostringstream report;
    style.validate(report);
    throw std::invalid_argument(report.str());
}

// The limits are tested after a whole step, so growth can overshoot them: at 29 blocks with
// maxBlocks 30, a block with one mirror copy ends the run at 31.
void PlanGenerator::grow(GrowthState& state, float volume, unsigned maxBlocks)
{
    for (;;)
    {
        BlockPlanItem* parent = nullptr;
        const CraftStyleNode* node = nullptr;
        chooseNext(state.open, parent, node);
        // No open item is left, which ends growth even below the minimum block count.
        if (parent == nullptr)
            return;
        BlockPlanItem* item = createItem(parent, *node);
        parent->addChild(item);
        state.generatedVolume += item->block.getEffectiveVolume();
        state.blockCount += 1;
        state.open.push_back(item);
        noteChanged(item);
        noteGrownChild(parent, item);
        mirrorGrown(state, item);

        // Written as a negation so that a NaN volume counts as not yet reached; the block limit
        // then ends the growth.
        const bool belowVolume = !(state.generatedVolume >= double(volume));
        const bool goOn =
            state.blockCount < plan_growth::minimumBlocks || (state.blockCount < maxBlocks && belowVolume);
        if (!goOn)
            return;
    }
}

// Walks from the new item up to the root and mirrors everything gathered so far at each level
// whose rule asks for it. Two mirrored levels turn one block into four: the first adds one copy,
// the second mirrors both. Items too close to the mirror centre add nothing.
void PlanGenerator::mirrorGrown(GrowthState& state, BlockPlanItem* grown)
{
    std::vector<BlockPlanItem*> copies{grown};
    for (BlockPlanItem* current = grown; current->parent != nullptr; current = current->parent)
    {
        const AttachRule& rule = nodeOf(current->parent).getRule(nodeOfItem[size_t(current->index)]);
        if (rule.mirrorDirection == -1)
            continue;
        // A snapshot is needed because copies grows inside the loop. Walking copies itself would
        // invalidate the iteration and mirror each new copy straight back onto its original.
        const std::vector<BlockPlanItem*> level = copies;
        for (BlockPlanItem* item : level)
        {
            BlockPlanItem* copy = mirrorItem(item, current->parent, rule.mirrorDirection);
            if (copy == nullptr)
                continue;
            copies.push_back(copy);
            addMirrorPair(item, copy);
            state.generatedVolume += copy->block.getEffectiveVolume();
            state.blockCount += 1;
        }
    }
}

// Precedence is obligatory children, then items below their minimum, then a random open item. The
// changed items must be processed first, since the two maps and the closed flags are stale until
// then.
void PlanGenerator::chooseNext(std::vector<BlockPlanItem*>& open, BlockPlanItem*& parent, const CraftStyleNode*& node)
{
    if (updateChangedItems())
        std::erase_if(open, [this](const BlockPlanItem* item) { return closedItems[size_t(item->index)] != 0; });
    parent = nullptr;
    node = nullptr;
    if (open.empty())
        return;
    if (!lackingObligatory.empty())
    {
        // The map is ordered by index, so the oldest lacking item is served first. Its lookup
        // cannot yield null here, because the map was brought up to date just above and nothing
        // has changed since.
        parent = lackingObligatory.begin()->second;
        node = findObligatoryChild(parent);
        return;
    }
    parent = pickParent(open);
    node = pickWeightedNode(parent);
}

bool PlanGenerator::updateChangedItems()
{
    bool anyClosed = false;
    for (BlockPlanItem* item : changedItems)
    {
        const int32_t index = item->index;
        if (size_t(index) >= closedItems.size())
            closedItems.resize(size_t(index) + 1, 0);
        // Both entries are dropped before the tests and added again only if still due. This makes
        // it harmless for an item to be queued twice.
        lackingObligatory.erase(index);
        belowMinChildren.erase(index);
        // Fullness wins over unmet demands: an item with maxChildren 2 and three rules of
        // minNumber 1 closes after two children, and the third rule stays unserved.
        if (isFull(item))
        {
            closedItems[size_t(index)] = 1;
            anyClosed = true;
            continue;
        }
        if (findObligatoryChild(item) != nullptr)
            lackingObligatory.emplace(index, item);
        if (uint32_t(countGrownChildren(item)) < nodeOf(item).minChildren)
            belowMinChildren.emplace(index, item);
    }
    changedItems.clear();
    return anyClosed;
}

BlockPlanItem* PlanGenerator::pickParent(const std::vector<BlockPlanItem*>& open)
{
    if (!belowMinChildren.empty())
        return belowMinChildren.begin()->second;
    return open[size_t(random->getInt(int32_t(open.size()) - 1))];
}

// The draw is the position in a list that holds each eligible rule's target
// `probability` times, rules in order; the rule whose run of entries holds
// that position is found by its cumulative weight, without making the list.
const CraftStyleNode* PlanGenerator::pickWeightedNode(const BlockPlanItem* parent)
{
    const CraftStyleNode& parentNode = nodeOf(parent);
    std::vector<const AttachRule*> eligible;
    int64_t total = 0;
    for (const AttachRule& rule : parentNode.rules)
    {
        // A maxNumber of 0 means no limit. A rule with probability 0 is never drawn here, though
        // its minNumber can still bring its target in as an obligatory child.
        const bool hasRoom = rule.maxNumber == 0 || uint32_t(countGrownChildren(parent, rule.index)) < rule.maxNumber;
        if (hasRoom && rule.probability > 0)
        {
            eligible.push_back(&rule);
            total += rule.probability;
        }
    }
    if (eligible.empty())
        throw std::invalid_argument("collection is empty");
    // The sum is kept in 64 bits so that it can be compared before the narrowing cast for the
    // draw.
    if (total > INT32_MAX)
        throw std::invalid_argument("node " + parentNode.name +
                                    ": sum of the probabilities of its attachmentRules exceeds " +
                                    std::to_string(INT32_MAX));
    // With weights 3, 1 and 2 the draw covers 0 to 5. Position 4 passes the first rule and becomes
    // 1, passes the second and becomes 0, and lands on the third.
    int64_t position = random->getInt(int32_t(total - 1));
    for (const AttachRule* rule : eligible)
    {
        if (position < rule->probability)
            return nodesByIndex.at(rule->index);
        position -= rule->probability;
    }
    return nodesByIndex.at(eligible.back()->index);
}

// Rules are served in order, each up to its minNumber before the next gets a turn; a minNumber of
// 0 never matches.
const CraftStyleNode* PlanGenerator::findObligatoryChild(const BlockPlanItem* item) const
{
    for (const AttachRule& rule : nodeOf(item).rules)
        if (uint32_t(countGrownChildren(item, rule.index)) < rule.minNumber)
            return nodesByIndex.at(rule.index);
    return nullptr;
}

// A maxChildren of 0 closes the item at once, whereas 0 in maxRepetitions or in a rule's maxNumber
// means unlimited. One unlimited rule therefore keeps the last test from closing the item.
bool PlanGenerator::isFull(const BlockPlanItem* item) const
{
    const CraftStyleNode& node = nodeOf(item);
    if (uint32_t(countGrownChildren(item)) >= node.maxChildren || node.rules.empty())
        return true;
    if (node.maxRepetitions > 0 && repetitionDepth(item) >= node.maxRepetitions)
        return true;
    return std::all_of(node.rules.begin(), node.rules.end(),
                       [this, item](const AttachRule& rule) {
                           return rule.maxNumber > 0 &&
                                  uint32_t(countGrownChildren(item, rule.index)) >= rule.maxNumber;
                       });
}

// Counts the unbroken run of the same node ending at this item, itself included: in the chain A,
// B, B the last item has depth 2. With maxRepetitions 2 that item takes no children.
int PlanGenerator::repetitionDepth(const BlockPlanItem* item) const
{
    const int nodeIndex = nodeOfItem[size_t(item->index)];
    int depth = 1;
    for (const BlockPlanItem* up = item->parent; up != nullptr && nodeOfItem[size_t(up->index)] == nodeIndex;
         up = up->parent)
        ++depth;
    return depth;
}

const CraftStyleNode& PlanGenerator::nodeOf(const BlockPlanItem* item) const
{
    return *nodesByIndex.at(nodeOfItem[size_t(item->index)]);
}

// The count tables grow only when a parent gets a child, so an index beyond their end means zero.
int PlanGenerator::countGrownChildren(const BlockPlanItem* item) const
{
    const auto slot = size_t(item->index);
    return slot < grownChildTotal.size() ? grownChildTotal[slot] : 0;
}

int PlanGenerator::countGrownChildren(const BlockPlanItem* item, int32_t nodeIndex) const
{
    const auto slot = size_t(item->index);
    if (slot >= grownChildrenByNode.size())
        return 0;
    for (const auto& [node, count] : grownChildrenByNode[slot])
        if (node == nodeIndex)
            return count;
    return 0;
}

// Call once per grown child and not for mirror copies, or the copies would use up the parent's
// limits. The parent is queued because its new count may close it or settle a demand.
void PlanGenerator::noteGrownChild(BlockPlanItem* parent, BlockPlanItem* child)
{
    grownItems.insert(child);
    noteChanged(parent);
    const auto slot = size_t(parent->index);
    if (slot >= grownChildTotal.size())
    {
        grownChildTotal.resize(slot + 1, 0);
        grownChildrenByNode.resize(slot + 1);
    }
    grownChildTotal[slot] += 1;
    const int32_t nodeIndex = nodeOfItem[size_t(child->index)];
    for (auto& [node, count] : grownChildrenByNode[slot])
    {
        if (node == nodeIndex)
        {
            ++count;
            return;
        }
    }
    grownChildrenByNode[slot].emplace_back(nodeIndex, 1);
}

// Mirror copies share the node of their original, so the grownItems test is what keeps them out.
std::vector<BlockPlanItem*> PlanGenerator::getGrownChildren(BlockPlanItem* item, int32_t nodeIndex) const
{
    std::vector<BlockPlanItem*> result;
    for (BlockPlanItem* child : item->children)
        if (grownItems.count(child) > 0 && nodeOfItem[size_t(child->index)] == nodeIndex)
            result.push_back(child);
    return result;
}

// Position is drawn before size, and changing that order would change every plan for a given seed.
// Until the final release the item is held by a unique_ptr, so an exception on the way frees it.
BlockPlanItem* PlanGenerator::createItem(BlockPlanItem* parent, const CraftStyleNode& node)
{
    auto item = std::make_unique<BlockPlanItem>(parent, node.type);
    item->index = nextIndex++;
    item->block.color = node.color;
    item->block.setOrientation(node.look, node.up);
    nodeOfItem.push_back(node.index);

    glm::vec3 position(0.0f);
    glm::vec3 size(0.0f);
    if (parent != nullptr)
    {
        position = parent->block.box.position * node.parentPositionFactor;
        size = parent->block.box.size * node.parentSizeFactor;
        drawAttachment(parent, node, position);
    }
    // Adds to the inherited part: a parent size of 4 with factor 0.5 and a drawn 1 gives 3. The
    // root inherits nothing and has just the drawn size.
    size += plan_growth::drawBetween(*random, node.sizeFrom, node.sizeTo);
    if (parent != nullptr)
    {
        // Has to follow the size draw, because the push distance includes half the block's own
        // size.
        const AttachRule* rule = plan_growth::firstRuleFor(nodeOf(parent), node.index);
        if (rule != nullptr && rule->noIntersection)
            plan_growth::pushOutOfParent(parent->block.box, position, size);
    }
    checkBlock(position, size, node);
    item->block.setBox(Box(position, size));
    return item.release();
}

void PlanGenerator::drawAttachment(BlockPlanItem* parent, const CraftStyleNode& node, glm::vec3& position)
{
    glm::vec3 from(0.0f);
    glm::vec3 to(0.0f);
    // A nonzero result means that the parent's node supplied no range for this child.
    if (nodeOf(parent).getRandomDirection(node.index, from, to, *random) != 0)
    {
        if (parent->parent == nullptr)
            throw std::runtime_error(": Root has no directions for node " + std::to_string(node.index) + " defined");
        // Deeper in the tree the new block continues the line from the grandparent to the parent.
        from = to = parent->block.box.position - parent->parent->block.box.position;
    }
    position += plan_growth::drawBetween(*random, from, to);
}

BlockPlanItem* PlanGenerator::mirrorItem(BlockPlanItem* item, BlockPlanItem* centre, int axis)
{
    const glm::vec3 mask = plan_growth::mirrorMask(axis);
    // The mask zeroes the axes that are not mirrored, so they neither move the copy nor count in
    // the tolerance test. With the centre at 2 and the item at 5 the offset is -3 and the copy
    // lands at -1.
    const glm::vec3 offset = (centre->block.box.position - item->block.box.position) * mask;
    if (glm::all(glm::lessThanEqual(glm::abs(offset), glm::vec3(plan_growth::mirrorTolerance))))
        return nullptr;

    // Only the top of the clone receives an index and a node entry, which is why the item must
    // have no children yet.
    std::unique_ptr<BlockPlanItem> copy(item->cloneSubTree());
    copy->index = nextIndex++;
    copy->block.box.position = item->block.box.position + 2.0f * offset;
    if (axis >= 0 && axis < 3)
        copy->block.setOrientation(Box::getMirroredOrientation(item->block.box, Direction(axis * 2 + 1)));

    BlockPlanItem* parent = item->parent;
    // When mirroring about a higher ancestor, the copy belongs on the mirrored counterpart of the
    // item's parent. A parent without a twin, for example one lying on the mirror plane, takes the
    // copy itself.
    if (parent != centre)
        if (BlockPlanItem* twin = getMirror(parent))
            parent = twin;
    copy->parent = parent;
    nodeOfItem.push_back(nodeOfItem[size_t(item->index)]);
    // Ownership is released only after the child list has taken the pointer, so a throwing
    // addChild does not leak the copy.
    parent->addChild(copy.get());
    return copy.release();
}

BlockPlanItem* PlanGenerator::getMirror(BlockPlanItem* item) const
{
    const auto found = mirrorTwins.find(item);
    return found == mirrorTwins.end() ? nullptr : found->second;
}

// A later pair overwrites an item's entry, so getMirror returns the twin noted last.
void PlanGenerator::addMirrorPair(BlockPlanItem* first, BlockPlanItem* second)
{
    mirrorTwins[first] = second;
    mirrorTwins[second] = first;
}
