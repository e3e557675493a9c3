// Cost of the style generator's elements per node they make, against making
// nodes alone, in the same run.
//
// bodyElements: 1,000 body elements generated into one generator (symmetric,
// up to two antennas, decorations allowed, so every service of the generator
// runs); the items are the nodes made, about 12 per body (the counter nodes).
// bareNodes: the same number of nodes made with CraftStyleGenerator::newNode
// alone, the baseline. Both rows make the same node count per iteration, so
// the printed "bodyElements / bareNodes = r" is the cost of a body's node in
// bare nodes.
//
// planOf750Blocks, planOf7500Blocks: PlanGenerator::generate from one seed
// of one style (a hull with a spine, wings mirrored in x, stacked cargo bays
// with thrusters; engines and docks on) with scaling on, stopped at 750 and
// at 7,500 blocks (a volume out of reach); the items are the blocks grown,
// mirror copies included. "planOf7500Blocks / planOf750Blocks per item = r"
// is how much more a block costs in the large plan than in the small one.
//
// armElements: 500 arms (both variants, rings allowed) and 500 short arms of
// up to five segments generated into one generator, each arm with its
// temporary holders and pieces; the items are the nodes made. bareNodesForArms:
// the same number of nodes made with newNode alone, so "armElements /
// bareNodesForArms = r" is the cost of an arm's node in bare nodes.
//
// shipStylesWithFlag, shipStylesWithoutFlag, stationStyles: generateCraftStyle
// for four descriptions drawn by makeShipStyleDescription (flag set, as for a
// faction; flag clear, as for the loading screen) or makeStationStyleDescription
// from the seeds 1 to 4, each description and style from one Random of its
// seed; the items are the styles, the counter "nodes" their nodes per
// iteration. plansOfShipStylesWithFlag, plansOfShipStylesWithoutFlag,
// plansOfStationStyles: PlanGenerator::generate growing a 2,000-block plan
// (a volume out of reach, scaling on) from each of the same four styles, the
// baseline: "shipStylesWithFlag / plansOfShipStylesWithFlag = r" is what
// inventing a style costs in growing its plan.
//
// Game: planMoneyValue, planResourceValue: getPlanMoneyValue and
// getPlanResourceValue (the values with damage, breadth first from the root)
// of a 100,000-block plan built as PlansBench builds its plans (each block the
// child of the block half its index), every block at half durability.
// plainMoneySum, plainResourceSum: the baseline, a plain loop over the same
// plan's items in storage order summing Block::getMoneyValue and
// Block::getResourceValue. "planMoneyValue / plainMoneySum = r" is what the
// walk and the damage cost on top of the blocks' own values.

#include "Game/PlanValues.h"
#include "Generation/CraftStyle.h"
#include "Generation/CraftStyleDescriptions.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/GenerateCraftStyle.h"
#include "Generation/PlanGenerator.h"
#include "Generation/ShipArm.h"
#include "Generation/ShipBodyElement.h"
#include "Generation/ShortArmElement.h"
#include "Plans/BlockPlan.h"
#include "RatioReporter.h"
#include "Utilities/Random.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int bodyCount = 1000;
constexpr int armCount = 500;

CraftStyleDescription benchDescription()
{
    CraftStyleDescription description;
    description.symmetric = 1;
    description.mirrorAxis = 1;
    description.baseSize = {0.25f, 0.25f, 0.4f};
    description.scale = 2.0f;
    description.variation = 1.1f;
    description.bodyScale = 2.5f;
    description.maxAntennas = 2;
    description.allowDecorations = true;
    description.armScale = 1.5f;
    description.ringScale = 0.6f;
    description.allowRings = true;
    description.armWeight = 4;
    return description;
}

// Generates the bodies and returns the number of nodes made.
std::size_t generateBodies(Random& random)
{
    CraftStyleGenerator generator(random, benchDescription());
    for (int i = 0; i < bodyCount; ++i)
    {
        const Direction direction(i % 6);
        ShipBodyElement body(&generator, direction, generator.randomSize() * generator.bodyScale);
        body.generate();
    }
    return generator.nodes.size();
}

// Generates the arms and short arms and returns the number of nodes made.
std::size_t generateArms(Random& random)
{
    CraftStyleGenerator generator(random, benchDescription());
    for (int i = 0; i < armCount; ++i)
    {
        const Direction direction(i % 6);
        const glm::vec3 size = generator.randomSize() * generator.armScale;
        ShipArm arm(&generator, direction, size, generator.armWeight);
        arm.generate();
        ShortArmElement shortArm(&generator, direction, size, random.getInt(1, 5));
        shortArm.generate();
    }
    return generator.nodes.size();
}

std::size_t nodesPerRun()
{
    Random random{Seed(uint64_t(2024))};
    static const std::size_t count = generateBodies(random);
    return count;
}

std::size_t armNodesPerRun()
{
    Random random{Seed(uint64_t(2024))};
    static const std::size_t count = generateArms(random);
    return count;
}

// Runs generate from the same seed per iteration; the items are the nodes it makes.
void timeGeneration(benchmark::State& state, std::size_t (*generate)(Random&))
{
    std::size_t made = 0;
    for (auto _ : state)
    {
        Random random{Seed(uint64_t(2024))};
        made = generate(random);
        benchmark::DoNotOptimize(made);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(made));
    state.counters["nodes"] = double(made);
}

// Makes count nodes with newNode alone, per iteration.
void makeBareNodes(benchmark::State& state, std::size_t count)
{
    for (auto _ : state)
    {
        Random random{Seed(uint64_t(2024))};
        CraftStyleGenerator generator(random, benchDescription());
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(generator.newNode());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
}

void bodyElements(benchmark::State& state)
{
    timeGeneration(state, generateBodies);
}
BENCHMARK(bodyElements)->Unit(benchmark::kMillisecond);

void bareNodes(benchmark::State& state)
{
    makeBareNodes(state, nodesPerRun());
}
BENCHMARK(bareNodes)->Unit(benchmark::kMillisecond);

void armElements(benchmark::State& state)
{
    timeGeneration(state, generateArms);
}
BENCHMARK(armElements)->Unit(benchmark::kMillisecond);

void bareNodesForArms(benchmark::State& state)
{
    makeBareNodes(state, armNodesPerRun());
}
BENCHMARK(bareNodesForArms)->Unit(benchmark::kMillisecond);

CraftStyleNode cruiserNode(const char* name, int32_t index, int32_t type, uint32_t maxChildren, int32_t maxRepetitions,
                           const glm::vec3& sizeFrom, const glm::vec3& sizeTo)
{
    CraftStyleNode node;
    node.name = name;
    node.index = index;
    node.type = type;
    node.maxChildren = maxChildren;
    node.maxRepetitions = maxRepetitions;
    node.sizeFrom = sizeFrom;
    node.sizeTo = sizeTo;
    return node;
}

AttachRule cruiserRule(int32_t index, uint32_t maxNumber, int32_t probability, bool noIntersection,
                       int32_t mirrorDirection, std::vector<AttachDirection> directions)
{
    AttachRule rule;
    rule.index = index;
    rule.maxNumber = maxNumber;
    rule.probability = probability;
    rule.noIntersection = noIntersection;
    rule.mirrorDirection = mirrorDirection;
    rule.directions = std::move(directions);
    return rule;
}

// The shape of the plan generator tests' fixture "mirrored-cruiser.xml".
CraftStyle cruiserStyle()
{
    CraftStyleNode root = cruiserNode("root", 0, 1, 12, 0, {3, 2, 6}, {4, 3, 8});
    root.minChildren = 2;
    root.rules = {cruiserRule(1, 4, 3, true, -1, {{{0, 0, 2}, {0, 0, 4}}, {{0, 0, -4}, {0, 0, -2}}}),
                  cruiserRule(2, 4, 2, false, 0, {{{2, 0, -1}, {3, 0.5f, 1}}}),
                  cruiserRule(3, 0, 1, true, -1, {{{0, 1.5f, -2}, {0, 2, 2}}})};
    root.rules[0].minNumber = 1;
    CraftStyleNode spine = cruiserNode("spine", 1, 1, 4, 3, {1.5f, 1.5f, 2}, {2.5f, 2, 4});
    spine.parentSizeFactor = {0.5f, 0.5f, 0};
    spine.rules = {cruiserRule(1, 1, 2, true, -1, {}), cruiserRule(2, 2, 1, false, 0, {{{1.5f, 0, 0}, {2.5f, 0, 0}}}),
                   cruiserRule(4, 2, 1, true, -1, {{{0, -1, -1}, {0, -1, 1}}})};
    CraftStyleNode wing = cruiserNode("wing", 2, 8, 2, 2, {2, 0.3f, 1}, {4, 0.5f, 2});
    wing.rules = {cruiserRule(2, 1, 1, true, -1, {{{1.5f, 0, 0}, {3, 0, 0}}})};
    CraftStyleNode cargo = cruiserNode("cargo", 3, 5, 3, 0, {1, 1, 1}, {2, 2, 2});
    cargo.rules = {cruiserRule(3, 0, 2, true, -1, {{{0, 1, -0.5f}, {0, 1.5f, 0.5f}}, {{0, 0, 1}, {0, 0.5f, 1.5f}}}),
                   cruiserRule(4, 1, 1, false, 0, {{{1, 0, 0}, {2, 0, 0}}})};
    CraftStyleNode thruster = cruiserNode("thruster", 4, 7, 0, 0, {0.5f, 0.5f, 0.5f}, {1, 1, 1});

    CraftStyle style;
    style.createEngines = true;
    style.createDocks = true;
    style.nodes = {root, spine, wing, cargo, thruster};
    return style;
}

void growPlan(benchmark::State& state, unsigned blocks)
{
    const CraftStyle style = cruiserStyle();
    PlanGenerator generator(style);
    std::size_t grown = 0;
    for (auto _ : state)
    {
        BlockPlan plan = generator.generate(Seed(uint64_t(1)), 1e9f, blocks, true);
        benchmark::DoNotOptimize(plan);
        grown = generator.getNodeOfItem().size();
    }
    countItems(state, int64_t(grown) * int64_t(state.iterations()));
}

void planOf750Blocks(benchmark::State& state)
{
    growPlan(state, 750);
}
BENCHMARK(planOf750Blocks)->Unit(benchmark::kMillisecond);

void planOf7500Blocks(benchmark::State& state)
{
    growPlan(state, 7500);
}
BENCHMARK(planOf7500Blocks)->Unit(benchmark::kMillisecond);

constexpr uint64_t styleSeeds = 4;
constexpr unsigned styleBlocks = 2000;

enum class StyleKind
{
    ShipWithFlag,
    ShipWithoutFlag,
    Station,
};

// The description drawn from the seed's Random, then the style from the same Random.
CraftStyle inventStyle(StyleKind kind, uint64_t seed)
{
    Random random{Seed(seed)};
    CraftStyleDescription description;
    if (kind == StyleKind::Station)
        makeStationStyleDescription(description, random);
    else
        makeShipStyleDescription(description, random, kind == StyleKind::ShipWithFlag);
    CraftStyleGenerator generator(random, description);
    return generateCraftStyle(generator);
}

void inventStyles(benchmark::State& state, StyleKind kind)
{
    std::size_t nodes = 0;
    for (auto _ : state)
    {
        nodes = 0;
        for (uint64_t seed = 1; seed <= styleSeeds; ++seed)
            nodes += inventStyle(kind, seed).nodes.size();
        benchmark::DoNotOptimize(nodes);
    }
    countItems(state, int64_t(styleSeeds) * int64_t(state.iterations()));
    state.counters["nodes"] = double(nodes);
}

void growStylePlans(benchmark::State& state, StyleKind kind)
{
    std::vector<CraftStyle> styles;
    for (uint64_t seed = 1; seed <= styleSeeds; ++seed)
        styles.push_back(inventStyle(kind, seed));
    std::size_t grown = 0;
    for (auto _ : state)
    {
        grown = 0;
        for (const CraftStyle& style : styles)
        {
            PlanGenerator generator(style);
            BlockPlan plan = generator.generate(Seed(uint64_t(1)), 1e9f, styleBlocks, true);
            benchmark::DoNotOptimize(plan);
            grown += generator.getNodeOfItem().size();
        }
    }
    countItems(state, int64_t(styleSeeds) * int64_t(state.iterations()));
    state.counters["blocks"] = double(grown);
}

void shipStylesWithFlag(benchmark::State& state)
{
    inventStyles(state, StyleKind::ShipWithFlag);
}
BENCHMARK(shipStylesWithFlag)->Unit(benchmark::kMillisecond);

void plansOfShipStylesWithFlag(benchmark::State& state)
{
    growStylePlans(state, StyleKind::ShipWithFlag);
}
BENCHMARK(plansOfShipStylesWithFlag)->Unit(benchmark::kMillisecond);

void shipStylesWithoutFlag(benchmark::State& state)
{
    inventStyles(state, StyleKind::ShipWithoutFlag);
}
BENCHMARK(shipStylesWithoutFlag)->Unit(benchmark::kMillisecond);

void plansOfShipStylesWithoutFlag(benchmark::State& state)
{
    growStylePlans(state, StyleKind::ShipWithoutFlag);
}
BENCHMARK(plansOfShipStylesWithoutFlag)->Unit(benchmark::kMillisecond);

void stationStyles(benchmark::State& state)
{
    inventStyles(state, StyleKind::Station);
}
BENCHMARK(stationStyles)->Unit(benchmark::kMillisecond);

void plansOfStationStyles(benchmark::State& state)
{
    growStylePlans(state, StyleKind::Station);
}
BENCHMARK(plansOfStationStyles)->Unit(benchmark::kMillisecond);

BlockPlan halfDamagedPlan(int32_t count)
{
    BlockPlan plan;
    for (int32_t index = 0; index < count; ++index)
    {
        const glm::vec3 position(float(index % 50), float(index / 50 % 50), float(index / 2500));
        plan.addBlock(position, glm::vec3(1.0f), index == 0 ? -1 : index / 2, index, Color(0xFFFFFFFFu), Material(0),
                      Matrix(), 1);
    }
    for (int32_t index = 0; index < count; ++index)
    {
        BlockPlanItem& item = *plan.getBlock(index);
        item.durability = item.maxDurability * 0.5f;
    }
    return plan;
}

constexpr int32_t valuedBlocks = 100'000;

const BlockPlan& valuedPlan()
{
    static const BlockPlan plan = halfDamagedPlan(valuedBlocks);
    return plan;
}

void planMoneyValue(benchmark::State& state)
{
    const BlockPlan& plan = valuedPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(getPlanMoneyValue(plan));
    state.SetItemsProcessed(state.iterations() * valuedBlocks);
}
BENCHMARK(planMoneyValue)->Unit(benchmark::kMillisecond);

void plainMoneySum(benchmark::State& state)
{
    const BlockPlan& plan = valuedPlan();
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const BlockPlanItem& item : plan.getItems())
            sum += item.block.getMoneyValue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * valuedBlocks);
}
BENCHMARK(plainMoneySum)->Unit(benchmark::kMillisecond);

void planResourceValue(benchmark::State& state)
{
    const BlockPlan& plan = valuedPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(getPlanResourceValue(plan));
    state.SetItemsProcessed(state.iterations() * valuedBlocks);
}
BENCHMARK(planResourceValue)->Unit(benchmark::kMillisecond);

void plainResourceSum(benchmark::State& state)
{
    const BlockPlan& plan = valuedPlan();
    for (auto _ : state)
    {
        Resources sum;
        for (const BlockPlanItem& item : plan.getItems())
            sum += item.block.getResourceValue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * valuedBlocks);
}
BENCHMARK(plainResourceSum)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("bodyElements", "bareNodes");
    reporter.compare("armElements", "bareNodesForArms");
    reporter.compare("planOf7500Blocks", "planOf750Blocks", RatioReporter::Per::Item);
    reporter.compare("shipStylesWithFlag", "plansOfShipStylesWithFlag");
    reporter.compare("shipStylesWithoutFlag", "plansOfShipStylesWithoutFlag");
    reporter.compare("stationStyles", "plansOfStationStyles");
    reporter.compare("planMoneyValue", "plainMoneySum");
    reporter.compare("planResourceValue", "plainResourceSum");
    return runWithRatios(argc, argv, reporter);
}
