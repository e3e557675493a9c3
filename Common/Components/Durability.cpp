/*
 * Keeps a hull's health within its limits and triggers destruction when it runs out. The
 * operations that can lower the value remember the old one, change and clamp it, then let
 * destroyIfFallenToZero compare the two. Loading and cloning write the fields directly, so they
 * neither notify nor destroy.
 */
#include "Durability.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Replication.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"

#include <algorithm>

namespace cp
{

Durability::Durability(Entity* owner) : BaseComponent(owner, componentType)
{
}

void Durability::serialize(IOutDataStream& stream) const
{
    // The invincible flag is not streamed, so a reader keeps its own; the table form and clone
    // carry it.
    stream << durability;
    stream << maxDurability;
}

void Durability::deserialize(IInDataStream& stream)
{
    stream >> durability;
    stream >> maxDurability;
}

void Durability::serializeUpdate(IOutDataStream& stream) const
{
    stream << durability;
}

void Durability::deserializeUpdate(IInDataStream& stream)
{
    stream >> durability;
}

void Durability::saveToTable(DataTable& table) const
{
    table.set("current", durability);
    table.set("invincible", invincible);
    table.set("max", maxDurability);
}

void Durability::loadFromTable(const DataTable& table)
{
    durability = table.get("current", 0.0);
    invincible = table.get("invincible", false);
    maxDurability = table.get("max", 0.0);
}

BaseComponent* Durability::clone() const
{
    auto* copy = new Durability(getEntity());
    copy->maxDurability = maxDurability;
    copy->durability = durability;
    copy->invincible = invincible;
    return copy;
}

void Durability::damage(double amount, int tag)
{
    if (invincible)
        return;
    const double old = durability;
    durability = std::max(old - amount, 0.0);
    notifyDamaged(amount, tag);
    // With 30 left, a hit of 50 gives 0, but a receiver that heals 10 in between leaves 10 and
    // nothing is destroyed.
    destroyIfFallenToZero(old);
    sendComponentUpdate(this, false);
}

void Durability::heal(double amount, int tag)
{
    if (invincible)
        return;
    // A loaded value above the maximum is cut here: 120 of 100 healed by 5 becomes 100.
    durability = std::min(durability + amount, maxDurability);
    notifyHealed(amount, tag);
    sendComponentUpdate(this, false);
}

void Durability::setDurability(double value)
{
    const double old = durability;
    // With a maximum of 100, 150 becomes 100 and -5 becomes 0, or 1 when invincible, as that floor
    // is applied last.
    durability = value > maxDurability ? maxDurability : value;
    if (value < 0.0 || maxDurability < 0.0)
        durability = 0.0;
    // An invincible hull must never be set to the value that destroys it.
    if (invincible)
        durability = std::max(durability, 1.0);
    destroyIfFallenToZero(old);
    sendComponentUpdate(this, false);
}

void Durability::setMaxDurability(double value)
{
    const double old = durability;
    // Capacity that is added comes with the same amount of health.
    if (value > maxDurability)
        durability += value - maxDurability;
    // Stored only after the comparison above, which needs the old maximum. 40 of 100 becomes 90 of
    // 150 when raised to 150, or 30 of 30 when lowered to 30.
    maxDurability = std::max(value, 0.0);
    durability = std::min(durability, maxDurability);
    destroyIfFallenToZero(old);
}

void Durability::setInvincible(bool value)
{
    invincible = value;
}

void Durability::destroy()
{
    requestDeletion();
    notifyDestroyed();
}

void Durability::notifyDamaged(double amount, int tag)
{
    // A receiver must not erase itself from the set during the call, as that would invalidate the
    // loop's iterator.
    for (DamageCallbackReceiver* receiver : damageReceivers)
        receiver->onDamaged(*this, amount, tag);
}

void Durability::notifyHealed(double amount, int tag)
{
    for (HealCallbackReceiver* receiver : healReceivers)
        receiver->onHealed(*this, amount, tag);
}

void Durability::destroyIfFallenToZero(double old)
{
    // The exact comparison works because clamping yields exactly 0.0. The test of old keeps
    // further hits on a hull already at 0 from destroying it again.
    if (durability == 0.0 && old > 0.0)
        destroy();
}

// A durability held by a descriptor, or by an entity outside any scene, has
// nothing to delete; its receivers still learn of the destruction.
void Durability::requestDeletion()
{
    if (Scene* scene = getScene())
        scene->deleteEntity(getEntity());
}

void Durability::notifyDestroyed()
{
    for (DestroyedCallbackReceiver* receiver : destroyedReceivers)
        receiver->onDestroyed(*this);
}

} // namespace cp

const cp::ComponentRegistrar<cp::Durability> durabilityInFactory(cp::ComponentType::Durability);
