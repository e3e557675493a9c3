/*
 * Stores an entity's kind as a plain integer and carries it through streams, tables and clones
 * without checking it. Only turning it into a name, directly or through the output operator,
 * rejects a value outside the list.
 */
#include "EntityType.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"

#include <ostream>
#include <stdexcept>

namespace cp
{

namespace
{

// Serves both as the default for a table without the entry and as a case of getName, so a type
// loaded that way still has a name.
constexpr int unknownType = 100;

} // namespace

EntityType::EntityType(Entity* owner) : BaseComponent(owner, componentType)
{
}

EntityType::EntityType(int type, Entity* owner) : BaseComponent(owner, componentType), type(type)
{
}

void EntityType::serialize(IOutDataStream& stream) const
{
    stream << type;
}

void EntityType::deserialize(IInDataStream& stream)
{
    stream >> type;
}

void EntityType::saveToTable(DataTable& table) const
{
    table.set("entity_type", type);
}

void EntityType::loadFromTable(const DataTable& table)
{
    type = table.get("entity_type", unknownType);
}

BaseComponent* EntityType::clone() const
{
    return new EntityType(*this);
}

std::string EntityType::getName() const
{
    switch (type)
    {
    case 0:
        return "None";
    case 1:
        return "Ship";
    case 2:
        return "Drone";
    case 3:
        return "Station";
    case 4:
        return "Turret";
    case 5:
        return "Asteroid";
    case 6:
        return "Wreckage";
    case 7:
        return "Anomaly";
    case 8:
        return "Loot";
    case 9:
        return "WormHole";
    case 10:
        return "Fighter";
    case unknownType:
        return "Unknown";
    case 200:
        return "Other";
    default:
        // A new kind needs its own case above, or naming and printing it throws.
        throw std::runtime_error("unknown entity type");
    }
}

bool EntityType::isControllable() const
{
    const Entity* owner = getEntity();
    if (owner == nullptr)
        return false;
    const auto& components = owner->getComponents();
    // Looks for the component at each call, so the answer follows the owner's current set and a
    // null entry counts as absent.
    const auto found = components.find(int(ComponentType::ControlUnit));
    return found != components.end() && found->second != nullptr;
}

std::ostream& operator<<(std::ostream& stream, const EntityType& type)
{
    return stream << type.getName();
}

} // namespace cp

// Nothing refers to this object by name; it exists for its constructor, which runs during static
// initialisation.
const cp::ComponentRegistrar<cp::EntityType> entityTypeInFactory(cp::ComponentType::EntityType);
