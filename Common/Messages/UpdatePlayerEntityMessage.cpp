/*
 * Bundles several component updates of one entity into a single message, keyed by component type.
 * The constructors draw the sector and index from the entity or take them as given, and they store
 * records through setUpdate, which holds one record per type. Writing puts a count before the type
 * and record pairs, and reading rebuilds the collection from them.
 */
#include "UpdatePlayerEntityMessage.h"

#include "Components/BaseComponent.h"
#include "Components/ComponentType.h"
#include "Components/Entity.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"

#include <stdexcept>

namespace
{

// Gives the constructors a reference they can use without a null check of their own; a component
// without an entity throws instead.
const Entity& playerEntityOf(const cp::BaseComponent& component)
{
    const Entity* entity = component.getEntity();
    if (entity == nullptr)
        throw std::invalid_argument("the component belongs to no entity");
    return *entity;
}

// An entity outside any scene has no sector to report, so default coordinates stand in and the
// message is still built.
Coordinates playerEntitySector(const Entity& entity)
{
    const Scene* scene = entity.getScene();
    return scene != nullptr ? scene->getSector() : Coordinates();
}

// Takes a snapshot of the component's update form; the returned stream doesn't follow later
// changes.
DataStream updateRecordOf(const cp::BaseComponent& component)
{
    DataStream record;
    component.serializeUpdate(record);
    return record;
}

} // namespace

UpdatePlayerEntityMessage::UpdatePlayerEntityMessage()
    : SectorDependentMessage(MessageType::MESSAGE_UPDATEPLAYERENTITY)
{
}

UpdatePlayerEntityMessage::UpdatePlayerEntityMessage(const Coordinates& sector, int32_t entityIndex,
                                                     int32_t componentType, const DataStream& record)
    : SectorDependentMessage(MessageType::MESSAGE_UPDATEPLAYERENTITY, sector), entityIndex(entityIndex)
{
    setUpdate(componentType, record);
}

UpdatePlayerEntityMessage::UpdatePlayerEntityMessage(const cp::BaseComponent& component, const DataStream& record)
    : UpdatePlayerEntityMessage(playerEntitySector(playerEntityOf(component)), playerEntityOf(component).getIndex(),
                                component.getType(), record)
{
}

// The record is made before the constructor delegated to looks for the entity, so serializeUpdate
// has already run when a component without one throws.
UpdatePlayerEntityMessage::UpdatePlayerEntityMessage(const cp::BaseComponent& component)
    : UpdatePlayerEntityMessage(component, updateRecordOf(component))
{
}

UpdatePlayerEntityMessage::UpdatePlayerEntityMessage(const Entity& entity)
    : SectorDependentMessage(MessageType::MESSAGE_UPDATEPLAYERENTITY, playerEntitySector(entity)),
      entityIndex(entity.getIndex())
{
    // What a flown craft sends: where it is, how it moves and what it steers.
    const ComponentHolder::Components& components = entity.getComponents();
    for (const cp::ComponentType type :
         {cp::ComponentType::Position, cp::ComponentType::Velocity, cp::ComponentType::ControlUnit})
    {
        const auto found = components.find(int(type));
        // A craft lacking one of the three simply sends fewer updates; with no control unit, for
        // example, the message holds two.
        if (found != components.end())
            setUpdate(int32_t(type), updateRecordOf(*found->second));
    }
}

UpdatePlayerEntityMessage::UpdatePlayerEntityMessage(const UpdatePlayerEntityMessage& other)
    : SectorDependentMessage(other), entityIndex(other.entityIndex)
{
    // Going through setUpdate gives every record a new stream, so the two messages share no bytes.
    for (const auto& [type, record] : other.updates)
        setUpdate(type, *record);
}

UpdatePlayerEntityMessage::~UpdatePlayerEntityMessage() = default;

// Stores a copy of the record, replacing the one held for that type if there is one.
void UpdatePlayerEntityMessage::setUpdate(int32_t componentType, const DataStream& record)
{
    updates.insert_or_assign(componentType, std::make_unique<DataStream>(record));
}

void UpdatePlayerEntityMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    // Cast to a fixed width because the reader expects exactly four bytes, whatever the size of
    // size_t on the platform.
    stream << uint32_t(updates.size());
    for (const auto& [type, record] : updates)
    {
        stream << type;
        stream << *record;
    }
}

void UpdatePlayerEntityMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    // Happens only after the header and entity index were read, so a stream that ends before this
    // point leaves the old updates in place.
    updates.clear();
    uint32_t count = 0;
    stream >> count;
    // Each update takes at least 8 bytes, so a damaged count runs into the
    // end of the stream after as many updates as its bytes hold.
    for (uint32_t i = 0; i < count; ++i)
    {
        // A new stream for each update, stored only once both its type and bytes are read, so a
        // failure halfway adds no partial entry.
        auto record = std::make_unique<DataStream>();
        int32_t type = 0;
        stream >> type;
        stream >> *record;
        // The later of two updates with one type wins: types 2, 5, 2 in the stream leave two
        // entries, with the third record under 2. The number held can therefore be smaller than
        // the count read.
        updates.insert_or_assign(type, std::move(record));
    }
}
