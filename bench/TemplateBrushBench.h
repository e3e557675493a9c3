// What the template brush's ghost costs, for ClientBench.cpp. A scale drag
// rebuilds the ghost in every frame of the drag. The template: 200 hull
// cubes (10 x 4 x 5) whose root is the first; the goal: the rebuild at most
// 2 times the block geometry alone.
//
// templateGhostRebuild: what BlockTemplateBrush::rebuildGhost does with the
// template: the blocks' geometry, their alpha scaled, the outline, and both
// meshes made and uploaded (BlockTemplateBrush::makeGhostMeshes); then
// glFinish. templateBlockGeometry, the baseline: GameVertexData::addBlocks of
// the same template alone.
//
// templatePlacementCheck: the check the ghost makes in every frame without a
// drag to choose its tint: gut::checkPlanPlacement of the template standing
// on the top of the 3,500-block craft of BuildingStatsBench.h (made as its
// tests make it). Its time is reported beside the others, compared with none.
#pragma once

#include "BuildingStatsBench.h"
#include "Components/PlanPlacement.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Statistics/tests/BuildingStatsTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace templateBrushBench
{

inline BlockPlan templatePlan()
{
    BlockPlan plan;
    for (int block = 0; block < 200; ++block)
    {
        const glm::vec3 position(float(block % 10), float(block / 10 % 4), float(block / 40));
        plan.addBlock(position, glm::vec3(1.0f), block == 0 ? -1 : 0, -1, Color(0xff808080u), Material(0), Matrix(), 1);
    }
    return plan;
}

inline void templateGhostRebuild(benchmark::State& state)
{
    const BlockPlan plan = templatePlan();
    std::shared_ptr<Mesh> solid;
    std::shared_ptr<Mesh> lines;
    for (auto _ : state)
    {
        BlockTemplateBrush::makeGhostMeshes(plan, solid, lines);
        glFinish();
    }
}
BENCHMARK(templateGhostRebuild)->Unit(benchmark::kMicrosecond);

inline void templateBlockGeometry(benchmark::State& state)
{
    const BlockPlan plan = templatePlan();
    for (auto _ : state)
    {
        GameVertexData blocks;
        blocks.addBlocks(plan, -1);
        benchmark::DoNotOptimize(blocks.vertices.data());
    }
}
BENCHMARK(templateBlockGeometry)->Unit(benchmark::kMicrosecond);

inline void templatePlacementCheck(benchmark::State& state)
{
    const buildingStatsTesting::StatsTestCraft craft =
        buildingStatsTesting::StatsTestCraft::ship(buildingStatsBench::craftPlan());
    const BlockPlan plan = templatePlan();
    // On the craft's top face (y = 14.5), over its middle.
    const glm::vec3 offset(2.0f, 15.0f, 5.0f);
    std::string error;
    int code = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(code = gut::checkPlanPlacement(*craft.entity, plan, offset, 0, error));
    if (code != 0)
        state.SkipWithError(("the template does not fit: " + error).c_str());
}
BENCHMARK(templatePlacementCheck)->Unit(benchmark::kMicrosecond);

} // namespace templateBrushBench
