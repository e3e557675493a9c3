// Replaces the whole plan of a craft: undo, redo, loading a saved ship and the
// plan tools of the building mode send it.
//
// Byte layout, after the sector header (type int32 4, sector x, y int16 each):
//   entity index       int32
//   plan               the plan's stream form (BlockPlan.h): 9 bytes for an
//                      empty plan and 55 more per block
// With an empty plan: 8 + 4 + 9 = 21 bytes.
//
// The message owns its plan; a copy owns a copy of it. The move constructor
// takes the plan over, and the moved-from message, which then owns none, is
// only destroyed. A failed read leaves the fields read before it and the plan
// as its reader leaves it (without items); a half-read message is dropped,
// never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <memory>

class BlockPlan;

class SetBlockPlanMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), entity index 0, an empty plan.
    SetBlockPlanMessage();
    // The message owns a copy of the plan.
    SetBlockPlanMessage(const Coordinates& sector, int32_t entityIndex, const BlockPlan& plan);
    // The plan's content moves into a new plan owned by the message.
    SetBlockPlanMessage(const Coordinates& sector, int32_t entityIndex, BlockPlan&& plan);
    SetBlockPlanMessage(const SetBlockPlanMessage& other);
    SetBlockPlanMessage(SetBlockPlanMessage&& other) noexcept;
    SetBlockPlanMessage& operator=(const SetBlockPlanMessage&) = delete;
    ~SetBlockPlanMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // Null only in a moved-from message.
    BlockPlan* getPlan() { return plan.get(); }
    const BlockPlan* getPlan() const { return plan.get(); }

    int32_t entityIndex = 0;

private:
    std::unique_ptr<BlockPlan> plan;
};
