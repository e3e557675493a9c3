/*
 * Maps component type ids to their names through a single switch, in which the int overload and
 * the stream operator both end. Each text repeats its enumerator letter for letter, and the holder
 * puts it into the message for a missing component. A new id needs its enumerator in the header
 * and a case here; nothing is stored, so there is no table to keep in step.
 */
#include "ComponentType.h"

#include <ostream>

namespace cp
{

// The enum has int as its fixed underlying type, so the cast is defined for every int, listed or
// not. 303 becomes Engine and gives "Engine"; 15 becomes a value without enumerator and gives "".
std::string componentName(int type)
{
    return componentName(ComponentType(type));
}

// A switch without default, so that the compiler names an id left without its text.
std::string componentName(ComponentType type)
{
    switch (type)
    {
    // The cases stand in the order of the enum declaration, so the two lists can be compared side
    // by side. Keep a new case at the matching place.
    case ComponentType::EntityType:
        return "EntityType";
    case ComponentType::Position:
        return "Position";
    case ComponentType::Plan:
        return "Plan";
    case ComponentType::Asleep:
        return "Asleep";
    case ComponentType::BoundingSphere:
        return "BoundingSphere";
    case ComponentType::BoundingBox:
        return "BoundingBox";
    case ComponentType::Velocity:
        return "Velocity";
    case ComponentType::Physics:
        return "Physics";
    case ComponentType::Owner:
        return "Owner";
    // This id has a name but no logic maker. When the client makes none either, adding it by id
    // fails with "unknown component type: 10", which shows the number and not this text.
    case ComponentType::Scripts:
        return "Scripts";
    case ComponentType::ScriptCallback:
        return "ScriptCallback";
    case ComponentType::Children:
        return "Children";
    case ComponentType::Intersection:
        return "Intersection";
    case ComponentType::BspTree:
        return "BspTree";
    // The ids jump from 14 to 200 here. Numbers in such gaps match no case and end at the empty
    // string below.
    case ComponentType::CargoBay:
        return "CargoBay";
    case ComponentType::Name:
        return "Name";
    case ComponentType::Crew:
        return "Crew";
    case ComponentType::Durability:
        return "Durability";
    case ComponentType::PlanMaxDurability:
        return "PlanMaxDurability";
    case ComponentType::Title:
        return "Title";
    // Turrets (206) and Turret (500) are separate ids whose texts differ only in the last letter,
    // so read a message about either one closely.
    case ComponentType::Turrets:
        return "Turrets";
    // The logic and the client control unit share id 207, so this text does not tell which of the
    // two classes a message is about.
    case ComponentType::ControlUnit:
        return "ControlUnit";
    case ComponentType::ShipSystem:
        return "ShipSystem";
    case ComponentType::DockingPositions:
        return "DockingPositions";
    case ComponentType::Hangar:
        return "Hangar";
    case ComponentType::StatsBonuses:
        return "StatsBonuses";
    case ComponentType::EnergySystem:
        return "EnergySystem";
    case ComponentType::Shield:
        return "Shield";
    case ComponentType::LifeSupport:
        return "LifeSupport";
    case ComponentType::Engine:
        return "Engine";
    case ComponentType::Thrusters:
        return "Thrusters";
    case ComponentType::HyperspaceEngine:
        return "HyperspaceEngine";
    case ComponentType::Radar:
        return "Radar";
    case ComponentType::Scanners:
        return "Scanners";
    case ComponentType::StructuralIntegrity:
        return "StructuralIntegrity";
    case ComponentType::Turret:
        return "Turret";
    case ComponentType::LocalPositioner:
        return "LocalPositioner";
    case ComponentType::Weapons:
        return "Weapons";
    case ComponentType::ParentEntity:
        return "ParentEntity";
    // The spelling is that of the enumerator. Changing only one of them would break a search from
    // a logged name to its id.
    case ComponentType::RecoilApplyer:
        return "RecoilApplyer";
    // From here on the ids are 10000 and above. They share the switch with the logic ids because
    // both kinds sit in the same holder and are reported by the same message.
    case ComponentType::PlanMesh:
        return "PlanMesh";
    case ComponentType::TurretMesh:
        return "TurretMesh";
    case ComponentType::ShieldMesh:
        return "ShieldMesh";
    case ComponentType::WeaponMesh:
        return "WeaponMesh";
    case ComponentType::HangarDoorMesh:
        return "HangarDoorMesh";
    case ComponentType::LootCollectionSound:
        return "LootCollectionSound";
    case ComponentType::WeaponSound:
        return "WeaponSound";
    case ComponentType::EngineSound:
        return "EngineSound";
    case ComponentType::ShieldAmbientSound:
        return "ShieldAmbientSound";
    case ComponentType::PlacementSounds:
        return "PlacementSounds";
    case ComponentType::BlockExplosions:
        return "BlockExplosions";
    case ComponentType::TurretExplosions:
        return "TurretExplosions";
    case ComponentType::PlanSparks:
        return "PlanSparks";
    case ComponentType::LootParticles:
        return "LootParticles";
    case ComponentType::WeaponFireGlow:
        return "WeaponFireGlow";
    case ComponentType::Rotation:
        return "Rotation";
    case ComponentType::FlickerLights:
        return "FlickerLights";
    case ComponentType::ShadowMap:
        return "ShadowMap";
    case ComponentType::EffectNotifier:
        return "EffectNotifier";
    case ComponentType::InstancingNotifier:
        return "InstancingNotifier";
    case ComponentType::ScannerData:
        return "ScannerData";
    case ComponentType::UINotifier:
        return "UINotifier";
    case ComponentType::ScriptUI:
        return "ScriptUI";
    case ComponentType::Tooltip:
        return "Tooltip";
    case ComponentType::CraftDecay:
        return "CraftDecay";
    case ComponentType::WreckageCreator:
        return "WreckageCreator";
    case ComponentType::DroneDeleter:
        return "DroneDeleter";
    case ComponentType::EntityTransferrer:
        return "EntityTransferrer";
    case ComponentType::UnpaidCrewRemover:
        return "UnpaidCrewRemover";
    case ComponentType::LootCollector:
        return "LootCollector";
    case ComponentType::DestroyedItemReturner:
        return "DestroyedItemReturner";
    case ComponentType::ShipInfoUpdater:
        return "ShipInfoUpdater";
    case ComponentType::FactionNotifier:
        return "FactionNotifier";
    case ComponentType::PlayerNotifier:
        return "PlayerNotifier";
    case ComponentType::MoneyDropper:
        return "MoneyDropper";
    case ComponentType::ResourceDropper:
        return "ResourceDropper";
    case ComponentType::ColorDropper:
        return "ColorDropper";
    case ComponentType::TurretDropper:
        return "TurretDropper";
    case ComponentType::CargoDropper:
        return "CargoDropper";
    case ComponentType::SystemUpgradeDropper:
        return "SystemUpgradeDropper";
    case ComponentType::DamageContributors:
        return "DamageContributors";
    case ComponentType::DummyComponent0:
        return "DummyComponent0";
    case ComponentType::DummyComponent1:
        return "DummyComponent1";
    case ComponentType::DummyComponent2:
        return "DummyComponent2";
    case ComponentType::DummyComponent3:
        return "DummyComponent3";
    case ComponentType::DummyComponent4:
        return "DummyComponent4";
    case ComponentType::DummyComponent5:
        return "DummyComponent5";
    }
    // Reached by a number without an enumerator, which the int overload lets through. Without this
    // return such a call would run off the end of the function, which is undefined behaviour.
    return "";
}

// A scoped enum does not convert to int by itself, so printing an id needs this operator. It sits
// in the enum's namespace, where argument-dependent lookup finds it from any caller. An id without
// a name writes an empty text.
std::ostream& operator<<(std::ostream& stream, ComponentType type)
{
    return stream << componentName(type);
}

} // namespace cp
