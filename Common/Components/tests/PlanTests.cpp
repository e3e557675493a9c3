/*
 * Drives the plan component through its edits, its serialized forms and its table form, and checks
 * both the resulting blocks and what the outside hears of each step. Receivers and the replication
 * hook write into one log, so a single comparison fixes the order of events and records relative
 * to each other. The typical test builds a chain of cubes 0, 1, 2, clears the log, performs one
 * edit, then compares the log and the sorted block indices. Later tests feed bytes back in, and
 * expect refused input to leave both plan and log untouched.
 */
#include "Components/ComponentFactory.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Persistence/ColumnElementTypes.h"
#include "Persistence/DataBase.h"
#include "PlanTesting.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace
{

// A plan component without entity holding a chain of three cubes, with a
// receiver in every set that logs into the same log as the records.
struct ListenedPlan
{
    // The plan is filled before the receiver joins, so the receiver does not hear of the setup.
    // The replication observer is already registered by then and would catch any record written by
    // setPlan.
    explicit ListenedPlan(bool splits = false)
    {
        plan.setPlan(chainPlan(3));
        receiver.listenTo(plan, splits);
    }

    // The order of these members matters: replication and receiver both hold on to the log, so it
    // is constructed first and destroyed last. The replication also comes before the plan, so it
    // observes the plan for the plan's whole life.
    EventLog log;
    RecordedReplication replication{&log};
    cp::Plan plan;
    RecordingPlanReceiver receiver{log};
};

// A one-block part whose block has index 5.
BlockPlan partOfOne()
{
    BlockPlan part;
    addCube(part, 0.0f, -1, 5);
    return part;
}

// The result is sorted, so tests compare which blocks exist and do not depend on the order in
// which the plan stores its items.
std::vector<int> indicesOf(const cp::Plan& plan)
{
    std::vector<int> indices;
    for (const BlockPlanItem& item : plan.getItems())
        indices.push_back(item.index);
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Keeps the bytes of every record in the order the hook sees them; the
// first record makes the plan write a colour record from inside the hook, as
// a replication that answers a record with an edit would, and is read again
// once that one is out.
class ReenteringReplication final : public cp::ReplicationObserver
{
public:
    explicit ReenteringReplication(cp::Plan& plan) : plan(&plan) { cp::observeReplication(this); }
    ~ReenteringReplication() { cp::observeReplication(nullptr); }
    ReenteringReplication(const ReenteringReplication&) = delete;
    ReenteringReplication& operator=(const ReenteringReplication&) = delete;

    void onComponentUpdate(cp::BaseComponent*, bool) override {}
    void onComponentMessage(cp::BaseComponent*, const DataStream& record, bool) override
    {
        seen.push_back(bytesOf(record));
        // The pointer is cleared before the edit, because setBlockColor calls this hook again. The
        // nested call finds null and only stores its bytes; without the exchange each colour
        // record would trigger another one without end.
        if (cp::Plan* editing = std::exchange(plan, nullptr))
        {
            editing->setBlockColor(1, Color(0x80FF0010u));
            // Reading the outer record a second time shows whether the nested write disturbed its
            // bytes. If both records shared one buffer, the colour record would turn up here
            // instead.
            seen.push_back(bytesOf(record));
        }
    }

    std::vector<std::vector<uint8_t>> seen;

private:
    cp::Plan* plan;
};

} // namespace

// Edits of the whole plan are told as one general change followed by one notice for all blocks,
// never block by block. The exact match on the log also proves that no record is written, since a
// record would add a "record <type>" entry.
TEST(Plan, StartUpAndWholePlanEditsNotifyOnceAndWriteNoRecord)
{
    struct Case
    {
        const char* name;
        std::function<void(cp::Plan&)> edit;
    };
    DataStream fullForm;
    chainPlan(2).serialize(fullForm);
    const Case cases[] = {
        {"postInitialize", [](cp::Plan& plan) { plan.postInitialize(); }},
        {"setPlan by move", [](cp::Plan& plan) { plan.setPlan(chainPlan(2)); }},
        {"setPlan by copy", [](cp::Plan& plan) { plan.setPlan(static_cast<const BlockPlan&>(chainPlan(2))); }},
        {"setMaterial", [](cp::Plan& plan) { plan.setMaterial(Material(2)); }},
        {"setColor", [](cp::Plan& plan) { plan.setColor(Color(0xFF00FF00u)); }},
        {"setAccumulatingBlockHealth", [](cp::Plan& plan) { plan.setAccumulatingBlockHealth(true); }},
        {"applyToPlan", [](cp::Plan& plan) { plan.applyToPlan(BlockStatistics()); }},
        {"deserialize",
         [&](cp::Plan& plan)
         {
             // Reading moves the position of a stream, so the case reads a copy and leaves
             // fullForm at its start.
             DataStream copy(fullForm);
             plan.deserialize(copy);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenedPlan listened;
        listened.log.clear();
        c.edit(listened.plan);
        EXPECT_THAT(listened.log, ElementsAre("onBlockPlanChanged", "onAllBlocksChanged"));
    }
}

TEST(Plan, WholePlanEditsReachThePlan)
{
    cp::Plan plan;
    const BlockPlan source = chainPlan(2);
    plan.setPlan(source);
    // The full form of the component equals the stream form of the bare block plan, so the
    // component adds no bytes of its own. The later check on source shows that setPlan took a
    // copy: its block stays grey after the plan is recoloured.
    EXPECT_EQ(fullFormOf(plan), streamFormOf(source));
    plan.setColor(Color(0xFF00FF00u));
    EXPECT_EQ(plan.getBlock(1)->block.color.toInt(), 0xFF00FF00u);
    EXPECT_EQ(source.getBlock(1)->block.color.toInt(), 0xFF808080u);

    // The given statistics become the cached ones, whatever the blocks say.
    BlockStatistics measured;
    measured.durability = 1234.5;
    plan.applyToPlan(measured);
    EXPECT_EQ(plan.getStatistics().durability, 1234.5);
}

// The expected logs fix an order that differs by kind of edit. Adding, removing and colouring tell
// the receivers first and write the record last, while damage, healing and destruction write the
// record before the receiver hears of it. An index without a block is not handled alike either:
// removeBlock and removeSubTree still notify and write their record, whereas the other edits stay
// silent. changeBlock writes no record even when it succeeds.
TEST(Plan, BlockEditsTellTheirReceiversAndWriteTheirRecordsInOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(cp::Plan&)> edit;
        std::vector<std::string> log;
        std::vector<int> indicesAfter;
    };
    // Taken from an identical chain, so damage of this amount brings block 2 to exactly 0. That
    // case pins the boundary: reaching 0 already destroys the block, with a durability record
    // first and a destruction record after it.
    const float full = chainPlan(3).getBlock(2)->durability;
    const Case cases[] = {
        {"addBlock",
         [](cp::Plan& plan)
         { plan.addBlock(glm::vec3(0, 1, 0), glm::vec3(1), 0, -1, Color(), Material(0), Matrix(), 1); },
         {"onBlockPlanChanged", "onBlockAdded 3", "record 1"},
         {0, 1, 2, 3}},
        {"addPlan",
         [](cp::Plan& plan) { plan.addPlan(2, partOfOne(), 5); },
         {"onBlockPlanChanged", "onBlockAdded 5", "record 1"},
         {0, 1, 2, 5}},
        {"removeBlock",
         [](cp::Plan& plan) { plan.removeBlock(2); },
         {"onBlockRemove 2", "onBlockPlanChanged", "onBlockRemoved 2", "record 2"},
         {0, 1}},
        {"removeBlock of no block",
         [](cp::Plan& plan) { plan.removeBlock(9); },
         {"onBlockPlanChanged", "onBlockRemoved 9", "record 2"},
         {0, 1, 2}},
        {"removeSubTree", [](cp::Plan& plan) { plan.removeSubTree(1); }, {"onBlockPlanChanged", "record 3"}, {0}},
        {"removeSubTree of no block",
         [](cp::Plan& plan) { plan.removeSubTree(9); },
         {"onBlockPlanChanged", "record 3"},
         {0, 1, 2}},
        {"changeBlock",
         [](cp::Plan& plan) { plan.changeBlock(1, 2); },
         {"onBlockPlanChanged", "onBlockChanged 1"},
         {0, 1, 2}},
        {"changeBlock of no block", [](cp::Plan& plan) { plan.changeBlock(9, 2); }, {}, {0, 1, 2}},
        {"setBlockColor",
         [](cp::Plan& plan) { plan.setBlockColor(1, Color(0xFF0000FFu)); },
         {"onBlockPlanChanged", "onBlockChanged 1", "record 5"},
         {0, 1, 2}},
        {"setBlockColor of no block", [](cp::Plan& plan) { plan.setBlockColor(9, Color()); }, {}, {0, 1, 2}},
        {"inflictDamage short of 0",
         [](cp::Plan& plan) { plan.inflictDamage(0.5f, 2, 7); },
         {"record 4", "onBlockDamaged 2 0.5 7"},
         {0, 1, 2}},
        {"inflictDamage to exactly 0",
         [full](cp::Plan& plan) { plan.inflictDamage(full, 2, -1); },
         {"record 4", "onBlockDamaged 2 " + textOf(full) + " -1", "record 6", "onBlockDestroyed 2",
          "onBlockPlanChanged"},
         {0, 1}},
        {"inflictDamage of no block", [](cp::Plan& plan) { plan.inflictDamage(1.0f, 9, 7); }, {}, {0, 1, 2}},
        {"healBlock",
         [](cp::Plan& plan) { plan.healBlock(1.5f, 1, 3); },
         {"record 4", "onBlockHealed 1 1.5 3"},
         {0, 1, 2}},
        {"healBlock of no block", [](cp::Plan& plan) { plan.healBlock(1.5f, 9, 3); }, {}, {0, 1, 2}},
        {"destroyBlock",
         [](cp::Plan& plan) { plan.destroyBlock(2); },
         {"record 6", "onBlockDestroyed 2", "onBlockPlanChanged"},
         {0, 1}},
        {"destroyBlock of no block", [](cp::Plan& plan) { plan.destroyBlock(9); }, {}, {0, 1, 2}},
        {"destroyBlocks",
         [](cp::Plan& plan) {
             // Index 9 is skipped without a trace, while 2 and 1 each get their own record and
             // event. The general change is told once, after the last block. Block 2 is named
             // before its parent 1, so both are still in the plan when their turn comes.
             plan.destroyBlocks({2, 9, 1});
         },
         {"record 6", "onBlockDestroyed 2", "record 6", "onBlockDestroyed 1", "onBlockPlanChanged"},
         {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenedPlan listened;
        listened.log.clear();
        c.edit(listened.plan);
        EXPECT_THAT(listened.log, ElementsAreArray(c.log));
        EXPECT_THAT(indicesOf(listened.plan), ElementsAreArray(c.indicesAfter));
    }
}

// A record is a type byte, the block index as four bytes with the lowest first, then the value if
// the kind has one. Index 0x01020304 therefore appears as 4, 3, 2, 1 and colour 0x80FF0010 as 10,
// 00, FF, 80. Records that change which blocks exist are important; those that only carry a
// durability or a colour are not.
TEST(Plan, RecordsHoldTheirBytesAndFlags)
{
    struct Case
    {
        const char* name;
        std::function<void(cp::Plan&)> edit;
        std::vector<uint8_t> bytes;
        bool important;
    };
    const Case cases[] = {
        {"block removed", [](cp::Plan& plan) { plan.removeBlock(2); }, {2, 2, 0, 0, 0}, true},
        {"subtree removed", [](cp::Plan& plan) { plan.removeSubTree(0x01020304); }, {3, 4, 3, 2, 1}, true},
        // 2.5f is 0x40200000.
        {"block durability after damage",
         [](cp::Plan& plan)
         {
             // Written directly to the item, which makes no record, so the one record counted
             // below comes from the damage. It carries the durability left, 3.0 - 0.5 = 2.5, and
             // not the amount of damage.
             plan.getBlock(1)->durability = 3.0f;
             plan.inflictDamage(0.5f, 1, -1);
         },
         {4, 1, 0, 0, 0, 0x00, 0x00, 0x20, 0x40},
         false},
        {"block durability after healing",
         [](cp::Plan& plan)
         {
             // The maximum is set far above the result, so 2.0 + 0.5 = 2.5 holds without depending
             // on the default maximum of a cube.
             plan.getBlock(1)->maxDurability = 10.0f;
             plan.getBlock(1)->durability = 2.0f;
             plan.healBlock(0.5f, 1, -1);
         },
         {4, 1, 0, 0, 0, 0x00, 0x00, 0x20, 0x40},
         false},
        {"block colour",
         [](cp::Plan& plan) { plan.setBlockColor(1, Color(0x80FF0010u)); },
         {5, 1, 0, 0, 0, 0x10, 0x00, 0xFF, 0x80},
         false},
        {"block destroyed", [](cp::Plan& plan) { plan.destroyBlock(2); }, {6, 2, 0, 0, 0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenedPlan listened;
        c.edit(listened.plan);
        // The records are not cleared after construction, so a count of exactly one also shows
        // that filling the plan wrote none.
        ASSERT_EQ(listened.replication.records.size(), 1u);
        EXPECT_EQ(listened.replication.records[0].bytes, c.bytes);
        EXPECT_EQ(listened.replication.records[0].important, c.important);
    }
}

// The damage record is seen, the hook recolours block 1 and its colour record is seen, then the
// damage record is read again: durability, colour, durability. The removal comes last, when the
// hook no longer edits, and adds a single entry. Each record must keep its own bytes although
// another was written while it was still being handled.
TEST(Plan, RecordsInSuccessionAndFromInsideTheHookKeepTheirOwnBytes)
{
    cp::Plan plan;
    plan.setPlan(chainPlan(3));
    plan.getBlock(2)->durability = 3.0f;
    ReenteringReplication replication(plan);
    plan.inflictDamage(0.5f, 2, -1);
    plan.removeBlock(2);
    const std::vector<uint8_t> durability = {4, 2, 0, 0, 0, 0x00, 0x00, 0x20, 0x40};
    EXPECT_THAT(replication.seen, ElementsAre(durability, ElementsAre(5, 1, 0, 0, 0, 0x10, 0x00, 0xFF, 0x80),
                                              durability, ElementsAre(2, 2, 0, 0, 0)));
}

TEST(Plan, AddedBlocksRecordListsTheAttachedSubTreeBreadthFirst)
{
    // A part 5 -> (6 -> 8, 7): breadth first 5, 6, 7, 8.
    BlockPlan part;
    addCube(part, 0.0f, -1, 5);
    addCube(part, 1.0f, 5, 6);
    // Raises block 7 to y = 1, so it sits on top of its parent 5 instead of in the same place.
    addCube(part, 0.0f, 5, 7)->block.box.position.y = 1.0f;
    addCube(part, 2.0f, 6, 8);
    ListenedPlan listened;

    // Block 1 of the chain becomes the parent of part root 5, so the first entry of the record is
    // (1, 5). Parents come before their children, which lets a reader attach the items in the
    // order read. Depth first would give 5, 6, 8, 7 instead.
    listened.plan.addPlan(1, part, 5);

    ASSERT_EQ(listened.replication.records.size(), 1u);
    EXPECT_TRUE(listened.replication.records[0].important);
    DataStream record = listened.replication.lastRecord();
    uint8_t type = 0;
    uint32_t count = 0;
    record >> type >> count;
    EXPECT_EQ(type, 1);
    ASSERT_EQ(count, 4u);
    std::vector<std::pair<int32_t, int32_t>> parentAndIndex;
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t parent = 0;
        BlockPlanItem item;
        record >> parent;
        item.deserialize(record);
        parentAndIndex.emplace_back(parent, item.index);
        // The record must carry the durability the block has once it is in the plan, or sender and
        // receiver would drift apart from the start.
        EXPECT_EQ(item.durability, listened.plan.getBlock(item.index)->durability);
    }
    EXPECT_THAT(parentAndIndex, ElementsAre(std::pair(1, 5), std::pair(5, 6), std::pair(5, 7), std::pair(6, 8)));
    EXPECT_EQ(record.getBytesLeft(), 0u);
}

// Applying this record differs from calling addPlan: onBlockAdded comes before the general change,
// and no new record is written. Two blocks arrive, 5 and 6, but only the attached root 5 is
// announced.
TEST(Plan, AppliedAddedBlocksRecordRebuildsTheSendersPlanAndTellsAddedFirst)
{
    BlockPlan part;
    addCube(part, 0.0f, -1, 5);
    addCube(part, 1.0f, 5, 6);
    ListenedPlan sender;
    // The sender edits before the second ListenedPlan registers its own observer, so the record
    // lands in the sender's replication.
    sender.plan.addPlan(2, part, 5);
    ListenedPlan receiving;
    receiving.log.clear();

    DataStream record = sender.replication.lastRecord();
    receiving.plan.deserializeUpdate(record);

    EXPECT_THAT(receiving.log, ElementsAre("onBlockAdded 5", "onBlockPlanChanged"));
    EXPECT_EQ(fullFormOf(receiving.plan), fullFormOf(sender.plan));
    EXPECT_EQ(record.getBytesLeft(), 0u);
}

// These kinds are applied by running the same edit again, so receivers hear the usual events and
// the record is written once more. Added blocks and durability values behave differently and have
// their own tests.
TEST(Plan, AppliedRecordsRepeatTheEditWithItsRecord)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> record;
        std::vector<std::string> log;
        std::vector<int> indicesAfter;
    };
    const Case cases[] = {
        {"block removed",
         {2, 2, 0, 0, 0},
         {"onBlockRemove 2", "onBlockPlanChanged", "onBlockRemoved 2", "record 2"},
         {0, 1}},
        {"subtree removed", {3, 1, 0, 0, 0}, {"onBlockPlanChanged", "record 3"}, {0}},
        {"block colour",
         {5, 1, 0, 0, 0, 0x10, 0x00, 0xFF, 0x80},
         {"onBlockPlanChanged", "onBlockChanged 1", "record 5"},
         {0, 1, 2}},
        {"block destroyed", {6, 2, 0, 0, 0}, {"record 6", "onBlockDestroyed 2", "onBlockPlanChanged"}, {0, 1}},
        // Only the type byte is read: the length of a later kind is unknown.
        {"unknown type", {7, 2, 0, 0, 0}, {}, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenedPlan listened;
        listened.log.clear();
        DataStream record = streamOf(c.record);
        listened.plan.deserializeUpdate(record);
        EXPECT_THAT(listened.log, ElementsAreArray(c.log));
        EXPECT_THAT(indicesOf(listened.plan), ElementsAreArray(c.indicesAfter));
        // A known kind is consumed to its last byte. For type 7 the reader stops after the type
        // byte, at position 1, with the other four bytes unread.
        EXPECT_EQ(record.readPosition, c.record[0] == 7 ? 1 : int32_t(c.record.size()));
    }
}

// A durability of 0 or less arriving by record does not destroy the block, and nobody is told. The
// destruction travels as a separate record of type 6, as the damage to exactly 0 shows above, and
// that record still needs to find the block. A missing index is ignored, but its bytes are
// consumed all the same.
TEST(Plan, AppliedDurabilityRecordOnlySetsTheValue)
{
    struct Case
    {
        const char* name;
        int32_t index;
        float durability;
    };
    const Case cases[] = {{"missing index", 9, 0.0f}, {"to zero", 1, 0.0f}, {"below zero", 1, -4.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenedPlan listened;
        listened.log.clear();
        DataStream record;
        record << uint8_t(4) << c.index << c.durability;
        listened.plan.deserializeUpdate(record);
        EXPECT_THAT(listened.log, IsEmpty());
        EXPECT_EQ(record.getBytesLeft(), 0u);
        EXPECT_THAT(indicesOf(listened.plan), ElementsAre(0, 1, 2));
        if (c.index == 1)
        {
            EXPECT_EQ(listened.plan.getBlock(1)->durability, c.durability);
        }
    }
}

TEST(Plan, RefusedAddedBlocksRecordChangesNothing)
{
    // One item with parent 0 and index 5, as the sender writes it.
    const auto recordOf = [](uint32_t count, const std::vector<std::pair<int32_t, int32_t>>& parentAndIndex)
    {
        // The count is passed apart from the items so that a case can announce more than it holds,
        // such as 1000 with one item.
        DataStream record;
        record << uint8_t(1) << count;
        for (const auto& [parent, index] : parentAndIndex)
        {
            // The item is copied out within this statement, because the temporary part that owns
            // the root is gone at its end.
            BlockPlanItem item = *partOfOne().getRoot();
            item.index = index;
            record << parent;
            item.serialize(record);
        }
        return record;
    };
    struct Case
    {
        const char* name;
        DataStream record;
        std::string error;
    };
    // An item counts as a root when its parent is not among the items of the record. With {0, 5}
    // and {0, 6} both are roots, since 0 belongs to the receiving plan; with {6, 5} and {5, 6}
    // each names the other and none is left. The array is not const because applying a record
    // moves its read position.
    Case cases[] = {
        {"count beyond the data", recordOf(1000, {{0, 5}}),
         "DataStream access error: Accessed data exceeds buffer size"},
        {"repeated index", recordOf(2, {{0, 5}, {5, 5}}), "an index is repeated, the graph is not a tree"},
        {"two roots", recordOf(2, {{0, 5}, {0, 6}}), "there are multiple roots, the graph is not a tree"},
        {"a cycle", recordOf(2, {{6, 5}, {5, 6}}), "there are no root items, the graph is not a tree"},
        // No parent names a block here, so the part would hang on nothing.
        {"unknown parents", recordOf(1, {{9, 5}}), "parent item doesn't belong to plan"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenedPlan listened;
        const std::vector<uint8_t> before = fullFormOf(listened.plan);
        listened.log.clear();
        EXPECT_THAT(errorOf([&] { listened.plan.deserializeUpdate(c.record); }), testing::StartsWith(c.error));
        EXPECT_EQ(fullFormOf(listened.plan), before);
        EXPECT_THAT(listened.log, IsEmpty());
    }
}

TEST(Plan, InvincibleEntityIgnoresDamageAndDestructionButHeals)
{
    EventLog log;
    RecordedReplication replication(&log);
    Entity entity(nullptr);
    // The test must work on the component the entity holds, not on the temporary passed in, so it
    // keeps a reference to what addComponent returns.
    auto& plan = static_cast<cp::Plan&>(*entity.addComponent(cp::Plan()));
    static_cast<cp::Durability&>(*entity.addComponent(cp::Durability())).setInvincible(true);
    plan.setPlan(chainPlan(3));
    plan.getBlock(1)->maxDurability = 10.0f;
    // With only 1.0 left, a hit of 5.0 would destroy the block if it counted. The healing further
    // down then gives 1.0 + 0.5 = 1.5.
    plan.getBlock(1)->durability = 1.0f;
    RecordingPlanReceiver receiver(log);
    receiver.listenTo(plan);
    log.clear();

    plan.inflictDamage(5.0f, 1, 0);
    plan.destroyBlock(2);
    plan.destroyBlocks({1, 2});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(plan.getBlock(1)->durability, 1.0f);
    EXPECT_THAT(indicesOf(plan), ElementsAre(0, 1, 2));

    plan.healBlock(0.5f, 1, 0);
    plan.setBlockColor(1, Color(0xFF000000u));
    EXPECT_THAT(log,
                ElementsAre("record 4", "onBlockHealed 1 0.5 0", "onBlockPlanChanged", "onBlockChanged 1", "record 5"));
    EXPECT_EQ(plan.getBlock(1)->durability, 1.5f);
}

// The plan remembers the durability it found; a component added between hits
// and a flag changed on the held one must still be seen.
TEST(Plan, InvincibilityFollowsTheDurabilityComponent)
{
    Entity entity(nullptr);
    auto& plan = static_cast<cp::Plan&>(*entity.addComponent(cp::Plan()));
    plan.setPlan(chainPlan(3));
    plan.getBlock(1)->maxDurability = 100.0f;
    plan.getBlock(1)->durability = 100.0f;
    // Compares the durability of block 1 around a hit of 1.0. The block starts at 100 and takes
    // two effective hits, down to 98, so it survives and getBlock does not return null in between.
    const auto hitTakesEffect = [&]
    {
        const float before = plan.getBlock(1)->durability;
        plan.inflictDamage(1.0f, 1, 0);
        return plan.getBlock(1)->durability < before;
    };
    cp::Durability invincible;
    invincible.setInvincible(true);

    EXPECT_TRUE(hitTakesEffect()) << "no durability component";
    entity.addComponent(invincible);
    EXPECT_FALSE(hitTakesEffect()) << "invincible durability added";
    // The flag is cleared on the component inside the entity; changing the local one would not
    // reach it.
    entity.get<cp::Durability>().setInvincible(false);
    EXPECT_TRUE(hitTakesEffect()) << "flag cleared on the held component";
}

// Destroying the middle block cuts block 2 off from the root. Without a split receiver, block 2
// disappears with no record or event of its own. With one, it is handed over as a part that keeps
// its index 2, after the destruction is told and before the general change.
TEST(Plan, DestroyedBlockTakesTheCutOffPartUnlessASplitReceiverTakesItFirst)
{
    for (const bool splits : {false, true})
    {
        SCOPED_TRACE(splits ? "with split receiver" : "without split receiver");
        ListenedPlan listened(splits);
        listened.log.clear();

        listened.plan.destroyBlock(1);

        EXPECT_THAT(indicesOf(listened.plan), ElementsAre(0));
        if (!splits)
        {
            EXPECT_THAT(listened.log, ElementsAre("record 6", "onBlockDestroyed 1", "onBlockPlanChanged"));
            continue;
        }
        EXPECT_THAT(listened.log,
                    ElementsAre("record 6", "onBlockDestroyed 1", "onPartsSplitOff 1", "onBlockPlanChanged"));
        ASSERT_EQ(listened.receiver.splitParts.size(), 1u);
        EXPECT_EQ(listened.receiver.splitParts[0].size(), 1u);
        EXPECT_NE(listened.receiver.splitParts[0].getBlock(2), nullptr);
    }
}

TEST(Plan, EmptiedPlanDeletesItsEntityAtTheNextGarbageCollection)
{
    CountingScene scene;
    EntityDescriptor descriptor;
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(chainPlan(1));
    Entity* entity = scene.createEntity(descriptor);
    const int index = entity->getIndex();
    auto& plan = entity->get<cp::Plan>();
    EventLog log;
    RecordingPlanReceiver first(log);
    RecordingPlanReceiver second(log);
    first.listenTo(plan);
    second.listenTo(plan);

    // Removing a missing block still announces a change, but the plan is not empty, so this must
    // not request a deletion.
    plan.removeBlock(7);
    EXPECT_THAT(scene.deletions, IsEmpty());

    plan.destroyBlock(0);
    // Both receivers hear of the empty plan, yet the deletion is requested once: the count does
    // not grow with the number of receivers.
    EXPECT_EQ(std::count(log.begin(), log.end(), "onBlockPlanChanged (empty)"), 2);
    EXPECT_EQ(scene.deletions[entity], 1);
    // The request only marks the entity, which stays reachable until garbage is collected. After
    // that it may no longer be touched, so the last check looks it up by the index saved earlier.
    EXPECT_EQ(scene.getEntity(index), entity);
    scene.collectGarbage();
    EXPECT_EQ(scene.getEntity(index), nullptr);
}

// Covers a plan without an entity and one whose entity was built with nullptr. In the second case
// postInitialize announces a change on a plan that is empty from the start, so the handling of
// emptiness has to cope with having no scene.
TEST(Plan, EmptiedPlanOutsideAnySceneDeletesNothing)
{
    cp::Plan plan;
    plan.setPlan(chainPlan(1));
    plan.destroyBlock(0);
    EXPECT_TRUE(plan.isEmpty());

    Entity entity(nullptr);
    auto& held = static_cast<cp::Plan&>(*entity.addComponent(cp::Plan()));
    held.postInitialize();
    EXPECT_TRUE(held.isEmpty());
}

TEST(Plan, QueriesReadThePlan)
{
    cp::Plan plan;
    EXPECT_TRUE(plan.isEmpty());
    EXPECT_EQ(plan.getRoot(), nullptr);
    plan.setPlan(chainPlan(3));

    EXPECT_FALSE(plan.isEmpty());
    EXPECT_EQ(plan.getRoot()->index, 0);
    EXPECT_EQ(plan.getItems().size(), 3u);
    EXPECT_EQ(plan.getBlock(9), nullptr);
    // The cubes sit at x = 0, 1, 2 and reach from -0.5 to 2.5, hence a length of 3.
    EXPECT_EQ(plan.getBoundingBox().size, glm::vec3(3.0f, 1.0f, 1.0f));
    EXPECT_EQ(plan.getStatistics().durability, 3.0 * double(plan.getBlock(0)->maxDurability));

    // The sub plan is a copy of block 1 and what hangs on it, so the original still has three
    // items afterwards. An unknown index gives an empty plan instead of an error.
    const BlockPlan subPlan = plan.getSubPlan(1);
    EXPECT_EQ(subPlan.size(), 2u);
    EXPECT_EQ(subPlan.getRoot()->index, 1);
    EXPECT_EQ(plan.getSubPlan(9).size(), 0u);
    EXPECT_EQ(plan.getItems().size(), 3u);
}

TEST(Plan, FullAndUpdateFormsRoundTripThePlan)
{
    cp::Plan source;
    source.setPlan(chainPlan(3));
    source.getBlock(1)->durability = 2.0f;

    cp::Plan fromFull;
    DataStream full;
    source.serialize(full);
    fromFull.deserialize(full);
    EXPECT_EQ(fullFormOf(fromFull), fullFormOf(source));
    EXPECT_EQ(full.getBytesLeft(), 0u);

    // The update form begins with type 0, which stands for the whole plan. Applying it is told
    // like any edit of the whole plan and, unlike a removal or a colour record, writes no record
    // in turn.
    ListenedPlan fromUpdate;
    fromUpdate.log.clear();
    DataStream update;
    source.serializeUpdate(update);
    EXPECT_EQ(bytesOf(update).at(0), 0);
    fromUpdate.plan.deserializeUpdate(update);
    EXPECT_EQ(fullFormOf(fromUpdate.plan), fullFormOf(source));
    EXPECT_THAT(fromUpdate.log, ElementsAre("onBlockPlanChanged", "onAllBlocksChanged"));
    EXPECT_THAT(fromUpdate.replication.records, IsEmpty());
}

TEST(Plan, RefusedFullFormKeepsThePlanAndTellsNobody)
{
    // Two items with the index 1.
    BlockPlan repeated = chainPlan(2);
    DataStream form;
    repeated.serialize(form);
    // The chain has the indices 0 and 1. Setting the lowest byte of the second index to 0 makes it
    // equal to that of the root, and the rest of the form stays valid.
    std::vector<uint8_t> bytes = bytesOf(form);
    bytes[9 + 55 + 4] = 0; // the second item's index
    ListenedPlan listened;
    const std::vector<uint8_t> before = fullFormOf(listened.plan);
    listened.log.clear();

    DataStream damaged = streamOf(bytes);
    EXPECT_EQ(errorOf([&] { listened.plan.deserialize(damaged); }), "an index is repeated, the graph is not a tree");
    EXPECT_EQ(fullFormOf(listened.plan), before);
    EXPECT_THAT(listened.log, IsEmpty());
}

// In the table names, 3 is the component type and 7 the index of the entity, which is also the key
// of its row. The loading plan has no entity, so it can take the 7 only from the row. The block
// table is keyed and has one row per block; the meta table has no keys.
TEST(Plan, TableFormUsesTwoTablesNamedByTypeAndEntityIndex)
{
    DataBase base;
    DataTable& rows = *base.createTable("entities", columnTypeId<int>);
    rows.newRow(7);
    Entity entity(nullptr);
    entity.setIndex(7);
    auto& saved = static_cast<cp::Plan&>(*entity.addComponent(cp::Plan()));
    saved.setPlan(chainPlan(3));
    saved.getBlock(2)->durability = 1.0f;

    saved.saveToTable(rows);

    EXPECT_TRUE(base.getTable("3_7_BlockPlan")->hasKeys());
    EXPECT_EQ(base.getTable("3_7_BlockPlan")->getRowCount(), 3u);
    EXPECT_FALSE(base.getTable("3_7_BlockPlanMeta")->hasKeys());
    ListenedPlan loaded;
    loaded.log.clear();
    loaded.plan.loadFromTable(rows);
    EXPECT_THAT(loaded.log, ElementsAre("onBlockPlanChanged", "onAllBlocksChanged"));
}

// Loading builds the table names from the row's key, so a table without keys is refused at once.
// With key 7 the name can be built, but no such table was saved. Both failures must come before
// the plan is altered or anyone is told.
TEST(Plan, TableFormRefusesRowsWithoutKeyOrTables)
{
    DataBase base;
    DataTable& unkeyed = *base.createTable("unkeyed");
    unkeyed.newRow();
    DataTable& keyed = *base.createTable("keyed", columnTypeId<int>);
    keyed.newRow(7);
    ListenedPlan listened;
    const std::vector<uint8_t> before = fullFormOf(listened.plan);
    listened.log.clear();

    EXPECT_EQ(errorOf<std::invalid_argument>([&] { listened.plan.loadFromTable(unkeyed); }), "table has no keys");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { listened.plan.loadFromTable(keyed); }),
              "table 3_7_BlockPlan doesn't exist");
    EXPECT_EQ(fullFormOf(listened.plan), before);
    EXPECT_THAT(listened.log, IsEmpty());
}

// The clone has its own block items but keeps the entity pointer of the original. Receivers are
// left out, since they joined the original and would otherwise hear events of a plan they never
// registered with.
TEST(Plan, CloneCopiesThePlanButNoReceiver)
{
    ListenedPlan listened(true);
    Entity entity(nullptr);
    listened.plan.setEntity(&entity);

    const std::unique_ptr<cp::BaseComponent> clone(listened.plan.clone());
    auto& copy = dynamic_cast<cp::Plan&>(*clone);

    EXPECT_EQ(copy.getType(), 3);
    EXPECT_EQ(copy.getEntity(), &entity);
    EXPECT_EQ(fullFormOf(copy), fullFormOf(listened.plan));
    EXPECT_NE(copy.getBlock(0), listened.plan.getBlock(0));
    for (const auto size : {copy.changeReceivers.size(), copy.buildReceivers.size(), copy.destroyedReceivers.size(),
                            copy.damagedReceivers.size(), copy.healedReceivers.size(), copy.splitReceivers.size()})
        EXPECT_EQ(size, 0u);

    // The factory must build a plan for the same number that getType reports.
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(3));
    EXPECT_NE(dynamic_cast<cp::Plan*>(made.get()), nullptr);
}
