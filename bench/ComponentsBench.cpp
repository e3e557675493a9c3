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

#include "Components/Children.h"
#include "Components/Durability.h"
#include "Components/EnergyConsumer.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/ParentEntity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/StatsBonuses.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "RatioReporter.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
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

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("entityGet", "baselineMapFind");
    reporter.compare("entityTryGet", "baselineMapFind");
    reporter.compare("planInflictDamage", "baselineItemDamage");
    reporter.compare("localPositionerUpdate", "baselinePlainPlacement");
    reporter.compare("energySystemUpdate", "baselinePlainEnergyLoop");
    reporter.compare("statsBoostedValue", "baselineBareBoost");
    return runWithRatios(argc, argv, reporter);
}
