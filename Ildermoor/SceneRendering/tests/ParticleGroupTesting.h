// The world of the particle groups' tests: a fake client scene whose fake
// player looks through a camera at (0, 0, 10) towards the origin with up +y
// (aspect 1), which is also the camera of a Rendering of the test's own;
// clean shader caches; a craft for the player on request; and tools to read
// back what a group drew and what it put into a stream.
#pragma once

#include "Components/Velocity.h"
#include "FakeClientPlayer.h"
#include "FakeClientScene.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/SceneRendering/Effects/ParticleGroup.h"
#include "PilotedCraft.h"
#include "Utilities/Color.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

class ParticleGroupTest : public ShaderObjectTest
{
protected:
    static constexpr float frameTime = 1.0f / 60.0f;
    static constexpr int targetSize = 64;

    ScopedRendering rendering;
    Camera camera;
    FakeClientPlayer player;
    FakeClientScene scene;

    ParticleGroupTest()
    {
        camera.lookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
        rendering->setCamera(camera);
        player.camera = &camera;
        scene.player = &player;
    }

    ~ParticleGroupTest() override
    {
        rendering->setRenderTarget(RenderTarget());
        ::glBindVertexArray(0);
    }

    // The player's craft: a one-block entity of index 1 at the origin with a
    // velocity, standing still.
    Entity* giveThePlayerACraft()
    {
        EntityDescriptor descriptor = blockEntityAt(1, glm::vec3(0.0f));
        descriptor.addComponent(cp::Velocity());
        Entity* craft = scene.createEntity(descriptor);
        player.setCraft(craft);
        return craft;
    }

    // What the group draws over black into a target of targetSize pixels
    // square, rows from the bottom.
    std::vector<Color> drawnBy(ParticleGroup& group)
    {
        const TestFrameBuffer frameBuffer(targetSize, targetSize);
        frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));
        group.render();
        return frameBuffer.readColors();
    }

    // The red channel of the pixel at x, y from the lower left.
    static int redAt(const std::vector<Color>& pixels, int x, int y)
    {
        return int(pixels[std::size_t(y * targetSize + x)].r);
    }

    static std::vector<ParticleVertex> usedVertices(VertexStream<ParticleVertex>& stream)
    {
        const std::vector<ParticleVertex>& all = stream.lock();
        return std::vector<ParticleVertex>(all.begin(), all.begin() + stream.getNumVerticesUsed());
    }
};
