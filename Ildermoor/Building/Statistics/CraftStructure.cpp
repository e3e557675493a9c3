/*
 * Takes a small record of a craft and decides whether two records are close enough for a copy to
 * be reused. BuildingStats measures the live craft whenever it needs the copy and matches that
 * record against the one stored when the copy was made, so neither step touches the copy itself.
 */
#include "CraftStructure.h"

#include "Components/Crew.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/ShipSystem.h"
#include "Components/Turrets.h"
#include "Plans/BlockPlanItem.h"

#include <array>

CraftStructure CraftStructure::measure(const Entity& craft)
{
    CraftStructure structure;
    structure.index = craft.getIndex();
    for (const auto& component : craft.getComponents())
        structure.componentTypes.insert(component.first);
    // A missing component leaves its figure at the default 0, the same as an empty one; only
    // componentTypes tells the two apart.
    if (const auto* plan = craft.tryGet<cp::Plan>())
        structure.blocks = plan->getItems().size();
    if (const auto* turrets = craft.tryGet<cp::Turrets>())
        structure.turrets = turrets->getTurrets().size();
    if (const auto* system = craft.tryGet<cp::ShipSystem>())
        structure.usedUpgradeSlots = system->getNumUsedSlots();
    if (const auto* crew = craft.tryGet<cp::Crew>())
        structure.crewSize = crew->getSize();
    if (const auto* energy = craft.tryGet<cp::EnergySystem>())
        structure.consumption = energy->getConsumption();
    return structure;
}

bool CraftStructure::matches(const CraftStructure& other) const
{
    using cp::ComponentType;
    // The set holds every component type, which getLines uses to choose its rows, but only these
    // five are compared.
    static constexpr std::array<ComponentType, 5> structuralTypes = {
        ComponentType::Plan, ComponentType::Turrets, ComponentType::ShipSystem, ComponentType::Crew,
        ComponentType::EnergySystem};

    if (index != other.index)
        return false;
    for (const ComponentType type : structuralTypes)
        if (has(type) != other.has(type))
            return false;
    if (blocks != other.blocks || turrets != other.turrets)
        return false;
    // The component tests above make "both have it" the same as "this has it".
    if (has(ComponentType::ShipSystem) && usedUpgradeSlots != other.usedUpgradeSlots)
        return false;
    if (has(ComponentType::Crew) && crewSize != other.crewSize)
        return false;
    // Consumption is compared exactly, so even a tiny change calls for a new copy.
    return !has(ComponentType::EnergySystem) || consumption == other.consumption;
}
