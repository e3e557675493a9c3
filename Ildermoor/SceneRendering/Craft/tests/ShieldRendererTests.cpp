// The shield renderer's textures and the state its construction leaves, the
// choice of shields to draw and of the shader for each, and what a drawn
// shield writes.
#include "Ildermoor/SceneRendering/tests/DrawProgramRecorder.h"
#include "Ildermoor/SceneRendering/tests/FakeRenderedScene.h"
#include "Ildermoor/SceneRendering/tests/PlanRendererTesting.h"
#include "Ildermoor/SceneRendering/tests/ShaderLevelScope.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/Rendering/tests/UniformTesting.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/Craft/ShieldRenderer.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using planRendererTesting::CameraLookingAtOrigin;

// A craft outside any scene: one shield generator block, its shield (down)
// and the shield mesh, placed at the point.
class ShieldedCraft
{
public:
    // The body gets its plan and the position its place before they are added, and
    // initializeComponents comes last, when the shield and its mesh are both in the entity. The
    // shield starts down, so a test that wants a glow calls raise first.
    explicit ShieldedCraft(const glm::vec3& place) : entity(nullptr)
    {
        BlockPlan plan;
        plan.addBlock({0, 0, 0}, {2, 2, 2}, -1, 0, Color(), Material(0), Matrix(), cp::Shield::generatorBlockType);
        cp::Plan body;
        body.setPlan(plan);
        entity.addComponent(body);
        cp::Position position;
        position.jumpTo(place);
        entity.addComponent(position);
        entity.addComponent(cp::Shield());
        entity.addComponent(cp::ShieldMesh());
        entity.initializeComponents();
    }

    cp::Shield& shield() { return entity.get<cp::Shield>(); }
    cp::ShieldMesh& mesh() { return entity.get<cp::ShieldMesh>(); }
    // Going from zero to full durability is what activates the shield and starts the mesh's
    // activation fade; lower takes it back to zero and starts the break-down.
    void raise() { shield().setDurability(shield().getMaxDurability()); }
    void lower() { shield().setDurability(0.0); }

    Entity entity;
};

// A raised shield 10 s later whose idle flickers are not lit either: the
// first seed of the thread's generator that gives one.
std::unique_ptr<ShieldedCraft> quietRaisedShield(const glm::vec3& place)
{
    // The wait of 10 s outlasts the activation fade of 3 s, so what can still glow is an idle
    // flicker. The two flickers cover at most 10 s of a 60 s cycle, so a fitting seed comes early.
    for (uint64_t seed = 1; seed < 200; ++seed)
    {
        // Seeding must come before the craft is built, because the shield mesh draws its cycle
        // time and flicker moments on construction.
        threadRandom().setSeed(Seed(seed));
        auto craft = std::make_unique<ShieldedCraft>(place);
        craft->raise();
        craft->mesh().update(10.0f);
        if (craft->mesh().getIntensity(0.0f) == 0.0f)
            return craft;
    }
    ADD_FAILURE() << "no quiet shield among 200 seeds";
    return nullptr;
}

// The normal map texel that the relief of the height texture's red channel
// gives at (x, y), wrapping at the edges, mapped to bytes as the shader does.
glm::vec3 expectedNormalTexel(const std::vector<uint8_t>& heights, int x, int y)
{
    const int edge = ShieldRenderer::textureEdge;
    // Reads red, the first of four bytes per texel, scaled to 0..1. Adding the edge before the
    // remainder keeps the index positive: with an edge of 128, u = -1 becomes 127, the texel on
    // the far side.
    const auto height = [&](int u, int v)
    { return float(heights[std::size_t(((v + edge) % edge) * edge + (u + edge) % edge) * 4]) / 255.0f; };
    // A full red step is 0.01 high on a map 1 wide: 2 texels are 2 / 128.
    const float span = 2.0f / float(edge);
    // A central difference over the two neighbours. If they differ by a full red step on an edge
    // of 128, the slope is 0.01 / (2 / 128) = 0.64, the normal about (-0.539, 0, 0.842) and the
    // texel about (58.8, 127.5, 234.9).
    const glm::vec2 slope((height(x + 1, y) - height(x - 1, y)) * 0.01f / span,
                          (height(x, y + 1) - height(x, y - 1)) * 0.01f / span);
    // The normal leans away from the rising side, hence the minus; flat ground gives (127.5,
    // 127.5, 255).
    const glm::vec3 normal = glm::normalize(glm::vec3(-slope, 1.0f));
    return (normal * 0.5f + 0.5f) * 255.0f;
}

class ShieldRendererTest : public testing::Test
{
protected:
    // The tests draw into frame buffers of their own with culling off; the
    // tests after them expect the client's state, culling on.
    ~ShieldRendererTest() override { rendering.glEnable(GL_CULL_FACE); }

    // Members are built in this order and destroyed in reverse, so the shader level is set before
    // the scene exists and lasts until the scene is gone.
    ShaderLevelScope highLevel;
    Rendering& rendering = *Rendering::getInstance();
    FakeRenderedScene scene;
};

} // namespace

// Sets up a distinctive state, constructs the renderer and compares the state afterwards, then
// recomputes both textures on the CPU side of the test. The blend mode is the exception to putting
// things back: it goes in as Alpha and comes out as None.
TEST_F(ShieldRendererTest, ConstructionPaintsTheCloudsAndTheirNormalMapAndPutsTheStateBack)
{
    TestFrameBuffer target(32, 32);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    // Depth test on with depth writing off is an uneven pair, so a constructor that reset both
    // flags alike would be noticed below.
    rendering.enableZTest();
    rendering.disableZWrite();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    const std::size_t stackBefore = RenderingTestAccess::getRenderTargetStackSize(rendering);
    // Recording covers the construction alone. The calls are copied out and the recorder dropped
    // before the test makes GL calls of its own.
    auto recorder = std::make_unique<GLCallRecorder>();

    auto renderer = std::make_unique<ShieldRenderer>(&scene);

    const std::vector<std::string> calls = recorder->getCalls();
    recorder.reset();
    EXPECT_EQ(rendering.getCurrentRenderTarget(), target.getTarget());
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(rendering), stackBefore);
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(false, true));
    EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::None);
    // Of the frame buffers of the two textures only the shield texture's went.
    const auto callsOf = [&](const char* function)
    {
        // Matches by prefix, so the arguments recorded after the function's name do not matter.
        return std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& call) { return call.starts_with(function); });
    };
    EXPECT_EQ(callsOf("glGenFramebuffers"), 2);
    EXPECT_EQ(callsOf("glDeleteFramebuffers"), 1);

    // The height texture holds the clouds of seed 123 at size 5.
    Texture clouds(ShieldRenderer::textureEdge, ShieldRenderer::textureEdge, GL_RGBA);
    CloudRenderer(Seed(123)).render(&clouds, 5.0f);
    const std::vector<uint8_t> heights = texelsOf(renderer->getHeightTexture());
    EXPECT_EQ(heights, texelsOf(clouds));
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    // Two blank textures would also be equal; a spread of more than 50 steps shows that there
    // really are clouds in the height texture.
    EXPECT_GT(int(*highest) - int(*lowest), 50);

    // Texel for texel the normal map of that relief, the height in alpha: not
    // turned upside down on its way through the frame buffer.
    const std::vector<uint8_t> normals = texelsOf(renderer->getShieldTexture());
    const int edge = ShieldRenderer::textureEdge;
    int mismatches = 0;
    for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x)
        {
            const std::size_t texel = std::size_t(y * edge + x) * 4;
            const glm::vec3 expected = expectedNormalTexel(heights, x, y);
            // Alpha must repeat the red height within 2 steps and each axis of the normal must fit
            // within 2.5, which leaves room for rounding to bytes.
            bool near = std::abs(int(normals[texel + 3]) - int(heights[texel])) <= 2;
            for (int axis = 0; axis < 3; ++axis)
                near = near && std::abs(float(normals[texel + std::size_t(axis)]) - expected[axis]) <= 2.5f;
            // The count goes up only for a texel that is off, because && skips the increment
            // otherwise. The first five are printed, and the rest just add to the total checked
            // below.
            if (!near && mismatches++ < 5)
                ADD_FAILURE() << x << "," << y << ": " << int(normals[texel]) << " " << int(normals[texel + 1]) << " "
                              << int(normals[texel + 2]) << " " << int(normals[texel + 3]) << " expected " << expected.x
                              << " " << expected.y << " " << expected.z << " " << int(heights[texel]);
        }
    EXPECT_EQ(mismatches, 0);

    // Selects a default render target, so that the test's frame buffer is no longer current when
    // it goes out of scope.
    rendering.setRenderTarget(RenderTarget());
}

TEST_F(ShieldRendererTest, TakesTheScenesLightAndRefusesNoScene)
{
    // The direction is set before the renderer is built, and the renderer's own lighting must show
    // it afterwards.
    scene.lighting.lightDir = glm::vec3(0, -1, 0);
    const ShieldRenderer renderer(&scene);
    EXPECT_EQ(renderer.lighting.lightDir, glm::vec3(0, -1, 0));
    EXPECT_EQ(renderer.getScene(), &scene);

    // Stays empty if nothing is thrown, so the one comparison at the end catches both a missing
    // exception and a wrong message.
    std::string error;
    try
    {
        ShieldRenderer none(nullptr);
    }
    catch (const std::invalid_argument& failure)
    {
        error = failure.what();
    }
    EXPECT_EQ(error, "ShieldRenderer needs a scene");
}

// Gives a craft a history, then compares what collectVisible keeps, which shader program draws and
// which uniforms that program holds afterwards.
TEST_F(ShieldRendererTest, DrawsStandingShieldsThatGlowAndBreakingOnesForOneAndAHalfSeconds)
{
    enum class Shader
    {
        None,
        Standing,
        Breaking,
    };
    enum class History
    {
        NeverUp,
        JustRaised,
        UpAndQuiet,
        WentDown,
    };
    // Being kept and being drawn are separate: a raised shield without any glow passes
    // collectVisible and still draws nothing. The rows at 1.4 s and 1.5 s enclose the end of the
    // break-down, which is 1 - sqrt(1.4 / 1.5) = 0.034 in the first and 0 in the second.
    struct Case
    {
        const char* what;
        History history;
        float after; // seconds since it went down
        glm::vec3 place;
        bool kept;
        Shader shader;
    };
    const Case cases[] = {
        {"never up", History::NeverUp, 0.0f, {0, 0, 0}, false, Shader::None},
        {"just raised", History::JustRaised, 0.0f, {0, 0, 0}, true, Shader::Standing},
        {"up without hit, flash or activation", History::UpAndQuiet, 0.0f, {0, 0, 0}, true, Shader::None},
        {"just gone down", History::WentDown, 0.0f, {0, 0, 0}, true, Shader::Breaking},
        {"down 1.4 s", History::WentDown, 1.4f, {0, 0, 0}, true, Shader::Breaking},
        {"down 1.5 s", History::WentDown, 1.5f, {0, 0, 0}, false, Shader::None},
        {"raised behind the camera", History::JustRaised, 0.0f, {0, 0, 40}, false, Shader::None},
    };
    // The camera stands at z = 12 and looks towards the origin, so the row placed at z = 40 lies
    // behind it.
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 0, 12));
    TestFrameBuffer target(64, 64);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    ShieldRenderer renderer(&scene);
    // The leading :: is needed because the local enum Shader hides the class. The comparison
    // relies on the same pair of names giving the very program the renderer draws with.
    const GLuint standing = ::Shader("blocks/block", "blocks/shield").getName();
    const GLuint breaking = ::Shader("blocks/block", "blocks/shieldgone").getName();

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ShieldedCraft> craft;
        if (c.history == History::UpAndQuiet)
            craft = quietRaisedShield(c.place);
        else
            craft = std::make_unique<ShieldedCraft>(c.place);
        ASSERT_NE(craft, nullptr);
        if (c.history == History::JustRaised || c.history == History::WentDown)
            craft->raise();
        if (c.history == History::WentDown)
        {
            craft->lower();
            craft->mesh().update(c.after);
        }
        // A fresh recorder for each row, so its list holds the programs of this row alone.
        DrawProgramRecorder recorder;

        // The null entry must be passed over; the expected size counts the craft alone.
        EXPECT_EQ(renderer.collectVisible({nullptr, &craft->entity}).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(outputOf([&] { renderer.render({&craft->entity}); }), "") << "no GL error";

        const std::vector<GLuint> none;
        EXPECT_EQ(recorder.getPrograms(), c.shader == Shader::Standing   ? std::vector<GLuint>{standing}
                                          : c.shader == Shader::Breaking ? std::vector<GLuint>{breaking}
                                                                         : none);
        cp::ShieldMesh& mesh = craft->mesh();
        const float breakDown = mesh.getBreakDown();
        if (c.shader == Shader::Breaking)
        {
            // Without this check a break-down of 0 could match an untouched uniform and make the
            // comparisons after it meaningless.
            EXPECT_GT(breakDown, 0.0f);
            EXPECT_FLOAT_EQ(uniformValue<float>(breaking, "breakDown"), breakDown);
            // A breaking shield is read with a minimum of 1, so its glow is full and fades through
            // the factor alone: 0.05 x 0.034 = 0.0017 at 1.4 s.
            EXPECT_FLOAT_EQ(uniformValue<float>(breaking, "intensity"), mesh.getIntensity(1.0f) * breakDown);
            EXPECT_FLOAT_EQ(uniformValue<float>(breaking, "reflectivity"), mesh.getReflectivity(1.0f));
            EXPECT_EQ(uniformValue<glm::vec3>(breaking, "shieldColor"), mesh.getColorFactors(1.0f));
        }
        if (c.shader == Shader::Standing)
        {
            // No time has passed since the activation, so the glow is at its full 0.05 even with a
            // minimum of 0.
            EXPECT_FLOAT_EQ(uniformValue<float>(standing, "intensity"), 0.05f);
            EXPECT_FLOAT_EQ(uniformValue<float>(standing, "reflectivity"), mesh.getReflectivity(0.0f));
            EXPECT_EQ(uniformValue<glm::vec3>(standing, "shieldColor"), mesh.getColorFactors(0.0f));
            EXPECT_EQ(uniformValue<glm::vec2>(standing, "resolution"), glm::vec2(64.0f, 64.0f));
            EXPECT_EQ(uniformValue<glm::vec3>(standing, "eye"), glm::vec3(0, 0, 12));
        }
    }
    rendering.setRenderTarget(RenderTarget());
}

TEST_F(ShieldRendererTest, AVisibleShieldIsDrawnUnblendedOverTheCanvas)
{
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 0, 12));
    TestFrameBuffer target(64, 64);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    ShieldRenderer renderer(&scene);
    ShieldedCraft craft(glm::vec3(0.0f));
    craft.raise();
    // Has to come after the renderer's construction, which leaves the blend mode at None itself
    // and would hide whether render sets it.
    rendering.setBlendMode(Rendering::BlendMode::Additive);

    renderer.render({&craft.entity});

    EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::None);
    const std::vector<Color> colors = target.readColors();
    // The glow of the shell in the middle, nothing in the corner beside it.
    const Color middle = colors[32 * 64 + 32];
    // Blue is the channel to look at, as a fresh activation raises it most, by a factor of 1.8.
    EXPECT_GT(middle.b, 60) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
    EXPECT_EQ(colors[0], Color(0, 0, 0));
    rendering.setRenderTarget(RenderTarget());
}
