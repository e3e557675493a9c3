// The stream form of block plans, which messages and component streams carry.

#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"

#include <stdexcept>

namespace
{

// Parent index, then the item's index, durabilities and block.
constexpr uint64_t bytesPerItem = 4 + 4 + 4 + 4 + 35;

} // namespace

void BlockPlan::serialize(IOutDataStream& stream) const
{
    stream << indexCounter << accumulateHealth << static_cast<int32_t>(items.size());
    for (const BlockPlanItem& item : items)
    {
        stream << item.getParentIndex();
        item.serialize(stream);
    }
}

void BlockPlan::deserialize(IInDataStream& stream)
{
    clear();
    int32_t count = 0;
    stream >> indexCounter >> accumulateHealth >> count;
    if (count < 0)
        throw std::length_error("vector::reserve");
    // A damaged or hostile count must not reserve memory that the data cannot fill.
    if (static_cast<uint64_t>(count) * bytesPerItem > stream.getBytesLeft())
        throw std::out_of_range("plan item count exceeds the remaining data");

    std::vector<int32_t> parentIndices;
    std::vector<BlockPlanItem> parts;
    parentIndices.reserve(static_cast<std::size_t>(count));
    parts.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t parentIndex = -1;
        stream >> parentIndex;
        parentIndices.push_back(parentIndex);
        parts.emplace_back(nullptr, 1).deserialize(stream);
    }
    linkItems(parentIndices, parts);
    setItems(std::move(parts));
    updateIndexCounter();
}
