// The per-group and per-entity shader set-ups of the plan renderer, the light
// uniforms of the scene renderer base, and a craft of every block category
// drawn for real.
#include "PlanRendererFixture.h"
#include "Ildermoor/SceneRendering/tests/PlanRendererTesting.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/UniformTesting.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/SceneRenderer.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Utilities/Transforms.h"

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using planRendererTesting::CraftParts;
using planRendererTesting::TestCraft;
using planRendererTesting::textureOfSampler;
using Shading = PlanRenderer::Shading;

// The sun behind the camera at +z, so that faces towards the camera are lit.
LightSetup frontLight()
{
    // makeDefault comes first, so that the direction set after it is the one that stands; the
    // other values remain the defaults.
    LightSetup light;
    light.makeDefault();
    light.lightDir = glm::vec3(0, 0, -1);
    return light;
}

// The position given here is where the camera stands. Both the "eye" expected of setupShader and
// the coverage counted in the last test rest on it, so a new position needs new numbers in both.
class HullShadingTest : public PlanRendererFixture
{
protected:
    HullShadingTest() : PlanRendererFixture(glm::vec3(0, 0, 4), frontLight()) {}

    // Textures are compared by GL name. That works because the renderer and the test ask the same
    // rendering for the same path and must end up with one texture object.
    GLuint texture(const std::string& path) { return rendering.getTexture(path)->getName(); }
};

} // namespace

// For a row of shadings, lets loadTextures fill an empty shader and then checks all it leaves
// behind: the defines, the program, the blend, depth and culling state, and the texture in the
// unit of the listed samplers.
TEST_F(HullShadingTest, LoadTexturesBuildsTheGroupsShaderFromCategoryTierAndFlags)
{
    struct Case
    {
        // Category, material and flags, in this order. {19, 6, 2} is category 19, material 6,
        // flags 2.
        Shading shading;
        // Compared as a list, so the order of the defines counts as well as their presence.
        std::vector<std::string> defines;
        const char* fragment;
        Rendering::BlendMode blendMode;
        // Checked one by one: a sampler that is not listed goes unnoticed, which is why the rows
        // without textures still pass if the shader has some.
        std::vector<std::pair<const char*, std::string>> textures;
    };
    const std::string t = "data/textures/";
    // Flags 2 give SHADOW alone and flags 6 add SOFT_SHADOWS. Material 6 brings both overlay and
    // glow to category 0, material 4 an overlay alone to category 1, and material 2 a glow alone
    // to category 2. Material 1 has neither, but categories 5 and 7 take plates of their own for
    // it.
    const Case cases[] = {
        {{0, 0, 6},
         {"#define SHADOW", "#define SOFT_SHADOWS"},
         "blocks/plating",
         Rendering::BlendMode::None,
         {{"platingTexture", t + "plates0.bmp"},
          {"normalTexture", t + "plates0_n.bmp"},
          {"windowTexture", t + "plates0_windows.png"}}},
        {{0, 6, 0},
         {"#define OVERLAY", "#define GLOW_TEXTURE"},
         "blocks/plating",
         Rendering::BlendMode::None,
         {{"platingTexture", t + "plates6.bmp"},
          {"overlayTexture", t + "plates6_overlay.png"},
          {"glowTexture", t + "plates6_glow.png"}}},
        // The dock's marks take the place of the tier overlay; the glow stays.
        {{19, 6, 2},
         {"#define SHADOW", "#define OVERLAY", "#define GLOW_TEXTURE"},
         "blocks/overlay",
         Rendering::BlendMode::None,
         {{"overlayTexture", t + "dock.png"},
          {"overlayNormals", t + "dock_n.png"},
          {"glowTexture", t + "plates6_glow.png"}}},
        {{5, 1, 0},
         {},
         "blocks/armor",
         Rendering::BlendMode::None,
         {{"platingTexture", t + "plates1_cargo.bmp"}, {"normalTexture", t + "plates1_cargo_n.bmp"}}},
        {{7, 1, 0},
         {},
         "blocks/armor",
         Rendering::BlendMode::None,
         {{"platingTexture", t + "plates1_armor.bmp"}, {"normalTexture", t + "plates1_n.bmp"}}},
        {{1, 4, 0},
         {"#define OVERLAY"},
         "blocks/armor",
         Rendering::BlendMode::None,
         {{"platingTexture", t + "plates4.bmp"}, {"overlayTexture", t + "plates4_overlay.png"}}},
        {{2, 2, 0},
         {"#define GLOW_TEXTURE"},
         "blocks/engine",
         Rendering::BlendMode::None,
         {{"glowTexture", t + "plates2_glow.png"}}},
        {{3, 0, 0},
         {},
         "blocks/stone",
         Rendering::BlendMode::None,
         {{"stoneTexture", t + "rock.png"}, {"normalTexture", t + "rock_n.bmp"}}},
        {{4, 3, 0},
         {},
         "blocks/housing",
         Rendering::BlendMode::None,
         {{"windowTexture", t + "plates3_manywindows.png"}}},
        {{6, 0, 0}, {}, "blocks/thruster", Rendering::BlendMode::None, {{"holeTexture", t + "particle.bmp"}}},
        // A tier outside 0 to 6 shows tier 0's plates.
        {{9, 9, 0},
         {},
         "blocks/shieldgenerator",
         Rendering::BlendMode::None,
         {{"platingTexture", t + "plates0.bmp"}, {"highlightTexture", t + "generator.png"}}},
        {{12, 5, 0},
         {},
         "blocks/generator",
         Rendering::BlendMode::None,
         {{"highlightTexture", t + "computercore.png"}}},
        {{15, 0, 0}, {}, "blocks/emissive", Rendering::BlendMode::None, {}},
        {{16, 0, 0}, {}, "blocks/glass", Rendering::BlendMode::Alpha, {{"platingTexture", t + "plates0.bmp"}}},
        {{18, 0, 0}, {}, "blocks/framework", Rendering::BlendMode::Alpha, {{"alphaTexture", t + "framework.bmp"}}},
        {{20, 6, 0},
         {"#define OVERLAY", "#define GLOW_TEXTURE"},
         "blocks/hologram",
         Rendering::BlendMode::Additive,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fragment << " " << c.shading.category << "/" << c.shading.material << "/"
                                        << c.shading.flags);
        // Sets blending, depth and culling to values that no row expects, so a row passes only if
        // loadTextures itself sets them. Without this, state left by the row before could hide a
        // missing call.
        rendering.setBlendMode(Rendering::BlendMode::Subtractive);
        rendering.disableZBuffer();
        rendering.glDisable(GL_CULL_FACE);
        Shader shader;
        renderer.loadTextures(shader, c.shading);

        EXPECT_EQ(shader.defines, c.defines);
        // A second shader with the same defines and sources must get the same GL program.
        // Comparing the two names thus shows which fragment shader was loaded, without looking
        // into its source.
        Shader expected;
        expected.defines = c.defines;
        expected.load("blocks/block", c.fragment);
        EXPECT_EQ(shader.getName(), expected.getName());
        EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), c.blendMode);
        EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(true, true));
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
        shader.bind();
        for (const auto& [sampler, path] : c.textures)
            EXPECT_EQ(textureOfSampler(rendering, shader.getName(), sampler, GL_TEXTURE_BINDING_2D), texture(path))
                << sampler;
    }
}

// The four surface values are looked up by material, so category and flags stay 0 here and the
// material alone varies.
TEST_F(HullShadingTest, SurfaceValuesComeFromTheTiersListsAndTierZeroForOthers)
{
    struct Case
    {
        int32_t material;
        float specularity, glossyness, minReflectivity, maxReflectivity;
    };
    // One tier from inside the lists and one number beyond either end: 9 and -1 must both fall
    // back to tier 0 instead of indexing outside the lists.
    const Case cases[] = {
        {3, 3.0f, 1500.0f, 0.45f, 0.9f},  // Doredir
        {9, 0.75f, 150.0f, 0.05f, 0.15f}, // outside the tiers: Iron's
        {-1, 0.75f, 150.0f, 0.05f, 0.15f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.material);
        Shader shader;
        renderer.loadTextures(shader, {0, c.material, 0});
        // Exact comparison is possible because the values reach the uniforms as plain floats,
        // without arithmetic on the way.
        EXPECT_EQ(uniformValue<float>(shader.getName(), "specularity"), c.specularity);
        EXPECT_EQ(uniformValue<float>(shader.getName(), "glossyness"), c.glossyness);
        EXPECT_EQ(uniformValue<float>(shader.getName(), "minReflectivity"), c.minReflectivity);
        EXPECT_EQ(uniformValue<float>(shader.getName(), "maxReflectivity"), c.maxReflectivity);
    }
}

TEST_F(HullShadingTest, SetupShaderPutsTheLightAndTheCameraIntoTheShader)
{
    // The values differ from one another and the direction differs from the fixture's light, so a
    // mixed-up uniform or the wrong light shows.
    LightSetup light;
    light.lightDir = glm::vec3(0, -1, 0);
    light.lightColor = glm::vec3(1, 2, 3);
    light.fogColor = glm::vec3(0.1f, 0.2f, 0.3f);
    light.maxFogginess = 0.5f;
    light.maxViewDistance = 9000.0f;
    light.ambient = 0.25f;
    // Declared before the scene and the shader, so it outlives both; the light holds no more than
    // a pointer to it.
    CubeTexture sky(4, GL_RGBA);
    light.skyTexture = &sky;
    SceneRenderer scene(light);
    Shader shader("blocks/block", "blocks/plating");

    scene.setupShader(shader);
    shader.bind();

    const GLuint program = shader.getName();
    EXPECT_EQ(uniformValue<glm::vec3>(program, "lightDir"), light.lightDir);
    EXPECT_EQ(uniformValue<glm::vec3>(program, "lightColor"), light.lightColor);
    EXPECT_EQ(uniformValue<glm::vec3>(program, "fogColor"), light.fogColor);
    // The uniform is spelled differently from the field maxFogginess; the lookup has to use the
    // shader's spelling.
    EXPECT_EQ(uniformValue<float>(program, "maxFoggyness"), 0.5f);
    EXPECT_EQ(uniformValue<float>(program, "maxViewDistance"), 9000.0f);
    EXPECT_EQ(uniformValue<float>(program, "ambient"), 0.25f);
    // The eye is not part of the light: it comes from the camera that the fixture has set.
    EXPECT_EQ(uniformValue<glm::vec3>(program, "eye"), glm::vec3(0, 0, 4));
    EXPECT_EQ(textureOfSampler(rendering, program, "skyTexture", GL_TEXTURE_BINDING_CUBE_MAP), sky.getName());
}

// An own shadow map and a cascade are both on offer in the first two cases, and the own map must
// win. The third case has no own map and falls back to the cascade. Matrix, texture, bias and
// sample size must all come from the same source.
TEST_F(HullShadingTest, DynamicSetupTakesTheOwnMapBeforeACascadeWithTheBiasOfItsWidth)
{
    struct Case
    {
        const char* what;
        int ownMapEdge; // 0: none
        float bias;
        // One texel as a fraction of the map's width: 1/2048, 1/200 or 1/512. The bias does not
        // grow in step with the width: the map of 2048 is about ten times as wide as that of 200
        // but has five times its bias.
        float sampleSize;
    };
    const Case cases[] = {
        {"own map of 2048", 2048, 0.00075f, 1.0f / 2048.0f},
        {"own map of 200", 200, 0.00015f, 1.0f / 200.0f},
        {"cascade of 512", 0, 0.0017f, 1.0f / 512.0f},
    };
    // Stays with the renderer through all cases, so an own map is preferred while a covering
    // cascade is at hand, not for want of one.
    SceneShadowMap covering;
    covering.lightDirection = glm::vec3(0, -1, 0);
    SceneShadowMap::Cascade cascade;
    cascade.extent = 800.0f;
    // Moved by 7 in y, while the own map's matrix below is moved by 5 in z, so the uniform tells
    // which of the two was used.
    cascade.shadowMatrix = translate(Matrix(), glm::vec3(0, 7, 0));
    cascade.depthTexture = std::make_shared<DepthTexture>(512, 512);
    covering.cascades.push_back(cascade);
    renderer.sceneShadowMap = &covering;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestCraft craft({{1, 0}}, glm::vec3(3, 0, 0), CraftParts{.ownShadowMapEdge = c.ownMapEdge});
        const Matrix world = craft.entity.get<cp::Position>().getCurrent().getTransform();
        const cp::ShadowMap* own = craft.entity.tryGet<cp::ShadowMap>();
        // own points at the same component, so the matrix set here is also the one the expectation
        // below reads.
        if (own != nullptr)
            craft.entity.get<cp::ShadowMap>().matrix = translate(Matrix(), glm::vec3(0, 0, 5));
        Shader shader;
        renderer.collectPasses({}); // the current camera's view and projection
        renderer.loadTextures(shader, {0, 0, 6});
        shader.bind();

        renderer.dynamicSetup(shader, {0, 0, 6}, craft.entity);

        const GLuint program = shader.getName();
        EXPECT_EQ(uniformValue<glm::mat4>(program, "mWorld"), glm::mat4(world));
        EXPECT_EQ(uniformValue<glm::mat4>(program, "mWorldViewProjection"), glm::mat4(world * renderer.viewProjection));
        // The own map's matrix is passed on as it is, while the cascade's starts from world space
        // and so needs the craft's world matrix in front.
        const Matrix expectedShadow = own != nullptr ? own->matrix : world * cascade.shadowMatrix;
        EXPECT_EQ(uniformValue<glm::mat4>(program, "shadowWVP"), glm::mat4(expectedShadow));
        const DepthTexture* expectedTexture = own != nullptr ? own->texture.get() : cascade.depthTexture.get();
        EXPECT_EQ(textureOfSampler(rendering, program, "shadowMap", GL_TEXTURE_BINDING_2D), expectedTexture->getName());
        EXPECT_EQ(uniformValue<float>(program, "bias"), c.bias);
        EXPECT_EQ(uniformValue<float>(program, "sampleSize"), c.sampleSize);
    }
}

TEST_F(HullShadingTest, ACraftOfEveryCategoryCoversItsPixels)
{
    TestFrameBuffer target(128, 128);
    // The index into the table is the category and the entry a block type of it, so a category
    // added to the table is drawn here too.
    for (std::size_t category = 0; category < planRendererTesting::blockTypeOfCategory.size(); ++category)
    {
        SCOPED_TRACE(category);
        // Starts from a black picture each time; otherwise the pixels of the category before would
        // count as covered.
        target.beginFlatDrawing(rendering, Color(0, 0, 0));
        TestCraft craft({{planRendererTesting::blockTypeOfCategory[category], 0}});
        renderer.renderEntities({craft.plan()});

        // The unit cube at 4 units fills about a third of the picture around its centre.
        const std::vector<Color> pixels = target.readColors();
        int covered = 0;
        // Rows and columns 54 to 73 make a square of 20 by 20 pixels, and the first one read is 54
        // * 128 + 54 = 6966. Half of the 400 suffice, so a block with gaps or dark spots still
        // passes.
        for (int row = 54; row < 74; ++row)
            for (int column = 54; column < 74; ++column)
                covered += pixels[std::size_t(row * 128 + column)] != Color(0, 0, 0) ? 1 : 0;
        EXPECT_GE(covered, 200) << "of 400 pixels around the centre";
        // Two opposite corners must stay black, so a shader that floods the whole picture fails
        // although its centre is covered.
        EXPECT_EQ(pixels[0], Color(0, 0, 0));
        EXPECT_EQ(pixels[128 * 128 - 1], Color(0, 0, 0));
    }
    // Leaves the frame buffer before it is destroyed at the end of the scope.
    rendering.setRenderTarget(RenderTarget());
}
