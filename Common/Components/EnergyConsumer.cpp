/*
 * Holds a component's energy factor and its priority, where -1 means that none has been chosen
 * yet. The first getPriority replaces -1 with the default through setPriority, which tells the
 * receivers; loading writes the priority without telling them. The energy factor is not part of
 * any stored form.
 */
#include "EnergyConsumer.h"

#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"

#include <cstdint>

namespace cp
{

namespace
{

const char* const energyConsumerPriorityColumn = "energy_consumer_priority";

} // namespace

EnergyConsumer::EnergyConsumer(Entity* owner, ComponentType type) : BaseComponent(owner, type)
{
}

// Receivers are not copied, so the copy starts with none.
EnergyConsumer::EnergyConsumer(const EnergyConsumer& other)
    : BaseComponent(other), energyFactor(other.energyFactor), priority(other.priority)
{
}

void EnergyConsumer::serialize(IOutDataStream& stream) const
{
    stream << int32_t(priority);
}

void EnergyConsumer::deserialize(IInDataStream& stream)
{
    int32_t value = 0;
    stream >> value;
    priority = value;
}

void EnergyConsumer::serializeUpdate(IOutDataStream& stream) const
{
    // The qualified call bypasses virtual dispatch: a derived serialize leaves the update form
    // unchanged.
    EnergyConsumer::serialize(stream);
}

void EnergyConsumer::deserializeUpdate(IInDataStream& stream)
{
    EnergyConsumer::deserialize(stream);
}

void EnergyConsumer::saveToTable(DataTable& table) const
{
    table.set(energyConsumerPriorityColumn, priority);
}

void EnergyConsumer::loadFromTable(const DataTable& table)
{
    priority = table.get(energyConsumerPriorityColumn, -1);
}

void EnergyConsumer::setEnergyFactor(float factor)
{
    energyFactor = factor;
}

void EnergyConsumer::setPriority(int value)
{
    // Setting the same value again tells nobody.
    if (value == priority)
        return;
    priority = value;
    notifyPriorityChanged();
}

float EnergyConsumer::getEnergyFactor() const
{
    return energyFactor;
}

int EnergyConsumer::getPriority()
{
    if (priority == -1)
        setPriority(getDefaultPriority());
    return priority;
}

int EnergyConsumer::getStoredPriority() const
{
    // Unlike getPriority, this can return -1 and never notifies.
    return priority;
}

bool EnergyConsumer::isRegularConsumer() const
{
    return true;
}

void EnergyConsumer::notifyPriorityChanged()
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onPriorityChanged(*this, priority);
}

} // namespace cp
