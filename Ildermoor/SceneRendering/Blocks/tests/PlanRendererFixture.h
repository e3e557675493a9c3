// The fixture of the plan renderer's GL tests: the environment's rendering
// with the test's camera, the shadow settings held, and a renderer.
#pragma once

#include "PlanRendererTesting.h"

#include "Ildermoor/SceneRendering/LightSetup.h"
#include "Ildermoor/SceneRendering/PlanRenderer.h"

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
