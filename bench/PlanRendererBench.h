// The plan renderer's frame against the same draws made by hand, for
// SceneRenderingBench.cpp. 50 craft in a 10 x 5 grid in front of the
// camera, each of four unit blocks of four shadings (hull of tier 0, armor
// of tier 1, engine of tier 2, crew quarters of tier 3), no shadows, drawn
// into a 256 x 256 texture; the meshes are prepared before timing.
//
// planRendererEntities: PlanRenderer::renderEntities with the 50 plans:
// culling, preparing and grouping, then per stage the depth pre-pass and one
// set-up per shading (program from the cache, textures, surface values,
// light) with the matrices per craft.
// planRendererByHand: the baseline, the same draws with shaders built
// before timing: the depth shader bound once and every craft's meshes drawn
// with their matrix, then per shading its shader bound and the craft's
// meshes drawn with their two matrices.
// Both end with glFinish, so the software rasteriser's work counts. The
// program prints the first's time as a multiple of the second's, meant to be
// at most 1.5.
//
// Both rows use planMeshBench::GLContext (a hidden window's context) and so
// run under a virtual display.
#pragma once

#include "PlanMeshBench.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/tests/PlanRendererTesting.h"

#include <benchmark/benchmark.h>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace planRendererBench
{

constexpr int craftCount = 50;

inline LightSetup benchLight()
{
    LightSetup light;
    light.makeDefault();
    return light;
}

// The craft, the camera, the target and the renderer of both rows, with a
// Rendering of their own whose texture cache goes with the frame, while the
// context lives (the context's own outlives the process-wide texture list).
class Frame
{
public:
    Frame() : previous(RenderingTestAccess::exchangeInstance(&rendering)), renderer(benchLight())
    {
        Camera camera;
        camera.lookAt(glm::vec3(9, 4, 30), glm::vec3(9, 4, 0), glm::vec3(0, 1, 0));
        rendering.setCamera(camera);
        rendering.setRenderTarget(&target);
        for (int k = 0; k < craftCount; ++k)
        {
            const glm::vec3 place(2.0f * float(k % 10), 2.0f * float(k / 10), 0.0f);
            craft.push_back(std::make_unique<planRendererTesting::TestCraft>(
                std::vector<planRendererTesting::BlockOfCraft>{{1, 0}, {8, 1}, {3, 2}, {6, 3}}, place,
                planRendererTesting::CraftParts{.hangarDoors = false}));
            plans.push_back(craft.back()->plan());
        }
        renderer.renderEntities(plans); // builds the meshes, programs and textures
        GL_CHECK(glFinish());
    }

    ~Frame()
    {
        craft.clear();
        RenderingTestAccess::exchangeInstance(previous);
    }

    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    Rendering rendering;
    Rendering* previous;
    planRendererTesting::TunedShadows shadows;
    Texture target{256, 256, GL_RGBA};
    PlanRenderer renderer;
    std::vector<std::unique_ptr<planRendererTesting::TestCraft>> craft;
    std::vector<cp::Plan*> plans;
};

inline void planRendererEntities(benchmark::State& state)
{
    if (!planMeshBench::GLContext::ready())
    {
        state.SkipWithError("no GL context");
        return;
    }
    Frame frame;
    for (auto _ : state)
    {
        frame.renderer.renderEntities(frame.plans);
        GL_CHECK(glFinish());
    }
    state.SetItemsProcessed(state.iterations() * craftCount);
}
BENCHMARK(planRendererEntities)->Unit(benchmark::kMillisecond);

inline void planRendererByHand(benchmark::State& state)
{
    if (!planMeshBench::GLContext::ready())
    {
        state.SkipWithError("no GL context");
        return;
    }
    Frame frame;
    const PlanRenderer::Passes passes = frame.renderer.collectPasses(frame.plans);
    Shader depth("depth", "usercolor");
    depth.setVector("color", glm::vec4(0.0f));
    std::vector<std::unique_ptr<Shader>> shaders;
    for (const auto& [shading, group] : passes.firstShaded)
    {
        shaders.push_back(std::make_unique<Shader>());
        frame.renderer.loadTextures(*shaders.back(), shading);
    }
    const Matrix& viewProjection = frame.renderer.viewProjection;
    for (auto _ : state)
    {
        frame.rendering.enableZBuffer();
        frame.rendering.setBlendMode(Rendering::BlendMode::Alpha);
        depth.bind();
        for (const auto& [shading, group] : passes.firstDepth)
            for (const PlanRenderer::EntityMeshes& share : *group)
            {
                depth.setMatrix("mWorldViewProjection",
                                share.entity->get<cp::Position>().getCurrent().getTransform() * viewProjection);
                for (const std::shared_ptr<Mesh>& mesh : share.meshes)
                    mesh->render();
            }
        frame.rendering.setBlendMode(Rendering::BlendMode::None);
        auto shader = shaders.begin();
        for (const auto& [shading, group] : passes.firstShaded)
        {
            (*shader)->bind();
            for (const PlanRenderer::EntityMeshes& share : *group)
            {
                const Matrix& world = share.entity->get<cp::Position>().getCurrent().getTransform();
                (*shader)->setMatrix("mWorldViewProjection", world * viewProjection);
                (*shader)->setMatrix("mWorld", world);
                for (const std::shared_ptr<Mesh>& mesh : share.meshes)
                    mesh->render();
            }
            ++shader;
        }
        GL_CHECK(glFinish());
    }
    state.SetItemsProcessed(state.iterations() * craftCount);
}
BENCHMARK(planRendererByHand)->Unit(benchmark::kMillisecond);

} // namespace planRendererBench
