/*
 * Wraps a description of an entity so that it can be sent in place of the entity itself. The
 * sector comes from the caller, not from the entity's scene.
 */
#include "CreateEntityMessage.h"

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "OwnedCopy.h"
#include "Persistence/ValueEncoding.h"

// The empty descriptor gives deserialize something to fill.
CreateEntityMessage::CreateEntityMessage()
    : SectorDependentMessage(MessageType::MESSAGE_CREATEENTITY), descriptor(std::make_unique<EntityDescriptor>())
{
}

CreateEntityMessage::CreateEntityMessage(const Coordinates& sector, const Entity& entity, bool flag)
    : SectorDependentMessage(MessageType::MESSAGE_CREATEENTITY, sector), flag(flag),
      descriptor(std::make_unique<EntityDescriptor>())
{
    // Runs in the body because the descriptor must already be allocated; the entity writes its
    // state into it.
    entity.makeDescriptor(*descriptor);
}

// Duplicates the descriptor, so changing one message leaves the other alone.
CreateEntityMessage::CreateEntityMessage(const CreateEntityMessage& other)
    : SectorDependentMessage(other), flag(other.flag), descriptor(ownedCopy(other.descriptor))
{
}

CreateEntityMessage::~CreateEntityMessage() = default;

void CreateEntityMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << *descriptor;
    stream << flag;
}

void CreateEntityMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> *descriptor;
    // The flag follows the descriptor, so it is read correctly only if the descriptor consumed
    // exactly the bytes it wrote.
    stream >> flag;
}
