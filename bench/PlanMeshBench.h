// The plan mesh of a craft being edited, for SceneRenderingBench.cpp: 5,000
// unit hull cubes of one shading (a 25 x 20 x 10 block, 20 groups of 250),
// the camera out of range (Graphics.AmbientOcclusionEnabled off, so no job is
// posted). With kept:1 the craft is in building mode and the plan mesh keeps
// ambient-occlusion data of every block (plain geometry, as a regroup leaves
// it); with kept:0 it keeps none.
//
// planMeshRecolour: one block recoloured through cp::Plan::setBlockColor
// (its group's mesh released; with kept data the block is taken out of it and
// appended again in its new colour), then cp::PlanMesh::prepare, which builds
// that one group's mesh (vertex data, tangents, upload) and lists the other
// 19 as they were.
// planMeshRegroup: cp::PlanMesh::onAllBlocksChanged with the last block moved
// by one unit since the kept data was made, which finds the move, drops the
// kept data and regroups every block (appending each to new kept data), then
// prepare, which builds all 20 group meshes. The kept data is put back before
// each iteration, untimed. Without kept data the move goes unseen; the
// regroup is the same.
// The program prints the first's time as a multiple of the second's for each
// setting, meant to be at most 0.1.
//
// The meshes need a GL context: the rows open a hidden one on first use, as
// the GL tests do, and so run under a virtual display (xvfb-run -a).
#pragma once

#include "cmake/LeakCheckHooks.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>


namespace planMeshBench
{

constexpr int width = 25;
constexpr int height = 20;
constexpr int depth = 10;
constexpr int blockCount = width * height * depth;

// A hidden window's context with a Rendering reachable, opened once for the
// run and kept to its end.
class GLContext
{
public:
    static bool ready()
    {
        static GLContext context;
        return context.opened;
    }

    ~GLContext()
    {
        if (opened)
            RenderingTestAccess::exchangeInstance(nullptr);
    }

private:
    GLContext()
    {
        const std::string error = window.open("SceneRenderingBench");
        opened = error.empty();
        if (opened)
            RenderingTestAccess::exchangeInstance(&rendering);
        else
            std::fprintf(stderr, "SceneRenderingBench: no GL context: %s\n", error.c_str());
    }

    HiddenGLContext window;
    Rendering rendering;
    bool opened = false;
};

// Hull cubes x fastest, the root (index 0) the parent of all; the last one
// moved by offset along y.
inline BlockPlan hullBlock(const glm::vec3& offset)
{
    BlockPlan plan;
    for (int index = 0; index < blockCount; ++index)
    {
        const glm::vec3 centre(index % width, index / width % height, index / (width * height));
        plan.addBlock(index == blockCount - 1 ? centre + offset : centre, glm::vec3(1.0f), index == 0 ? -1 : 0, index,
                      Color(0xFF808080u), Material(0), Matrix(), 1);
    }
    return plan;
}

// Every block's plain geometry under the one shading.
inline ShadingVertexDataMap keptDataOf(const BlockPlan& plan)
{
    std::vector<const BlockPlanItem*> items;
    for (const BlockPlanItem& item : plan.getItems())
        items.push_back(&item);
    auto data = std::make_shared<GameVertexData>();
    data->reserveForBlocks(items);
    return ShadingVertexDataMap{{BlockShading(0, 0), data}};
}

// A copy that shares no vertex data with the source.
inline std::shared_ptr<ShadingVertexDataMap> deepCopy(const ShadingVertexDataMap& source)
{
    auto copy = std::make_shared<ShadingVertexDataMap>();
    for (const auto& [shading, data] : source)
        (*copy)[shading] = std::make_shared<GameVertexData>(*data);
    return copy;
}

// The craft, in building mode with kept data or not, with ambient occlusion
// off for its lifetime.
class EditedCraft
{
public:
    explicit EditedCraft(bool withKeptData)
        : entity(nullptr), keptData(keptDataOf(hullBlock(glm::vec3(0.0f)))),
          savedSwitch(tuning.settings().AmbientOcclusionEnabled)
    {
        tuning.settings().AmbientOcclusionEnabled = false;
        cp::Plan plan;
        plan.setPlan(hullBlock(glm::vec3(0, 1, 0)));
        entity.addComponent(plan);
        entity.addComponent(cp::Position());
        entity.addComponent(cp::PlanMesh());
        entity.initializeComponents();
        if (withKeptData)
        {
            mesh().ambientOcclusionEnabled = true;
            mesh().ambientOcclusionData = deepCopy(keptDataOf(this->plan().getBlockPlan()));
        }
        mesh().prepare();
    }

    ~EditedCraft() { tuning.settings().AmbientOcclusionEnabled = savedSwitch; }

    EditedCraft(const EditedCraft&) = delete;
    EditedCraft& operator=(const EditedCraft&) = delete;

    cp::Plan& plan() { return entity.get<cp::Plan>(); }
    cp::PlanMesh& mesh() { return entity.get<cp::PlanMesh>(); }
    // The kept data from before the last block moved.
    std::shared_ptr<ShadingVertexDataMap> keptDataBeforeTheMove() const { return deepCopy(keptData); }

private:
    // Declared first: it gives the tuning its settings folder.
    occlusionTesting::OcclusionTuningForTest tuning;
    Entity entity;
    ShadingVertexDataMap keptData;
    bool savedSwitch;
};

inline void planMeshRecolour(benchmark::State& state)
{
    if (!GLContext::ready())
    {
        state.SkipWithError("no GL context");
        return;
    }
    EditedCraft craft(state.range(0) != 0);
    const Color colors[] = {Color(0xFFFF0000u), Color(0xFF0000FFu)};
    int round = 0;
    for (auto _ : state)
    {
        craft.plan().setBlockColor(blockCount / 2, colors[round++ % 2]);
        benchmark::DoNotOptimize(craft.mesh().prepare());
    }
}
BENCHMARK(planMeshRecolour)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

inline void planMeshRegroup(benchmark::State& state)
{
    if (!GLContext::ready())
    {
        state.SkipWithError("no GL context");
        return;
    }
    const bool withKeptData = state.range(0) != 0;
    EditedCraft craft(withKeptData);
    for (auto _ : state)
    {
        if (withKeptData)
        {
            state.PauseTiming();
            craft.mesh().ambientOcclusionData = craft.keptDataBeforeTheMove();
            state.ResumeTiming();
        }
        craft.mesh().onAllBlocksChanged(craft.plan());
        benchmark::DoNotOptimize(craft.mesh().prepare());
    }
}
BENCHMARK(planMeshRegroup)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace planMeshBench
