// Grows the block plan of a ship or a station from a craft style.
//
// generate runs two stages. Growth: from the root node, repeatedly pick an
// item that may still take children and a style node to attach to it, create
// the child with a random size and position inside the style's ranges, and
// make the mirror copies its rules ask for. Then the passes, each in its own
// profiler section: engines on free rears, removal of swallowed blocks,
// separation of coplanar faces, the copy into a BlockPlan with scaling and
// centring, the composition corrections (thrusters, engines, crew quarters,
// generators with their armour), docks, and the merge of equal neighbours.
//
// Lengths in plan units; K, the generated volume, is the sum of the effective
// volumes of every item created during growth (root and mirror copies
// included). Growth makes at least 20 blocks when the style allows, then stops
// at maxBlocks or when K reaches the volume, whichever comes first.
//
// Draws, all from the Random made from generate's seed, in this order:
// - root: size x, y, z (getFloat each: 3 raw values);
// - per growth step: chooseNext draws nothing when an obligatory rule decides,
//   else getInt(open - 1) for the parent unless an item lacks its minimum
//   children (none for one open item), then getInt(weights - 1) for the rule,
//   where weights is the sum of the eligible rules' probabilities (none for a
//   sum of 1); createItem: getInt(directions - 1) for the range
//   (none for one), position x, y, z, size x, y, z (6 raw values);
// - with createEngines: getInt(8, 12), then getFloat(0.1, 0.2) per engine in
//   ascending item index;
// - with createDocks: getInt(6, 8), getInt(0, n - 1) per candidate position
//   (none for one candidate), then getInt(0, 3) four times per candidate visited.
// Sets of items are walked by item index, never by address, so one seed gives
// one plan on every machine.
//
// Errors: a style without a root node or with a rule whose target is missing
// throws std::invalid_argument with the validation report; no eligible rule
// "collection is empty" (std::invalid_argument); eligible weights that sum to
// more than 2^31 - 1 (which validation refuses) std::invalid_argument
// "node <name>: sum of the probabilities of its attachmentRules exceeds
// 2147483647"; a root child without a direction range std::runtime_error
// ": Root has no directions for node N defined"; a block of zero size, a size above 100000 or a position above
// 1000000 logs its diagnostics, dumps the style to "badstyledump.xml" in the
// settings folder and throws std::runtime_error "broken block ...". The loose
// items of a failed run are freed.
//
// Threads: a generator and its style belong to one thread; generators on
// different threads share nothing.
#pragma once

#include "Plans/BlockPlan.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class BlockPlanItem;
class CraftStyle;
class LooseItemTree;
class CraftStyleNode;
class Profiler;
class Random;
class Seed;

class PlanGenerator
{
public:
    // The style is not owned and must outlive the generator.
    explicit PlanGenerator(const CraftStyle& style);
    // A temporary style would be gone before the first generate.
    explicit PlanGenerator(const CraftStyle&& style) = delete;
    ~PlanGenerator();
    PlanGenerator(const PlanGenerator&) = delete;
    PlanGenerator& operator=(const PlanGenerator&) = delete;

    BlockPlan generate(const Seed& seed, float volume, unsigned maxBlocks, bool scaleToVolume);

    // Empties the mirror pairs, the grown set, the node table and the counts.
    void reset();

    // Closes the full items of open (keeping the order of the others) and
    // yields the next parent and node, or null for both when none is open.
    // open is the run's list of open items: an item's state changes only when
    // it is created or gets a grown child, so only such items are examined
    // again, and the first items that lack obligatory or minimum children are
    // kept by index (the open list is in index order).
    void chooseNext(std::vector<BlockPlanItem*>& open, BlockPlanItem*& parent, const CraftStyleNode*& node);
    // A new heap item for the node under the parent (null: the root), not yet
    // in the parent's child list; the caller owns it.
    BlockPlanItem* createItem(BlockPlanItem* parent, const CraftStyleNode& node);
    // The copy of the leaf item mirrored about the centre's box along axis 0,
    // 1 or 2 (any other: through the point), hung into the tree; null when the
    // item lies within 0.001 of the mirror plane.
    BlockPlanItem* mirrorItem(BlockPlanItem* item, BlockPlanItem* centre, int axis);
    // The grown children of the item made from the node, in child-list order.
    std::vector<BlockPlanItem*> getGrownChildren(BlockPlanItem* item, int32_t nodeIndex) const;
    BlockPlanItem* getMirror(BlockPlanItem* item) const;
    void addMirrorPair(BlockPlanItem* first, BlockPlanItem* second);

    // Composition corrections on the finished plan; returns the energy
    // production reached in the last cycle.
    double correctInefficiencies(BlockPlan& plan);
    void createDocks(BlockPlan& plan);

    // The node the item with that index was made from.
    const std::vector<int>& getNodeOfItem() const { return nodeOfItem; }
    const std::shared_ptr<Profiler>& getProfiler() const { return profiler; }
    // The source of the last run's draws, seeded anew by every generate.
    const std::shared_ptr<Random>& getRandom() const { return random; }

private:
    struct GrowthState;

    const CraftStyle& style;
    std::shared_ptr<Random> random;
    std::shared_ptr<Profiler> profiler;
    // Both directions of every mirror pair; lookups only.
    std::map<BlockPlanItem*, BlockPlanItem*> mirrorTwins;
    // Every item created by growth; lookups only.
    std::set<BlockPlanItem*> grownItems;
    std::vector<int> nodeOfItem;
    int nextIndex = 0;

    // Grown children per item index: the total and the count per node, so
    // that a growth step need not rescan child lists.
    std::vector<int> grownChildTotal;
    std::vector<std::vector<std::pair<int32_t, int>>> grownChildrenByNode;
    // The style's nodes by index (the first node of each index).
    std::map<int32_t, const CraftStyleNode*> nodesByIndex;
    // Items created or given a grown child since the last chooseNext.
    std::vector<BlockPlanItem*> changedItems;
    // By item index: closed items, and the open items that lack an
    // obligatory child or their minimum number of children.
    std::vector<char> closedItems;
    std::map<int32_t, BlockPlanItem*> lackingObligatory;
    std::map<int32_t, BlockPlanItem*> belowMinChildren;

    void checkStyle() const;
    const CraftStyleNode& nodeOf(const BlockPlanItem* item) const;
    int countGrownChildren(const BlockPlanItem* item) const;
    int countGrownChildren(const BlockPlanItem* item, int32_t nodeIndex) const;
    void noteGrownChild(BlockPlanItem* parent, BlockPlanItem* child);
    bool isFull(const BlockPlanItem* item) const;
    // Re-examines the changed items; true when one of them closed.
    bool updateChangedItems();
    void noteChanged(BlockPlanItem* item) { changedItems.push_back(item); }
    int repetitionDepth(const BlockPlanItem* item) const;
    const CraftStyleNode* findObligatoryChild(const BlockPlanItem* item) const;
    const CraftStyleNode* pickWeightedNode(const BlockPlanItem* parent);
    BlockPlanItem* pickParent(const std::vector<BlockPlanItem*>& open);

    void drawAttachment(BlockPlanItem* parent, const CraftStyleNode& node, glm::vec3& position);
    void checkBlock(const glm::vec3& position, const glm::vec3& size, const CraftStyleNode& node) const;
    [[noreturn]] void reportBrokenBlock(const glm::vec3& position, const glm::vec3& size,
                                        const CraftStyleNode& node) const;

    void grow(GrowthState& state, float volume, unsigned maxBlocks);
    void mirrorGrown(GrowthState& state, BlockPlanItem* grown);

    void addEngines(BlockPlanItem* root);
    void removeSwallowedBlocks(BlockPlanItem* root);
    void separateCoplanarFaces(BlockPlanItem* root);
    BlockPlan buildPlan(LooseItemTree& tree, double generatedVolume, float volume, bool scaleToVolume);
    // Hands each swallowed item's children to its swallower and deletes the
    // swallowed items left without children; returns the others.
    std::vector<BlockPlanItem*> takeSwallowedItems(const std::vector<std::pair<BlockPlanItem*, BlockPlanItem*>>& pairs);
    void forgetItem(BlockPlanItem* item);
    void addGeneratorArmor(BlockPlan& plan, const std::vector<int32_t>& generators) const;
};

// The block a composition correction converts: walking the items in storage
// order, the first Hull, Blank Hull, Cargo Bay or Armor, or the second Engine
// if it comes first (the first Engine stays); null when there is none.
const BlockPlanItem* findConvertibleBlock(const std::vector<BlockPlanItem>& items);
