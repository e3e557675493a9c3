// What the frame selection brush costs a frame of a drag, for ClientBench.cpp:
// it projects every vertex of every block of the craft while the button is
// held. The craft: 3,500 cubes (15 x 15 x 16), seen whole from 40 units away
// on a 1280 x 1024 screen; the frame covers the whole screen, so no block
// stops early and every vertex is projected (the worst case).
//
// frameSelectionCollect: FrameSelectionBrush::collectBlocksInFrame over the
// craft's blocks, the set of blocks inside filled. frameVerticesProjected,
// the baseline: the same vertices (Box::getVertices) projected in a plain
// loop with the view and projection matrices computed beforehand, the
// results only summed. The goal: the brush at most 1.5 times the baseline.
#pragma once

#include "Ildermoor/Building/Brushes/FrameSelectionBrush.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/ScreenProjection.h"

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <set>

namespace frameSelectionBench
{

struct DraggedOverCraft
{
    DraggedOverCraft()
    {
        for (int block = 0; block < 3500; ++block)
        {
            const glm::vec3 position(float(block % 15), float(block / 15 % 15), float(block / 225));
            plan.addBlock(position, glm::vec3(1.0f), block == 0 ? -1 : 0, -1, Color(0xffffffffu), Material(0), Matrix(),
                          1);
        }
        camera.setAspectRatio(screen.x / screen.y);
        camera.lookAt(glm::vec3(-30.0f, 20.0f, -25.0f), glm::vec3(7.0f, 7.0f, 7.5f), glm::vec3(0.0f, 1.0f, 0.0f));
    }

    BlockPlan plan;
    Camera camera;
    Matrix world;
    glm::vec2 screen = glm::vec2(1280.0f, 1024.0f);
};

inline void frameSelectionCollect(benchmark::State& state)
{
    const DraggedOverCraft dragged;
    const Matrix view = dragged.camera.getViewMatrix();
    const Matrix projection = dragged.camera.getProjectionMatrix();
    std::set<int> found;
    for (auto _ : state)
    {
        FrameSelectionBrush::collectBlocksInFrame(dragged.plan.getItems(), dragged.world, view, projection,
                                                  dragged.screen, glm::vec2(0.0f), dragged.screen, found);
        benchmark::DoNotOptimize(found.size());
    }
    if (found.size() != dragged.plan.getItems().size())
        state.SkipWithError("not every block lies inside the frame");
}
BENCHMARK(frameSelectionCollect)->Unit(benchmark::kMicrosecond);

inline void frameVerticesProjected(benchmark::State& state)
{
    const DraggedOverCraft dragged;
    const Matrix modelView = dragged.world * dragged.camera.getViewMatrix();
    const Matrix projection = dragged.camera.getProjectionMatrix();
    const glm::vec4 viewport(0.0f, 0.0f, dragged.screen.x, dragged.screen.y);
    glm::vec3 vertices[8];
    for (auto _ : state)
    {
        glm::vec3 sum(0.0f);
        for (const BlockPlanItem& item : dragged.plan.getItems())
        {
            item.block.box.getVertices(vertices);
            const unsigned count = item.block.box.getVertexCount();
            for (unsigned k = 0; k < count; ++k)
                sum += project(vertices[k], modelView, projection, viewport);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(frameVerticesProjected)->Unit(benchmark::kMicrosecond);

} // namespace frameSelectionBench
