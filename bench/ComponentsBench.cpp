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

#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "RatioReporter.h"

#include <array>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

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

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("entityGet", "baselineMapFind");
    reporter.compare("entityTryGet", "baselineMapFind");
    reporter.compare("planInflictDamage", "baselineItemDamage");
    return runWithRatios(argc, argv, reporter);
}
