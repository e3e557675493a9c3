/*
 * Sends an entity index together with a complete plan that the message holds on the heap.
 * Whichever constructor is used, the plan ends up in an object of its own, which the stream
 * methods then write from or read into in place.
 */
#include "SetBlockPlanMessage.h"

#include "OwnedCopy.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"

#include <utility>

SetBlockPlanMessage::SetBlockPlanMessage()
    : SectorDependentMessage(MessageType::MESSAGE_SETBLOCKPLAN), plan(std::make_unique<BlockPlan>())
{
}

SetBlockPlanMessage::SetBlockPlanMessage(const Coordinates& sector, int32_t entityIndex, const BlockPlan& plan)
    : SectorDependentMessage(MessageType::MESSAGE_SETBLOCKPLAN, sector), entityIndex(entityIndex),
      plan(std::make_unique<BlockPlan>(plan))
{
}

// The parameter has a name and so counts as an lvalue; without std::move the plan would be copied.
SetBlockPlanMessage::SetBlockPlanMessage(const Coordinates& sector, int32_t entityIndex, BlockPlan&& plan)
    : SectorDependentMessage(MessageType::MESSAGE_SETBLOCKPLAN, sector), entityIndex(entityIndex),
      plan(std::make_unique<BlockPlan>(std::move(plan)))
{
}

SetBlockPlanMessage::SetBlockPlanMessage(const SetBlockPlanMessage& other)
    : SectorDependentMessage(other), entityIndex(other.entityIndex), plan(ownedCopy(other.plan))
{
}

// Defaulted here and not in the header, where BlockPlan is only declared: destroying the owned
// plan needs its full type.
SetBlockPlanMessage::SetBlockPlanMessage(SetBlockPlanMessage&& other) noexcept = default;

SetBlockPlanMessage::~SetBlockPlanMessage() = default;

void SetBlockPlanMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    // Dereferences the plan unchecked, so a moved-from message must not be written.
    stream << *plan;
}

void SetBlockPlanMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    stream >> *plan;
}
