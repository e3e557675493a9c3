/*
 * Runs the ambient occlusion job on small plans of unit cubes by calling work() directly, then
 * reads the two maps it leaves: highResolution with the near data and lowResolution with the plain
 * data, both keyed by a shading of category and material. The first tests pin how blocks are
 * grouped, which groups are tesselated or shared between the maps, and which vertices darken. The
 * last two check how unusable tuning values are replaced and logged. A tuning value has to be
 * written before the job or function that reads it runs.
 */
#include "AmbientOcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/AmbientOcclusionTuning.h"
#include "Ildermoor/SceneRendering/Blocks/AmbientOcclusionWork.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/TesselatedGameVertexData.h"
#include "Persistence/tests/LogCapture.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BspTree.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace occlusionTesting
{
namespace
{

constexpr int armor = 8;   // category 7
constexpr int edge = 100;  // category 1
constexpr int glass = 170; // category 16

// Centres one unit apart make cubes that touch face to face: those at x = 0 and x = 1 share the
// plane x = 0.5.
Block::Block blockAt(int typeId, const glm::vec3& centre, MaterialType material = MaterialType::Iron)
{
    Block::Block block = cubeOf(typeId, centre, glm::vec3(1.0f));
    block.setOrientation(DirectionType::PositiveZ, DirectionType::PositiveY);
    block.material = Material(material);
    return block;
}

// Counts the light sources that each group's shading sees.
class LightsSeen : public AmbientOcclusionWork
{
public:
    using AmbientOcclusionWork::AmbientOcclusionWork;

    // One entry per shadeGroup call, in the order of the calls.
    std::vector<std::size_t> lightCounts;

protected:
    void shadeGroup(const BlockShading& shading, const std::vector<const BlockPlanItem*>& items,
                    const Surroundings& surroundings) override
    {
        // Only records, then hands over to the base class, so the job's results stay those of the
        // real shading.
        lightCounts.push_back(surroundings.lights.getEntries().size());
        AmbientOcclusionWork::shadeGroup(shading, items, surroundings);
    }
};

// Counts matching lines, not matches: a line that holds the text twice still counts once.
std::size_t countLinesWith(const std::vector<std::string>& lines, const std::string& text)
{
    return std::size_t(std::count_if(lines.begin(), lines.end(),
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

} // namespace

TEST(AmbientOcclusionWork, GivesExactlyThePlansShadingsInOrderWithTheirBlocks)
{
    const JobTuningForTest tuning;
    // The position in this list is the block index. The iron hulls at 0 and 6 must end up in one
    // group although five other blocks lie between them, while the titanium hull at 2 gets its
    // own.
    AmbientOcclusionWork job(planOf({blockAt(hull, {0, 0, 0}), blockAt(armor, {1, 0, 0}),
                                     blockAt(hull, {2, 0, 0}, MaterialType::Titanium), blockAt(glow, {3, 0, 0}),
                                     blockAt(edge, {4, 0, 0}), blockAt(glass, {5, 0, 0}), blockAt(hull, {6, 0, 0})}),
                             -1.0);
    job.work();

    // (category, material) with the indexes of its blocks.
    const std::vector<std::pair<BlockShading, std::vector<int>>> expected = {
        {{0, 0}, {0, 6}}, {{0, 1}, {2}}, {{1, 0}, {4}}, {{7, 0}, {1}}, {{15, 0}, {3}}, {{16, 0}, {5}},
    };
    // Both maps must hold the same groups. Comparing as vectors also pins the iteration order: by
    // category, then by material.
    for (const auto& results : {job.highResolution, job.lowResolution})
    {
        ASSERT_NE(results, nullptr);
        std::vector<std::pair<BlockShading, std::vector<int>>> actual;
        for (const auto& [shading, data] : *results)
        {
            // The ranges are keyed by block index, so the keys alone tell which blocks went into
            // the group.
            std::vector<int> indexes;
            for (const auto& [index, range] : data->blockRanges)
                indexes.push_back(index);
            actual.emplace_back(shading, indexes);
        }
        EXPECT_EQ(actual, expected);
    }
    for (const auto& [shading, data] : *job.highResolution)
    {
        SCOPED_TRACE(shading.category);
        // Only category 15, the glow block, keeps plain near data, and there both maps must hold
        // the same object. In the other groups the near data is tesselated and must be a separate
        // object.
        const bool tesselated = dynamic_cast<const TesselatedGameVertexData*>(data.get()) != nullptr;
        EXPECT_EQ(tesselated, shading.category != 15);
        EXPECT_EQ(tesselated, data != job.lowResolution->at(shading));
    }
    EXPECT_FALSE(job.isFinished()) << "only the pool's setFinished sets it";
}

TEST(AmbientOcclusionWork, GlowBlocksShareOnePlainUnshadedDataInBothMaps)
{
    const JobTuningForTest tuning;
    // Two iron blocks and one titanium block give two groups, since the material is part of the
    // key.
    const std::vector<Block::Block> blocks = {blockAt(glow, {0, 0, 0}), blockAt(glow, {1, 0, 0}),
                                              blockAt(glow, {0, 1, 0}, MaterialType::Titanium)};
    AmbientOcclusionWork job(planOf(blocks), -1.0);
    job.work();

    ASSERT_EQ(job.highResolution->size(), 2u);
    ASSERT_EQ(job.lowResolution->size(), 2u);
    for (const auto& [shading, data] : *job.highResolution)
    {
        SCOPED_TRACE(shading.material);
        EXPECT_EQ(data, job.lowResolution->at(shading));
        // Compares the exact dynamic type; a cast to GameVertexData would also accept a class
        // derived from it.
        EXPECT_EQ(typeid(*data), typeid(GameVertexData));

        // The plain geometry with tangents, its colours and light untouched.
        GameVertexData plain;
        // Rebuilds the group by filtering the plan with the job's own key, in plan order, so that
        // vertex k means the same vertex on both sides.
        std::vector<const BlockPlanItem*> items;
        for (const BlockPlanItem& item : job.plan->getItems())
            if (BlockShading(getBlockGroupKey(item.block)) == shading)
                items.push_back(&item);
        plain.reserveForBlocks(items);
        plain.calculateTangents();
        // The loop indexes both arrays with the same k, so a different size has to end the test
        // here.
        ASSERT_EQ(data->vertices.size(), plain.vertices.size());
        for (std::size_t k = 0; k < plain.vertices.size(); ++k)
        {
            EXPECT_EQ(data->vertices[k].color, plain.vertices[k].color);
            EXPECT_EQ(data->vertices[k].light, glm::vec3(0.0f));
            EXPECT_EQ(data->vertices[k].tangent, plain.vertices[k].tangent);
        }
    }
}

TEST(AmbientOcclusionWork, TouchingCubesWithoutLightAreStillOccluded)
{
    const JobTuningForTest tuning;
    tuning.settings().LoResAOSamples = 32u;
    LightsSeen job(planOf({blockAt(hull, {0, 0, 0}), blockAt(hull, {1, 0, 0})}), -1.0);
    job.work();

    // The braces make a vector of one element with the value 0, not an empty one: one group was
    // shaded, and it saw no lights.
    EXPECT_EQ(job.lightCounts, std::vector<std::size_t>{0});
    // The plain data keeps the faces where the cubes touch: the rays of their
    // vertices run into the other cube, which darkens them; the open faces
    // see nothing and keep their white.
    std::size_t contact = 0;
    for (const FullVertex& vertex : job.lowResolution->at({0, 0})->vertices)
    {
        SCOPED_TRACE(::testing::Message() << vertex.position.x << " " << vertex.normal.x);
        // The position alone is not enough: the y and z faces also have corners at x = 0.5, but
        // their normals have no x part.
        const bool onContact = std::abs(vertex.position.x - 0.5f) < 1e-5f && std::abs(vertex.normal.x) > 0.5f;
        contact += onContact ? 1 : 0;
        if (onContact)
            EXPECT_LT(vertex.color.r, 240);
        else
            EXPECT_EQ(vertex.color, Color(255, 255, 255, 255));
    }
    // One touching face from each cube, with four vertices each.
    EXPECT_EQ(contact, 8u);
    // The near data drops those faces; the open ones stay single cells.
    const GameVertexData& near = *job.highResolution->at({0, 0});
    // Two cubes have 12 faces; without the two that touch, 10 remain with 4 vertices each, so 40.
    EXPECT_EQ(near.vertices.size(), 10u * 4);
    EXPECT_EQ(near.blockRanges.size(), 2u);
}

TEST(AmbientOcclusionWork, AnUnusableCellSizeIsTakenAsOneWithOneWarning)
{
    const JobTuningForTest tuning;
    const TemporaryFolder folder;
    const LogCapture log(folder.getPath() / "log.txt");
    // Makes a new job on each call, so the current cell size is used. The cubes stand 5 apart and
    // hide no face of each other.
    const auto nearVertexCount = [&]
    {
        AmbientOcclusionWork job(planOf({blockAt(hull, {0, 0, 0}), blockAt(hull, {0, 5, 0})}), -1.0);
        job.work();
        return job.highResolution->at({0, 0})->vertices.size();
    };
    // The baseline is taken before any case overwrites the size.
    const std::size_t atOne = nearVertexCount();

    struct Case
    {
        float size;
        const char* text;
    };
    // NaN compares false with every number, so a plain "size <= 0" check would let it through. It
    // is not even equal to itself, which also puts the once-only warning to the test.
    const Case cases[] = {
        {0.0f, "Graphics.TesselationSize=0 in client.ini is not a finite number above 0, taking 1"},
        {-1.0f, "Graphics.TesselationSize=-1 in client.ini is not a finite number above 0, taking 1"},
        {std::numeric_limits<float>::quiet_NaN(),
         "Graphics.TesselationSize=nan in client.ini is not a finite number above 0, taking 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        tuning.settings().TesselationSize = c.size;
        // Two jobs run with the same bad value, yet the log may hold its warning only once.
        EXPECT_EQ(nearVertexCount(), atOne);
        EXPECT_EQ(nearVertexCount(), atOne);
        EXPECT_EQ(countLinesWith(log.lines(), c.text), 1u);
    }
    // Tiny but finite and above 0, so it must come back unchanged. Only the tuning function is
    // called; no mesh is built with such cells.
    tuning.settings().TesselationSize = 1e-30f;
    EXPECT_EQ(tesselationSizeFromTuning(), 1e-30f);
}

TEST(AmbientOcclusionWork, WorkerThreadsAboveSixtyFourAreTakenAsSixtyFourWithOneWarning)
{
    const JobTuningForTest tuning;
    const TemporaryFolder folder;
    const LogCapture log(folder.getPath() / "log.txt");
    struct Case
    {
        unsigned setting;
        int32_t threads;
        std::size_t warnings;
    };
    // 64 is the last value taken as it is. 4294967295 would turn into -1 if it were converted to a
    // signed number before being limited, so the limit has to come first.
    const Case cases[] = {
        {0, 0, 0},
        {64, 64, 0},
        {65, 64, 1},
        {4294967295u, 64, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        tuning.settings().AOWorkerThreads = c.setting;
        EXPECT_EQ(aoWorkerThreadsFromTuning(), c.threads);
        EXPECT_EQ(aoWorkerThreadsFromTuning(), c.threads);
        // The log keeps growing over the cases. The setting is part of the searched text, so the
        // warning for 65 is not counted for the last case.
        EXPECT_EQ(countLinesWith(log.lines(), "Graphics.AOWorkerThreads=" + std::to_string(c.setting) +
                                                  " in client.ini is above 64, taking 64"),
                  c.warnings);
    }
}

} // namespace occlusionTesting
