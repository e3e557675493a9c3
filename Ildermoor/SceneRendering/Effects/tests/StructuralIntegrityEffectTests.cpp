/*
 * Checks the flash that an integrity field shows on the blocks it newly covers, from the mesh
 * built on a notification to the pixels on screen. The fixture builds crafts with a field and
 * passes the field component to the effect, which keeps one animation under the craft's index.
 * Updates run the animation's time down from 1.5, and rendering goes to a small target whose
 * pixels are read back. Geometry is checked in the vertex buffer, light at the pixel where a world
 * point projects. A flash is drawn only while the player has a craft, so tests that expect light
 * set one first.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/StructuralIntegrity.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/Geometry/EffectVertex.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/SceneRendering/Effects/StructuralIntegrityEffect.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

constexpr int integrityGenerator = cp::StructuralIntegrity::generatorType;
// Side of the square target in pixels. Projection and row length both use it, so a pixel index
// fits only images of this size.
constexpr int integrityTarget = 64;

class IntegrityFlashTest : public EffectTest
{
protected:
    StructuralIntegrityEffect effect{&scene};

    ~IntegrityFlashTest() override
    {
        // This body runs before the member effect is destroyed, so a default target is set and no
        // vertex array is bound when the effect's resources go.
        rendering->setRenderTarget(RenderTarget());
        ::glBindVertexArray(0);
    }

    // A craft whose field covers its generator (size 4 at the origin) and
    // the blocks given, with the field's component.
    Entity* fieldCraftAt(int index, const glm::vec3& place, std::vector<EffectTestBlock> blocks = {})
    {
        // The generator goes in front and so takes block index 0; the blocks passed in count from
        // 1.
        blocks.insert(blocks.begin(), {glm::vec3(0.0f), glm::vec3(4.0f), integrityGenerator});
        const cp::StructuralIntegrity field;
        return make(entityAt(index, place, effectTestPlan(blocks)), {&field});
    }

    void notify(Entity* craft) { effect.addAnimation(craft->get<cp::StructuralIntegrity>()); }

    const StructuralIntegrityEffect::Animation& animationOf(const Entity* craft) const
    {
        // A craft that was never notified has no entry, and at() then throws, which fails the test
        // at this point.
        return *effect.animations.at(craft->getIndex());
    }

    // The lowest and highest corner of the animation's vertices.
    static std::pair<glm::vec3, glm::vec3> extentOf(const StructuralIntegrityEffect::Animation& animation)
    {
        // Both corners start at the opposite extreme, so the first vertex replaces them. The
        // negated max is needed because min() of a float is the smallest positive normal value. An
        // empty mesh leaves the two inverted.
        glm::vec3 lowest(std::numeric_limits<float>::max());
        glm::vec3 highest(-std::numeric_limits<float>::max());
        for (const EffectVertex& vertex :
             readBufferRecords<EffectVertex>(animation.mesh->getSubSet(0)->getVertexBuffer()))
        {
            lowest = glm::min(lowest, vertex.position);
            highest = glm::max(highest, vertex.position);
        }
        return {lowest, highest};
    }

    // What the effect draws over black, rows from the bottom. Depth writes
    // go on first, so that the clear reaches the depth buffer too.
    std::vector<Color> drawn()
    {
        const TestFrameBuffer frameBuffer(integrityTarget, integrityTarget);
        rendering->enableZBuffer();
        frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));
        effect.render();
        return frameBuffer.readColors();
    }

    // The pixel where the world point shows.
    Color pixelAt(const std::vector<Color>& pixels, const glm::vec3& point) const
    {
        // Projected y counts down from the top while the rows read back count up from the bottom,
        // hence the flip: y = 0 falls in row 63. The index is not checked, so the point must lie
        // within the view.
        const glm::vec3 screen = camera.project(point, glm::vec2(float(integrityTarget)));
        const int row = integrityTarget - 1 - int(screen.y);
        return pixels[std::size_t(row * integrityTarget + int(screen.x))];
    }

    // Lit asks for a blue above 60, dark for every channel at 2 or less; a pixel in between is
    // neither.
    static bool isLit(const Color& pixel) { return pixel.b > 60; }
    static bool allDark(const std::vector<Color>& pixels)
    {
        for (const Color& pixel : pixels)
            if (pixel.r > 2 || pixel.g > 2 || pixel.b > 2)
                return false;
        return true;
    }

    // The last "sampleHeight" that the flash program was given.
    static float lastSampleHeight()
    {
        // GL keeps uniform values in the program object, so reading the effect's value relies on a
        // shader of the same two names sharing its program. The start value of -1 remains if the
        // uniform is not found.
        Shader shader("basic3D", "heightsample");
        const GLuint program = shader.getName();
        float value = -1.0f;
        ::glGetUniformfv(program, ::glGetUniformLocation(program, "sampleHeight"), &value);
        return value;
    }
};

} // namespace

TEST_F(IntegrityFlashTest, TheNoiseIsTheCloudsOfSeed151AtSize5)
{
    Texture clouds(256, 256, GL_RGBA);
    CloudRenderer(Seed(uint64_t(151))).render(&clouds, 5.0f);

    const std::vector<uint8_t> noise = readTexels(effect.getNoiseTexture(), GL_RGBA, 4);
    EXPECT_EQ(noise, readTexels(clouds, GL_RGBA, 4));
    // Two blank textures would also compare equal; differing bytes show that there is a pattern at
    // all.
    EXPECT_NE(*std::min_element(noise.begin(), noise.end()), *std::max_element(noise.begin(), noise.end()));
}

TEST_F(IntegrityFlashTest, OnlyNewlyCoveredBlocksFlashATenthLarger)
{
    // A block within the field and one far outside it.
    Entity* craft = fieldCraftAt(1, glm::vec3(0.0f), {{glm::vec3(4, 0, 0)}, {glm::vec3(40, 0, 0)}});
    cp::StructuralIntegrity& field = craft->get<cp::StructuralIntegrity>();
    ASSERT_EQ(field.protectedBlocks, (std::vector<int>{0, 1}));

    // The first notification flashes every covered block.
    notify(craft);
    // 36 indices per box: the generator and the near block make 72, and block 2 at x = 40 adds
    // none.
    EXPECT_EQ(animationOf(craft).mesh->getSubSet(0)->getNumIndices(), 72u);
    EXPECT_EQ(animationOf(craft).time, 1.5f);

    // A block placed inside the field flashes alone.
    craft->get<cp::Plan>().addBlock(glm::vec3(0, 3, 0), glm::vec3(1, 2, 1), 0, -1, Color(), Material(), Matrix(), 1);
    ASSERT_EQ(field.protectedBlocks, (std::vector<int>{0, 1, 3}));
    // Leaves 0.5 of the time, so the 1.5 expected below can only come from a restart.
    effect.update(1.0f);
    notify(craft);
    EXPECT_EQ(animationOf(craft).mesh->getSubSet(0)->getNumIndices(), 36u);
    const auto [lowest, highest] = extentOf(animationOf(craft));
    // The box gains 0.1 in length on each axis whatever its size, not ten percent: 1 becomes 1.1
    // and 2 becomes 2.1. Around the centre (0, 3, 0) y therefore runs from 3 - 1.05 to 3 + 1.05.
    EXPECT_EQ(lowest, glm::vec3(-0.55f, 1.95f, -0.55f));
    EXPECT_EQ(highest, glm::vec3(0.55f, 4.05f, 0.55f));
    EXPECT_EQ(animationOf(craft).time, 1.5f);

    // The same list once more: nothing new, an empty flash restarted.
    notify(craft);
    EXPECT_TRUE(animationOf(craft).mesh->isEmpty(0));
    EXPECT_EQ(animationOf(craft).time, 1.5f);
}

TEST_F(IntegrityFlashTest, IgnoresEntitiesWithoutPlanAndBlocksThePlanLacks)
{
    Entity bare(&scene);
    cp::StructuralIntegrity planless(&bare);
    planless.protectedBlocks = {0};
    effect.addAnimation(planless);
    EXPECT_TRUE(effect.animations.empty());

    Entity* craft = fieldCraftAt(1, glm::vec3(0.0f));
    // The list is overwritten by hand to name a block 99 that the plan does not hold; the 36
    // indices below are those of block 0 alone.
    craft->get<cp::StructuralIntegrity>().protectedBlocks = {0, 99};
    notify(craft);
    EXPECT_EQ(animationOf(craft).mesh->getSubSet(0)->getNumIndices(), 36u);
}

TEST_F(IntegrityFlashTest, TheFlashShowsOnItsBoxUntilItsTimeRunsOut)
{
    Entity* craft = fieldCraftAt(1, glm::vec3(0.0f));
    player.setCraft(craft);
    notify(craft);

    const std::vector<Color> flash = drawn();
    EXPECT_TRUE(isLit(pixelAt(flash, glm::vec3(0.0f))));
    EXPECT_FALSE(isLit(pixelAt(flash, glm::vec3(15, 15, 0))));
    // The height is the share of time left: 1.5 / 1.5 gives 1, and 0.75 / 1.5 gives 0.5 after the
    // next update.
    EXPECT_FLOAT_EQ(lastSampleHeight(), 1.0f);

    effect.update(0.75f);
    EXPECT_TRUE(isLit(pixelAt(drawn(), glm::vec3(0.0f))));
    EXPECT_FLOAT_EQ(lastSampleHeight(), 0.5f);

    effect.update(0.75f);
    EXPECT_TRUE(allDark(drawn()));
}

TEST_F(IntegrityFlashTest, EachCraftFlashesOnItselfAndFinishedFlashesArePassedOver)
{
    // The player's craft finished its flash; another craft has just begun.
    Entity* own = fieldCraftAt(1, glm::vec3(10, 0, 0));
    Entity* other = fieldCraftAt(2, glm::vec3(-10, 0, 0));
    player.setCraft(own);
    notify(own);
    // A step of 2 outlasts the 1.5 of the first flash. It must come before the second
    // notification, or it would end that flash too.
    effect.update(2.0f);
    notify(other);

    const std::vector<Color> pixels = drawn();
    EXPECT_TRUE(isLit(pixelAt(pixels, glm::vec3(-10, 0, 0))));
    EXPECT_FALSE(isLit(pixelAt(pixels, glm::vec3(10, 0, 0))));
}

TEST_F(IntegrityFlashTest, NothingShowsWithoutACraftOrForACraftThatLeft)
{
    Entity* craft = fieldCraftAt(1, glm::vec3(0.0f));
    notify(craft);

    // No craft for the player: nothing drawn, but the time runs.
    EXPECT_TRUE(allDark(drawn()));
    effect.update(0.5f);
    EXPECT_EQ(animationOf(craft).time, 1.0f);

    // The player flies another craft; the flashing one has left the scene.
    player.setCraft(fieldCraftAt(2, glm::vec3(10, 0, 0)));
    // One unit of time is still left and the player has a craft again, so the darkness can only
    // come from the flashing craft's absence.
    scene.deleteEntityNow(craft);
    EXPECT_TRUE(allDark(drawn()));
}
