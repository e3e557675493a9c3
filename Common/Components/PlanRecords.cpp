// The plan component's update records: writing each for the replication
// hook, and applying one that arrives.

#include "Components/Plan.h"

#include "Components/Replication.h"
#include "Persistence/ColorEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"

#include <algorithm>
#include <utility>

namespace cp
{

namespace
{

enum RecordType : uint8_t
{
    wholePlan = 0,
    blocksAdded = 1,
    blockRemoved = 2,
    subTreeRemoved = 3,
    blockDurability = 4,
    blockColor = 5,
    blockDestroyed = 6,
};

// A parent index and an item's stream form: int32 index, two floats and a
// block of 39 bytes.
constexpr uint64_t smallestAddedItemSize = 4 + 4 + 4 + 4 + 39;

// The first parent, in record order, that names a block of the plan, where
// the added tree hangs; -1 when none does.
int32_t attachmentPoint(const BlockPlan& plan, const std::vector<int32_t>& parentIndices)
{
    const auto found = std::find_if(parentIndices.begin(), parentIndices.end(),
                                    [&plan](int32_t parent) { return plan.getBlock(parent) != nullptr; });
    return found != parentIndices.end() ? *found : -1;
}

} // namespace

void Plan::serializeUpdate(IOutDataStream& stream) const
{
    stream << uint8_t(wholePlan);
    plan->serialize(stream);
}

void Plan::deserializeUpdate(IInDataStream& stream)
{
    uint8_t type = 0;
    stream >> type;
    int32_t index = 0;
    switch (type)
    {
    case wholePlan:
        deserialize(stream);
        break;
    case blocksAdded:
        applyBlocksAdded(stream);
        break;
    case blockRemoved:
        stream >> index;
        removeBlock(index);
        break;
    case subTreeRemoved:
        stream >> index;
        removeSubTree(index);
        break;
    case blockDurability:
        applyBlockDurability(stream);
        break;
    case blockColor:
    {
        Color color;
        stream >> index >> color;
        setBlockColor(index, color);
        break;
    }
    case blockDestroyed:
        stream >> index;
        destroyBlock(index);
        break;
    default:
        break; // a later kind of record, whose length is unknown
    }
}

// Everything is read and linked before the plan changes, so a short or
// malformed record leaves it as it was. The count reserves no more items than
// the bytes left could hold; a larger one runs into the stream's error.
void Plan::applyBlocksAdded(IInDataStream& stream)
{
    uint32_t count = 0;
    stream >> count;
    const uint64_t believable = std::min<uint64_t>(count, stream.getBytesLeft() / smallestAddedItemSize);
    std::vector<int32_t> parentIndices;
    std::vector<BlockPlanItem> items;
    parentIndices.reserve(believable);
    items.reserve(believable);
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t parent = -1;
        stream >> parent;
        parentIndices.push_back(parent);
        items.emplace_back(nullptr, 1).deserialize(stream);
    }
    const BlockPlanItem* root = BlockPlan::linkItems(parentIndices, items);
    if (root == nullptr)
        return;
    BlockPlanItem* attached = plan->addItems(attachmentPoint(*plan, parentIndices), items, root->index);
    notifyBlockAdded(*attached);
    onBlockPlanChanged();
}

// Another side has already decided what the damage did, so the value is
// only taken over: no receiver, no destruction, no record.
void Plan::applyBlockDurability(IInDataStream& stream)
{
    int32_t index = 0;
    float durability = 0.0f;
    stream >> index >> durability;
    if (BlockPlanItem* item = plan->getBlock(index))
        item->durability = durability;
}

void Plan::sendBlocksAdded(const std::vector<BlockPlanItem*>& items)
{
    if (!isReplicationObserved())
        return;
    DataStream record;
    record << uint8_t(blocksAdded) << uint32_t(items.size());
    for (const BlockPlanItem* item : items)
    {
        record << item->getParentIndex();
        item->serialize(record);
    }
    sendComponentMessage(this, record, true);
}

// The flag marks the reused stream as out with the hook until it returns,
// or throws; a record written meanwhile goes in a stream of its own.
template <typename WriteRest>
void Plan::sendShortRecord(uint8_t type, int32_t index, bool important, WriteRest writeRest)
{
    if (recordRoomLent)
    {
        DataStream record;
        record << type << index;
        writeRest(record);
        sendComponentMessage(this, record, important);
        return;
    }
    recordRoom.clear();
    recordRoom << type << index;
    writeRest(recordRoom);
    recordRoomLent = true;
    const struct GiveBack
    {
        bool& lent;
        ~GiveBack() { lent = false; }
    } giveBack{recordRoomLent};
    sendComponentMessage(this, recordRoom, important);
}

void Plan::sendBlockRemoved(int index)
{
    if (isReplicationObserved())
        sendShortRecord(blockRemoved, index, true, [](DataStream&) {});
}

void Plan::sendSubTreeRemoved(int index)
{
    if (isReplicationObserved())
        sendShortRecord(subTreeRemoved, index, true, [](DataStream&) {});
}

void Plan::sendBlockDurability(int index, float durability)
{
    if (isReplicationObserved())
        sendShortRecord(blockDurability, index, false, [durability](DataStream& record) { record << durability; });
}

void Plan::sendBlockColor(int index, const Color& color)
{
    if (isReplicationObserved())
        sendShortRecord(blockColor, index, false, [&color](DataStream& record) { record << color; });
}

void Plan::sendBlockDestroyed(int index)
{
    if (isReplicationObserved())
        sendShortRecord(blockDestroyed, index, true, [](DataStream&) {});
}

} // namespace cp
