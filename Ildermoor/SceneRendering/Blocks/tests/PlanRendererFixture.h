// The fixture of the plan renderer's GL tests: the environment's rendering
// with the test's camera, the shadow settings held, and a renderer.
#pragma once

#include "Ildermoor/SceneRendering/tests/PlanRendererTesting.h"

#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

class PlanRendererFixture : public testing::Test
{
protected:
    PlanRendererFixture(const glm::vec3& eye, const LightSetup& light) : camera(rendering, eye), renderer(light) {}

    Rendering& rendering = *Rendering::getInstance();
    planRendererTesting::TunedShadows shadows;
    planRendererTesting::CameraLookingAtOrigin camera;
    PlanRenderer renderer;
};
