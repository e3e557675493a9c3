// Cost of finding a component by its class on an entity of 33 components,
// against the plain lookup that it refines, in the same run.
//
// baselineMapFind: std::map<int, cp::BaseComponent*>::find on a map of the
// same 33 ids, then static_cast to the class. entityGet: Entity::get<T>, the
// same find and a dynamic_cast (a missing id would throw). entityTryGet:
// Entity::tryGet<T>, the same with a null answer instead. Each iteration
// looks up four classes whose ids lie at the front, the middle and the back
// of the map. The program prints "entityGet / baselineMapFind = r" and the
// same for entityTryGet.
//
// Block damage, which runs once per hit of every shot, on a plan of 10,000
// blocks: baselineItemDamage calls BlockPlanItem::damage on one block and
// writes the 9-byte durability record (type, index, durability) into a fresh
// DataStream. planInflictDamage does cp::Plan::inflictDamage on the same
// block of the plan component of an entity with a durability component and
// three combat receivers: the block lookup, the invincibility and integrity
// checks, the same damage and the three calls; the record is built only
// while replication is observed, as in planInflictDamageObserved, which
// installs an observer that reads it. The amount is 0, so that the block
// survives every iteration; a hit short of destruction takes the same steps.
// The program prints "planInflictDamage / baselineItemDamage = r" and the
// same for planInflictDamageObserved.
//
// localPositionerUpdate: cp::LocalPositioner::update on each of 1,000 turret
// entities of one ship, every turret with its own local matrix and two
// receivers in both sets of its position: the lookups of its parent link and
// of both positions, the product of the local and the parent's matrix,
// cp::Position::setTransform and the four receiver calls. baselinePlainPlacement:
// the same 1,000 matrix products and stores of transform, translation and
// axes on plain arrays. The program prints "localPositionerUpdate /
// baselinePlainPlacement = r".
//
// Collision of two craft, which the scene tests for every pair of nearby craft
// in every frame: two cubes of 10 x 10 x 10 unit blocks (1,000 each, every
// block the root's child), the second turned by 0.05 rad about y and placed
// at (9.8, 0.3, 0.2), so that its first layer pushes about 0.2 into the
// first craft's last layer. intersectsDetailed: cp::Intersection::
// intersectsDetailed of the first craft against the second (broad phase over
// both trees, the smaller candidate set queried against the other tree, exact
// separating-axis tests until the first overlap). baselineEveryBlockPair: the
// separating-axis test with contact data (satPenetration) of every block of
// the first craft against every block of the second mapped into its frame,
// both in plan order, until the first overlapping pair; that pair is in the
// first craft's last layer, so about 900,000 pairs are tested. The program
// prints "intersectsDetailed / baselineEveryBlockPair = r".
//
// A shot through the first craft: intersectRayThroughCraft runs
// cp::Intersection::intersectRay for a segment that crosses the craft
// diagonally (the tree's ray query, exact clipping of its candidates, the
// nearest entry). baselineRayEveryBlock maps the segment into the craft's
// frame and clips it against every block's shape (rayIntersectsShape),
// keeping the nearest entry. The program prints "intersectRayThroughCraft /
// baselineRayEveryBlock = r".
//
// energySystemUpdate: cp::EnergySystem::update of one store with 9 consumers
// in 7 priority groups, whose demand (150 per second) exceeds the generation
// (100 per second), so that the store runs dry in every step and the groups
// get factors of 1, a share and 0: per group the demand calls, one factor
// and the factor calls, then the charge limit. baselinePlainEnergyLoop: the
// same arithmetic over plain arrays of the same demand values, group bounds
// and factors. The program prints "energySystemUpdate /
// baselinePlainEnergyLoop = r".
//
// statsBoostedValue: cp::StatsBonuses::getBoostedValue of a stat with one
// bonus of each of the four kinds, on a component with bonuses for five
// stats. baselineBareBoost: (v + b) x f + a with the same three values read
// from memory. Each iteration boosts four values. The program prints
// "statsBoostedValue / baselineBareBoost = r".
//
// physicsUpdate: cp::Physics::update at dt 0.05 on each of 1,000 craft of one
// block, each moving and spinning, with two counting receivers in both sets
// of its position (standing for the sleep component and the bounds): the
// move through cp::Position::setTranslation, the linear damping, the decay
// of the spin, the turn through cp::Position::setRotation with its transform
// rebuild, and the four receiver calls. baselinePlainIntegration: the same
// move, damping, decay and turn of a rotation matrix on plain arrays of
// dvec3, floats and matrices. Every 100 steps both set the speeds back, so
// that neither decays to rest. The program prints "physicsUpdate /
// baselinePlainIntegration = r".
//
// shipSystemEnergy: cp::ShipSystem::getRequiredEnergy of a ship system with 5
// installed upgrades, each a script whose "getEnergy" returns 2.5: per
// upgrade the script lookup by index, the call of "getEnergy" with the seed
// as integer and the rarity (Script::callIfExists, which checks the script
// and the function first), and the first result converted to a number.
// baselineDirectEnergyCalls: Script::callIfExists of "getEnergy" with the
// same two arguments on the same 5 scripts, reached through pointers kept
// beforehand, adding the first results. No rarity binding is linked here, so
// both hand the rarity over as its number. The program prints
// "shipSystemEnergy / baselineDirectEnergyCalls = r".
//
// flightUpdate: cp::Engine::update and then cp::Thrusters::update at dt 0.05
// on each of 1,000 ships outside any scene, every ship moving sideways with a
// spin about its up and look axes, commanded to half speed with the yaw bit
// held: the engine's three lookups, the boost bookkeeping, the push, brake
// and alignment of the velocity; the thrusters' lookups, the damping of the
// released axes with its angular-velocity store, the held turn (three
// rotations added) and the strafe check. baselineFlightLookups: the lookups
// alone that the two updates start with, Entity::get of the velocity, the
// control unit and the position for the engine and of the control unit and
// the position and Entity::tryGet of the velocity for the thrusters, on the
// same 1,000 ships. Every 100 steps both set the motion back. The program
// prints "flightUpdate / baselineFlightLookups = r".
//
// A shot against a shield: shieldIntersectRay runs cp::Shield::intersectRay
// on the shield of a craft of 13 x 13 x 13 shield generator blocks (2,197),
// fitted to its block tree, for a segment from outside one corner that ends
// inside the craft (the shield's tree query, the slab test of its candidate
// boxes, the nearest entry). baselineEveryShieldBox maps the segment into the
// craft's frame and runs the same slab test (rayEntersBox) on every box of
// the same shield, keeping the nearest entry. The program prints
// "shieldIntersectRay / baselineEveryShieldBox = r".
//
// weaponsUpdate: cp::Weapons::update at dt 0.05 on each of 1,000 weapons
// components of 4 weapons each, not firing, every component held by a holder
// with a fixed frame: per weapon Weapon::updateTransform (the translation by
// its local position followed by the holder's frame, asked through the
// component), then the overheating check, the cooling and the idle firing
// step. baselineWeaponTransforms: Weapon::updateTransform on the same 4,000
// weapons, reached through pointers kept beforehand. The program prints
// "weaponsUpdate / baselineWeaponTransforms = r".
//
// turretsUpdate: cp::Turrets::update of a ship (no scene) with a crew of 40
// (25 gunners, 10 miners, 5 engineers), a control unit and 30 turrets, each
// with a crew of one gunner or one miner and a group from 0 to 9: the pool of
// the turret crews, the ship's required crew (which walks the turrets again),
// the spare crew, then per turret the crew lookup and the take from the spare, and the
// group flags. baselineRequiredCrewAndShares: one cp::Crew::getRequiredCrew
// of the same ship crew, a copy of a spare crew prepared beforehand, and 30
// contains and -= with the same turret crews reached through pointers. The
// program prints "turretsUpdate / baselineRequiredCrewAndShares = r".
//
// scriptCallbackBlockDamaged: cp::ScriptCallback::onBlockDamaged (damage
// 12.5, block 4, tag 3) for an entity in a scene, with one Lua function
// registered for "onBlockDamaged" on the scene and one on the entity: the
// argument list built from the entity's index, the block index, the tag and
// the widened damage, the scene's send, then the entity's own.
// baselineTwoCallbackSends: CallbackSender::send of "onBlockDamaged" on the
// same two senders with an equal argument list built beforehand. The program
// prints "scriptCallbackBlockDamaged / baselineTwoCallbackSends = r".

#include "Components/BlockPlacement.h"
#include "Components/BoundingBox.h"
#include "Components/BspTree.h"
#include "Components/Children.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/Durability.h"
#include "Components/EnergyConsumer.h"
#include "Components/EnergySystem.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/Intersection.h"
#include "Components/LocalPositioner.h"
#include "Components/ParentEntity.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/RarityArgument.h"
#include "Components/ReplicationObserver.h"
#include "Components/ScriptCallback.h"
#include "Components/Scripts.h"
#include "Components/Shield.h"
#include "Components/ShipSystem.h"
#include "Components/StatsBonuses.h"
#include "Components/Thrusters.h"
#include "Components/Turret.h"
#include "Components/TurretPositions.h"
#include "Components/Turrets.h"
#include "Components/Velocity.h"
#include "Components/Weapons.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Game/Weapon.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"
#include "RatioReporter.h"
#include "Scene/tests/TestScene.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/GameScript.h"
#include "Scripting/Script.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"
#include "Utilities/tests/WorkingFolder.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// 33 ids of the core components, a craft's contents and its systems.
constexpr std::array<int, 33> ids = {1,   2,   3,   4,   5,   6,   7,   8,   9,   11,  12,
                                     13,  14,  200, 201, 202, 203, 204, 205, 206, 207, 208,
                                     209, 210, 211, 300, 301, 302, 303, 304, 305, 306, 307};

template <int Id> class BenchComponent final : public cp::BaseComponent
{
public:
    static constexpr cp::ComponentType componentType = cp::ComponentType(Id);

    BenchComponent() : BaseComponent(nullptr, componentType) {}
    cp::BaseComponent* clone() const override { return new BenchComponent(*this); }

    int value = Id;
};

// The classes that every iteration looks up.
using Front = BenchComponent<ids[0]>;
using Middle = BenchComponent<ids[16]>;
using Late = BenchComponent<ids[24]>;
using Back = BenchComponent<ids[32]>;

template <std::size_t... Indices> void addAll(Entity& entity, std::index_sequence<Indices...>)
{
    (entity.addComponent(BenchComponent<ids[Indices]>()), ...);
}

// An entity of the 33 components and a map of clones under the same ids.
struct Fixture
{
    Fixture()
    {
        addAll(entity, std::make_index_sequence<ids.size()>());
        for (const auto& [type, component] : entity.getComponents())
            map.emplace(type, std::unique_ptr<cp::BaseComponent>(component->clone()));
    }

    template <typename T> T* find() { return static_cast<T*>(map.find(int(T::componentType))->second.get()); }

    Entity entity{nullptr};
    std::map<int, std::unique_ptr<cp::BaseComponent>> map;
};

template <typename T> struct Tag
{
    using Type = T;
};

// Runs lookup (a Tag of the class) for the four classes in every iteration.
template <typename Lookup> void lookUpFour(benchmark::State& state, Lookup lookup)
{
    long sum = 0;
    for (auto _ : state)
    {
        sum += lookup(Tag<Front>()) + lookup(Tag<Middle>()) + lookup(Tag<Late>()) + lookup(Tag<Back>());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}

void baselineMapFind(benchmark::State& state)
{
    Fixture fixture;
    lookUpFour(state, [&](auto tag) { return fixture.find<typename decltype(tag)::Type>()->value; });
}
BENCHMARK(baselineMapFind);

void entityGet(benchmark::State& state)
{
    Fixture fixture;
    lookUpFour(state, [&](auto tag) { return fixture.entity.get<typename decltype(tag)::Type>().value; });
}
BENCHMARK(entityGet);

void entityTryGet(benchmark::State& state)
{
    Fixture fixture;
    lookUpFour(state, [&](auto tag) { return fixture.entity.tryGet<typename decltype(tag)::Type>()->value; });
}
BENCHMARK(entityTryGet);

constexpr int planBlocks = 10000;
constexpr int damagedBlock = planBlocks / 2;

// A row of unit cubes, each the child of the one before.
BlockPlan planOfBlocks(int count)
{
    BlockPlan plan;
    for (int i = 0; i < count; ++i)
        plan.addBlock(glm::vec3(float(i), 0.0f, 0.0f), glm::vec3(1.0f), i - 1, i, Color(0xFF808080u), Material(0),
                      Matrix(), 1);
    return plan;
}

class CountingCombatReceiver final : public cp::Plan::CombatCallbackReceiver
{
public:
    void onBlockDamaged(cp::Plan&, float, BlockPlanItem&, int) override { ++hits; }

    long hits = 0;
};

void baselineItemDamage(benchmark::State& state)
{
    BlockPlan plan = planOfBlocks(planBlocks);
    BlockPlanItem* item = plan.getBlock(damagedBlock);
    for (auto _ : state)
    {
        item->damage(0.0f);
        DataStream record;
        record << uint8_t(4) << item->index << item->durability;
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(baselineItemDamage);

// Stands for a replication that reads every record.
class CountingObserver final : public cp::ReplicationObserver
{
public:
    void onComponentUpdate(cp::BaseComponent*, bool) override {}
    void onComponentMessage(cp::BaseComponent*, const DataStream& record, bool) override
    {
        bytes += record.getBuffer().size();
    }

    long bytes = 0;
};

void inflictDamageOnRow(benchmark::State& state)
{
    Entity entity(nullptr);
    auto& plan = static_cast<cp::Plan&>(*entity.addComponent(cp::Plan()));
    entity.addComponent(cp::Durability());
    plan.setPlan(planOfBlocks(planBlocks));
    CountingCombatReceiver receivers[3];
    for (CountingCombatReceiver& receiver : receivers)
    {
        plan.damagedReceivers.insert(&receiver);
        plan.healedReceivers.insert(&receiver);
        plan.destroyedReceivers.insert(&receiver);
    }
    for (auto _ : state)
        plan.inflictDamage(0.0f, damagedBlock, -1);
    benchmark::DoNotOptimize(receivers[0].hits);
}

// The game replicates nothing, so no record is built.
void planInflictDamage(benchmark::State& state)
{
    inflictDamageOnRow(state);
}
BENCHMARK(planInflictDamage);

// With an observer every hit builds and hands over its record, as the baseline does.
void planInflictDamageObserved(benchmark::State& state)
{
    CountingObserver observer;
    cp::observeReplication(&observer);
    inflictDamageOnRow(state);
    cp::observeReplication(nullptr);
    benchmark::DoNotOptimize(observer.bytes);
}
BENCHMARK(planInflictDamageObserved);

constexpr int turretCount = 1000;

// The local matrix of turret i: spread over the hull, each turned its own way.
Matrix turretPlacement(int i)
{
    return translate(rotate(Matrix(), 0.001f * float(i), glm::vec3(0, 1, 0)),
                     glm::vec3(float(i % 40), 2.0f, float(i / 40)));
}

// A receiver that only counts, standing for the bounding sphere and the sleep component.
class CountingReceiver final : public cp::Position::CallbackReceiver
{
public:
    void onTranslationChanged(const cp::Position&) override { ++calls; }
    void onOrientationChanged(const cp::Position&) override { ++calls; }

    long calls = 0;
};

// A ship with 1,000 attached turrets, none of them in a scene.
struct Fleet
{
    Fleet()
    {
        ship.addComponent(cp::Position());
        ship.addComponent(cp::Children());
        ship.get<cp::Position>().setTransform(translate(rotate(Matrix(), 0.3f, glm::vec3(0, 0, 1)), {100, 0, 0}));
        for (int i = 0; i < turretCount; ++i)
            addTurret(i);
    }

    void addTurret(int i)
    {
        Entity& turret = *turrets.emplace_back(std::make_unique<Entity>(nullptr));
        turret.setIndex(i + 2);
        auto& position = static_cast<cp::Position&>(*turret.addComponent(cp::Position()));
        for (CountingReceiver& receiver : receivers)
        {
            position.translationReceivers.insert(&receiver);
            position.orientationReceivers.insert(&receiver);
        }
        turret.addComponent(cp::ParentEntity());
        auto& positioner = static_cast<cp::LocalPositioner&>(*turret.addComponent(cp::LocalPositioner()));
        positioner.setLocalTransform(turretPlacement(i));
        turret.get<cp::ParentEntity>().setParent(&ship);
        positioners.push_back(&positioner);
    }

    CountingReceiver receivers[2];
    Entity ship{nullptr};
    std::vector<std::unique_ptr<Entity>> turrets;
    std::vector<cp::LocalPositioner*> positioners;
};

void localPositionerUpdate(benchmark::State& state)
{
    Fleet fleet;
    for (auto _ : state)
    {
        for (cp::LocalPositioner* positioner : fleet.positioners)
            positioner->update(0.02f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fleet.receivers[0].calls);
    state.SetItemsProcessed(state.iterations() * turretCount);
}
BENCHMARK(localPositionerUpdate);

// What setTransform stores of a placed turret.
struct PlainPlacement
{
    Matrix transform;
    glm::dvec3 translation;
    glm::vec3 look, right, up;
};

void baselinePlainPlacement(benchmark::State& state)
{
    const Matrix parent = translate(rotate(Matrix(), 0.3f, glm::vec3(0, 0, 1)), {100, 0, 0});
    std::vector<Matrix> locals;
    for (int i = 0; i < turretCount; ++i)
        locals.push_back(turretPlacement(i));
    std::vector<PlainPlacement> placed(turretCount);
    for (auto _ : state)
    {
        for (int i = 0; i < turretCount; ++i)
        {
            PlainPlacement& target = placed[size_t(i)];
            target.transform = locals[size_t(i)] * parent;
            target.translation = glm::dvec3(target.transform.getPosition());
            target.look = target.transform.getLook();
            target.right = target.transform.getRight();
            target.up = target.transform.getUp();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(placed.data());
    state.SetItemsProcessed(state.iterations() * turretCount);
}
BENCHMARK(baselinePlainPlacement);

constexpr int craftSide = 10;

// sideX x sideY x sideZ unit cubes from the origin, indexed x first, every
// one below the root.
BlockPlan gridOfBlocks(int sideX, int sideY, int sideZ)
{
    BlockPlan plan;
    for (int x = 0; x < sideX; ++x)
        for (int y = 0; y < sideY; ++y)
            for (int z = 0; z < sideZ; ++z)
                plan.addBlock(glm::vec3(float(x), float(y), float(z)), glm::vec3(1.0f),
                              plan.getItems().empty() ? -1 : 0, -1, Color(0xFF808080u), Material(0), Matrix(), 1);
    return plan;
}

// side^3 unit cubes.
BlockPlan cubeOfBlocks(int side)
{
    return gridOfBlocks(side, side, side);
}

Matrix touchingPlacement()
{
    return translate(rotate(Matrix(), 0.05f, glm::vec3(0.0f, 1.0f, 0.0f)), glm::vec3(9.8f, 0.3f, 0.2f));
}

// A craft of the cube with box, tree and intersection, started up outside any scene.
std::unique_ptr<Entity> makeCraft(const Matrix& placement)
{
    EntityDescriptor descriptor;
    static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).setTransform(placement);
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(cubeOfBlocks(craftSide));
    descriptor.addComponent(cp::BoundingBox());
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::Intersection());
    auto craft = std::make_unique<Entity>(nullptr);
    craft->createComponents(descriptor);
    return craft;
}

void intersectsDetailed(benchmark::State& state)
{
    const std::unique_ptr<Entity> first = makeCraft(Matrix());
    const std::unique_ptr<Entity> second = makeCraft(touchingPlacement());
    const cp::Intersection& own = first->get<cp::Intersection>();
    const cp::Intersection& other = second->get<cp::Intersection>();
    glm::vec3 point, normal;
    float depth = 0.0f;
    const BlockPlanItem* ownBlock = nullptr;
    const BlockPlanItem* otherBlock = nullptr;
    for (auto _ : state)
    {
        if (!own.intersectsDetailed(other, point, normal, depth, ownBlock, otherBlock))
            state.SkipWithError("the craft do not touch");
        benchmark::DoNotOptimize(depth);
    }
}
BENCHMARK(intersectsDetailed)->Unit(benchmark::kMicrosecond);

void baselineEveryBlockPair(benchmark::State& state)
{
    const BlockPlan first = cubeOfBlocks(craftSide);
    const BlockPlan second = cubeOfBlocks(craftSide);
    const Matrix secondToFirst = touchingPlacement();
    glm::vec3 point, normal;
    float depth = 0.0f;
    for (auto _ : state)
    {
        bool touching = false;
        for (const BlockPlanItem& own : first.getItems())
        {
            for (const BlockPlanItem& other : second.getItems())
                if ((touching = satPenetration(own.block.box, other.block.box, secondToFirst, point, normal, depth)))
                    break;
            if (touching)
                break;
        }
        if (!touching)
            state.SkipWithError("the craft do not touch");
        benchmark::DoNotOptimize(depth);
    }
}
BENCHMARK(baselineEveryBlockPair)->Unit(benchmark::kMicrosecond);

// From outside one corner of the craft to beyond the opposite one, in world space.
Ray shotThroughCraft(const Matrix& placement)
{
    const glm::vec3 from = placement.transformCoord(glm::vec3(-3.0f, -2.5f, -2.0f));
    const glm::vec3 to = placement.transformCoord(glm::vec3(12.0f, 11.5f, 12.5f));
    return Ray(from, to - from);
}

Matrix shotCraftPlacement()
{
    return translate(rotate(Matrix(), 0.3f, glm::vec3(0.0f, 0.0f, 1.0f)), glm::vec3(100.0f, -20.0f, 5.0f));
}

void intersectRayThroughCraft(benchmark::State& state)
{
    const std::unique_ptr<Entity> craft = makeCraft(shotCraftPlacement());
    const cp::Intersection& intersection = craft->get<cp::Intersection>();
    const Ray shot = shotThroughCraft(shotCraftPlacement());
    const BlockPlanItem* block = nullptr;
    glm::vec3 point;
    for (auto _ : state)
    {
        if (!intersection.intersectRay(shot, block, point))
            state.SkipWithError("the shot misses");
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(intersectRayThroughCraft);

void baselineRayEveryBlock(benchmark::State& state)
{
    const BlockPlan craft = cubeOfBlocks(craftSide);
    const Matrix placement = shotCraftPlacement();
    const Ray shot = shotThroughCraft(placement);
    const Matrix identity;
    for (auto _ : state)
    {
        const Matrix toLocal = placement.getInverse();
        const Ray local(toLocal.transformCoord(shot.origin), toLocal.transformNormal(shot.direction));
        float nearest = std::numeric_limits<float>::infinity();
        glm::vec3 point(0.0f);
        for (const BlockPlanItem& item : craft.getItems())
        {
            glm::vec3 entry;
            if (!rayIntersectsShape(item.block.box, identity, local, entry, 0.0f, 1.0f))
                continue;
            const float distance2 = glm::dot(entry - local.origin, entry - local.origin);
            if (distance2 < nearest)
            {
                nearest = distance2;
                point = entry;
            }
        }
        if (nearest == std::numeric_limits<float>::infinity())
            state.SkipWithError("the shot misses");
        point = placement.transformCoord(point);
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(baselineRayEveryBlock);

// Demand per second and priority of the 9 consumers, in 7 groups.
constexpr std::array<double, 9> consumerDemands = {30, 10, 20, 15, 25, 5, 20, 15, 10};
constexpr std::array<int, 9> consumerPriorities = {1, 1, 2, 2, 3, 5, 10, 25, 10000000};
constexpr double storeGeneration = 100.0;
constexpr double storeCapacity = 3000.0;
constexpr float energyStep = 0.02f;

class BenchConsumer final : public cp::EnergyConsumer
{
public:
    BenchConsumer(double demand, int priority) : EnergyConsumer(nullptr, cp::ComponentType::Engine), demand(demand)
    {
        setPriority(priority);
    }

    double getRequiredEnergy() const override { return demand; }
    std::string getName() const override { return "Bench"; }
    std::string getIcon() const override { return ""; }
    int getDefaultPriority() const override { return 1; }
    cp::BaseComponent* clone() const override { return new BenchConsumer(*this); }

private:
    double demand;
};

void energySystemUpdate(benchmark::State& state)
{
    std::vector<std::unique_ptr<BenchConsumer>> members;
    cp::EnergySystem store;
    store.setGeneratedEnergy(storeGeneration);
    store.setStorableEnergy(storeCapacity);
    for (size_t i = 0; i < consumerDemands.size(); ++i)
    {
        members.push_back(std::make_unique<BenchConsumer>(consumerDemands[i], consumerPriorities[i]));
        store.addConsumer(members.back().get());
    }
    for (auto _ : state)
    {
        store.update(energyStep);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(members.back()->getEnergyFactor());
}
BENCHMARK(energySystemUpdate);

// The same step as cp::EnergySystem::update over plain arrays.
struct PlainStore
{
    void update(float timeStep)
    {
        const double step = timeStep;
        energy += storeGeneration * step;
        double demandRate = 0.0;
        size_t begin = 0;
        while (begin < demands.size())
        {
            size_t end = begin;
            double groupRate = 0.0;
            for (; end < demands.size() && priorities[end] == priorities[begin]; ++end)
                groupRate += demands[end];
            demandRate += groupRate;
            const double demand = groupRate * step;
            const float factor = demand > energy ? float(energy / demand) : 1.0f;
            for (size_t i = begin; i < end; ++i)
                factors[i] = factor;
            energy = std::max(energy - demand, 0.0);
            begin = end;
        }
        const double balance = storeGeneration * step - demandRate * step;
        const double excess = balance > 0.0 ? std::max(balance - storeCapacity * chargeRate * step, 0.0) : 0.0;
        energy = std::clamp(energy - excess, 0.0, storeCapacity);
        surplus = excess;
    }

    std::array<double, 9> demands = consumerDemands;
    std::array<int, 9> priorities = consumerPriorities;
    std::array<float, 9> factors{};
    double chargeRate = 1.0 / 30.0;
    double energy = 0.0;
    double surplus = 0.0;
};

void baselinePlainEnergyLoop(benchmark::State& state)
{
    PlainStore store;
    for (auto _ : state)
    {
        store.update(energyStep);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(store.factors.back());
}
BENCHMARK(baselinePlainEnergyLoop);

constexpr int boostedStat = int(cp::StatType::StorableEnergy);

// Boosts four values per iteration, each from the one before, so that no
// call can be left out or merged.
template <typename Boost> void boostFour(benchmark::State& state, Boost boost)
{
    float value = 1.0f;
    for (auto _ : state)
    {
        value = boost(boost(boost(boost(value)))) * 1e-3f;
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}

void statsBoostedValue(benchmark::State& state)
{
    cp::StatsBonuses bonuses;
    for (const int stat : {0, 3, 10, 12, 16})
        bonuses.addMultiplier(stat, 1.25f);
    bonuses.addMultiplyableBias(boostedStat, 20.0f);
    bonuses.addBaseMultiplier(boostedStat, 0.1f);
    bonuses.addAbsoluteBias(boostedStat, 5.0f);
    bonuses.addKeyedMultiplier(boostedStat, 100, 1.5f);
    boostFour(state, [&](float value) { return bonuses.getBoostedValue(boostedStat, value); });
}
BENCHMARK(statsBoostedValue);

void baselineBareBoost(benchmark::State& state)
{
    float bias = 20.0f;
    float factor = 1.1f * 1.5f;
    float absolute = 5.0f;
    benchmark::DoNotOptimize(bias);
    benchmark::DoNotOptimize(factor);
    benchmark::DoNotOptimize(absolute);
    boostFour(state, [&](float value) { return (value + bias) * factor + absolute; });
}
BENCHMARK(baselineBareBoost);

constexpr int craftCount = 1000;
constexpr float physicsStep = 0.05f;
// Steps after which both sides set the speeds back.
constexpr int stepsPerRound = 100;

// The starting motion of craft i: every one moving and spinning its own way.
glm::dvec3 startVelocity(int i)
{
    return glm::dvec3(100.0 + i, 0.5 * i, -20.0);
}
glm::vec3 startAxis(int i)
{
    return glm::normalize(glm::vec3(float(i % 7) + 1.0f, 2.0f, float(i % 3)));
}
float startSpin(int i)
{
    return 0.5f + 0.001f * float(i);
}

// 1,000 one-block craft outside any scene, with their physics started up.
struct Flight
{
    Flight()
    {
        for (int i = 0; i < craftCount; ++i)
            addCraft();
        restart();
    }

    void addCraft()
    {
        Entity& craft = *crafts.emplace_back(std::make_unique<Entity>(nullptr));
        auto& position = static_cast<cp::Position&>(*craft.addComponent(cp::Position()));
        for (CountingReceiver& receiver : receivers)
        {
            position.translationReceivers.insert(&receiver);
            position.orientationReceivers.insert(&receiver);
        }
        static_cast<cp::Plan&>(*craft.addComponent(cp::Plan())).setPlan(planOfBlocks(1));
        craft.addComponent(cp::Velocity());
        craft.addComponent(cp::Physics());
        craft.initializeComponents();
        physics.push_back(&craft.get<cp::Physics>());
        velocities.push_back(&craft.get<cp::Velocity>());
    }

    void restart()
    {
        for (int i = 0; i < craftCount; ++i)
        {
            velocities[size_t(i)]->setVelocity(startVelocity(i));
            velocities[size_t(i)]->setAngularVelocity(startAxis(i), startSpin(i));
        }
    }

    CountingReceiver receivers[2];
    std::vector<std::unique_ptr<Entity>> crafts;
    std::vector<cp::Physics*> physics;
    std::vector<cp::Velocity*> velocities;
};

void physicsUpdate(benchmark::State& state)
{
    Flight flight;
    int step = 0;
    for (auto _ : state)
    {
        if (++step % stepsPerRound == 0)
            flight.restart();
        for (cp::Physics* physics : flight.physics)
            physics->update(physicsStep);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(flight.receivers[0].calls);
    state.SetItemsProcessed(state.iterations() * craftCount);
}
BENCHMARK(physicsUpdate);

// What the physics step changes, on plain arrays.
struct PlainFlight
{
    PlainFlight()
        : translations(craftCount), velocities(craftCount), axes(craftCount), spins(craftCount), rotations(craftCount)
    {
        restart();
    }

    void restart()
    {
        for (int i = 0; i < craftCount; ++i)
        {
            velocities[size_t(i)] = startVelocity(i);
            axes[size_t(i)] = startAxis(i);
            spins[size_t(i)] = startSpin(i);
        }
    }

    void step(size_t i)
    {
        const double dt = double(physicsStep);
        glm::dvec3& velocity = velocities[i];
        const double speed = glm::length(velocity);
        translations[i] += velocity * dt;
        velocity -= velocity * (0.025 * dt);
        if (speed - 0.025 * dt * speed < 0.0001)
            velocity = glm::dvec3(0.0);

        const float spin = spins[i];
        const float decay = std::clamp(0.2f * spin * physicsStep, std::min(spin, 0.0005f), std::max(spin, 0.0005f));
        spins[i] = std::max(spin - decay, 0.0f);
        rotations[i] = rotate(rotations[i], spins[i] * physicsStep, axes[i]);
    }

    std::vector<glm::dvec3> translations;
    std::vector<glm::dvec3> velocities;
    std::vector<glm::vec3> axes;
    std::vector<float> spins;
    std::vector<Matrix> rotations;
};

void baselinePlainIntegration(benchmark::State& state)
{
    PlainFlight flight;
    int step = 0;
    for (auto _ : state)
    {
        if (++step % stepsPerRound == 0)
            flight.restart();
        for (size_t i = 0; i < size_t(craftCount); ++i)
            flight.step(i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(flight.translations.data());
    state.SetItemsProcessed(state.iterations() * craftCount);
}
BENCHMARK(baselinePlainIntegration);

// The entity scripts component; the client supplies the real one.
class BenchScripts final : public cp::Scripts
{
public:
    BenchScripts() : Scripts(nullptr) {}

    ScriptAPI& getScriptAPI() override { return api; }
    cp::BaseComponent* clone() const override { return new BenchScripts(); }

private:
    DefaultScriptAPI api;
};

// A ship of a scripts component and a ship system with 5 slots, each holding
// an upgrade whose script lives in the script folder of a temporary working
// folder (scripts load only from "data/scripts/").
struct UpgradedShip
{
    UpgradedShip()
    {
        folder.write(upgrade.script, "function getEnergy(seed, rarity) return 2.5 end\n");
        scripts = static_cast<cp::Scripts*>(entity.addComponent(BenchScripts()));
        system = static_cast<cp::ShipSystem*>(entity.addComponent(cp::ShipSystem()));
        scripts->initializeScripts();
        system->setNumSlots(5);
        for (unsigned slot = 0; slot < 5; ++slot)
        {
            system->install(upgrade, slot);
            upgradeScripts.push_back(scripts->getScript(system->getUpgrade(slot)->scriptIndex));
        }
    }
    // The next ship's file of the same name is another script.
    ~UpgradedShip() { SystemUpgradeTemplate::clearScriptCache(); }

    // Made first and gone last: the working folder while the ship lives.
    WorkingFolder folder;
    const SystemUpgradeTemplate upgrade{"data/scripts/systems/upgrade.lua", Rarity(3), Seed(0x1234567890ull)};
    Entity entity{nullptr};
    cp::Scripts* scripts = nullptr;
    cp::ShipSystem* system = nullptr;
    std::vector<Script*> upgradeScripts;
};

void shipSystemEnergy(benchmark::State& state)
{
    UpgradedShip ship;
    for (auto _ : state)
        benchmark::DoNotOptimize(ship.system->getRequiredEnergy());
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(shipSystemEnergy);

void baselineDirectEnergyCalls(benchmark::State& state)
{
    UpgradedShip ship;
    const int seed = int(ship.upgrade.seed.toInt());
    for (auto _ : state)
    {
        double sum = 0.0;
        for (Script* script : ship.upgradeScripts)
        {
            const auto results = script->callIfExists<std::vector<ScriptValue>>(
                "getEnergy", seed, cp::RarityArgument(ship.upgrade.rarity));
            sum += Scripting::toDouble(results.front());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(baselineDirectEnergyCalls);
constexpr int shieldCraftSide = 13;

// A craft of a cube of shield generators with position, box, tree and shield,
// started up outside any scene and its shield fitted to the plan.
std::unique_ptr<Entity> makeShieldedCraft(const Matrix& placement)
{
    BlockPlan blocks;
    for (int x = 0; x < shieldCraftSide; ++x)
        for (int y = 0; y < shieldCraftSide; ++y)
            for (int z = 0; z < shieldCraftSide; ++z)
                blocks.addBlock(glm::vec3(float(x), float(y), float(z)), glm::vec3(1.0f),
                                blocks.getItems().empty() ? -1 : 0, -1, Color(0xFF808080u), Material(0), Matrix(),
                                cp::Shield::generatorBlockType);
    EntityDescriptor descriptor;
    static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).setTransform(placement);
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(blocks);
    descriptor.addComponent(cp::BoundingBox());
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::Shield());
    auto craft = std::make_unique<Entity>(nullptr);
    craft->createComponents(descriptor);
    return craft;
}

// From outside one corner to the middle of the craft, in world space.
Ray shotAtShield(const Matrix& placement)
{
    const glm::vec3 from = placement.transformCoord(glm::vec3(-5.0f, -4.0f, -3.0f));
    const glm::vec3 to = placement.transformCoord(glm::vec3(6.0f, 6.0f, 6.0f));
    return Ray(from, to - from);
}

void shieldIntersectRay(benchmark::State& state)
{
    const std::unique_ptr<Entity> craft = makeShieldedCraft(shotCraftPlacement());
    const cp::Shield& shield = craft->get<cp::Shield>();
    const Ray shot = shotAtShield(shotCraftPlacement());
    glm::vec3 point;
    for (auto _ : state)
    {
        if (!shield.intersectRay(shot, point))
            state.SkipWithError("the shot misses the shield");
        benchmark::DoNotOptimize(point);
    }
    state.counters["boxes"] = double(shield.getBoxes().size());
}
BENCHMARK(shieldIntersectRay);

void baselineEveryShieldBox(benchmark::State& state)
{
    const Matrix placement = shotCraftPlacement();
    const std::unique_ptr<Entity> craft = makeShieldedCraft(placement);
    const std::vector<Box>& boxes = craft->get<cp::Shield>().getBoxes();
    const Ray shot = shotAtShield(placement);
    glm::vec3 point;
    for (auto _ : state)
    {
        const Matrix toLocal = placement.getInverse();
        const Ray local(toLocal.transformCoord(shot.origin), toLocal.transformNormal(shot.direction));
        bool hit = false;
        float nearest = std::numeric_limits<float>::infinity();
        glm::vec3 localHit(0.0f);
        for (const Box& box : boxes)
        {
            float entry = 0.0f;
            if (!rayEntersBox(box, local, 0.0f, 1.0f, entry))
                continue;
            const glm::vec3 candidate = local.origin + entry * local.direction;
            const glm::vec3 offset = candidate - local.origin;
            if (glm::dot(offset, offset) < nearest)
            {
                nearest = glm::dot(offset, offset);
                localHit = candidate;
                hit = true;
            }
        }
        if (!hit)
            state.SkipWithError("the shot misses the shield");
        point = placement.transformCoord(localHit);
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(baselineEveryShieldBox);

constexpr int shipCount = 1000;
constexpr float flightStep = 0.05f;

// 1,000 ships with engine and thrusters outside any scene, started up.
struct SteeredFleet
{
    SteeredFleet()
    {
        for (int i = 0; i < shipCount; ++i)
            addShip();
        restart();
    }

    void addShip()
    {
        Entity& ship = *ships.emplace_back(std::make_unique<Entity>(nullptr));
        ship.addComponent(cp::Position());
        static_cast<cp::Plan&>(*ship.addComponent(cp::Plan())).setPlan(planOfBlocks(1));
        ship.addComponent(cp::Velocity());
        ship.addComponent(cp::ControlUnit());
        ship.addComponent(cp::Engine());
        ship.addComponent(cp::Thrusters());
        ship.initializeComponents();

        auto& engine = ship.get<cp::Engine>();
        engine.acceleration = 2.0;
        engine.maxVelocity = 50.0;
        engine.brakeThrusts = {1.0, 1.0, 2.0};
        engine.setEnergyFactor(1.0f);
        auto& thrusters = ship.get<cp::Thrusters>();
        thrusters.yaw = thrusters.pitch = thrusters.roll = 0.5;
        thrusters.brakeThrusts = {1.0f, 1.0f, 2.0f};
        thrusters.setEnergyFactor(1.0f);
        auto& control = ship.get<cp::ControlUnit>();
        control.setControlValue(0.5f);
        control.setActions(cp::ControlUnit::yawRight);
        engines.push_back(&engine);
        allThrusters.push_back(&thrusters);
    }

    void restart()
    {
        for (int i = 0; i < shipCount; ++i)
        {
            auto& velocity = ships[size_t(i)]->get<cp::Velocity>();
            velocity.setVelocity(glm::dvec3(10.0 + 0.01 * i, 0.0, 5.0));
            velocity.setAngularVelocity(glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f)), 0.2f + 0.0001f * float(i));
        }
    }

    std::vector<std::unique_ptr<Entity>> ships;
    std::vector<cp::Engine*> engines;
    std::vector<cp::Thrusters*> allThrusters;
};

void flightUpdate(benchmark::State& state)
{
    SteeredFleet fleet;
    int step = 0;
    for (auto _ : state)
    {
        if (++step % stepsPerRound == 0)
            fleet.restart();
        for (int i = 0; i < shipCount; ++i)
        {
            fleet.engines[size_t(i)]->update(flightStep);
            fleet.allThrusters[size_t(i)]->update(flightStep);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * shipCount);
}
BENCHMARK(flightUpdate);

void baselineFlightLookups(benchmark::State& state)
{
    SteeredFleet fleet;
    int step = 0;
    for (auto _ : state)
    {
        if (++step % stepsPerRound == 0)
            fleet.restart();
        for (const std::unique_ptr<Entity>& ship : fleet.ships)
        {
            benchmark::DoNotOptimize(&ship->get<cp::Velocity>());
            benchmark::DoNotOptimize(&ship->get<cp::ControlUnit>());
            benchmark::DoNotOptimize(&ship->get<cp::Position>());
            benchmark::DoNotOptimize(&ship->get<cp::ControlUnit>());
            benchmark::DoNotOptimize(&ship->get<cp::Position>());
            benchmark::DoNotOptimize(ship->tryGet<cp::Velocity>());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * shipCount);
}
BENCHMARK(baselineFlightLookups);

constexpr int armedTurretCount = 1000;
constexpr int weaponsPerTurret = 4;
constexpr float turretStep = 0.05f;

// Answers every question alike; the frame is a turret's on a turned ship.
class BenchWeaponsHolder final : public cp::Weapons::IWeaponsHolder
{
public:
    bool hasFreeLineOfFire() override { return true; }
    bool isLineOfFireFree(const Ray&) override { return true; }
    int getParentIndex() override { return 1; }
    int getFactionIndex() override { return 2; }
    Matrix getFrame() override { return frame; }
    bool hasEnergy(double) override { return true; }
    void consumeEnergy(double) override {}

    Matrix frame = translate(rotate(Matrix(), 0.3f, glm::vec3(0, 1, 0)), glm::vec3(5, 1, -2));
};

// 1,000 weapons components of 4 weapons at different places, heat model of a
// heat-cooled turret, and pointers to every weapon for the baseline.
struct Battery
{
    Battery()
    {
        for (int turret = 0; turret < armedTurretCount; ++turret)
        {
            auto& weapons = *components.emplace_back(std::make_unique<cp::Weapons>());
            weapons.holder = &holder;
            weapons.maxHeat = 10.0f;
            weapons.heatPerShot = 0.1f;
            weapons.coolingRate = 1.0f;
            for (int i = 0; i < weaponsPerTurret; ++i)
            {
                Weapon weapon;
                weapon.localPosition = glm::vec3(float(i), 0.5f, float(turret % 7));
                weapon.fireDelay = 0.25f;
                weapons.addWeapon(weapon);
            }
            // Taken once the list is complete: adding moves the weapons.
            for (Weapon& weapon : weapons.getWeapons())
                allWeapons.push_back(&weapon);
        }
    }

    BenchWeaponsHolder holder;
    std::vector<std::unique_ptr<cp::Weapons>> components;
    std::vector<Weapon*> allWeapons;
};

void weaponsUpdate(benchmark::State& state)
{
    Battery battery;
    for (auto _ : state)
    {
        for (const std::unique_ptr<cp::Weapons>& weapons : battery.components)
            weapons->update(turretStep);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * armedTurretCount);
}
BENCHMARK(weaponsUpdate);

void baselineWeaponTransforms(benchmark::State& state)
{
    Battery battery;
    for (auto _ : state)
    {
        for (Weapon* weapon : battery.allWeapons)
            weapon->updateTransform();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * armedTurretCount);
}
BENCHMARK(baselineWeaponTransforms);

constexpr int shipTurretCount = 30;

// A ship outside any scene with its crew, control unit and 30 turrets
// registered by hand, and pointers to the turret crews for the baseline.
struct CrewedShip
{
    CrewedShip()
    {
        ship.setIndex(1);
        auto& crew = static_cast<cp::Crew&>(*ship.addComponent(cp::Crew()));
        crew.setMaxSize(cp::Crew::unbounded);
        crew.addMembers(25, 2);
        crew.addMembers(10, 3);
        crew.addMembers(5, 1);
        ship.addComponent(cp::ControlUnit());
        auto& list = static_cast<cp::Turrets&>(*ship.addComponent(cp::Turrets()));
        for (int i = 0; i < shipTurretCount; ++i)
        {
            Entity& entity = *turretEntities.emplace_back(std::make_unique<Entity>(nullptr));
            entity.setIndex(i + 2);
            auto& turret = static_cast<cp::Turret&>(*entity.addComponent(cp::Turret()));
            turret.group = i % 10;
            auto& turretCrew = static_cast<cp::Crew&>(*entity.addComponent(cp::Crew()));
            turretCrew.setMaxSize(cp::Crew::unbounded);
            turretCrew.addMembers(1, i % 3 == 0 ? 3 : 2);
            list.registerTurret(&turret);
            turretCrews.push_back(&turretCrew);
        }
        spare.setMaxSize(cp::Crew::unbounded);
        spare.addMembers(25, 2);
        spare.addMembers(10, 3);
    }

    Entity ship{nullptr};
    std::vector<std::unique_ptr<Entity>> turretEntities;
    std::vector<const cp::Crew*> turretCrews;
    cp::Crew spare;
};

void turretsUpdate(benchmark::State& state)
{
    CrewedShip crewed;
    cp::Turrets& turrets = crewed.ship.get<cp::Turrets>();
    for (auto _ : state)
    {
        turrets.update(0.05f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * shipTurretCount);
}
BENCHMARK(turretsUpdate);

void baselineRequiredCrewAndShares(benchmark::State& state)
{
    CrewedShip crewed;
    const cp::Crew& crew = crewed.ship.get<cp::Crew>();
    for (auto _ : state)
    {
        cp::Crew required = crew.getRequiredCrew();
        benchmark::DoNotOptimize(required);
        cp::Crew available = crewed.spare;
        int manned = 0;
        for (const cp::Crew* turretCrew : crewed.turretCrews)
            if (available.contains(*turretCrew))
            {
                available -= *turretCrew;
                ++manned;
            }
        benchmark::DoNotOptimize(manned);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * shipTurretCount);
}
BENCHMARK(baselineRequiredCrewAndShares);

// An entity of a scene with the script-callback component, and one script
// listening to block damage both on the scene and on the entity.
struct ListenedEntity
{
    ListenedEntity()
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::ScriptCallback());
        entity = scene.createEntity(descriptor);
        callbacks = &entity->get<cp::ScriptCallback>();
        listener.initFromString("heard = 0\nfunction hear(entity, block, tag, damage) heard = heard + 1 end\n", api);
        scene.registerCallback("onBlockDamaged", "hear", &listener);
        callbacks->registerCallback("onBlockDamaged", "hear", &listener);
        block.index = 4;
    }

    DefaultScriptAPI api;
    TestScene scene;
    Entity* entity = nullptr;
    cp::ScriptCallback* callbacks = nullptr;
    GameScript listener;
    cp::Plan plan;
    BlockPlanItem block;
};

void scriptCallbackBlockDamaged(benchmark::State& state)
{
    ListenedEntity listened;
    for (auto _ : state)
        listened.callbacks->onBlockDamaged(listened.plan, 12.5f, listened.block, 3);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scriptCallbackBlockDamaged);

void baselineTwoCallbackSends(benchmark::State& state)
{
    ListenedEntity listened;
    const std::string name = "onBlockDamaged";
    const std::vector<ScriptValue> arguments = {ScriptValue(listened.entity->getIndex()), ScriptValue(4),
                                                ScriptValue(3), ScriptValue(12.5)};
    CallbackSender& sceneSender = listened.scene;
    CallbackSender& ownSender = *listened.callbacks;
    for (auto _ : state)
    {
        sceneSender.send(name, arguments);
        ownSender.send(name, arguments);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(baselineTwoCallbackSends);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("entityGet", "baselineMapFind");
    reporter.compare("entityTryGet", "baselineMapFind");
    reporter.compare("planInflictDamage", "baselineItemDamage");
    reporter.compare("planInflictDamageObserved", "baselineItemDamage");
    reporter.compare("localPositionerUpdate", "baselinePlainPlacement");
    reporter.compare("intersectsDetailed", "baselineEveryBlockPair");
    reporter.compare("intersectRayThroughCraft", "baselineRayEveryBlock");
    reporter.compare("energySystemUpdate", "baselinePlainEnergyLoop");
    reporter.compare("statsBoostedValue", "baselineBareBoost");
    reporter.compare("physicsUpdate", "baselinePlainIntegration");
    reporter.compare("shipSystemEnergy", "baselineDirectEnergyCalls");
    reporter.compare("flightUpdate", "baselineFlightLookups");
    reporter.compare("shieldIntersectRay", "baselineEveryShieldBox");
    reporter.compare("weaponsUpdate", "baselineWeaponTransforms");
    reporter.compare("turretsUpdate", "baselineRequiredCrewAndShares");
    reporter.compare("checkBlockPlacement", "baselineTreeBoxQuery");
    reporter.compare("scriptCallbackBlockDamaged", "baselineTwoCallbackSends");
    return runWithRatios(argc, argv, reporter);
}

// The placement checks of building mode, which its preview runs every frame,
// on a grid of 25 x 20 x 20 unit cubes (10,000, every one below the root) of
// an entity with its plan, BSP tree and turret list, started up outside any
// scene. checkBlockPlacement: gut::checkBlockPlacement of one new cube resting
// on the middle of the grid's upper face (the tree's box query, which finds
// the cube below, the overlap sampling of that pair, the touch test and the
// turret list). baselineTreeBoxQuery: cp::BspTree::getIntersectingBlocks of
// the same box. The program prints "checkBlockPlacement /
// baselineTreeBoxQuery = r". getTurretPositions: gut::getTurretPositions for
// 20 turrets of size 1 on the same grid (the shuffle of all 10,000 blocks,
// then the turret check on the drawn faces until 20 are found), timed alone.

namespace
{

std::unique_ptr<Entity> makeBuildingCraft()
{
    EntityDescriptor descriptor;
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(gridOfBlocks(25, 20, 20));
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::Children());
    descriptor.addComponent(cp::Durability());
    descriptor.addComponent(cp::Turrets());
    auto craft = std::make_unique<Entity>(nullptr);
    craft->createComponents(descriptor);
    return craft;
}

// On the grid's upper face (y up to 19.5), over its middle.
Block::Block cubeOnTheGrid()
{
    Block::Block block(1);
    block.setPosition(glm::vec3(12.0f, 20.0f, 10.0f));
    block.setSize(glm::vec3(1.0f));
    return block;
}

void checkBlockPlacement(benchmark::State& state)
{
    const std::unique_ptr<Entity> craft = makeBuildingCraft();
    const Block::Block block = cubeOnTheGrid();
    std::string error;
    for (auto _ : state)
    {
        if (gut::checkBlockPlacement(*craft, block, error) != 0)
            state.SkipWithError("the cube is refused");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(checkBlockPlacement);

void baselineTreeBoxQuery(benchmark::State& state)
{
    const std::unique_ptr<Entity> craft = makeBuildingCraft();
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    const Block::Block block = cubeOnTheGrid();
    for (auto _ : state)
    {
        cp::BspTree::Blocks near = tree.getIntersectingBlocks(block.box);
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(baselineTreeBoxQuery);

void getTurretPositions(benchmark::State& state)
{
    const std::unique_ptr<Entity> craft = makeBuildingCraft();
    for (auto _ : state)
    {
        std::vector<gut::TurretPosition> positions = gut::getTurretPositions(*craft, 1.0f, 20);
        if (positions.size() != 20)
            state.SkipWithError("fewer than 20 places");
        benchmark::DoNotOptimize(positions);
    }
}
BENCHMARK(getTurretPositions)->Unit(benchmark::kMicrosecond);

} // namespace
