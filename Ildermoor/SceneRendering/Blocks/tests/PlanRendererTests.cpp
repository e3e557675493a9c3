// The plan renderer's grouping into passes, its culling, the shadow flags of
// an entity, the barrier pass and the state a call leaves.
#include "PlanRendererFixture.h"
#include "Ildermoor/SceneRendering/tests/PlanRendererTesting.h"

#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/UniformTesting.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using planRendererTesting::BlockOfCraft;
using planRendererTesting::CraftParts;
using planRendererTesting::TestCraft;
using Shading = PlanRenderer::Shading;

// Block type ids, each paired with a tier in the craft lists below. The grouping test shows where
// they land as categories: hull in 0, armor in 7, hangars in 14, framework in 18, and glass and
// hologram in 16 and 20. A changed id would therefore change the expected keys too.
constexpr int hullType = 1;
constexpr int armorType = 8;
constexpr int frameworkType = 9;
constexpr int hangarType = 10;
constexpr int glassType = 170;
constexpr int hologramType = 190;

// A scene shadow map whose one cascade, 800 wide around the origin under a
// light straight down, covers every craft near the origin.
SceneShadowMap coveringShadowMap()
{
    SceneShadowMap map;
    map.lightDirection = glm::vec3(0, -1, 0);
    SceneShadowMap::Cascade cascade;
    cascade.extent = 800.0f;
    cascade.depthTexture = std::make_shared<DepthTexture>(64, 64);
    map.cascades.push_back(cascade);
    return map;
}

// Keeps the map's own iteration order, so comparing the result with a vector checks the sorting of
// the keys as well as which keys exist.
std::vector<Shading> keysOf(const PlanRenderer::GroupMap& groups)
{
    std::vector<Shading> keys;
    for (const auto& [key, group] : groups)
        keys.push_back(key);
    return keys;
}

// Gives one entry per share and removes no duplicates, so a craft filed twice under one key would
// show up in the comparison.
std::vector<Entity*> entitiesOf(const PlanRenderer::Group& group)
{
    std::vector<Entity*> entities;
    for (const PlanRenderer::EntityMeshes& share : group)
        entities.push_back(share.entity);
    return entities;
}

// Puts the camera at z = 30, looking at the origin. Craft near the origin are in view, and the
// tests place a craft at z = 100 to have it behind the camera.
class PlanRendererTest : public PlanRendererFixture
{
protected:
    PlanRendererTest() : PlanRendererFixture(glm::vec3(0, 0, 30), planRendererTesting::defaultLight()) {}
};

} // namespace

// In the first three pairs the later fields are chosen to contradict the expected answer where
// they can: {0, 6, 6} must sort before {7, 0, 0} although its material and flags are larger. In
// the last pair an unsigned comparison would put -1 after 0.
TEST(PlanRendererShading, OrdersByCategoryThenMaterialThenFlagsAsSignedValues)
{
    EXPECT_LT((Shading{0, 6, 6}), (Shading{7, 0, 0}));  // hull before armor
    EXPECT_LT((Shading{0, 0, 6}), (Shading{0, 1, 0}));  // iron before titanium
    EXPECT_LT((Shading{0, 0, 0}), (Shading{0, 0, 2}));  // unshadowed before shadowed
    EXPECT_LT((Shading{-1, 9, 9}), (Shading{0, 0, 0})); // signed
}

TEST_F(PlanRendererTest, FilesGroupsIntoTheTwoStagesAndListsHangarsPerGroup)
{
    // The eight blocks differ in type or tier, so they give eight keys. Hull tier 1 comes first
    // and tier 0 last, which shows that the passes are ordered by key and not by the order of the
    // blocks.
    TestCraft first({{hullType, 1},
                     {armorType, 0},
                     {frameworkType, 0},
                     {glassType, 0},
                     {hologramType, 0},
                     {hangarType, 0},
                     {hangarType, 2},
                     {hullType, 0}});
    // Adds no new key: its only block falls under {0, 0, 0}, which the first craft already has, so
    // that group must hold two entries.
    TestCraft second({{hullType, 0}}, glm::vec3(0, 5, 0));

    const PlanRenderer::Passes passes = renderer.collectPasses({first.plan(), second.plan()});

    EXPECT_EQ(keysOf(passes.master),
              (std::vector<Shading>{
                  {0, 0, 0}, {0, 1, 0}, {7, 0, 0}, {14, 0, 0}, {14, 2, 0}, {16, 0, 0}, {18, 0, 0}, {20, 0, 0}}));
    // Framework, {18, 0, 0}, is missing here but present in the shaded map below, because it gets
    // no depth pre-pass. The other keys of the first stage are in both maps.
    EXPECT_EQ(keysOf(passes.firstDepth),
              (std::vector<Shading>{{0, 0, 0}, {0, 1, 0}, {7, 0, 0}, {14, 0, 0}, {14, 2, 0}}));
    EXPECT_EQ(keysOf(passes.firstShaded),
              (std::vector<Shading>{{0, 0, 0}, {0, 1, 0}, {7, 0, 0}, {14, 0, 0}, {14, 2, 0}, {18, 0, 0}}));
    EXPECT_EQ(keysOf(passes.secondDepth), (std::vector<Shading>{{16, 0, 0}, {20, 0, 0}}));
    EXPECT_EQ(keysOf(passes.secondShaded), (std::vector<Shading>{{16, 0, 0}, {20, 0, 0}}));
    // One vector per key, shared by the pass maps.
    EXPECT_EQ(passes.firstShaded.at({0, 0, 0}), passes.master.at({0, 0, 0}));
    // The map values are pointers to groups, so this compares identity and not contents: a copy
    // with equal entries would fail.
    EXPECT_EQ(passes.secondDepth.at({16, 0, 0}), passes.secondShaded.at({16, 0, 0}));
    // Two craft of one key share the group, in list order, each with its own meshes.
    const PlanRenderer::Group& iron = *passes.master.at({0, 0, 0});
    EXPECT_EQ(entitiesOf(iron), (std::vector<Entity*>{&first.entity, &second.entity}));
    // The craft's meshes are looked up by category and material alone. The third value of a
    // Shading, the shadow flags, depends on the entity's surroundings and is no part of the mesh
    // key.
    EXPECT_EQ(iron[0].meshes, first.mesh().prepare().at(BlockShading(0, 0)));
    // Hangar blocks of two tiers list their craft twice.
    EXPECT_EQ(passes.barriers, (std::vector<Entity*>{&first.entity, &first.entity}));
}

TEST_F(PlanRendererTest, CraftWithAndWithoutShadowFormTwoGroupsUnshadowedFirst)
{
    TestCraft shadowed({{hullType, 0}}, glm::vec3(0.0f), CraftParts{.ownShadowMapEdge = 64});
    TestCraft plain({{hullType, 0}}, glm::vec3(0, 4, 0));

    // The shadowed craft is passed first, yet its key {0, 0, 2} must come after {0, 0, 0}: the
    // flags decide the order, not the list.
    const PlanRenderer::Passes passes = renderer.collectPasses({shadowed.plan(), plain.plan()});

    EXPECT_EQ(keysOf(passes.master), (std::vector<Shading>{{0, 0, 0}, {0, 0, 2}}));
    EXPECT_EQ(entitiesOf(*passes.master.at({0, 0, 0})), std::vector<Entity*>{&plain.entity});
    EXPECT_EQ(entitiesOf(*passes.master.at({0, 0, 2})), std::vector<Entity*>{&shadowed.entity});
}

TEST_F(PlanRendererTest, AnEmptyOrFullyCulledListMakesNoGLCallAndPreparesNothing)
{
    // Behind the camera.
    TestCraft hidden({{hullType, 0}, {armorType, 0}}, glm::vec3(0, 0, 100));
    // Created after the craft, so that GL calls made while setting it up are not recorded.
    GLCallRecorder recorder;

    renderer.renderEntities({});
    renderer.renderEntities({hidden.plan()});

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
    // Culling has to come before the meshes are prepared; otherwise the hidden craft would have
    // entries here even though nothing was drawn.
    EXPECT_TRUE(hidden.mesh().meshes.empty());
}

TEST_F(PlanRendererTest, SkipsPlansWithoutPlanMeshAndNeverCullsCraftWithoutSphere)
{
    // Stands at z = 100, where the craft of the previous test is culled. The missing sphere alone
    // makes the difference, since there is nothing to test against the view.
    TestCraft noSphere({{hullType, 0}}, glm::vec3(0, 0, 100), CraftParts{.boundingSphere = false});
    // Has a plan but no mesh for it, so collecting must pass over it without failing and go on to
    // the next plan.
    Entity bare(nullptr);
    bare.addComponent(cp::Plan());
    bare.initializeComponents();
    const SceneShadowMap covering = coveringShadowMap();
    renderer.sceneShadowMap = const_cast<SceneShadowMap*>(&covering);

    const PlanRenderer::Passes passes = renderer.collectPasses({&bare.get<cp::Plan>(), noSphere.plan()});

    // Drawn unshadowed: without a sphere no cascade can be chosen.
    EXPECT_EQ(keysOf(passes.master), (std::vector<Shading>{{0, 0, 0}}));
    EXPECT_EQ(entitiesOf(*passes.master.at({0, 0, 0})), std::vector<Entity*>{&noSphere.entity});
}

// The own map is asked first and needs player shadows, a ready map and a distance within range.
// Failing that, a cascade counts if large object shadows are on. A shadow gives flag 2, and soft
// shadows add 4, hence the 6 in the second case.
TEST_F(PlanRendererTest, ShadowFlagsComeFromTheOwnMapInRangeElseFromACascade)
{
    struct Case
    {
        const char* what;
        bool playerShadows;
        bool largeObjectShadows;
        bool softShadows;
        int ownMapEdge; // 0: none; 1: not ready
        // Becomes a position on the z axis: 400 puts the craft at z = -370, within the range of
        // 500, and 600 puts it at z = -570, where even the sphere's radius does not bring it back
        // into range.
        float distance; // from the camera at (0, 0, 30)
        bool cascade;
        int32_t flags;
    };
    const Case cases[] = {
        {"own map in range", true, false, false, 64, 400, false, 2},
        {"own map in range, soft", true, false, true, 64, 400, false, 6},
        {"own map in range, player shadows off", false, false, false, 64, 400, false, 0},
        {"player shadows off, cascade", false, true, false, 64, 400, true, 2},
        {"own map out of range", true, false, false, 64, 600, false, 0},
        {"out of range, cascade", true, true, false, 64, 600, true, 2},
        {"cascade, large object shadows off", true, false, false, 0, 10, true, 0},
        {"own map not ready", true, true, false, 1, 10, false, 0},
        {"one-off view without own map", true, true, true, 0, 10, false, 0},
    };
    const SceneShadowMap covering = coveringShadowMap();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case sets all three settings, so none inherits a value from the case before it.
        shadows.tuning.PlayerShadows = c.playerShadows;
        shadows.tuning.LargeObjectShadows = c.largeObjectShadows;
        shadows.tuning.SoftShadows = c.softShadows;
        // The camera stands at z = 30; the sphere's radius (about 0.87) adds to the 500.
        TestCraft craft({{hullType, 0}}, glm::vec3(0, 0, 30.0f - c.distance),
                        CraftParts{.ownShadowMapEdge = c.ownMapEdge});
        // Set to null explicitly when the case has no cascade, because the renderer is shared by
        // the whole loop and would otherwise keep the map of an earlier case.
        renderer.sceneShadowMap = c.cascade ? const_cast<SceneShadowMap*>(&covering) : nullptr;
        EXPECT_EQ(renderer.getShadowFlags(craft.entity), c.flags);
    }
}

TEST_F(PlanRendererTest, ShadowFlagsNeedThePosition)
{
    TestCraft stray({{hullType, 0}}, glm::vec3(0.0f), CraftParts{.boundingSphere = false, .position = false});
    std::string error;
    outputOf(
        [&]
        {
            // Caught inside the lambda, so the exception does not have to pass through outputOf.
            // If nothing is thrown, the message stays empty and the comparison below fails.
            try
            {
                renderer.getShadowFlags(stray.entity);
            }
            catch (const std::runtime_error& failure)
            {
                error = failure.what();
            }
        });
    EXPECT_EQ(error, "Component Position not found");
}

TEST_F(PlanRendererTest, ADrawnCraftWithoutPositionStopsTheCallAndKeepsWhatWasDrawn)
{
    // Closer than the fixture's camera, so that the single block covers more of the small 32 x 32
    // target.
    const planRendererTesting::CameraLookingAtOrigin near(rendering, glm::vec3(0, 0, 4));
    TestFrameBuffer target(32, 32);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    TestCraft drawn({{hullType, 0}});
    renderer.renderEntities({drawn.plan()});
    // Read after a successful draw. The failing call below must leave exactly this picture,
    // neither cleared nor changed.
    const std::vector<Color> before = target.readColors();
    TestCraft stray({{hullType, 0}}, glm::vec3(0.0f), CraftParts{.boundingSphere = false, .position = false});

    std::string error;
    outputOf(
        [&]
        {
            try
            {
                // The complete craft comes first in the list, so the failure is caused by a later
                // entry and not by the first one looked at.
                renderer.renderEntities({drawn.plan(), stray.plan()});
            }
            catch (const std::runtime_error& failure)
            {
                error = failure.what();
            }
        });

    EXPECT_EQ(error, "Component Position not found");
    EXPECT_EQ(target.readColors(), before);
    // Makes sure the first draw left something other than background. On an all-black picture the
    // comparison above would prove nothing.
    EXPECT_NE(std::count(before.begin(), before.end(), Color(0, 0, 0)), std::ptrdiff_t(before.size()));
    // The rendering is a singleton and outlives the local target, so it is pointed away from the
    // target before that is destroyed.
    rendering.setRenderTarget(RenderTarget());
}

TEST_F(PlanRendererTest, TheBarrierPassGivesTheZPairBackAndAnimatesTheBarrier)
{
    TestFrameBuffer target(32, 32);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    TestCraft docked({{hullType, 0}, {hangarType, 0}});
    // Used only for its name, under which the uniforms set by the barrier pass are read back.
    Shader barrier("blocks/block", "blocks/hangarbarrier");

    renderer.renderEntities({docked.plan()});
    const float firstOffset = uniformValue<glm::vec2>(barrier.getName(), "noiseOffset").y;
    const glm::vec3 inner = uniformValue<glm::vec3>(barrier.getName(), "innerColor");
    renderer.renderEntities({docked.plan()});

    // render leaves the z buffer on; the barrier pass switched writing off in between.
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(true, true));
    EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::Additive);
    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    // Compares two successive calls, so the starting offset does not matter: each call moves the
    // noise on by 0.01.
    EXPECT_NEAR(uniformValue<glm::vec2>(barrier.getName(), "noiseOffset").y - firstOffset, 0.01f, 1e-5f);
    // The inner color varies around this middle, so each channel is only held to within 0.02;
    // green, for example, may lie between 0.33 and 0.37. The outer color is constant and compared
    // exactly.
    const glm::vec3 middle(0.0f, 0.35f, 0.7f);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_LE(std::abs(inner[axis] - middle[axis]), 0.02f);
    EXPECT_EQ(uniformValue<glm::vec3>(barrier.getName(), "outerColor"), glm::vec3(1.0f, 1.5f, 1.5f));
    rendering.setRenderTarget(RenderTarget());
}

TEST_F(PlanRendererTest, FrameworkIsDrawnTwiceInTheShadedPassOnly)
{
    // The only block of the only craft, so every draw call counted below belongs to the framework.
    TestCraft framework({{frameworkType, 0}});
    TestFrameBuffer target(32, 32);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    GLCallRecorder recorder;

    renderer.renderEntities({framework.plan()});

    std::vector<std::string> culling;
    int draws = 0;
    for (const std::string& call : recorder.getCalls())
    {
        // Finding the name at position 0 is a prefix test, so the arguments in the recorded text
        // do not matter. For the draws it also counts the variants whose names begin with
        // glDrawElements.
        if (call.rfind("glCullFace", 0) == 0)
            culling.push_back(call);
        if (call.rfind("glDrawElements", 0) == 0)
            ++draws;
    }
    // The order matters for blending: culling front faces first draws the back faces, and the
    // front faces are then blended over them. It also leaves the culling at GL_BACK.
    EXPECT_EQ(culling, (std::vector<std::string>{"glCullFace(GL_FRONT)", "glCullFace(GL_BACK)"}));
    // Back faces, then front faces; the depth pre-pass draws none.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::Alpha);
    rendering.setRenderTarget(RenderTarget());
}
