// The world of the backdrop's tests (light, lens flare, planets, belts, sun):
// a Rendering of the test's own whose camera a test places, clean shader
// caches at the high shader level, a frame buffer to draw into and read back,
// the current value of a uniform of a shipped program, the number of draws a
// step makes, and the smallest planet kind, drawn white by "planet" with
// "monocolor".
#pragma once

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Sky/Planet.h"
#include "Utilities/Color.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

// A planet without a surface of its own: its sphere in the vertex colour, white.
class WhitePlanet final : public Planet
{
public:
    explicit WhitePlanet(float size) : Planet(size) {}

    void render(const LightSetup& light) override
    {
        Shader shader("planet", "monocolor");
        draw(shader, light);
    }

    // What the kinds set in their constructors.
    void giveAtmosphere(const Color& color)
    {
        hasAtmosphere = true;
        atmosphereColor = color;
    }
};

class BackdropTest : public ShaderObjectTest
{
protected:
    ScopedRendering rendering;

    ~BackdropTest() override
    {
        rendering->setRenderTarget(RenderTarget());
        ::glBindVertexArray(0);
    }

    // The Rendering's camera: at the eye looking at the target with up +y
    // (or the given up), aspect 1, the field of view in radians.
    void lookFrom(const glm::vec3& eye, const glm::vec3& target, float fov = 1.0f,
                  const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f))
    {
        Camera camera;
        camera.lookAt(eye, target, up);
        camera.setFov(fov);
        rendering->setCamera(camera);
    }

    // A light along the direction with the colour, nothing else.
    static LightSetup lightAlong(const glm::vec3& direction, const glm::vec3& color = glm::vec3(1.0f))
    {
        LightSetup light;
        light.lightDir = direction;
        light.lightColor = color;
        return light;
    }

    // The values GL holds for a uniform of the program of the shipped pair,
    // the one every Shader of that pair uses.
    static std::vector<float> uniformOf(const std::string& vertex, const std::string& fragment, const std::string& name,
                                        std::size_t count)
    {
        const Shader shader(vertex, fragment);
        const GLint location = glGetUniformLocation(shader.getName(), name.c_str());
        EXPECT_NE(location, -1) << name;
        std::vector<float> values(count, -1.0f);
        if (location != -1)
            glGetUniformfv(shader.getName(), location, values.data());
        return values;
    }

    // How many draws of indexed geometry the recorded calls made.
    static int drawsIn(const GLCallRecorder& recorder)
    {
        int draws = 0;
        for (const std::string& call : recorder.getCalls())
            if (call.rfind("glDrawElements", 0) == 0)
                ++draws;
        return draws;
    }

    // The pixel at x, y from the lower left of a picture side pixels wide.
    static const Color& pixelAt(const std::vector<Color>& pixels, int side, int x, int y)
    {
        return pixels[std::size_t(y) * std::size_t(side) + std::size_t(x)];
    }
};
