// The craft preview's frame against the icon rendering it wraps, for
// UIBench.cpp. A UIBlockObjectDisplayer of 200 x 150 pixels (texture
// 400 x 300) holds a ship of 1,000 hull blocks (a 10 x 10 x 10 cube of unit
// blocks); ambient occlusion is off, so no job replaces the meshes while the
// rows run, and one overlay pass before timing builds the plan meshes.
//
// displayerOverlay: UIBlockObjectDisplayer::renderOverlay: the texture
// cleared, then ui::renderEntityToTexture of the ship centred on its
// bounding sphere (camera, light, pushes, the plan renderer's passes, pops).
// renderEntityToTexture: the baseline, that call alone with the displayer's
// direction, up vector and zoom into the same texture.
// Both end with glFinish, so the software rasteriser's work counts. The
// program prints the first's time as a multiple of the second's, meant to be
// at most 1.5: the displayer rebuilds no mesh per frame.
#pragma once

#include "Components/Entity.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/UI/UIBlockObjectDisplayer.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace displayerBench
{

constexpr int cubeEdge = 10;

inline std::unique_ptr<UIBlockObjectDisplayer> displayer;

// Unit hull blocks filling a cube, every one a child of the first.
inline BlockPlan thousandBlockShip()
{
    BlockPlan plan;
    int index = 0;
    for (int x = 0; x < cubeEdge; ++x)
        for (int y = 0; y < cubeEdge; ++y)
            for (int z = 0; z < cubeEdge; ++z)
            {
                plan.addBlock(glm::vec3(float(x), float(y), float(z)), glm::vec3(1.0f), index == 0 ? -1 : 0, index,
                              Color(255, 190, 190, 200), Material(0), Matrix(), 1);
                ++index;
            }
    return plan;
}

// Made after the context opens; the caller resets displayer while it lives.
inline void makeDisplayer()
{
    GraphicsTuning::instance().AmbientOcclusionEnabled = false;
    displayer = std::make_unique<UIBlockObjectDisplayer>(glm::vec2(0.0f), glm::vec2(200.0f, 150.0f), false);
    displayer->setObject(thousandBlockShip());
    displayer->renderOverlay();
    glFinish();
}

inline void displayerOverlay(benchmark::State& state)
{
    for (auto _ : state)
    {
        displayer->renderOverlay();
        glFinish();
    }
}
BENCHMARK(displayerOverlay)->Unit(benchmark::kMicrosecond);

inline void renderEntityToTexture(benchmark::State& state)
{
    Texture& texture = *displayer->getTexture();
    Entity& ship = *displayer->getEntity();
    const glm::vec3 direction = displayer->getDirection();
    for (auto _ : state)
    {
        ui::renderEntityToTexture(texture, ship, direction, glm::vec3(0.0f, 1.0f, 0.0f), displayer->zoom);
        glFinish();
    }
}
BENCHMARK(renderEntityToTexture)->Unit(benchmark::kMicrosecond);

} // namespace displayerBench
