// The passes over the finished plan: composition corrections (thrusters,
// engines, crew quarters, generators and their armour) and docks.
#include "Components/Crew.h"
#include "Components/DockingPositions.h"
#include "Generation/CraftStyle.h"
#include "Generation/GeneratedBlockTypes.h"
#include "Generation/PlanGenerator.h"
#include "Plans/BspTreeBuilders.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Profiler.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plan_corrections
{

using namespace generated_block;

constexpr int maxCycles = 10;
// With 10 cycles, one correction run converts at most 500 blocks to generators.
constexpr int maxGeneratorsPerCycle = 50;
constexpr int engineerProfession = 1;
constexpr int mechanicProfession = 4;
// The offset of 0.125 in addGeneratorArmor is half of this and has to change with it.
constexpr float armorThickness = 0.25f;

// Armor counts too, so generator plates added before the last cycle would themselves be open to
// conversion.
bool isHullLike(int type)
{
    return type == Hull || type == BlankHull || type == CargoBay || type == Armor;
}

// Converts the convertible block, if any, to the type; true when one was converted.
bool convertBlock(BlockPlan& plan, int type)
{
    const BlockPlanItem* block = findConvertibleBlock(plan.getItems());
    if (block == nullptr)
        return false;
    plan.setBlockType(block->index, type);
    return true;
}

// Adds at most one thruster and one engine per call, so a plan with neither needs two cycles to
// reach two of each. The call to convertBlock stands before the || so that an earlier success does
// not skip it.
bool convertPropulsion(BlockPlan& plan, const BlockStatistics& statistics)
{
    bool converted = false;
    if (statistics.getBlockCount(Thruster) < 2)
        converted = convertBlock(plan, Thruster) || converted;
    if (statistics.getBlockCount(Engine) < 2)
        converted = convertBlock(plan, Engine) || converted;
    return converted;
}

bool convertCrewQuarters(BlockPlan& plan, const BlockStatistics& statistics)
{
    const int engineers = cp::Crew::requiredForStats(engineerProfession, statistics);
    const int mechanics = cp::Crew::requiredForStats(mechanicProfession, statistics);
    // In double: two counts near the int limit (a plan of enormous volume)
    // would overflow an int sum.
    const double needed = std::trunc((double(engineers) + double(mechanics)) * 1.5 + 2.0);
    // With 3 engineers and 4 mechanics needed is 7 * 1.5 + 2 = 12.5, cut to 12 places. A shortfall
    // converts one block; the next cycle measures again.
    if (double(cp::Crew::maxSizeForStats(statistics)) >= needed)
        return false;
    return convertBlock(plan, CrewQuarters);
}

// Adds generators until production covers 1.2 times the requirement; the
// production reached is returned through production.
bool convertGenerators(BlockPlan& plan, const BlockStatistics& statistics, double& production,
                       std::vector<int32_t>& generators)
{
    // Overwrites the figure of the previous cycle, so the caller ends up with that of the last
    // cycle run.
    production = statistics.energyGeneration;
    const double required = statistics.getTypeValueSum();
    bool converted = false;
    // A requirement of 100 asks for 120: from 90, blocks yielding 20 each give 110 and then 130,
    // so two are converted. The requirement itself is not measured again until the next cycle.
    for (int i = 0; i < maxGeneratorsPerCycle && production < 1.2 * required; ++i)
    {
        const BlockPlanItem* block = findConvertibleBlock(plan.getItems());
        if (block == nullptr)
            break;
        const int32_t index = block->index;
        // Done before the block's output is read below, so that production counts the new
        // material.
        if (block->block.material.tier == 0)
            plan.setBlockMaterial(index, Material(1));
        plan.setBlockType(index, Generator);
        production += plan.getItem(index)->getStatistics().energyGeneration;
        // The caller passes the same list in each cycle. An index cannot enter twice, because
        // findConvertibleBlock does not return blocks of type Generator.
        generators.push_back(index);
        converted = true;
    }
    return converted;
}

// Shuffles by swapping each position with a drawn one: getInt(0, n - 1) per position.
template <typename Value> void shuffle(std::vector<Value>& values, Random& random)
{
    const auto last = int32_t(values.size()) - 1;
    for (size_t i = 0; i < values.size(); ++i)
        std::swap(values[i], values[size_t(random.getInt(0, last))]);
}

std::vector<int32_t> dockCandidates(const BlockPlan& plan)
{
    std::vector<int32_t> candidates;
    for (int type : {Hull, BlankHull, CargoBay, CrewQuarters})
        for (const BlockPlanItem* item : plan.getBlocksByType(type))
            candidates.push_back(item->index);
    // Gives the shuffle one fixed starting order, so the outcome depends on the plan and the
    // random source and not on how the lists by type are ordered.
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

// The four sideways and lengthwise docks on the faces of a block.
std::vector<cp::DockingPositions::Dock> facesDocks(const Box& box)
{
    const glm::vec3& c = box.position;
    const glm::vec3& s = box.size;
    // A block centred at x = 10 and 4 wide has its face at 12 and gets the dock position 12.5,
    // half a unit outside. The top and bottom faces get none.
    return {{{c.x + 0.5f + s.x / 2, c.y, c.z}, {1, 0, 0}},
            {{c.x - 0.5f - s.x / 2, c.y, c.z}, {-1, 0, 0}},
            {{c.x, c.y, c.z + 0.5f + s.z / 2}, {0, 0, 1}},
            {{c.x, c.y, c.z - 0.5f - s.z / 2}, {0, 0, -1}}};
}

bool overlapsAny(const Box& box, const std::vector<Box>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [&box](const Box& other) { return boxesIntersect(other, box); });
}

} // namespace plan_corrections

// The first match in list order wins, and the first engine is passed over so that one remains:
// [engine, engine, hull] gives the second engine, [engine, hull, engine] the hull. The result
// points into items and is valid just as long as that vector is not changed.
const BlockPlanItem* findConvertibleBlock(const std::vector<BlockPlanItem>& items)
{
    bool engineSeen = false;
    for (const BlockPlanItem& item : items)
    {
        const int type = item.block.blockIndex;
        if (plan_corrections::isHullLike(type))
            return &item;
        if (type == generated_block::Engine)
        {
            if (engineSeen)
                return &item;
            engineSeen = true;
        }
    }
    return nullptr;
}

// Repeats the conversions until a cycle changes nothing or the cycle limit is reached, since each
// converted block shifts the needs for crew and energy. Returns the energy production reached and
// leaves the new generators armoured.
double PlanGenerator::correctInefficiencies(BlockPlan& plan)
{
    profiler->startSection("correct_inefficiencies");
    std::vector<int32_t> generators;
    double production = 0.0;
    for (int cycle = 0; cycle < plan_corrections::maxCycles; ++cycle)
    {
        // One snapshot serves the whole cycle: the crew check does not see an engine converted
        // just before it, but the next cycle does.
        const BlockStatistics statistics = plan.getStatistics();
        bool converted = false;
        if (style.createEngines)
            converted = plan_corrections::convertPropulsion(plan, statistics);
        converted = plan_corrections::convertCrewQuarters(plan, statistics) || converted;
        converted = plan_corrections::convertGenerators(plan, statistics, production, generators) || converted;
        if (!converted)
            break;
    }
    addGeneratorArmor(plan, generators);
    profiler->endSection();
    return production;
}

void PlanGenerator::addGeneratorArmor(BlockPlan& plan, const std::vector<int32_t>& generators) const
{
    for (int32_t index : generators)
    {
        for (const Direction& direction : Direction::all())
        {
            // Read again for every plate: adding a block may move the items.
            const BlockPlanItem* generator = plan.getItem(index);
            // Copied by value, because the addBlock call below may move the item these come from.
            const Box box = generator->block.box;
            const Color color = generator->block.color;
            const Material material = generator->block.material;
            const glm::vec3 normal = direction.toVector();
            // For a 2x2x2 generator at the origin the +x plate measures 0.25x2x2 and is centred at
            // 1 + 0.125, so it spans 1 to 1.25 and lies flush on the face. abs keeps the thickness
            // positive for the negative directions.
            const glm::vec3 size =
                box.size * direction.getPlaneMask() + plan_corrections::armorThickness * glm::abs(normal);
            const glm::vec3 centre = box.position + 0.5f * box.size * normal + 0.125f * normal;
            plan.addBlock(centre, size, index, -1, color, material, Matrix(), generated_block::Armor);
        }
    }
}

void PlanGenerator::createDocks(BlockPlan& plan)
{
    profiler->startSection("create_docks");
    if (!style.createDocks)
    {
        profiler->endSection();
        return;
    }
    // Built once: docks added below do not enter it.
    const BspTree<const BlockPlanItem*> tree = gut::constBspTree(plan.getItems());
    // Drawn after the createDocks check, so a style without docks takes nothing from the random
    // source here.
    const int numDocks = random->getInt(6, 8);
    std::vector<int32_t> candidates = plan_corrections::dockCandidates(plan);
    plan_corrections::shuffle(candidates, *random);

    std::vector<Box> dockingBoxes;
    for (int32_t index : candidates)
    {
        // This pointer is used just until the face list is made; the docks below may move the
        // items, so colour and material are copied out first.
        const BlockPlanItem* candidate = plan.getItem(index);
        const Color color = candidate->block.color;
        const Material material = candidate->block.material;
        std::vector<cp::DockingPositions::Dock> docks = plan_corrections::facesDocks(candidate->block.box);
        plan_corrections::shuffle(docks, *random);
        for (const cp::DockingPositions::Dock& dock : docks)
        {
            // The approach has to be clear of the blocks in the tree. Docks placed in this run are
            // missing from it, so their boxes are compared separately.
            const bool free = !tree.intersects(dock.getApproachBox(), nullptr) &&
                              !plan_corrections::overlapsAny(dock.getDockingBox(), dockingBoxes);
            if (free)
            {
                dockingBoxes.push_back(dock.getDockingBox());
                // A dock facing +x measures 2x1x1. Its centre moves half a unit further out, from
                // 12.5 to 13 in the example of facesDocks, so it spans 12 to 14 and touches the
                // block's face.
                const glm::vec3 size = glm::abs(dock.direction) + glm::vec3(1.0f);
                plan.addBlock(dock.position + 0.5f * dock.direction, size, index, -1, color, material,
                              MatrixLookUp(dock.direction, {0, 1, 0}), generated_block::Dock);
            }
            // Checked after each face, so one block may carry several docks and the run can stop
            // in the middle of a block. When the candidates run out first, the plan keeps fewer
            // docks than drawn.
            if (int(dockingBoxes.size()) >= numDocks)
            {
                // The profiler section is closed by hand on each way out; a new return needs the
                // same call.
                profiler->endSection();
                return;
            }
        }
    }
    profiler->endSection();
}
