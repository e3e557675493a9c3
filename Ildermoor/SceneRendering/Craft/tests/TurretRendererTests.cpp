// The turret renderer's culling by size and distance, its three passes and
// their order, the part matrices it hands the body and the weapons, and the
// body's vertex stage picking them by part number at both shader levels.
#include "Ildermoor/SceneRendering/tests/DrawProgramRecorder.h"
#include "Ildermoor/SceneRendering/tests/PlanRendererTesting.h"
#include "Ildermoor/SceneRendering/tests/ShaderLevelScope.h"
#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/IndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Ildermoor/SceneRendering/Craft/TurretRenderer.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using planRendererTesting::CameraLookingAtOrigin;

// A turret entity outside any scene, armed with a plasma gun (which has
// glowing parts), placed by the translation and rotation.
class TestTurret
{
public:
    // The size and the weapon are set before initializeComponents, so that whatever the mesh
    // components build there can use them. Leaving out the weapon mesh gives a turret that has a
    // weapon but nothing to draw it with.
    TestTurret(const glm::vec3& translation, float size, bool withWeaponMesh = true, const Matrix& rotation = Matrix())
        : entity(nullptr)
    {
        cp::Position position;
        position.jumpTo(translation);
        position.jumpRotation(rotation);
        entity.addComponent(position);
        cp::Turret turret;
        turret.size = size;
        entity.addComponent(turret);
        cp::Weapons weapons;
        weapons.addWeapon(weaponMeshTesting::weaponOf(3, 11));
        entity.addComponent(weapons);
        entity.addComponent(cp::TurretMesh());
        if (withWeaponMesh)
            entity.addComponent(cp::WeaponMesh());
        entity.initializeComponents();
    }

    cp::Turret& turret() { return entity.get<cp::Turret>(); }

    // Takes radians, the unit glm::rotate expects in expectedPartWorlds. setup() comes after both
    // angles are written, so call this before handing the turret to the renderer's matrix setters.
    void aim(float yaw, float pitch)
    {
        turret().yaw = yaw;
        turret().pitch = pitch;
        turret().setup();
    }

    Entity entity;
};

// The programs of the three passes, from the shader caches.
struct TurretPrograms
{
    // Each Shader here is a temporary that is gone once its name is read, so the names are good
    // only as long as the programs outlive it. They belong to the shader level in force when the
    // struct is created.
    GLuint body = Shader("turret", "turret").getName();
    GLuint weapon = Shader("basic3D", "weapon").getName();
    GLuint emissive = Shader("basic3D", "emissive").getName();
};

// n draws with each program, in order.
std::vector<GLuint> passesOf(const std::vector<std::pair<GLuint, int>>& runs)
{
    // For example {{5, 2}, {7, 1}} becomes 5, 5, 7. The order of the runs is kept, so comparing
    // with the result checks the order of the passes as well as their counts.
    std::vector<GLuint> programs;
    for (const auto& [program, count] : runs)
        programs.insert(programs.end(), std::size_t(count), program);
    return programs;
}

glm::mat4 uniformMatrix(GLuint program, const std::string& name)
{
    // A name the program doesn't have gives location -1, for which GL writes nothing. The matrix
    // then stays zero and fails the comparison, rather than holding chance values.
    glm::mat4 value(0.0f);
    ::glGetUniformfv(program, ::glGetUniformLocation(program, name.c_str()), &value[0][0]);
    return value;
}

// glm indexes by column first. The tolerance is absolute and applies to each element, and a
// mismatch doesn't stop the loop, so one failure lists all the wrong elements.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f) << "column " << column << " row " << row;
}

class TurretRendererTest : public testing::Test
{
protected:
    // The tests draw into frame buffers of their own with culling off; the
    // tests after them expect the client's state, culling on.
    ~TurretRendererTest() override { rendering.glEnable(GL_CULL_FACE); }

    // Declared before the renderer, so the high shader level is in force while the renderer is
    // constructed and until after it is destroyed.
    ShaderLevelScope highLevel;
    Rendering& rendering = *Rendering::getInstance();
    TurretRenderer renderer{planRendererTesting::defaultLight()};
};

// The world frames of the parts as the table of the turret's design gives
// them, in glm's product order (right factor first): W, W Yaw, W Lift Yaw Pitch.
std::array<glm::mat4, 3> expectedPartWorlds(const glm::mat4& world, float size, float yaw, float pitch)
{
    const glm::mat4 yawing = glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0));
    const glm::mat4 pitching = glm::rotate(glm::mat4(1.0f), pitch, glm::vec3(1, 0, 0));
    // The lift grows with the turret: size 2 raises the cradle by 1.2.
    const glm::mat4 lift = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.6f * size, 0.0f));
    // A cradle point is pitched about its own origin first, then yawed, lifted and placed in the
    // world. At size 2 the cradle's origin therefore lands at (0, 1.2, 0) in the turret's frame
    // for any yaw and pitch. The array is indexed by part number: plate, column, cradle.
    return {world, world * yawing, world * lift * yawing * pitching};
}

// Non-zero on each axis, and combined with a tilt about z, so that the turret's yaw axis is not
// the world's y axis. Factors multiplied in the wrong order then give a different matrix, which an
// upright turret at the origin could hide.
const glm::vec3 turretPlace(0.3f, -0.5f, 0.2f);
const float tiltAngle = 0.4f;

Matrix tilt()
{
    return Matrix(glm::rotate(glm::mat4(1.0f), tiltAngle, glm::vec3(0, 0, 1)));
}

// Rotation first, then translation. This has to match the frame a TestTurret gets from the same
// place and tilt through its Position component.
glm::mat4 tiltedWorld()
{
    return glm::translate(glm::mat4(1.0f), turretPlace) * glm::mat4(tilt());
}

} // namespace

TEST_F(TurretRendererTest, DrawsATurretOnlyWhileItCoversEnoughOfTheView)
{
    struct Case
    {
        const char* what;
        glm::vec3 place;
        float size;
        bool drawn;
    };
    // The camera stands at (0, 0, 1000) looking at the origin; 1.5² / 1000² is the limit, exclusive.
    const Case cases[] = {
        {"size 1.5 at 999", {0, 0, 1}, 1.5f, true},
        {"size 1.5 at 1000", {0, 0, 0}, 1.5f, false},
        {"size 1.5 at 1001", {0, 0, -1}, 1.5f, false},
        {"size 1.4 at 999", {0, 0, 1}, 1.4f, false},
        {"size 1.5 at the eye", {0, 0, 1000}, 1.5f, true},
        {"size 1.5 behind the eye", {0, 0, 1010}, 1.5f, false},
        {"size 1.5 out to the side at 50", {200, 0, 950}, 1.5f, false},
    };
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 0, 1000));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestTurret turret(c.place, c.size);
        EXPECT_EQ(TurretRenderer::isWorthDrawing(turret.turret(), rendering.getCamera()), c.drawn);
    }
}

TEST_F(TurretRendererTest, AListWithoutAVisibleTurretMakesNoGLCall)
{
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 0, 1000));
    // 1005 units from the camera, so 2.25 / 1010025 stays just under the limit. The other turret
    // is large and only 100 units away, but behind the eye.
    TestTurret far({0, 0, -5}, 1.5f);
    TestTurret behind({0, 0, 1100}, 20.0f);
    cp::Turrets ship;
    ship.registerTurret(&far.turret());
    ship.registerTurret(&behind.turret());
    cp::Turrets unarmed;
    // Created after the turrets, so GL calls made while their components are initialised are not
    // recorded.
    GLCallRecorder recorder;

    renderer.render({});
    // A null entry and a ship without turrets are both accepted and skipped.
    renderer.render({nullptr, &unarmed});
    renderer.render({&ship});

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}

TEST_F(TurretRendererTest, DrawsEveryBodyThenEveryWeaponThenEveryGlowingPart)
{
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 3, 12));
    TestFrameBuffer target(64, 64);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    TestTurret first({-2, 0, 0}, 1.0f);
    TestTurret second({2, 0, 0}, 1.0f);
    // About 2012 units from the camera, where size 1 gives roughly 2.5e-7, far below the limit. It
    // is registered in the same list as the first turret, so culling has to work per turret and
    // not per ship.
    TestTurret beyond({0, 0, -2000}, 1.0f);
    cp::Turrets ship;
    cp::Turrets other;
    ship.registerTurret(&first.turret());
    ship.registerTurret(&beyond.turret());
    other.registerTurret(&second.turret());
    const TurretPrograms programs;
    // Requested ahead of the draws, so whatever the first request does happens outside the
    // captured output below.
    rendering.getTexture(TurretRenderer::platingTexturePath);

    struct Case
    {
        const char* call;
        void (*draw)(TurretRenderer&, cp::Turrets&, cp::Turrets&, cp::Turret&);
        // How many turrets each pass is expected to draw. One turret makes one draw in each of the
        // three passes, as it carries a single weapon.
        int turrets;
    };
    // The first two cases both expect 2 but from different turrets: render takes one from each
    // ship and drops the distant one, while renderTurrets takes both of the first ship, without
    // culling.
    const Case cases[] = {
        {"render culls the far one",
         [](TurretRenderer& r, cp::Turrets& a, cp::Turrets& b, cp::Turret&) {
             r.render({&a, &b});
         },
         2},
        {"renderTurrets draws the far one too",
         [](TurretRenderer& r, cp::Turrets& a, cp::Turrets&, cp::Turret&) { r.renderTurrets(a); }, 2},
        {"renderTurret", [](TurretRenderer& r, cp::Turrets&, cp::Turrets&, cp::Turret& t) { r.renderTurret(t); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Each state is set to the opposite of what is checked after the draw, and again for each
        // case. The checks can then pass only if the call itself set the state.
        rendering.setBlendMode(Rendering::BlendMode::Additive);
        rendering.disableZBuffer();
        rendering.glDisable(GL_CULL_FACE);
        // A new recorder for each case, so that draws don't add up from one case to the next.
        DrawProgramRecorder recorder;

        // Without a sky the cube samplers keep off the plating's unit: no GL error.
        EXPECT_EQ(outputOf([&] { c.draw(renderer, ship, other, second.turret()); }), "");

        // For two turrets this is body, body, weapon, weapon, emissive, emissive: grouped by pass,
        // not by turret.
        EXPECT_EQ(recorder.getPrograms(),
                  passesOf({{programs.body, c.turrets}, {programs.weapon, c.turrets}, {programs.emissive, c.turrets}}));
        EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::None);
        EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(true, true));
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    }
    EXPECT_EQ(planRendererTesting::textureOfSampler(rendering, programs.body, "platingTexture", GL_TEXTURE_BINDING_2D),
              rendering.getTexture(TurretRenderer::platingTexturePath)->getName());
    // Switches away from the test's own frame buffer before it is destroyed at the end of the
    // scope.
    rendering.setRenderTarget(RenderTarget());
}

TEST_F(TurretRendererTest, PartMatricesTurnTheHousingByYawAndTheCradleAlsoByPitchAboveTheLift)
{
    struct Case
    {
        float yaw;
        float pitch;
    };
    // The zero aim leaves only the lift and the turret's own frame. The others mix signs, so a
    // reversed angle shows, and the last pitch is just short of a quarter turn.
    const Case cases[] = {{0.0f, 0.0f}, {1.2f, -0.7f}, {-2.0f, 0.15f}, {3.0f, -1.570795f}};
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 3, 12));
    // View is applied first, then projection. The camera doesn't move during the test, so one
    // product serves all cases.
    const glm::mat4 viewProjection = glm::mat4(rendering.getProjectionMatrix()) * glm::mat4(rendering.getViewMatrix());
    const float size = 2.0f;
    TestTurret turret(turretPlace, size, true, tilt());
    Shader body("turret", "turret");
    Shader weapon("basic3D", "weapon");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        turret.aim(c.yaw, c.pitch);

        // Nothing is drawn: the setters store the matrices in the programs, and the checks read
        // them back from there.
        renderer.setTurretMatrices(turret.turret(), body);
        renderer.setWeaponMatrices(turret.turret(), weapon);

        const std::array<glm::mat4, 3> worlds = expectedPartWorlds(tiltedWorld(), size, c.yaw, c.pitch);
        for (int part = 0; part < 3; ++part)
        {
            SCOPED_TRACE(testing::Message() << "part " << part);
            const std::string index = "[" + std::to_string(part) + "]";
            expectMatrixNear(uniformMatrix(body.getName(), "mWorld" + index), worlds[part]);
            expectMatrixNear(uniformMatrix(body.getName(), "mWorldViewProjection" + index),
                             viewProjection * worlds[part]);
        }
        // The weapons ride on the cradle, so their single matrix must equal that of part 2, with
        // yaw, pitch and lift.
        expectMatrixNear(uniformMatrix(weapon.getName(), "mWorld"), worlds[2]);
        expectMatrixNear(uniformMatrix(weapon.getName(), "mWorldViewProjection"), viewProjection * worlds[2]);
    }
}

TEST_F(TurretRendererTest, TheBodysVertexStagePicksThePartsMatricesAtBothShaderLevels)
{
    struct Marker
    {
        uint32_t part;
        glm::vec3 local;
    };
    // A small cube about a point of each part: the cradle's pivot, a corner
    // of the plate, a point on the column's side.
    const Marker markers[] = {{2, {0, 0, 0}}, {0, {0.8f, 0, 0.8f}}, {1, {0.8f, 0.5f, 0}}};
    const std::pair<float, float> aims[] = {{1.2f, -0.7f}, {-2.0f, 0.15f}};
    const std::pair<const char*, const std::vector<std::string>*> levels[] = {{"high", &highShaderLevelLines},
                                                                              {"low", &lowShaderLevelLines}};
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 3, 6));
    const float size = 2.0f;
    TestTurret turret(turretPlace, size, true, tilt());
    TestFrameBuffer target(64, 64);
    // No colour of the lit body: what differs from it is the marker.
    const Color background(255, 0, 255);
    for (const auto& [level, lines] : levels)
        for (const auto& [yaw, pitch] : aims)
            for (const Marker& marker : markers)
            {
                SCOPED_TRACE(testing::Message()
                             << level << " level, yaw " << yaw << " pitch " << pitch << ", part " << marker.part);
                // Has to be in place before the body shader is created below, and lasts to the end
                // of this pass through the loop. The fixture's high level would otherwise apply to
                // the low cases too.
                const ShaderLevelScope levelOfCase(*lines);
                turret.aim(yaw, pitch);
                VertexData cube;
                cube.createCube(0.25f, 0.25f, 0.25f, 1.0f);
                cube.translate(marker.local);
                // Tags the cube's vertices with the part number, by which the vertex stage picks
                // its matrix. The position is still in the part's own frame, so the matrix alone
                // decides where the cube appears.
                cube.setIndex(marker.part);
                const std::unique_ptr<Mesh> mesh = createIndexedMesh<IndexedVertex>(cube);
                // Clears the target for each case, so that no pixels of the previous marker enter
                // the average.
                target.beginFlatDrawing(rendering, background);
                Shader body("turret", "turret");
                renderer.setupShader(body);
                body.bind();
                renderer.setTurretMatrices(turret.turret(), body);

                mesh->render();

                const std::vector<Color> colors = target.readColors();
                glm::vec2 sum(0.0f);
                int covered = 0;
                for (std::size_t i = 0; i < colors.size(); ++i)
                    if (colors[i] != background)
                    {
                        // Sums the pixel centres, with the rows turned over to match the y
                        // direction of the projected point. Pixel 130 is column 2 of row 2 and
                        // counts as (2.5, 61.5).
                        sum += glm::vec2(float(i % 64) + 0.5f, 64.0f - float(i / 64) - 0.5f);
                        ++covered;
                    }
                // Must stop the test here, since the centre is a division by this count.
                ASSERT_GT(covered, 0);
                const glm::vec4 world =
                    expectedPartWorlds(tiltedWorld(), size, yaw, pitch)[marker.part] * glm::vec4(marker.local, 1.0f);
                // The viewport is the target's 64 by 64 pixels, so the result can be compared with
                // the pixel centres directly.
                const glm::vec3 expected = rendering.getCamera().project(glm::vec3(world), glm::vec2(64.0f));
                const glm::vec2 centre = sum / float(covered);
                // The mean of the covered pixels is only close to the projected centre, because of
                // perspective and whole pixels; hence the margin of one and a half pixels.
                EXPECT_NEAR(centre.x, expected.x, 1.5f);
                EXPECT_NEAR(centre.y, expected.y, 1.5f);
            }
    rendering.setRenderTarget(RenderTarget());
}

TEST_F(TurretRendererTest, ATurretWithoutWeaponMeshFailsInTheWeaponPassAfterItsBodyWasDrawn)
{
    const CameraLookingAtOrigin camera(rendering, glm::vec3(0, 3, 12));
    TestFrameBuffer target(32, 32);
    target.beginFlatDrawing(rendering, Color(0, 0, 0));
    TestTurret bare({0, 0, 0}, 1.0f, false);
    cp::Turrets ship;
    ship.registerTurret(&bare.turret());
    const TurretPrograms programs;
    DrawProgramRecorder recorder;

    std::string error;
    // The captured output is ignored. The exception is caught inside the lambda, so it never
    // passes through outputOf, and its text is kept for the check below.
    outputOf(
        [&]
        {
            try
            {
                renderer.render({&ship});
            }
            catch (const std::runtime_error& failure)
            {
                error = failure.what();
            }
        });

    EXPECT_EQ(error, "Component WeaponMesh not found");
    // One body draw and nothing after it: the body pass needs no weapon mesh, and the exception
    // ends the render before any weapon or glowing part is drawn.
    EXPECT_EQ(recorder.getPrograms(), std::vector<GLuint>{programs.body});
    rendering.setRenderTarget(RenderTarget());
}
