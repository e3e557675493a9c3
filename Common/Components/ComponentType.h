// The component type ids: one int number space for the logic components and
// the client's display, sound and notification components. Scripts and the
// entity record see the same numbers, so none may change.
//
// 1 to 14 are the core components, 200 to 211 a craft's contents, 300 to 308
// its systems, 500 to 504 the parts of a turret, 10000 and above the client's
// components. Some ids only have a name here; no factory makes them.
//
// Threads: the names are built on each call from constants; any thread.
#pragma once

#include <iosfwd>
#include <string>

namespace cp
{

enum class ComponentType : int
{
    EntityType = 1,
    Position = 2,
    Plan = 3,
    Asleep = 4,
    BoundingSphere = 5,
    BoundingBox = 6,
    Velocity = 7,
    Physics = 8,
    Owner = 9,
    Scripts = 10,
    ScriptCallback = 11,
    Children = 12,
    Intersection = 13,
    BspTree = 14,

    CargoBay = 200,
    Name = 201,
    Crew = 202,
    Durability = 203,
    PlanMaxDurability = 204,
    Title = 205,
    Turrets = 206,
    ControlUnit = 207,
    ShipSystem = 208,
    DockingPositions = 209,
    Hangar = 210,
    StatsBonuses = 211,

    EnergySystem = 300,
    Shield = 301,
    LifeSupport = 302,
    Engine = 303,
    Thrusters = 304,
    HyperspaceEngine = 305,
    Radar = 306,
    Scanners = 307,
    StructuralIntegrity = 308,

    Turret = 500,
    LocalPositioner = 501,
    Weapons = 502,
    ParentEntity = 503,
    RecoilApplyer = 504,

    PlanMesh = 10000,
    TurretMesh = 10001,
    ShieldMesh = 10002,
    WeaponMesh = 10003,
    HangarDoorMesh = 10004,

    LootCollectionSound = 10200,
    WeaponSound = 10201,
    EngineSound = 10202,
    ShieldAmbientSound = 10203,
    PlacementSounds = 10204,

    BlockExplosions = 10300,
    TurretExplosions = 10301,
    PlanSparks = 10302,
    LootParticles = 10303,
    WeaponFireGlow = 10304,

    Rotation = 10500,
    FlickerLights = 10501,
    ShadowMap = 10502,
    EffectNotifier = 10503,
    InstancingNotifier = 10504,

    ScannerData = 10700,

    UINotifier = 11000,
    ScriptUI = 11001,
    Tooltip = 11002,

    CraftDecay = 20000,
    WreckageCreator = 20001,
    DroneDeleter = 20002,
    EntityTransferrer = 20003,
    UnpaidCrewRemover = 20004,
    LootCollector = 20005,
    DestroyedItemReturner = 20006,

    ShipInfoUpdater = 20100,
    FactionNotifier = 20101,
    PlayerNotifier = 20102,

    MoneyDropper = 20500,
    ResourceDropper = 20501,
    ColorDropper = 20502,
    TurretDropper = 20503,
    CargoDropper = 20504,
    SystemUpgradeDropper = 20505,

    DamageContributors = 21000,

    DummyComponent0 = 30000,
    DummyComponent1 = 30001,
    DummyComponent2 = 30002,
    DummyComponent3 = 30003,
    DummyComponent4 = 30004,
    DummyComponent5 = 30005,
};

// The type's name ("Plan" for 3); "" for a number that is no type id.
std::string componentName(int type);
std::string componentName(ComponentType type);

// Writes componentName of the id, as in "Component Plan not found".
std::ostream& operator<<(std::ostream& stream, ComponentType type);

} // namespace cp
