/*
 * Checks GlowGroup, whose glows last for one frame: addGlow collects them, the next update writes
 * them to the vertex stream, and render draws the stream. The update after that replaces them with
 * what was added in between, so a lasting glow has to be added again before each update.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/SceneRendering/Effects/GlowGroup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using GlowGroupTest = ParticleGroupTest;

const Color glowWhite(1.0f, 1.0f, 1.0f);

} // namespace

TEST_F(GlowGroupTest, DrawsAGlowInTheFrameOfTheUpdateAfterItWasAddedOnly)
{
    GlowGroup group;
    group.addGlow({0, 0, 0}, 2.0f, glowWhite);
    group.update(frameTime);

    // The origin projects onto the middle of the target.
    EXPECT_GT(redAt(drawnBy(group), 32, 32), 200);
    const std::vector<ParticleVertex> written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].size, 2.0f);
    EXPECT_EQ(written[0].color, glm::vec4(1.0f));

    // Added after this frame's update: not drawn before the next one.
    group.addGlow({3, 0, 0}, 2.0f, glowWhite);
    // The one vertex is still the first glow's: adding touches the list, not the stream.
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 1u);

    group.update(frameTime);
    const std::vector<Color> next = drawnBy(group);
    // The first glow is gone from the middle, and the second, at x = 3, is drawn beside it.
    EXPECT_EQ(redAt(next, 32, 32), 0);
    ASSERT_EQ(usedVertices(group.getStream()).size(), 1u);
    EXPECT_EQ(usedVertices(group.getStream())[0].position, glm::vec3(3, 0, 0));

    group.update(frameTime);
    EXPECT_TRUE(group.getGlows().empty());
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 0u);
}

TEST_F(GlowGroupTest, WithoutGlowsDrawsNothingAndMakesNoGLCall)
{
    GlowGroup group;
    group.update(frameTime);
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 0u);

    // Neither a Rendering nor a GL call may be needed here: render has to return before it reaches
    // for either.
    const ScopedRendering noRendering(nullptr);
    GLCallRecorder recorder;
    group.render();
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
}

TEST_F(GlowGroupTest, DropsTheGlowsOfAFrameBeyondTheStreamsCapacity)
{
    GlowGroup group;
    // The loop's <= adds one glow more than fits. The extra one has z = capacity and is refused on
    // adding, so the last one kept has z = capacity - 1.
    for (unsigned i = 0; i <= GlowGroup::capacity; ++i)
        group.addGlow({0, 0, float(i)}, 1.0f, glowWhite);
    EXPECT_EQ(group.getGlows().size(), GlowGroup::capacity);
    EXPECT_EQ(group.getGlows().back().position.z, float(GlowGroup::capacity - 1));

    group.update(frameTime);
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), GlowGroup::capacity);
}
