// The space fog's frame, for SceneRenderingBench.cpp: density 10 (dust level
// 3 at fog intensity 1), so about 13,310 sprites in the grid of 1331 cells
// and a stream of 106,480 quads; the camera inside one cell, so the grid is
// filled once, before the timing.
//
// spaceFogUpdate: SpaceFogVisualizer::update, which for every sprite tests
// its sphere against the frustum, fades it by distance and by its plane,
// turns it by the roll and writes its quad, then uploads the stream.
// spaceFogPlainBillboards: BillboardVisualizer::fillBillboards of the same
// sprites (their size slot set to the sprite width) into a stream of the
// same size, the plain camera-facing quads. The program prints the first's
// time as a multiple of the second's, meant to be at most 3.
#pragma once

#include "PlanMeshBench.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogGroup.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogVisualizer.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace spaceFogBench
{

constexpr float density = 10.0f;

// A camera in the middle of its cell, looking along -z with a little roll.
inline Camera fogCamera()
{
    Camera camera;
    camera.lookAt(glm::vec3(125.0f, 125.0f, 125.0f), glm::vec3(125.0f, 125.0f, -875.0f),
                  glm::vec3(0.05f, 1.0f, 0.0f));
    camera.setFarPlane(2000.0f);
    return camera;
}

// The visualizer with its grid filled for the camera's cell.
struct FogFrame
{
    FogFrame() : stream(SpaceFogGroup::quadCapacity(density) * 4)
    {
        threadRandom().setSeed(Seed(uint64_t(12)));
        visualizer.setAngle(0.3f);
        visualizer.update(stream, camera);
    }

    Camera camera = fogCamera();
    SpaceFogVisualizer visualizer{density, 1.0f, Color(20, 40, 40)};
    BillboardStream stream;
};

inline void spaceFogUpdate(benchmark::State& state)
{
    if (!planMeshBench::GLContext::ready())
    {
        state.SkipWithError("no GL context");
        return;
    }
    FogFrame frame;
    for (auto _ : state)
    {
        frame.visualizer.update(frame.stream, frame.camera);
        benchmark::DoNotOptimize(frame.stream.getNumVerticesUsed());
    }
    state.counters["sprites"] = double(frame.visualizer.getParticles().size());
    state.counters["quads"] = double(frame.stream.getNumVerticesUsed() / 4);
}
BENCHMARK(spaceFogUpdate)->Unit(benchmark::kMicrosecond);

inline void spaceFogPlainBillboards(benchmark::State& state)
{
    if (!planMeshBench::GLContext::ready())
    {
        state.SkipWithError("no GL context");
        return;
    }
    FogFrame frame;
    std::vector<ParticleVertex> sprites = frame.visualizer.getParticles();
    for (ParticleVertex& sprite : sprites)
        sprite.size = 2.0f * SpaceFogVisualizer::halfWidth;
    const BillboardVisualizer plain(&sprites);
    for (auto _ : state)
    {
        plain.fillBillboards(frame.stream, frame.camera.getPosition(), frame.camera.getUp());
        benchmark::DoNotOptimize(frame.stream.getNumVerticesUsed());
    }
    state.counters["quads"] = double(frame.stream.getNumVerticesUsed() / 4);
}
BENCHMARK(spaceFogPlainBillboards)->Unit(benchmark::kMicrosecond);

} // namespace spaceFogBench
