/*
 * Carries a block template together with the indices that say where it attaches. The plan sits
 * behind a unique_ptr, so both ordinary constructors allocate one, the copy constructor duplicates
 * it, and the two stream methods work on the plan itself. Writing and reading must list the fields
 * in the same order, because the stream holds no field names.
 */
#include "AddBlockTemplateMessage.h"

#include "OwnedCopy.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"

// Allocates an empty plan so that deserialize has an object to read into.
AddBlockTemplateMessage::AddBlockTemplateMessage()
    : SectorDependentMessage(MessageType::MESSAGE_ADDBLOCKTEMPLATE), blockTemplate(std::make_unique<BlockPlan>())
{
}

AddBlockTemplateMessage::AddBlockTemplateMessage(const Coordinates& sector, int32_t entityIndex,
                                                 int32_t parentBlockIndex, int32_t attachBlockIndex,
                                                 const BlockPlan& blockTemplate, bool checkPlacement)
    : SectorDependentMessage(MessageType::MESSAGE_ADDBLOCKTEMPLATE, sector), entityIndex(entityIndex),
      parentBlockIndex(parentBlockIndex), attachBlockIndex(attachBlockIndex), checkPlacement(checkPlacement),
      blockTemplate(std::make_unique<BlockPlan>(blockTemplate))
{
}

// The unique_ptr rules out a defaulted copy; a field added to the class must be added here too, or
// copies silently get its default.
AddBlockTemplateMessage::AddBlockTemplateMessage(const AddBlockTemplateMessage& other)
    : SectorDependentMessage(other), entityIndex(other.entityIndex), parentBlockIndex(other.parentBlockIndex),
      attachBlockIndex(other.attachBlockIndex), checkPlacement(other.checkPlacement),
      blockTemplate(ownedCopy(other.blockTemplate))
{
}

AddBlockTemplateMessage::AddBlockTemplateMessage(AddBlockTemplateMessage&& other) noexcept = default;

// Defined here because the header only forward-declares BlockPlan, and deleting it through the
// unique_ptr needs the complete type.
AddBlockTemplateMessage::~AddBlockTemplateMessage() = default;

void AddBlockTemplateMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    stream << parentBlockIndex;
    stream << attachBlockIndex;
    // Dereferences without a check, so a moved-from message must not be written.
    stream << *blockTemplate;
    stream << checkPlacement;
}

void AddBlockTemplateMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    stream >> parentBlockIndex;
    stream >> attachBlockIndex;
    stream >> *blockTemplate;
    stream >> checkPlacement;
}
