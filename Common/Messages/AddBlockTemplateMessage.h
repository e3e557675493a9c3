// Attaches a template of blocks to a craft: the block brushes send a one-block
// (or stored) template with the picked block as parent and the template's
// root as the block that attaches there.
//
// Byte layout, after the sector header (type int32 33, sector x, y int16 each):
//   entity index           int32
//   parent block index     int32, the block of the craft's plan to attach to
//   attach block index     int32, the block of the template that attaches there
//   template               the plan's stream form (BlockPlan.h): 9 bytes for
//                          an empty plan and 55 more per block
//   check placement        1 byte
// With an empty template: 8 + 12 + 9 + 1 = 30 bytes.
//
// The message owns its template; a copy owns a copy of it. The move
// constructor takes the template over, and the moved-from message, which then
// owns none, is only destroyed. A failed read leaves the fields read before it
// and the template as its reader leaves it (without items); a half-read
// message is dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <memory>

class BlockPlan;

class AddBlockTemplateMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), indices 0, an empty template, no placement check.
    AddBlockTemplateMessage();
    // The message owns a copy of the template.
    AddBlockTemplateMessage(const Coordinates& sector, int32_t entityIndex, int32_t parentBlockIndex,
                            int32_t attachBlockIndex, const BlockPlan& blockTemplate, bool checkPlacement);
    AddBlockTemplateMessage(const AddBlockTemplateMessage& other);
    AddBlockTemplateMessage(AddBlockTemplateMessage&& other) noexcept;
    AddBlockTemplateMessage& operator=(const AddBlockTemplateMessage&) = delete;
    ~AddBlockTemplateMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // Null only in a moved-from message.
    BlockPlan* getTemplate() { return blockTemplate.get(); }
    const BlockPlan* getTemplate() const { return blockTemplate.get(); }

    int32_t entityIndex = 0;
    int32_t parentBlockIndex = 0;
    int32_t attachBlockIndex = 0;
    bool checkPlacement = false;

private:
    std::unique_ptr<BlockPlan> blockTemplate;
};
