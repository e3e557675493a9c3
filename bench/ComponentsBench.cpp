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
// three combat receivers: the block lookup, the invincibility check, the same
// damage and record, and the three calls. The amount is 0, so that the block
// survives every iteration; a hit short of destruction takes the same steps.
// The program prints "planInflictDamage / baselineItemDamage = r".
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

#include "Components/Children.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/ParentEntity.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "RatioReporter.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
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

void planInflictDamage(benchmark::State& state)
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
BENCHMARK(planInflictDamage);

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

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("entityGet", "baselineMapFind");
    reporter.compare("entityTryGet", "baselineMapFind");
    reporter.compare("planInflictDamage", "baselineItemDamage");
    reporter.compare("localPositionerUpdate", "baselinePlainPlacement");
    reporter.compare("physicsUpdate", "baselinePlainIntegration");
    return runWithRatios(argc, argv, reporter);
}
