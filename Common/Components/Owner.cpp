/*
 * Stores one faction index and answers relation questions by passing it to the game context of the
 * scene. The comparisons with another owner all narrow down to the lookup by index, which alone
 * touches the context. Stream and table reads write the index directly, whereas the setter also
 * announces it.
 */
#include "Owner.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Replication.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/IGameContext.h"
#include "Scene/Scene.h"
#include "Utilities/RelationThresholds.h"

#include <stdexcept>

namespace cp
{

Owner::Owner(Entity* owner) : BaseComponent(owner, componentType)
{
}

void Owner::serialize(IOutDataStream& stream) const
{
    stream << factionIndex;
}

void Owner::deserialize(IInDataStream& stream)
{
    stream >> factionIndex;
}

void Owner::serializeUpdate(IOutDataStream& stream) const
{
    // Sharing the full form keeps both layouts equal; a field added to one appears in the other.
    serialize(stream);
}

void Owner::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void Owner::saveToTable(DataTable& table) const
{
    table.set("faction", factionIndex);
}

void Owner::loadFromTable(const DataTable& table)
{
    // The fallback differs from a new owner's 0: a table without the key yields -1.
    factionIndex = table.get("faction", -1);
}

BaseComponent* Owner::clone() const
{
    return new Owner(*this);
}

void Owner::setFactionIndex(int index)
{
    // The index is stored before the announcement, so an update written from it carries the new
    // value.
    factionIndex = index;
    sendComponentUpdate(this, true);
}

int Owner::getRelation(int faction) const
{
    return context().getRelation(factionIndex, faction);
}

int Owner::getRelation(const Owner& other) const
{
    // Only the index of the other owner is used, so the other needs no scene or context; this one
    // does.
    return getRelation(other.factionIndex);
}

bool Owner::isEnemy(const Owner& other) const
{
    return relationIsEnemy(getRelation(other));
}

bool Owner::isHateful(const Owner& other) const
{
    return relationIsHateful(getRelation(other));
}

bool Owner::hasFaction() const
{
    // Without a context this throws instead of returning false, so false means that the context
    // was asked and knows no such faction.
    return context().getFaction(factionIndex) != nullptr;
}

// A loose component (held by a descriptor, a template or a script object) or
// an entity outside a running game has nobody to ask.
IGameContext& Owner::context() const
{
    const Scene* scene = getScene();
    IGameContext* found = scene ? scene->getContext() : nullptr;
    // One test covers both a missing scene and a scene without a context.
    if (found == nullptr)
        throw std::runtime_error("owner has no game context");
    return *found;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Owner> ownerInFactory(cp::ComponentType::Owner);
