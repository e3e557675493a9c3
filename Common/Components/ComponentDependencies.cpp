/*
 * Turns a constant list of requirements into a map from type id to required ids, and walks that
 * map to fill a holder. The list names only what comes on top of the two default ids; buildTable
 * merges both once, and lookups then hand out references into the finished map. completeComponents
 * gives each wanted type to a recursion that asks the holder before it adds, and this check is
 * what ends cycles and repeats.
 */
#include "ComponentDependencies.h"

#include "Components/ComponentHolder.h"
#include "Components/ComponentType.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace
{

using cp::ComponentType;

// An initializer_list only refers to its elements. The arrays behind these rows live as long as
// the static table, so do not fill a row from a list that dies earlier.
struct Requirement
{
    ComponentType type;
    std::initializer_list<ComponentType> required;
};

// Logic classes, then client classes, each in alphabetical order of the class
// name. The client control unit takes over the logic control unit's id; the
// logic one comes first and keeps its requirements.
const Requirement requirements[] = {
    {ComponentType::Asleep, {}},
    {ComponentType::BoundingBox, {}},
    {ComponentType::BoundingSphere, {}},
    {ComponentType::CargoBay, {}},
    {ComponentType::ControlUnit, {ComponentType::BoundingSphere, ComponentType::Velocity}},
    {ComponentType::Crew, {}},
    {ComponentType::DockingPositions, {ComponentType::Plan, ComponentType::BspTree}},
    {ComponentType::EnergySystem, {ComponentType::Plan}},
    {ComponentType::Engine, {ComponentType::Plan, ComponentType::Velocity, ComponentType::ControlUnit}},
    {ComponentType::Hangar, {ComponentType::Plan}},
    {ComponentType::HyperspaceEngine, {ComponentType::Plan}},
    {ComponentType::Intersection, {ComponentType::Plan, ComponentType::BoundingBox}},
    {ComponentType::LifeSupport, {ComponentType::Plan}},
    {ComponentType::LocalPositioner, {ComponentType::ParentEntity}},
    {ComponentType::ParentEntity, {}},
    {ComponentType::Physics, {ComponentType::Plan, ComponentType::Velocity}},
    {ComponentType::Plan, {}},
    {ComponentType::PlanMaxDurability, {ComponentType::Plan, ComponentType::Durability}},
    {ComponentType::Radar, {}},
    {ComponentType::RecoilApplyer, {ComponentType::Weapons, ComponentType::ParentEntity}},
    {ComponentType::Scanners, {}},
    {ComponentType::ScriptCallback, {}},
    {ComponentType::Shield, {}},
    {ComponentType::ShipSystem, {ComponentType::Scripts}},
    {ComponentType::StructuralIntegrity, {}},
    {ComponentType::Thrusters, {ComponentType::Plan, ComponentType::ControlUnit}},
    {ComponentType::Turret, {ComponentType::LocalPositioner, ComponentType::Weapons, ComponentType::ParentEntity}},
    {ComponentType::Turrets, {ComponentType::Plan, ComponentType::Children, ComponentType::Durability}},
    {ComponentType::Velocity, {}},

    {ComponentType::BlockExplosions, {ComponentType::Plan}},
    {ComponentType::ControlUnit, {}},
    {ComponentType::EffectNotifier, {}},
    {ComponentType::EngineSound, {ComponentType::Engine}},
    {ComponentType::HangarDoorMesh, {ComponentType::Plan}},
    {ComponentType::PlacementSounds, {}},
    {ComponentType::PlanMesh, {ComponentType::Plan}},
    {ComponentType::Rotation, {}},
    {ComponentType::ShieldAmbientSound, {ComponentType::Shield}},
    {ComponentType::ShieldMesh, {ComponentType::Shield}},
    {ComponentType::TurretMesh, {ComponentType::Turret}},
    {ComponentType::UINotifier, {}},
    {ComponentType::WeaponFireGlow, {ComponentType::Weapons}},
    {ComponentType::WeaponMesh, {ComponentType::Weapons}},
    {ComponentType::WeaponSound, {ComponentType::Weapons}},
};

std::set<int> defaultRequirements()
{
    return {int(ComponentType::EntityType), int(ComponentType::Position)};
}

std::map<int, std::set<int>> buildTable()
{
    std::map<int, std::set<int>> table;
    for (const Requirement& requirement : requirements)
    {
        std::set<int> required = defaultRequirements();
        for (ComponentType type : requirement.required)
            required.insert(int(type));
        // The first row of an id wins. ControlUnit (207) has two rows: the first gives {1, 2, 5,
        // 7}, and the later one, which would give only {1, 2}, is dropped. Overwriting here would
        // lose BoundingSphere and Velocity.
        table.try_emplace(int(requirement.type), std::move(required));
    }
    return table;
}

void addWithRequirements(ComponentHolder& holder, int type)
{
    // Without this check the recursion would not end, since the set of Position contains Position
    // itself. It also protects held components, because addComponent by id would replace them with
    // fresh ones.
    if (holder.getComponents().count(type) > 0)
        return;
    // Added before its requirements, so that a cycle finds it held. With the base holder, Engine
    // (303) on an empty set adds 303, 1, 2, 3, 7, 207 and then 5, which 207 requires.
    holder.addComponent(type);
    for (int required : ComponentDependencies(type))
        addWithRequirements(holder, required);
}

} // namespace

const std::set<int>& ComponentDependencies(int type)
{
    static const std::map<int, std::set<int>> table = buildTable();
    static const std::set<int> unlisted = defaultRequirements();
    const auto found = table.find(type);
    return found == table.end() ? unlisted : found->second;
}

void completeComponents(ComponentHolder& holder, const std::vector<int>& types)
{
    for (int type : types)
        addWithRequirements(holder, type);
}
