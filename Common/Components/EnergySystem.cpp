/*
 * Keeps a craft's energy balance and shares it out among the consumers. Plan and bonus callbacks
 * lead into updateValues, which sets the rates and the capacity that update works with in every
 * step. The groups are filled by activate through addConsumer; until then update finds no demand
 * and only charges the store. Records from replication enter through deserializeUpdate and go on
 * to one of the apply methods; a new priority takes the way through the consumer's setPriority and
 * returns as onPriorityChanged, which regroups it. Energy is the state that these paths share, and
 * surplusEnergy holds only what the latest update cut off.
 */
#include "EnergySystem.h"

#include "Components/ComponentRegistrar.h"
#include "Components/EnergyUpdateMessage.h"
#include "Components/Entity.h"
#include "Components/Replication.h"
#include "Components/SetPriorityMessage.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"

#include <algorithm>
#include <cstdint>

namespace cp
{

namespace
{

// Without bonuses the store may fill up within 30 seconds.
constexpr double plainChargeRate = 1.0 / 30.0;

const char* const storedEnergyColumn = "energy";

} // namespace

EnergySystem::EnergySystem(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The consumer list and the groups are left out because their pointers lead to components of the
// source's entity; with them the copy would set energy factors on another craft.
EnergySystem::EnergySystem(const EnergySystem& other)
    : BaseComponent(other), Plan::ChangeCallbackReceiver(), StatsBonuses::ChangeReceiver(),
      EnergyConsumer::CallbackReceiver(), generatedEnergy(other.generatedEnergy), storableEnergy(other.storableEnergy),
      chargeRate(other.chargeRate), energy(other.energy), surplusEnergy(other.surplusEnergy)
{
}

EnergySystem::~EnergySystem() = default;

void EnergySystem::serialize(IOutDataStream& stream) const
{
    stream << energy;
}

void EnergySystem::deserialize(IInDataStream& stream)
{
    stream >> energy;
}

void EnergySystem::initialize()
{
    getEntity()->get<Plan>().changeReceivers.insert(this);
    if (auto* bonuses = getEntity()->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

void EnergySystem::activate()
{
    // The cast picks consumers by class, not by type id, so a further kind of consumer needs no
    // change here.
    for (const auto& [type, component] : getEntity()->getComponents())
        if (auto* consumer = dynamic_cast<EnergyConsumer*>(component))
            addConsumer(consumer);
}

void EnergySystem::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void EnergySystem::update(float timeStep)
{
    const double step = timeStep;
    energy += generatedEnergy * step;

    // Sums the full demand of every group, also the part that the store could not cover, for the
    // nominal balance below.
    double demandRate = 0.0;
    for (const auto& [priority, group] : priorityGroups)
    {
        double groupRate = 0.0;
        for (const EnergyConsumer* consumer : group)
            groupRate += consumer->getRequiredEnergy();
        demandRate += groupRate;

        // The group's draw is taken before its members hear their factor:
        // no consumer reads the store there, and the calls stay out of the
        // chain of energy values from group to group.
        const double left = energy;
        // With 6 left and a demand of 8 the factor is 0.75 and the store falls to 0; a next group
        // that demands 4 gets 0 / 4 = 0. The comparison also guards the division: as long as left
        // is not negative, demand > left implies a demand above 0.
        const double demand = groupRate * step;
        const float factor = demand > left ? float(left / demand) : 1.0f;
        energy = std::max(left - demand, 0.0);
        for (EnergyConsumer* consumer : group)
            consumer->setEnergyFactor(factor);
    }

    // The charge limit applies to the nominal balance, not to what the
    // groups could draw.
    const double balance = generatedEnergy * step - demandRate * step;
    if (balance > 0.0)
    {
        // Example: generation 20, demand 4 and a step of 0.5 give a balance of 8. A capacity of
        // 300 at a rate of 1/30 may grow by 300 / 30 x 0.5 = 5, so 3 leave the store and become
        // the surplus.
        const double excess = std::max(balance - storableEnergy * chargeRate * step, 0.0);
        energy -= excess;
        surplusEnergy = excess;
    }
    else
    {
        // Both branches assign the surplus instead of adding to it, so an unused one is lost with
        // the next update.
        surplusEnergy = 0.0;
    }
    // The surplus is fixed by now, so what a full store cuts off here does not count as surplus.
    clampEnergy();
}

void EnergySystem::serializeUpdate(IOutDataStream& stream) const
{
    detail::UpdateMessage(energy).serialize(stream);
}

// The first byte tells the kind of the record; it is read again as part of
// the record itself.
void EnergySystem::deserializeUpdate(IInDataStream& stream)
{
    const int32_t start = stream.readPosition;
    char kind = 0;
    stream >> kind;
    stream.readPosition = start;

    if (kind == detail::UpdateMessage::recordKind)
    {
        detail::UpdateMessage record;
        record.deserialize(stream);
        applyEnergyRecord(record);
    }
    else if (kind == detail::SetPriorityMessage::recordKind)
    {
        detail::SetPriorityMessage record;
        record.deserialize(stream);
        applyPriorityMessage(record);
    }
}

void EnergySystem::saveToTable(DataTable& table) const
{
    table.set(storedEnergyColumn, energy);
}

void EnergySystem::loadFromTable(const DataTable& table)
{
    energy = table.get(storedEnergyColumn, 0.0);
}

BaseComponent* EnergySystem::clone() const
{
    return new EnergySystem(*this);
}

bool EnergySystem::hasWeakUpdate() const
{
    return true;
}

void EnergySystem::onBlockPlanChanged(Plan& plan)
{
    // A store without an entity has no bonuses to ask and takes the plain statistics.
    updateValues(plan, getEntity() != nullptr ? getEntity()->tryGet<StatsBonuses>() : nullptr);
}

void EnergySystem::onBonusesChanged(StatsBonuses& bonuses)
{
    // Needs an entity with a plan, since this callback does not hand the plan in.
    updateValues(getEntity()->get<Plan>(), &bonuses);
}

void EnergySystem::onPriorityChanged(EnergyConsumer& consumer, int priority)
{
    // The call names only the new priority, so the consumer is taken out of every group. This also
    // covers notifyPriorityChanged, where the priority is the old one and the consumer returns to
    // the same group. The new group is looked up after the loop because groupOf may insert into
    // the vector being walked.
    for (auto& [groupPriority, group] : priorityGroups)
        group.erase(&consumer);
    groupOf(priority).insert(&consumer);
    sendPriority(consumer.getType(), priority);
}

void EnergySystem::addConsumer(EnergyConsumer* consumer)
{
    consumers.push_back(consumer);
    const int priority = consumer->getPriority();
    groupOf(priority).insert(consumer);
    consumer->receivers.insert(this);
}

double EnergySystem::getConsumption() const
{
    // The factors of the last update do not enter this sum.
    double sum = 0.0;
    for (const EnergyConsumer* consumer : consumers)
        sum += consumer->getRequiredEnergy();
    return sum;
}

void EnergySystem::consumeEnergy(double amount)
{
    // The surplus was already taken out of energy by update, so using it leaves the store
    // untouched. With a surplus of 3 an amount of 5 takes 3 here and 2 from the store. If the
    // store holds less than the rest, it ends at 0 and the caller is not told of the shortfall.
    if (surplusEnergy > 0.0)
    {
        const double taken = std::min(surplusEnergy, amount);
        surplusEnergy -= taken;
        amount -= taken;
    }
    energy -= amount;
    clampEnergy();
}

void EnergySystem::setEnergy(double value)
{
    energy = value;
    clampEnergy();
}

void EnergySystem::addEnergy(double amount)
{
    energy += amount;
    clampEnergy();
}

void EnergySystem::setGeneratedEnergy(double value)
{
    generatedEnergy = value;
}

void EnergySystem::setStorableEnergy(double value)
{
    storableEnergy = value;
    energy = std::min(energy, storableEnergy);
}

void EnergySystem::updateValues(Plan& plan, StatsBonuses* bonuses)
{
    const BlockStatistics& statistics = plan.getStatistics();
    const double generated = calculateGeneratedEnergy(statistics);
    const double storable = calculateStorableEnergy(statistics);
    if (bonuses != nullptr)
    {
        // Each value is boosted from its plain one, never from the member's current value, so
        // repeated recomputes do not pile up bonuses. The cast to float keeps about seven
        // significant digits, while the branch without bonuses stays in double.
        generatedEnergy = bonuses->getBoostedValue(StatType::GeneratedEnergy, float(generated));
        storableEnergy = bonuses->getBoostedValue(StatType::StorableEnergy, float(storable));
        chargeRate = bonuses->getBoostedValue(StatType::EnergyChargeRate, float(plainChargeRate));
    }
    else
    {
        generatedEnergy = generated;
        storableEnergy = storable;
        chargeRate = plainChargeRate;
    }
    energy = std::min(energy, storableEnergy);
}

void EnergySystem::applyEnergyRecord(const detail::UpdateMessage& record)
{
    energy = record.energy;
}

void EnergySystem::applyPriorityMessage(const detail::SetPriorityMessage& record)
{
    if (getEntity() == nullptr)
        return;
    const auto& components = getEntity()->getComponents();
    const auto found = components.find(record.type);
    if (found == components.end())
        return;
    // Once the store listens to the consumer, a new priority comes back through onPriorityChanged,
    // which regroups the consumer and sends a message in turn. An equal value ends the exchange,
    // as setPriority ignores it.
    if (auto* consumer = dynamic_cast<EnergyConsumer*>(found->second))
        consumer->setPriority(record.priority);
}

void EnergySystem::sendPriority(int type, int priority)
{
    DataStream record;
    detail::SetPriorityMessage(type, priority).serialize(record);
    sendComponentMessage(this, record, true);
}

double EnergySystem::calculateRequiredEnergy(const BlockStatistics& statistics)
{
    return statistics.getTypeValueSum();
}

double EnergySystem::calculateGeneratedEnergy(const BlockStatistics& statistics)
{
    return statistics.energyGeneration;
}

double EnergySystem::calculateStorableEnergy(const BlockStatistics& statistics)
{
    return statistics.energyStorage;
}

EnergySystem::Group& EnergySystem::groupOf(int priority)
{
    // Finds the first group whose priority is not below the wanted one; inserting there keeps the
    // order. With groups 1, 2 and 5, priority 3 goes in before 5. The returned reference holds
    // only until the next insertion, which may move the groups.
    auto place = std::lower_bound(priorityGroups.begin(), priorityGroups.end(), priority,
                                  [](const auto& group, int value) { return group.first < value; });
    if (place == priorityGroups.end() || place->first != priority)
        place = priorityGroups.emplace(place, priority, Group());
    return place->second;
}

void EnergySystem::clampEnergy()
{
    // The lower bound comes last, so a negative capacity yields 0 and not a negative energy.
    if (energy > storableEnergy)
        energy = storableEnergy;
    if (energy < 0.0)
        energy = 0.0;
}

} // namespace cp

// A const at namespace scope has internal linkage, so no other file can name this object; its
// constructor does the work during static initialization.
const cp::ComponentRegistrar<cp::EnergySystem> energySystemInFactory(cp::ComponentType::EnergySystem);
