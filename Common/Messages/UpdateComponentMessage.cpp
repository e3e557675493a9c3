/*
 * Captures a component's update as bytes at the moment the message is built, along with the type
 * id and entity index that say where it belongs. Later changes to the component don't reach the
 * message. The record stays opaque here: it is copied, written and read without being interpreted.
 */
#include "UpdateComponentMessage.h"

#include "Components/BaseComponent.h"
#include "Components/Entity.h"
#include "OwnedCopy.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"

#include <stdexcept>

namespace
{

// Turns a missing entity into an exception, since without an index the update would have no
// target.
int32_t indexOfEntityOf(const cp::BaseComponent& component)
{
    const Entity* entity = component.getEntity();
    if (entity == nullptr)
        throw std::invalid_argument("the component belongs to no entity");
    return entity->getIndex();
}

} // namespace

UpdateComponentMessage::UpdateComponentMessage()
    : SectorDependentMessage(MessageType::MESSAGE_UPDATECOMPONENT), record(std::make_unique<DataStream>())
{
}

// Members are initialised in the order they are declared, so a component without an entity throws
// here before the record is created or serializeUpdate runs.
UpdateComponentMessage::UpdateComponentMessage(const Coordinates& sector, const cp::BaseComponent& component)
    : SectorDependentMessage(MessageType::MESSAGE_UPDATECOMPONENT, sector), componentType(component.getType()),
      entityIndex(indexOfEntityOf(component)), record(std::make_unique<DataStream>())
{
    component.serializeUpdate(*record);
}

UpdateComponentMessage::UpdateComponentMessage(const Coordinates& sector, int32_t componentType, int32_t entityIndex,
                                               const DataStream& record)
    : SectorDependentMessage(MessageType::MESSAGE_UPDATECOMPONENT, sector), componentType(componentType),
      entityIndex(entityIndex), record(std::make_unique<DataStream>(record))
{
}

// The record is held by a unique_ptr, which can't be copied, so the new message gets a stream of
// its own.
UpdateComponentMessage::UpdateComponentMessage(const UpdateComponentMessage& other)
    : SectorDependentMessage(other), componentType(other.componentType), entityIndex(other.entityIndex),
      record(ownedCopy(other.record))
{
}

// Defaulted here because the header only declares DataStream, whose full type is needed to destroy
// the record.
UpdateComponentMessage::UpdateComponentMessage(UpdateComponentMessage&& other) noexcept = default;

UpdateComponentMessage::~UpdateComponentMessage() = default;

void UpdateComponentMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << componentType;
    stream << entityIndex;
    // Dereferences the record unchecked, so a moved-from message must not be written.
    stream << *record;
}

void UpdateComponentMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> componentType;
    stream >> entityIndex;
    stream >> *record;
}
