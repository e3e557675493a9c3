// The shadow-map renderer on the GL tests' context: when the player's craft
// renders its own map, what the depth passes leave of the GL state, where
// the matrices map the craft, how the cascades follow camera and settings,
// and which casters reach which map (read back from the depth textures).
#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "FakeRenderedScene.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMapRenderer.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Builds small block plans, turns them into entities of a fake scene, lets the shadow-map renderer
// draw them on a real GL context, and judges the result by texture sizes, matrices and depths read
// back. A depth is looked up by sending a point through the map's own matrix, so matrix and
// texture are checked together. Two cameras matter: the player camera held by the scene steers the
// craft's own map, while the rendering's current camera steers the cascades. The graphics tuning
// is shared by the whole process, so the fixture saves it before a test changes it and puts it
// back afterwards.
constexpr int shadowTestHull = 1;
constexpr int shadowTestHologram = 190; // category 20

// edge³ unit hull blocks around the centre, the first the parent of the rest.
BlockPlan shadowTestCube(int edge, const glm::vec3& centre = glm::vec3(0.0f))
{
    BlockPlan plan;
    // Centres the cube on the given point: an edge of 4 starts at -1.5 and puts block centres at
    // -1.5, -0.5, 0.5 and 1.5, an edge of 3 at -1, 0 and 1. With an even edge the centre point is
    // therefore a corner shared by eight blocks, still inside solid hull.
    const float first = -0.5f * float(edge - 1);
    int index = 0;
    // The index runs on through all three loops, z fastest, so a cube of edge 4 uses 0 to 63
    // without gaps. Index 0 is the root with parent -1, and it must be added first because the
    // others name it as their parent.
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z, ++index)
                plan.addBlock(centre + glm::vec3(first) + glm::vec3(float(x), float(y), float(z)), glm::vec3(1.0f),
                              index == 0 ? -1 : 0, index, Color(0xFF808080u), Material(0), Matrix(), shadowTestHull);
    return plan;
}

// The 64 blocks of a 4-cube, an arm of 9 blocks along +x below and a column
// of 6 blocks along +y on the left, all hull, and in the corner between
// them, away from any hull block, a 2 x 2 x 2 hologram block. The own map's
// bounds come from the hull alone (the block tree holds no holograms), which
// the arm and the column stretch over the hologram.
const glm::vec3 shadowTestHologramCentre(9.0f, 5.0f, 0.0f);
BlockPlan shadowTestFrameWithHologram()
{
    BlockPlan plan = shadowTestCube(4);
    // The first index after the cube's 0 to 63; the arm then takes 64 to 72, the column 73 to 78
    // and the hologram 79.
    int index = 64;
    // Block centres run from x = 2.5, next to the cube's last layer at 1.5, to 10.5. The hull thus
    // ends at x = 11, beyond the hologram, which spans 8 to 10.
    for (int step = 0; step < 9; ++step, ++index)
        plan.addBlock(glm::vec3(2.5f + float(step), -1.5f, -1.5f), glm::vec3(1.0f), 0, index, Color(0xFF808080u),
                      Material(0), Matrix(), shadowTestHull);
    // Block centres run from y = 2.5 to 7.5, so the hull ends at y = 8, above the hologram's span
    // of 4 to 6.
    for (int step = 0; step < 6; ++step, ++index)
        plan.addBlock(glm::vec3(-1.5f, 2.5f + float(step), -1.5f), glm::vec3(1.0f), 0, index, Color(0xFF808080u),
                      Material(0), Matrix(), shadowTestHull);
    plan.addBlock(shadowTestHologramCentre, glm::vec3(2.0f), 0, index, Color(0xFF808080u), Material(0), Matrix(),
                  shadowTestHologram);
    return plan;
}

// The components a test may leave out of an entity. All are present by default, and a test names
// just the ones it turns off, as in {.shadowMap = false}; type, position, plan and bounding sphere
// are added in any case.
struct ShadowTestParts
{
    bool shadowMap = true;
    bool boxes = true; // the BSP tree and the bounding box
    bool mesh = true;
};

// Describes an entity without creating it; the scene's createEntity does that. Indexes are chosen
// by the caller, and the tests give each entity of a scene a different one.
EntityDescriptor shadowTestEntity(int index, const BlockPlan& body, const glm::vec3& place,
                                  const ShadowTestParts& parts = {})
{
    EntityDescriptor descriptor;
    descriptor.index = index;
    descriptor.addComponent(cp::EntityType(1, nullptr));
    // The component is filled in through the pointer that addComponent returns, so the
    // descriptor's own component gets the place. The cast is unchecked and has to name exactly the
    // type just added; the same holds for the plan below.
    auto& position = static_cast<cp::Position&>(*descriptor.addComponent(cp::Position()));
    position.jumpTo(place);
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(body);
    descriptor.addComponent(cp::BoundingSphere());
    if (parts.boxes)
    {
        descriptor.addComponent(cp::BoundingBox());
        descriptor.addComponent(cp::BspTree());
    }
    if (parts.mesh)
        descriptor.addComponent(cp::PlanMesh());
    if (parts.shadowMap)
        descriptor.addComponent(cp::ShadowMap());
    return descriptor;
}

std::vector<float> shadowTestDepths(const DepthTexture& texture)
{
    // glGetTexImage reads from whatever texture is bound to the active unit, so the bind must come
    // first. The texture stays bound afterwards.
    texture.bind();
    // One float per texel, sized before the read because GL writes straight into this memory. Rows
    // of 4-byte floats need no padding under GL's default pack alignment of 4.
    std::vector<float> depths(size_t(texture.getWidth()) * size_t(texture.getHeight()));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return depths;
}

// Applies a shadow matrix to a point and divides by w. For a point inside the map the result lies
// in 0 to 1 on each axis: x and y are the texture coordinates, z is the depth to compare with the
// stored one.
glm::vec3 shadowTestMap(const Matrix& matrix, const glm::vec3& point)
{
    const glm::vec4 mapped = glm::mat4(matrix) * glm::vec4(point, 1.0f);
    return glm::vec3(mapped) / mapped.w;
}

// The stored depth at the texel where the matrix maps the point; rows of a
// read-back texture run from the bottom (v = 0) up.
float shadowTestDepthAt(const DepthTexture& texture, const Matrix& matrix, const glm::vec3& point)
{
    const glm::vec3 uvw = shadowTestMap(matrix, point);
    // Scales 0 to 1 up to texels: in a texture 64 wide, x = 0.5 gives column 32. A coordinate of
    // exactly 1 gives column 64, which counts as outside.
    const int column = int(uvw.x * float(texture.getWidth()));
    const int row = int(uvw.y * float(texture.getHeight()));
    // ADD_FAILURE marks the test as failed but does not leave the function; the fatal ASSERT
    // macros cannot be used here because they return void.
    if (column < 0 || row < 0 || column >= texture.getWidth() || row >= texture.getHeight())
        ADD_FAILURE() << "the point maps outside the texture";
    const std::vector<float> depths = shadowTestDepths(texture);
    return depths.at(size_t(row) * size_t(texture.getWidth()) + size_t(column));
}

// Looks for infinities and NaN in all 16 elements. Such values arise, for example, when a
// zero-length cross product is normalized while a view matrix is built.
bool shadowTestFinite(const Matrix& matrix)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!std::isfinite(matrix[column][row]))
                return false;
    return true;
}

// The shadow settings, restored after each test; ambient occlusion off, so
// that the plan meshes post no jobs.
class ShadowMapRendererTest : public testing::Test
{
protected:
    // Runs before each test body. The settings are saved before ambient occlusion is switched off,
    // or TearDown would restore the changed value.
    void SetUp() override
    {
        // Filled by position, so this list must keep the exact order of the fields in Saved;
        // swapping two entries of the same type would compile and restore the wrong settings.
        saved = {tuning.PlayerShadows,          tuning.ShadowRange,        tuning.OwnShadowMapSize,
                 tuning.ComplexSelfShadows,     tuning.LargeObjectShadows, tuning.InstancedObjectShadows,
                 tuning.CascadedShadowMapSize,  tuning.ShadowCastRange,    tuning.MaxInstancingBlocks,
                 tuning.AmbientOcclusionEnabled};
        tuning.AmbientOcclusionEnabled = false;
        rendering.pushCamera();
        // The scene keeps a pointer, so tests can simply turn playerCamera with lookAt later on
        // and the scene sees the new view.
        scene.camera = &playerCamera;
    }

    // GoogleTest calls this even when a fatal assertion ended the test body early, so a failing
    // test does not pass its settings or camera on to the next one.
    void TearDown() override
    {
        rendering.popCamera();
        tuning.PlayerShadows = saved.playerShadows;
        tuning.ShadowRange = saved.shadowRange;
        tuning.OwnShadowMapSize = saved.ownShadowMapSize;
        tuning.ComplexSelfShadows = saved.complexSelfShadows;
        tuning.LargeObjectShadows = saved.largeObjectShadows;
        tuning.InstancedObjectShadows = saved.instancedObjectShadows;
        tuning.CascadedShadowMapSize = saved.cascadedShadowMapSize;
        tuning.ShadowCastRange = saved.shadowCastRange;
        tuning.MaxInstancingBlocks = saved.maxInstancingBlocks;
        tuning.AmbientOcclusionEnabled = saved.ambientOcclusion;
    }

    // The rendering's current camera, as the scene shadow map reads it.
    void setViewCamera(const glm::vec3& position, const glm::vec3& target)
    {
        Camera camera;
        camera.lookAt(position, target, glm::vec3(0.0f, 1.0f, 0.0f));
        // Replaces the camera pushed in SetUp instead of pushing another. A test can call this
        // several times, and the single pop in TearDown still matches.
        rendering.setCamera(camera);
    }

    struct Saved
    {
        bool playerShadows;
        float shadowRange;
        unsigned ownShadowMapSize;
        bool complexSelfShadows;
        bool largeObjectShadows;
        bool instancedObjectShadows;
        unsigned cascadedShadowMapSize;
        float shadowCastRange;
        unsigned maxInstancingBlocks;
        bool ambientOcclusion;
    };

    GraphicsTuning& tuning = GraphicsTuning::instance();
    // Dereferenced while the fixture is constructed, so a Rendering instance must already exist by
    // then.
    Rendering& rendering = *Rendering::getInstance();
    Saved saved{};
    Camera playerCamera;
    FakeRenderedScene scene;
    // Takes the address of the scene, so it stays declared after it: members are built in order of
    // declaration and destroyed in reverse, which keeps the scene alive as long as the renderer.
    ShadowMapRenderer renderer{&scene};
};

} // namespace

TEST_F(ShadowMapRendererTest, PlayersCraftRendersItsOwnMapInRangeAndViewAndShrinksTheOthers)
{
    Entity* craft = scene.createEntity(shadowTestEntity(1, shadowTestCube(4), glm::vec3(0.0f)));
    Entity* other = scene.createEntity(shadowTestEntity(2, shadowTestCube(4), glm::vec3(100.0f, 0.0f, 0.0f)));
    // The limit is derived from the craft's actual radius and the current setting, so the cases 1
    // unit inside it and exactly on it hold for other values of either.
    const float reach = craft->get<cp::BoundingSphere>().getRadius() + tuning.ShadowRange;

    struct Case
    {
        const char* name;
        glm::vec3 camera;
        glm::vec3 target;
        bool withCraft;
        bool playerShadows;
        int craftEdge;
        int otherEdge;
    };
    // An edge of 1024 means the craft's map was rendered, 256 that it was left alone; 1 means the
    // other entity's map was shrunk, 512 that it was not. The second and third cases show that the
    // others shrink as soon as there is a player's craft with own shadows on, even if that craft's
    // map is not rendered this time.
    const Case cases[] = {
        {"in range and in view", {0, 0, -(reach - 1.0f)}, {0, 0, 0}, true, true, 1024, 1},
        {"exactly at the range (the test is strict)", {0, 0, -reach}, {0, 0, 0}, true, true, 256, 1},
        {"in range, looking away", {0, 0, -20}, {0, 0, -40}, true, true, 256, 1},
        {"no craft", {0, 0, -20}, {0, 0, 0}, false, true, 256, 512},
        {"own shadows off", {0, 0, -20}, {0, 0, 0}, true, false, 256, 512},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both sizes are set anew for each case, to values that no rendering result uses.
        // Otherwise the 1024 left by the first case would look like a rendered map in the second.
        craft->get<cp::ShadowMap>().setSize(256);
        other->get<cp::ShadowMap>().setSize(512);
        playerCamera.lookAt(c.camera, c.target, glm::vec3(0.0f, 1.0f, 0.0f));
        scene.craft = c.withCraft ? craft : nullptr;
        tuning.PlayerShadows = c.playerShadows;

        renderer.renderObjectShadowMaps();

        EXPECT_EQ(craft->get<cp::ShadowMap>().texture->getWidth(), c.craftEdge);
        EXPECT_EQ(other->get<cp::ShadowMap>().texture->getWidth(), c.otherEdge);
    }
}

TEST_F(ShadowMapRendererTest, DepthPassLooksEverythingUpFirstAndRestoresTargetAndCamera)
{
    // Without a shadow map the depth pass has to throw; the second entity is complete and serves
    // for the successful pass.
    Entity* plain = scene.createEntity(shadowTestEntity(1, shadowTestCube(4), glm::vec3(0.0f), {.shadowMap = false}));
    Entity* craft = scene.createEntity(shadowTestEntity(2, shadowTestCube(4), glm::vec3(0.0f)));
    setViewCamera(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f));
    const RenderTarget target = rendering.getCurrentRenderTarget();
    const size_t targets = RenderingTestAccess::getRenderTargetStackSize(rendering);
    const size_t cameras = RenderingTestAccess::getCameraStackSize(rendering);

    try
    {
        // Keeps what is printed along with the error out of the test log. A capture must be ended
        // on either path, after a normal return as well as in the handler, because GoogleTest
        // aborts when a second one is started while the first is active.
        testing::internal::CaptureStdout();
        renderer.renderDepthPass(*plain, scene.lighting);
        testing::internal::GetCapturedStdout();
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        testing::internal::GetCapturedStdout();
        EXPECT_STREQ(error.what(), "Component ShadowMap not found");
    }
    // Unchanged stack sizes after the throw show that the missing component was noticed before a
    // target or camera was pushed, or that the push was undone.
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(rendering), targets);
    EXPECT_EQ(RenderingTestAccess::getCameraStackSize(rendering), cameras);

    // Switched off on purpose: the check for (true, true) below then shows that the pass itself
    // turns the depth buffer on and leaves it so, unlike target and camera, which come back as
    // they were.
    rendering.disableZBuffer();
    craft->get<cp::ShadowMap>().setSize(64);
    renderer.renderDepthPass(*craft, scene.lighting);

    EXPECT_EQ(rendering.getCurrentRenderTarget(), target);
    EXPECT_EQ(rendering.getCamera().getPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(rendering), targets);
    EXPECT_EQ(RenderingTestAccess::getCameraStackSize(rendering), cameras);
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(true, true));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ShadowMapRendererTest, OwnMapMatrixMapsTheWholeCraftIntoTheTexture)
{
    struct Case
    {
        const char* name;
        glm::vec3 lightDir;
        bool boxes;
    };
    // A light along the y axis is parallel to the usual up vector +y, where a view matrix built
    // from their cross product would degenerate. Without boxes the matrix is merely required to be
    // finite.
    const Case cases[] = {
        {"the standard light", glm::normalize(glm::vec3(-8.0f, -10.0f, -5.0f)), true},
        {"a sun straight overhead", glm::vec3(0.0f, -1.0f, 0.0f), true},
        {"a sun straight below", glm::vec3(0.0f, 1.0f, 0.0f), true},
        {"an entity without boxes", glm::normalize(glm::vec3(-8.0f, -10.0f, -5.0f)), false},
        {"an entity without boxes under a sun overhead", glm::vec3(0.0f, -1.0f, 0.0f), false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The body lies off the entity's origin, and the entity is moved and turned as well, so a
        // matrix that dropped any of these offsets would push corners out of the texture.
        const BlockPlan body = shadowTestCube(4, glm::vec3(1.0f, 0.0f, 0.5f));
        Entity* craft =
            scene.createEntity(shadowTestEntity(++index, body, glm::vec3(50.0f, -20.0f, 10.0f), {.boxes = c.boxes}));
        craft->get<cp::Position>().setOrientation(glm::vec3(1.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        scene.lighting.lightDir = c.lightDir;
        cp::ShadowMap& shadowMap = craft->get<cp::ShadowMap>();
        shadowMap.setSize(64);

        // This renderer has no scene: a pass for a single object gets by with the entity and the
        // lighting handed to it.
        ShadowMapRenderer().renderDepthPass(*craft, scene.lighting);

        ASSERT_TRUE(shadowTestFinite(shadowMap.matrix));
        if (!c.boxes)
            continue;
        const Matrix& world = craft->get<cp::Position>().getCurrent().getTransform();
        // The own map's matrix starts from plan space. The bounding sphere is in world space, so
        // its centre is first taken back through the inverse transform; the block corners below
        // are in plan space already.
        std::vector<glm::vec3> points{
            world.getInverse().transformCoord(craft->get<cp::BoundingSphere>().getSphere().center)};
        std::vector<glm::vec3> corners;
        for (const BlockPlanItem& item : body.getItems())
        {
            item.block.box.getVertices(corners);
            points.insert(points.end(), corners.begin(), corners.end());
        }
        for (const glm::vec3& point : points)
        {
            const glm::vec3 uvw = shadowTestMap(shadowMap.matrix, point);
            for (int axis = 0; axis < 3; ++axis)
            {
                EXPECT_GE(uvw[axis], -1e-4f) << "axis " << axis;
                EXPECT_LE(uvw[axis], 1.0f + 1e-4f) << "axis " << axis;
            }
        }
    }
}

TEST_F(ShadowMapRendererTest, InComplexModeASmallCraftLeavesItsOwnMapCleared)
{
    tuning.ComplexSelfShadows = true;
    scene.craft = scene.createEntity(shadowTestEntity(1, shadowTestCube(3), glm::vec3(0.0f))); // 27 blocks
    playerCamera.lookAt(glm::vec3(0.0f, 0.0f, -20.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    renderer.renderObjectShadowMaps();

    const DepthTexture& texture = *scene.craft->get<cp::ShadowMap>().texture;
    // The size is checked first, to show that the map was set up for this craft; the depths of 1,
    // the far plane, then mean that it was cleared and nothing was drawn into it.
    ASSERT_EQ(texture.getWidth(), 1024);
    const std::vector<float> depths = shadowTestDepths(texture);
    EXPECT_THAT(depths, testing::Each(1.0f));
}

// The hologram block sits up and to the side of the hull, so that a map read
// upside down would miss it.
TEST_F(ShadowMapRendererTest, HologramsCastOnlyIntoTheMapOfASingleObject)
{
    tuning.ComplexSelfShadows = true;
    tuning.CascadedShadowMapSize = 256;
    scene.lighting.lightDir = glm::normalize(glm::vec3(0.3f, -0.2f, -1.0f));
    Entity* craft = scene.createEntity(shadowTestEntity(1, shadowTestFrameWithHologram(), glm::vec3(0.0f)));
    scene.craft = craft;
    playerCamera.lookAt(glm::vec3(0.0f, 0.0f, -40.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    cp::ShadowMap& own = craft->get<cp::ShadowMap>();
    // The middle of the 4-cube, where light from any direction meets hull. Wherever this point and
    // the hologram are compared, a depth below 1 means something was drawn at that texel and
    // exactly 1 that it kept its cleared value.
    const glm::vec3 hull(0.0f);

    renderer.renderObjectShadowMaps();
    EXPECT_LT(shadowTestDepthAt(*own.texture, own.matrix, hull), 1.0f) << "complex own map";
    EXPECT_EQ(shadowTestDepthAt(*own.texture, own.matrix, shadowTestHologramCentre), 1.0f) << "complex own map";

    // Draws into the same own map as the pass above, so the checks of the complex map have to come
    // before it.
    ShadowMapRenderer().renderDepthPass(*craft, scene.lighting);
    EXPECT_LT(shadowTestDepthAt(*own.texture, own.matrix, hull), 1.0f) << "single object";
    EXPECT_LT(shadowTestDepthAt(*own.texture, own.matrix, shadowTestHologramCentre), 1.0f) << "single object";

    SceneShadowMap sceneMap;
    // The cascades follow the rendering's camera, not the playerCamera set above, so the view has
    // to be set separately.
    setViewCamera(glm::vec3(0.0f, 0.0f, -60.0f), glm::vec3(0.0f));
    renderer.renderSceneShadowMap(sceneMap);
    ASSERT_EQ(sceneMap.cascades.size(), 3u);
    const SceneShadowMap::Cascade& nearest = sceneMap.cascades[0];
    EXPECT_LT(shadowTestDepthAt(*nearest.depthTexture, nearest.shadowMatrix, hull), 1.0f) << "scene map";
    EXPECT_EQ(shadowTestDepthAt(*nearest.depthTexture, nearest.shadowMatrix, shadowTestHologramCentre), 1.0f)
        << "scene map";
    // nearest refers to the element inside sceneMap, so comparing addresses proves that the very
    // cascade was found, not an equal copy.
    EXPECT_EQ(sceneMap.findCascade(*craft), &nearest);
}

TEST_F(ShadowMapRendererTest, SceneMapFollowsItsSettings)
{
    Entity* craft = scene.createEntity(shadowTestEntity(1, shadowTestCube(4), glm::vec3(0.0f)));
    setViewCamera(glm::vec3(0.0f, 0.0f, -60.0f), glm::vec3(0.0f));
    SceneShadowMap sceneMap;

    // With both settings off a fresh map stays empty: no cascades, a zero light direction and no
    // cascade for any entity. Either setting alone is enough to fill it, as the next step shows.
    tuning.LargeObjectShadows = false;
    tuning.InstancedObjectShadows = false;
    renderer.renderSceneShadowMap(sceneMap);
    EXPECT_TRUE(sceneMap.cascades.empty());
    EXPECT_EQ(sceneMap.lightDirection, glm::vec3(0.0f));
    EXPECT_EQ(sceneMap.findCascade(*craft), nullptr);

    tuning.InstancedObjectShadows = true;
    renderer.renderSceneShadowMap(sceneMap);
    EXPECT_EQ(sceneMap.lightDirection, scene.lighting.lightDir);
    ASSERT_EQ(sceneMap.cascades.size(), 3u);
    const float extents[] = {200.0f, 400.0f, 800.0f};
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_EQ(sceneMap.cascades[index].extent, extents[index]);
        EXPECT_EQ(sceneMap.cascades[index].depthTexture->getWidth(), 2048);
    }
    // The copies keep the centres and matrices of this moment but point to the same depth
    // textures, which lets later steps tell a reused texture from a new one.
    const std::vector<SceneShadowMap::Cascade> rendered = sceneMap.cascades;

    tuning.InstancedObjectShadows = false;
    // Camera and light both change while the settings are off. Any recalculation would show in the
    // centres or matrices, so equal values prove that the existing cascades were left alone.
    setViewCamera(glm::vec3(500.0f, 0.0f, 0.0f), glm::vec3(0.0f));
    scene.lighting.lightDir = glm::vec3(0.0f, 0.0f, -1.0f);
    renderer.renderSceneShadowMap(sceneMap);
    ASSERT_EQ(sceneMap.cascades.size(), 3u);
    for (size_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(sceneMap.cascades[index].centre, rendered[index].centre);
        EXPECT_EQ(sceneMap.cascades[index].shadowMatrix, rendered[index].shadowMatrix);
        EXPECT_EQ(sceneMap.cascades[index].depthTexture, rendered[index].depthTexture);
    }

    tuning.LargeObjectShadows = true;
    // The textures are at 2048 here, so 1024 comes first to make both steps a real change, once
    // down and once up. The pointers must stay the same: the textures are resized, not replaced.
    for (const unsigned size : {1024u, 2048u})
    {
        SCOPED_TRACE(size);
        tuning.CascadedShadowMapSize = size;
        renderer.renderSceneShadowMap(sceneMap);
        for (size_t index = 0; index < 3; ++index)
        {
            EXPECT_EQ(sceneMap.cascades[index].depthTexture, rendered[index].depthTexture);
            EXPECT_EQ(sceneMap.cascades[index].depthTexture->getWidth(), int(size));
            EXPECT_EQ(sceneMap.cascades[index].depthTexture->getHeight(), int(size));
        }
    }
}

TEST_F(ShadowMapRendererTest, CascadesCentreAheadOfTheCameraOnTheTenUnitGrid)
{
    tuning.CascadedShadowMapSize = 64;
    SceneShadowMap sceneMap;
    // Looking along +x: a quarter of each extent ahead, floored to tens.
    const glm::vec3 centres[] = {{60, 0, -10}, {110, 0, -10}, {210, 0, -10}};

    setViewCamera(glm::vec3(12.0f, 3.0f, -7.0f), glm::vec3(13.0f, 3.0f, -7.0f));
    renderer.renderSceneShadowMap(sceneMap);
    ASSERT_EQ(sceneMap.cascades.size(), 3u);
    const std::vector<SceneShadowMap::Cascade> first = sceneMap.cascades;
    for (size_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        const SceneShadowMap::Cascade& cascade = first[index];
        EXPECT_EQ(cascade.centre, centres[index]);
        const glm::vec3 centreInTexture = shadowTestMap(cascade.shadowMatrix, cascade.centre);
        EXPECT_NEAR(centreInTexture.x, 0.5f, 1e-5f);
        EXPECT_NEAR(centreInTexture.y, 0.5f, 1e-5f);
        // The light eye stands extent + cast range before the centre.
        const float depth = cascade.extent + tuning.ShadowCastRange;
        // The depth range ends one extent behind the centre. The next line is the orthographic
        // depth formula with a near plane at 0.1, and the check then moves its -1 to 1 into 0 to
        // 1. With an extent of 200 and a cast range of 100, for instance, depth is 300 and the far
        // plane 500, so clip is about 0.2 and z about 0.6.
        const float farPlane = 2.0f * cascade.extent + tuning.ShadowCastRange;
        const float clip = (2.0f * depth - (farPlane + 0.1f)) / (farPlane - 0.1f);
        EXPECT_NEAR(centreInTexture.z, clip * 0.5f + 0.5f, 1e-4f);
    }

    // Moves the camera within the same grid cell: 14 + 50 = 64 still gives 60, y = 5 gives 0 and z
    // = -3 gives -10. The matrices must then be exactly equal, not just close, so that shadow
    // edges do not crawl as the camera moves.
    setViewCamera(glm::vec3(14.0f, 5.0f, -3.0f), glm::vec3(15.0f, 5.0f, -3.0f));
    renderer.renderSceneShadowMap(sceneMap);
    for (size_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(sceneMap.cascades[index].centre, first[index].centre);
        EXPECT_EQ(sceneMap.cascades[index].lightViewProjection, first[index].lightViewProjection);
        EXPECT_EQ(sceneMap.cascades[index].shadowMatrix, first[index].shadowMatrix);
    }
}

TEST_F(ShadowMapRendererTest, CollectsOnlyLargeEntitiesThatTheGrownSegmentReaches)
{
    const ShadowTestParts bare{.shadowMap = false, .boxes = false, .mesh = false};
    const BlockPlan large = shadowTestCube(4);
    // Creates an entity just to read the radius such a body gets. It stays in the scene, so it is
    // put far from the segment, where it must not be collected.
    const float radius = scene.createEntity(shadowTestEntity(99, large, glm::vec3(-4000.0f), bare))
                             ->get<cp::BoundingSphere>()
                             .getRadius();
    const float size = 10.0f;
    const glm::vec3 origin(0.0f, 50.0f, 50.0f);

    struct Case
    {
        const char* name;
        glm::vec3 place;
        bool large;
        bool collected;
    };
    // The segment runs from x = 0 to 500 at y = z = 50. A sphere is grown by half the size, here
    // 5, so the second and third cases lie 0.5 inside and 0.5 outside the touching distance of
    // radius + 5. The last one has 27 blocks instead of 64.
    const Case cases[] = {
        {"on the segment", {300, 50, 50}, true, true},
        {"its grown sphere just meets the line", {300, 50 + radius + 0.5f * size - 0.5f, 50}, true, true},
        {"its grown sphere misses the line", {300, 50 + radius + 0.5f * size + 0.5f, 50}, true, false},
        {"on the line beyond the segment, in a child box it misses", {3000, 50, 50}, true, false},
        {"on the segment with too few blocks", {200, 50, 50}, false, false},
    };
    std::vector<Entity*> expected;
    int index = 0;
    for (const Case& c : cases)
    {
        Entity* entity =
            scene.createEntity(shadowTestEntity(++index, c.large ? large : shadowTestCube(3), c.place, bare));
        if (c.collected)
            expected.push_back(entity);
    }

    std::vector<Entity*> casters;
    renderer.collectCasters(scene.getOctree(), Ray(origin, glm::vec3(500.0f, 0.0f, 0.0f)), size, casters);
    // Compares the entities in any order, since the order in which the octree is walked does not
    // matter; an entity collected twice would still fail, as the counts must match.
    EXPECT_THAT(casters, testing::UnorderedElementsAreArray(expected));
}
