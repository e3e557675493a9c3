/*
 * Checks the drifting fog sprites around the camera from their placement to the finished picture.
 * An update of the visualizer fills the cells near the camera, fades the sprites and writes the
 * visible ones as quads into a billboard stream; render then draws that stream into the fog's own
 * texture and lays it over the scene, using a copy of the scene's depth. Most cases swap the
 * random sprites for a few at known places, which has to happen after a first update and before
 * the one under test. The rendering cases read pixels back and also check the GL states left
 * behind.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/GL/DepthBufferFormat.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogGroup.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogVisualizer.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

class SpaceFogTest : public ParticleGroupTest
{
protected:
    SpaceFogTest()
    {
        // The fog derives its texture size from the resolution, so this has to be set before a
        // test builds a SpaceFogGroup.
        RenderingTestAccess::setResolution(*rendering, glm::vec2(targetSize, targetSize));
        // A fixed seed makes the random placement of the sprites the same in each run, which the
        // count limits below depend on.
        threadRandom().setSeed(Seed(uint64_t(3)));
    }

    // Only the given sprites, once the visualizer knows the camera's cell.
    static void keepOnly(SpaceFogVisualizer& visualizer, BillboardStream& stream, const Camera& camera,
                         const std::vector<glm::vec3>& positions)
    {
        // The first update fills every cell, so it has to run before the list is emptied;
        // otherwise the next update would add its random sprites to the chosen ones.
        visualizer.update(stream, camera);
        // A reference to the visualizer's own list: the changes below are what its next update
        // works on.
        std::vector<ParticleVertex>& particles = visualizer.getParticles();
        particles.clear();
        for (const glm::vec3& position : positions)
            particles.push_back(visualizer.makeParticle(position));
    }
};

// Straight ahead of the fixture's camera at (0, 0, 10), looking down -z.
glm::vec3 ahead(float distance)
{
    // For a distance of 300 this gives (0, 0, -290).
    return glm::vec3(0.0f, 0.0f, 10.0f - distance);
}

} // namespace

TEST_F(SpaceFogTest, TheStreamHoldsEightQuadsPerCellSpriteAndTheFirstUpdateFillsEveryCell)
{
    struct Case
    {
        float density;
        unsigned quads;
    };
    // There are 11 * 11 * 11 = 1331 cells. At density 0.5 the 665.5 sprites are rounded down
    // before the factor of eight, so 665 * 8 = 5320 and not 5324. Zero, negative and NaN densities
    // all give an empty stream.
    const Case cases[] = {
        {10.0f, 106480u}, {1.0f, 10648u}, {0.5f, 5320u}, {0.0f, 0u}, {-1.0f, 0u}, {std::nanf(""), 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(SpaceFogGroup::quadCapacity(c.density), c.quads);
    }
    {
        const SpaceFogGroup fog(10.0f, 1.0f, Color(20, 40, 40), &player, 0.5f);
        // Four vertices per quad. The cast is needed because getStream is not const.
        EXPECT_EQ(const_cast<SpaceFogGroup&>(fog).getStream().lock().size(), 4u * 106480u);
        // The last constructor argument scales the fog's texture against the resolution, here to
        // half of it.
        EXPECT_EQ(fog.getTexture()->getWidth(), targetSize / 2);
    }

    // One sprite per cell at density 1; at 0.5 one with probability 0.5.
    for (const float density : {1.0f, 0.5f})
    {
        SCOPED_TRACE(density);
        SpaceFogGroup fog(density, 1.0f, Color(20, 40, 40), &player, 0.5f);
        fog.update(frameTime);
        std::set<std::tuple<int, int, int>> cells;
        for (const ParticleVertex& sprite : fog.getVisualizer().getParticles())
        {
            // Cells are 250 units wide. Rounding with floor keeps those on both sides of zero
            // apart: -10 belongs to cell -1 and 10 to cell 0, where plain truncation would put
            // both into cell 0.
            const glm::ivec3 cell = glm::ivec3(glm::floor(sprite.position / 250.0f));
            cells.insert({cell.x, cell.y, cell.z});
            // The size field holds a whole number up to 9, not the width of the sprite, which is
            // 225 units for all of them.
            EXPECT_EQ(sprite.size, std::floor(sprite.size));
            EXPECT_LE(sprite.size, 9.0f);
        }
        const std::size_t sprites = fog.getVisualizer().getParticles().size();
        // The set drops duplicates, so a second sprite in a cell would make it smaller than the
        // list.
        EXPECT_EQ(cells.size(), sprites) << "at most one a cell";
        if (density == 1.0f)
        {
            EXPECT_EQ(sprites, 1331u);
        }
        else
        {
            // Half of 1331 is 665 in integers, so between 586 and 744 sprites pass. The expected
            // spread is about 18, which puts the limits more than four times that away.
            EXPECT_GT(sprites, 1331u / 2 - 80);
            EXPECT_LT(sprites, 1331u / 2 + 80);
        }
    }
}

TEST_F(SpaceFogTest, SpritesFadeWithDistanceAndTheirPlaneAndTakeTheColoursDirection)
{
    SpaceFogVisualizer visualizer(1.0f, 0.5f, Color(20, 40, 40));
    // The colour is used as a direction of length one: (20, 40, 40) has the length 60, so the
    // parts are 1/3, 2/3 and 2/3 of 255.
    EXPECT_EQ(visualizer.getColor(), Color(85, 170, 170));
    BillboardStream stream(4 * 16);
    // One sprite partly faded, one just past the far limit, one at full strength and one behind
    // the camera at z = 10.
    keepOnly(visualizer, stream, camera, {ahead(600.0f), ahead(750.5f), ahead(300.0f), glm::vec3(0, 0, 300)});
    visualizer.update(stream, camera);

    const std::vector<ParticleVertex>& sprites = visualizer.getParticles();
    // B = 0.6 at 600 units, whole at 300; the plane fade is whole out there.
    EXPECT_NEAR(sprites[0].color.a, 0.6f * 0.5f, 1e-5f);
    EXPECT_EQ(sprites[1].color, glm::vec4(0.0f)) << "beyond 750 units: cleared";
    EXPECT_NEAR(sprites[2].color.a, 0.5f, 1e-5f);
    EXPECT_EQ(sprites[3].color, glm::vec4(0.0f)) << "behind the camera: cleared";
    // The distance fade goes into alpha alone; red and green keep their full value even at 600
    // units.
    EXPECT_NEAR(sprites[0].color.r, 85.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(sprites[0].color.g, 170.0f / 255.0f, 1e-6f);

    // Two visible sprites of four corners each. The cleared ones stay in the list but take up no
    // room in the stream.
    ASSERT_EQ(stream.getNumVerticesUsed(), 8u);
    const std::vector<ParticleVertex> quads = usedVertices(stream);
    for (std::size_t corner = 0; corner < 8; ++corner)
    {
        // The first quad comes from sprite 0 and the second from sprite 2, as sprite 1 was left
        // out between them.
        const ParticleVertex& sprite = sprites[corner < 4 ? 0 : 2];
        EXPECT_EQ(quads[corner].color, sprite.color);
        EXPECT_EQ(quads[corner].size, sprite.size);
    }
    // A square 225 wide around the sprite, facing the camera, corners in
    // billboard order.
    const glm::vec3 centre = ahead(600.0f);
    // Half of 225 is 112.5. Corner 0 is the lower left one and corner 2 the upper right one, as
    // seen by this camera.
    EXPECT_NEAR(glm::distance(quads[0].position, centre + glm::vec3(-112.5f, -112.5f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(quads[2].position, centre + glm::vec3(112.5f, 112.5f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_EQ(quads[1].texcoord, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(quads[3].texcoord, glm::vec2(1.0f, 0.0f));

    // A camera close to a sprite's plane: gone within 1 unit, whole from 10.
    struct Case
    {
        float offset;
        float alpha;
    };
    // Between 1 and 10 units the fade rises evenly: 5.5 gives (5.5 - 1) / 9 = 0.5, and times the
    // visualizer's alpha of 0.5 that is 0.25.
    const Case cases[] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {5.5f, 0.25f}, {10.0f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        keepOnly(visualizer, stream, camera, {ahead(c.offset)});
        visualizer.update(stream, camera);
        EXPECT_NEAR(visualizer.getParticles()[0].color.a, c.alpha, 1e-4f);
    }
}

TEST_F(SpaceFogTest, AFullStreamDropsTheRemainingSprites)
{
    // White as a direction gives about 0.58 per channel, so a sprite that was processed differs
    // from the plain white it was made with.
    SpaceFogVisualizer visualizer(1.0f, 1.0f, Color(255, 255, 255));
    // Room for two quads, with four visible sprites waiting.
    BillboardStream stream(4 * 2);
    keepOnly(visualizer, stream, camera, {ahead(100), ahead(200), ahead(300), ahead(400)});
    visualizer.update(stream, camera);

    EXPECT_EQ(stream.getNumVerticesUsed(), 8u);
    const std::vector<ParticleVertex>& sprites = visualizer.getParticles();
    EXPECT_NE(sprites[1].color, glm::vec4(1.0f)) << "written";
    // The update stops at the first sprite that finds no room, so this one and the next keep their
    // initial colour.
    EXPECT_EQ(sprites[2].color, glm::vec4(1.0f)) << "left as made";
    EXPECT_EQ(sprites[3].color, glm::vec4(1.0f));
}

TEST_F(SpaceFogTest, TheSpritesTurnBackAsTheCameraRollsSoTheyStayPutInTheWorld)
{
    SpaceFogGroup fog(0.001f, 1.0f, Color(255, 0, 0), &player, 0.5f);
    fog.update(frameTime);
    // The angle comes from comparing two successive cameras, so the first update has nothing to
    // turn against.
    EXPECT_EQ(fog.getVisualizer().getAngle(), 0.0f) << "no previous camera";
    keepOnly(fog.getVisualizer(), fog.getStream(), camera, {ahead(300.0f)});
    fog.update(frameTime);
    // An unmoved camera adds no turn. This update also stores the upright camera that the roll
    // below is measured from.
    EXPECT_NEAR(fog.getVisualizer().getAngle(), 0.0f, 1e-6f);

    // The right vector turns by 0.1 towards the previous up vector.
    const float roll = 0.1f;
    // Position and target stay as they are and just the up vector changes, so this is a pure roll
    // around the viewing direction.
    camera.lookAt(camera.getPosition(), camera.getTarget(), glm::vec3(-std::sin(roll), std::cos(roll), 0.0f));
    fog.update(frameTime);
    // The opposite sign cancels the camera's roll when the quad is built from the camera's axes.
    EXPECT_NEAR(fog.getVisualizer().getAngle(), -roll, 1e-5f);

    // The quad's edges still run along the world's x and y axes.
    const std::vector<ParticleVertex> quad = usedVertices(fog.getStream());
    ASSERT_EQ(quad.size(), 4u);
    // Corner 0 to 3 is the lower edge and 0 to 1 the left one. Without the turn back, the lower
    // edge would rise by 225 * sin(0.1), about 22.5 units.
    const glm::vec3 across = quad[3].position - quad[0].position;
    const glm::vec3 up = quad[1].position - quad[0].position;
    EXPECT_NEAR(across.x, 225.0f, 1e-2f);
    EXPECT_NEAR(across.y, 0.0f, 1e-2f);
    EXPECT_NEAR(up.y, 225.0f, 1e-2f);
    EXPECT_NEAR(up.x, 0.0f, 1e-2f);
}

TEST_F(SpaceFogTest, FogIsLaidUprightOverTheSceneAndStaysBehindItsGeometry)
{
    SpaceFogGroup fog(0.001f, 1.0f, Color(255, 0, 0), &player, 1.0f);
    // Above the view's centre: the upper part of the picture.
    keepOnly(fog.getVisualizer(), fog.getStream(), camera, {glm::vec3(0.0f, 150.0f, -290.0f)});
    fog.update(frameTime);
    // One quad must be in the stream, or the dark pixels expected below would prove nothing about
    // the depth test.
    ASSERT_EQ(fog.getStream().getNumVerticesUsed(), 4u);

    for (const bool hidden : {false, true})
    {
        SCOPED_TRACE(hidden);
        const TestFrameBuffer frameBuffer(targetSize, targetSize);
        frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));
        // The flat drawing turned blending off behind the blend mode's back.
        rendering->setBlendMode(Rendering::BlendMode::None);
        rendering->enableZBuffer();
        // Scene geometry at the near plane everywhere, or nothing.
        ::glClearDepth(hidden ? 0.0 : 1.0);
        // A depth of 0 lies at the near plane and hides the fog everywhere; 1 leaves the whole
        // view free. The clear depth is GL state that outlives this call, so it is set back right
        // after.
        rendering->clearZBuffer();
        ::glClearDepth(1.0);
        // GL errors are reported as text, so an empty output means that no checked call failed.
        const std::string output = outputOf([&] { fog.render(); });
        EXPECT_EQ(output, "");
        const std::vector<Color> pixels = frameBuffer.readColors();

        // Where no sprite lies the fog texture keeps its clear alpha of 1/255.
        const int top = redAt(pixels, targetSize / 2, targetSize - 4);
        const int bottom = redAt(pixels, targetSize / 2, 4);
        EXPECT_LE(bottom, 1);
        if (hidden)
        {
            EXPECT_LE(top, 1);
        }
        else
        {
            EXPECT_GT(top, 5);
        }
        // The fog colour is pure red, so green must stay at 0 at the same upper pixel whether the
        // fog shows or not.
        EXPECT_EQ(pixels[std::size_t(targetSize * (targetSize - 4) + targetSize / 2)].g, 0);
        EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
        // The fog switches to its own texture while rendering, so the caller's target has to be
        // current again afterwards.
        EXPECT_EQ(rendering->getCurrentRenderTarget(), frameBuffer.getTarget());
        EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), std::make_pair(true, true));
        // Alpha was set by the fog pass itself, since the loop put the mode to None before it.
        EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Alpha);
    }
}

// A scene drawn straight into the window (no canvas) has the visual's depth
// format, which the fog's own texture takes for the copy.
TEST_F(SpaceFogTest, FogOverTheWindowsOwnFrameBufferStaysBehindItsGeometry)
{
    SpaceFogGroup fog(0.001f, 1.0f, Color(255, 0, 0), &player, 1.0f);
    keepOnly(fog.getVisualizer(), fog.getStream(), camera, {glm::vec3(0.0f, 150.0f, -290.0f)});
    fog.update(frameTime);

    for (const bool hidden : {false, true})
    {
        SCOPED_TRACE(hidden);
        // As TestFrameBuffer's flat drawing, on the window's frame buffer.
        rendering->setRenderTarget(RenderTarget(0, 0, 0, targetSize, targetSize));
        rendering->glDisable(GL_CULL_FACE);
        rendering->setBlendMode(Rendering::BlendMode::None);
        rendering->enableZBuffer();
        // A dark blue background leaves the red channel at 0, so red read back later comes from
        // the fog.
        rendering->clear(Color(0, 0, 40));
        ::glClearDepth(hidden ? 0.0 : 1.0);
        rendering->clearZBuffer();
        ::glClearDepth(1.0);
        EXPECT_EQ(outputOf([&] { fog.render(); }), "");

        ::glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The query looks at the frame buffer bound for reading, so the binding has to change
        // before each of the two reads. GL copies depth between frame buffers only if their
        // formats match.
        const GLenum windowDepth = readFrameBufferDepthFormat();
        ::glBindFramebuffer(GL_READ_FRAMEBUFFER, fog.getTexture()->getFrameBuffer());
        EXPECT_EQ(readFrameBufferDepthFormat(), windowDepth);
        // Keeps the comparison above from passing with two formats of 0.
        EXPECT_NE(windowDepth, 0u);

        ::glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Binding the window again matters here, because the format query left the fog's frame
        // buffer bound for reading.
        uint8_t top[4] = {};
        ::glReadPixels(targetSize / 2, targetSize - 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top);
        if (hidden)
        {
            EXPECT_LE(top[0], 1);
        }
        else
        {
            EXPECT_GT(top[0], 5);
        }
    }
}

TEST_F(SpaceFogTest, AGLErrorOnTheDepthCopyIsLoggedAndTheFrameGoesOn)
{
    SpaceFogGroup fog(0.001f, 1.0f, Color(255, 0, 0), &player, 1.0f);
    keepOnly(fog.getVisualizer(), fog.getStream(), camera, {glm::vec3(0.0f, 150.0f, -290.0f)});
    fog.update(frameTime);
    const TestFrameBuffer frameBuffer(targetSize, targetSize);
    frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));
    rendering->setBlendMode(Rendering::BlendMode::None);
    rendering->enableZBuffer();
    // A first, undisturbed render gets the one-time setup of the fog's depth format out of the
    // way, so the checked calls of the second one can be counted.
    fog.render();

    std::string output;
    {
        // The binding, the five queries of the scene's depth format and the
        // two bindings for the copy pass, the copy fails.
        std::deque<GLenum> scripted(8, GL_NO_ERROR);
        // The ninth checked call gets the error, after 1 + 5 + 2 = 8 good ones. A checked call
        // added to render before the copy shifts this position, and the script has to grow with
        // it.
        scripted.push_back(GL_INVALID_OPERATION);
        const ScriptedGLErrors errors(scripted);
        // The scripted errors end with this block, so the pixel reads below see real GL results
        // again.
        output = outputOf([&] { fog.render(); });
    }
    const std::string site = "virtual void SpaceFogGroup::render():";
    // The report quotes the source text of the call, so renaming a variable in that statement
    // changes the expected string.
    const std::string report = ": GLError in glBlitFramebuffer(0, 0, vp.x, vp.y, 0, 0, texture->getSize().x, "
                               "texture->getSize().y, GL_DEPTH_BUFFER_BIT, GL_NEAREST): GL_INVALID_OPERATION\n";
    EXPECT_EQ(output.rfind(site, 0), 0u) << output;
    EXPECT_NE(output.find(report), std::string::npos) << output;
    // Cuts out the text between the site and the next colon: from "render():123: GLError" it takes
    // "123". The number is only required to be positive, so edits that move the call do not break
    // the test.
    const std::string line = output.substr(site.size(), output.find(':', site.size()) - site.size());
    EXPECT_GT(std::stoi(line), 0) << output;
    // The fog was still drawn, and the states came back.
    EXPECT_GT(redAt(frameBuffer.readColors(), targetSize / 2, targetSize - 4), 5);
    // A failed copy must not end render early, or the fog's target would stay on the stack.
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), std::make_pair(true, true));
}
