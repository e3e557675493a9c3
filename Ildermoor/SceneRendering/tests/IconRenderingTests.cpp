// Icons rendered into textures and read back: framing of craft, what is left
// untouched, templates, boxes and swatches, the turret form's required
// components, and the renderer's stacks after every form, also after a
// renderer failed halfway.
#include "DrawProgramRecorder.h"
#include "PlanRendererTesting.h"
#include "ShaderLevelScope.h"
#include "WeaponMeshTesting.h"

#include "Components/BoundingSphere.h"
#include "Components/Children.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"
#include "Plans/BlockPlan.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// texelAt uses this as the row length, so a texture read through it has to be this wide.
constexpr int iconSide = 32;
// Alpha comes first: 40, then red 10, green 20 and blue 30. It is neither transparent nor black,
// so a stray clear to either shows when texels are compared.
const Color iconBackdrop(40, 10, 20, 30);

// What the icon functions must hand back as they found it.
struct RenderingStacks
{
    std::size_t targets = 0;
    std::size_t cameras = 0;
    std::size_t zStates = 0;
    // The current flags are kept beside the stack sizes because a balanced push and pop can still
    // leave the z state itself changed.
    std::pair<bool, bool> zFlags;

    bool operator==(const RenderingStacks&) const = default;
};

RenderingStacks stacksOf(const Rendering& rendering)
{
    return {RenderingTestAccess::getRenderTargetStackSize(rendering),
            RenderingTestAccess::getCameraStackSize(rendering), RenderingTestAccess::getZBufferStackSize(rendering),
            RenderingTestAccess::getZBufferFlags(rendering)};
}

// The texel at (x, y), rows counted from the bottom as GL stores them.
Color texelAt(const std::vector<uint8_t>& texels, int x, int y)
{
    // Four bytes per texel, row after row: (2, 1) starts at (1 * 32 + 2) * 4 = 136, with its alpha
    // at 139. GL_RGBA stores alpha last while Color takes it first, hence the reordering below.
    const std::size_t at = (std::size_t(y) * iconSide + std::size_t(x)) * 4;
    return Color(texels[at + 3], texels[at], texels[at + 1], texels[at + 2]);
}

// A craft outside any scene: one block of the size at the translation.
std::unique_ptr<Entity> iconCraft(const glm::vec3& blockSize, const glm::vec3& translation = glm::vec3(0.0f))
{
    // The components are added but not initialized. The caller does that, after adding further
    // components if it needs them. A block size of zero leaves the plan without blocks, which
    // gives a craft that cannot be framed.
    auto entity = std::make_unique<Entity>(nullptr);
    BlockPlan body;
    if (blockSize != glm::vec3(0.0f))
        body.addBlock(glm::vec3(0.0f), blockSize, -1, 0, Color(255, 200, 200, 200), Material(0), Matrix(), 1);
    cp::Plan plan;
    plan.setPlan(body);
    entity->addComponent(plan);
    cp::Position position;
    position.jumpTo(translation);
    entity->addComponent(position);
    entity->addComponent(cp::BoundingSphere());
    entity->addComponent(cp::PlanMesh());
    entity->addComponent(cp::HangarDoorMesh());
    return entity;
}

// Which components iconTurret puts in. Tests fill this by position, so the order of the fields
// matters: {true, false, true} leaves out only the weapon mesh.
struct TurretParts
{
    bool turret = true;
    bool weaponMesh = true;
    bool position = true;
};

// A turret entity outside any scene with one plasma gun.
std::unique_ptr<Entity> iconTurret(const TurretParts& parts = TurretParts())
{
    auto entity = std::make_unique<Entity>(nullptr);
    if (parts.position)
        entity->addComponent(cp::Position());
    entity->addComponent(cp::LocalPositioner());
    if (parts.turret)
    {
        cp::Turret turret;
        turret.size = 1.0f;
        entity->addComponent(turret);
    }
    cp::Weapons weapons;
    weapons.addWeapon(weaponMeshTesting::weaponOf(3, 11));
    entity->addComponent(weapons);
    // The turret mesh follows the turret flag, so a turret left out takes its mesh with it, while
    // the weapons stay in either way.
    if (parts.turret)
        entity->addComponent(cp::TurretMesh());
    if (parts.weaponMesh)
        entity->addComponent(cp::WeaponMesh());
    // Unlike iconCraft, this hands the entity back initialized, so it can be rendered at once.
    entity->initializeComponents();
    return entity;
}

// The "eye" that the last draw's program was given.
glm::vec3 eyeOfLastDraw(const DrawProgramRecorder& recorder)
{
    glm::vec3 eye(0.0f);
    // There must have been at least one recorded draw, since back() on an empty list is undefined.
    // The uniform can be read after the draw because a program object keeps its uniform values
    // until they are set again.
    const GLuint program = recorder.getPrograms().back();
    ::glGetUniformfv(program, ::glGetUniformLocation(program, "eye"), &eye.x);
    return eye;
}

std::size_t countVisible(const std::vector<uint8_t>& texels)
{
    // Starts at the first alpha byte and steps from texel to texel, so a texel counts as visible
    // when its alpha is not zero, whatever its colour.
    std::size_t count = 0;
    for (std::size_t at = 3; at < texels.size(); at += 4)
        count += texels[at] != 0 ? 1 : 0;
    return count;
}

// Green well above red and blue: the faces of templates and boxes, whatever
// the halo laid over their edges.
bool isIconGreen(const Color& color)
{
    // Both margins must hold: green 150 beside red 40 passes, as 150 > 140, but beside red 50 it
    // fails, as 150 > 150 is false.
    return color.g > color.r + 100 && color.g > color.b + 100;
}

// Gives every test a texture filled with the backdrop. The texture is the last member, so the
// shader level and shadow settings are in place before it is made and stay until it is gone. A
// Rendering must already exist, as its instance is dereferenced here.
class IconRenderingTest : public testing::Test
{
protected:
    IconRenderingTest() { texture.clear(iconBackdrop); }

    Rendering& rendering = *Rendering::getInstance();
    ShaderLevelScope highLevel;
    planRendererTesting::TunedShadows shadows;
    Texture texture{iconSide, iconSide, GL_RGBA};
};

TEST_F(IconRenderingTest, CraftIsFramedByItsPlanButNeverCloserThanHalfAUnit)
{
    struct Case
    {
        glm::vec3 blockSize;
        float zoom;
        float distance;
    };
    // The tiny block has r = sqrt(3) * 0.01 / 2, about 0.0087, which would put the eye at about
    // 0.017 with zoom 1. The lower limit of 0.5 applies instead.
    const Case cases[] = {
        {glm::vec3(0.01f), 1.0f, 0.5f},
        // r = sqrt(12) / 2, seen at r / (sin(30 degrees) x 2).
        {glm::vec3(2.0f), 2.0f, 1.7320508f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.blockSize.x);
        // Off the origin, so that the eye's x shows whether the camera follows the craft's
        // position.
        const glm::vec3 center(3.0f, 0.0f, 0.0f);
        const std::unique_ptr<Entity> craft = iconCraft(c.blockSize, center);
        craft->initializeComponents();
        DrawProgramRecorder recorder;
        // The direction has length 2, yet the eye is expected at the plain distance, so its length
        // must not scale the result. Looking along -z puts the eye on the +z side of the craft.
        ui::renderEntityToTexture(texture, *craft, glm::vec3(0.0f, 0.0f, -2.0f), glm::vec3(0, 1, 0), c.zoom);
        // Has to stop the test when nothing was drawn, because eyeOfLastDraw takes the last
        // recorded program.
        ASSERT_FALSE(recorder.getPrograms().empty());
        const glm::vec3 eye = eyeOfLastDraw(recorder);
        EXPECT_NEAR(eye.x, center.x, 1e-4f);
        EXPECT_NEAR(eye.z, c.distance, 1e-4f);
    }
}

TEST_F(IconRenderingTest, WhatCannotBeFramedLeavesTheTextureAsItWas)
{
    // Holds the backdrop. The comparisons below are byte for byte, so even a call that only
    // cleared the texture would fail them.
    const std::vector<uint8_t> before = texelsOf(texture);
    const std::unique_ptr<Entity> flat = iconCraft(glm::vec3(0.0f));
    flat->initializeComponents();
    ui::renderPlanEntityToTexture(texture, *flat, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0.0f), 1.0f);
    EXPECT_EQ(texelsOf(texture), before);

    // Has a position but neither a plan nor a turret, so there is nothing to frame. The call has
    // to return without an exception, which would fail the test.
    Entity neither(nullptr);
    neither.addComponent(cp::Position());
    neither.initializeComponents();
    ui::renderEntityToTexture(texture, neither, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), 1.0f);
    EXPECT_EQ(texelsOf(texture), before);
}

TEST_F(IconRenderingTest, TurretFormNeedsItsTurretAndWeaponMeshBeforeAnythingIsPushed)
{
    struct Case
    {
        TurretParts parts;
        const char* error;
    };
    // Each case leaves out one required part, and the error has to name exactly that part. Without
    // the turret its mesh is missing as well, but Turret is the one reported.
    const Case cases[] = {
        {{false, true, true}, "Component Turret not found"},
        {{true, false, true}, "Component WeaponMesh not found"},
    };
    const std::vector<uint8_t> before = texelsOf(texture);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        const std::unique_ptr<Entity> turret = iconTurret(c.parts);
        const RenderingStacks stacks = stacksOf(rendering);
        DrawProgramRecorder recorder;
        try
        {
            ui::renderTurretEntityToTexture(texture, *turret, glm::vec3(1, -1, -1), glm::vec3(0, 1, 0));
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
        // Equal stacks alone would also result from pushing and popping again. No recorded draw
        // and unchanged texels show in addition that neither drawing nor clearing took place
        // before the error.
        EXPECT_TRUE(recorder.getPrograms().empty());
        EXPECT_TRUE(stacksOf(rendering) == stacks);
        EXPECT_EQ(texelsOf(texture), before);
    }
}

// The turret renderer runs after the target, camera and z state are pushed;
// a turret without position makes it fail there.
TEST_F(IconRenderingTest, RendererFailingAfterThePushesLeavesNothingPushed)
{
    const std::unique_ptr<Entity> craft = iconCraft(glm::vec3(2.0f));
    // These go in before initializeComponents, so that they are initialized together with the
    // craft's other components and the turret can then be registered.
    craft->addComponent(cp::Durability());
    craft->addComponent(cp::Children());
    craft->addComponent(cp::Turrets());
    craft->initializeComponents();
    const std::unique_ptr<Entity> turret = iconTurret({true, true, false});
    craft->get<cp::Turrets>().registerTurret(&turret->get<cp::Turret>());

    // Switched off first, so that a z state left over from the failed rendering shows up in the
    // flags.
    rendering.disableZBuffer();
    const RenderingStacks stacks = stacksOf(rendering);
    // Equal stack sizes do not prove that the right target is current, so its frame buffer is
    // compared as well.
    const int32_t targetBefore = rendering.getCurrentRenderTarget().frameBuffer;
    try
    {
        ui::renderSceneToTexture(texture, *craft, glm::vec3(0, 0, 10), glm::vec3(0.0f), glm::vec3(0, 1, 0));
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "Component Position not found");
    }
    EXPECT_TRUE(stacksOf(rendering) == stacks);
    EXPECT_EQ(rendering.getCurrentRenderTarget().frameBuffer, targetBefore);
}

TEST_F(IconRenderingTest, EveryFormPutsBackTargetCameraAndZStacks)
{
    const std::unique_ptr<Entity> craft = iconCraft(glm::vec3(2.0f));
    craft->initializeComponents();
    const std::unique_ptr<Entity> turret = iconTurret();
    TurretTemplate blueprint;
    blueprint.size = 1.0f;
    blueprint.getWeapons().addWeapon(weaponMeshTesting::weaponOf(3, 11));
    BlockPlan plan;
    plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, 0, Color(255, 255, 255), Material(0), Matrix(), 1);

    // The forms capture by reference and run only in the loop below, so the craft, turret,
    // template and plan have to live until it ends.
    const std::pair<const char*, std::function<void()>> forms[] = {
        {"scene", [&] { ui::renderSceneToTexture(texture, *craft, {0, 0, 10}, {0, 0, 0}, {0, 1, 0}); }},
        {"turret", [&] { ui::renderTurretEntityToTexture(texture, *turret, {1, -1, -1}, {0, 1, 0}); }},
        {"turret template", [&] { ui::renderTurretTemplateToTexture(texture, blueprint); }},
        {"block plan", [&] { ui::renderBlockPlanToTexture(texture, plan, {-1, -1, -1}); }},
        {"block", [&] { ui::renderBlockToTexture(texture, 61, Material(2)); }},
        {"template", [&] { ui::renderBlockPlanTemplateToTexture(texture, plan); }},
        {"box", [&] { ui::renderBoxToTexture(texture, Box({0, 0, 0}, {1, 1, 1}), 4.0f); }},
        {"colour", [&] { ui::renderColorToTexture(texture, Color(200, 40, 40)); }},
    };
    for (const auto& [name, form] : forms)
    {
        SCOPED_TRACE(name);
        // Repeated for every form because the turret forms leave the z buffer on. The clear to
        // alpha 0 removes the previous form's picture, so countVisible sees only what this form
        // drew.
        rendering.disableZBuffer();
        texture.clear(Color(0u));
        const RenderingStacks stacks = stacksOf(rendering);
        form();
        RenderingStacks after = stacksOf(rendering);
        // The turret form turns the z buffer on and leaves it so.
        if (std::string(name).starts_with("turret"))
        {
            EXPECT_EQ(after.zFlags, std::make_pair(true, true));
            // The flags have been checked by now. Setting them equal lets the comparison below
            // still cover the three stack sizes.
            after.zFlags = stacks.zFlags;
        }
        EXPECT_TRUE(after == stacks);
        EXPECT_GT(countVisible(texelsOf(texture)), 0u) << "nothing drawn";
    }
}

TEST_F(IconRenderingTest, EmptyTemplateIsOpaqueBlackWithoutHalo)
{
    ui::renderBlockPlanTemplateToTexture(texture, BlockPlan());
    const std::vector<uint8_t> texels = texelsOf(texture);
    // at / 4 is the texel's number, which splits into column and row: byte 136 is texel 34, so x =
    // 2 and y = 1. As the texture started with the backdrop's alpha of 40, opaque black everywhere
    // means that every texel was rewritten.
    for (std::size_t at = 0; at < texels.size(); at += 4)
        ASSERT_EQ(texelAt(texels, int(at / 4) % iconSide, int(at / 4) / iconSide), Color(255, 0, 0, 0)) << at;
}

TEST_F(IconRenderingTest, TemplateFacesAreGreen)
{
    BlockPlan plan;
    plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, 0, Color(255, 255, 255), Material(0), Matrix(), 1);
    ui::renderBlockPlanTemplateToTexture(texture, plan);
    // The block itself is white, so green at (13, 13) has to come from the way templates are drawn
    // and not from the plan's colour.
    const Color middle = texelAt(texelsOf(texture), iconSide / 2 - 3, iconSide / 2 - 3);
    EXPECT_TRUE(isIconGreen(middle)) << middle;
    EXPECT_EQ(middle.a, 255);
}

// Texture rows run from the bottom: a box above the point looked at lands in
// the upper rows, so the picture shown flipped comes out upright.
TEST_F(IconRenderingTest, BoxAboveTheCentreLandsInTheUpperRows)
{
    ui::renderBoxToTexture(texture, Box({0, 2, 0}, {1, 1, 1}), 10.0f);
    const std::vector<uint8_t> texels = texelsOf(texture);
    // Rows 0 to 15 count as below and 16 to 31 as above. A picture upside down would swap the
    // counts, and a box drawn at the centre would put green into both.
    int greenBelow = 0;
    int greenAbove = 0;
    for (int y = 0; y < iconSide; ++y)
        for (int x = 0; x < iconSide; ++x)
            if (isIconGreen(texelAt(texels, x, y)))
                (y < iconSide / 2 ? greenBelow : greenAbove) += 1;
    EXPECT_GT(greenAbove, 0);
    EXPECT_EQ(greenBelow, 0);
}

TEST_F(IconRenderingTest, SwatchesOfOneColourDifferInTheirClouds)
{
    Texture other(iconSide, iconSide, GL_RGBA);
    const Color red(220, 40, 40);
    ui::renderColorToTexture(texture, red);
    ui::renderColorToTexture(other, red);
    const std::vector<uint8_t> first = texelsOf(texture);
    EXPECT_NE(first, texelsOf(other));

    // The colour asked for has red 180 above green. At least 100 of that has to remain in the
    // middle, so the clouds may vary the swatch but not hide its colour.
    const Color middle = texelAt(first, iconSide / 2, iconSide / 2);
    const Color corner = texelAt(first, 0, 0);
    EXPECT_GT(middle.r, middle.g + 100);
    EXPECT_LT(corner.r, middle.r) << "the rim is darkened";
}

} // namespace
