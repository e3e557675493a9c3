/*
 * Checks how a LaserGroup turns beams into ribbon vertices, glows and sparks. One-shot beams enter
 * through the scene, and the group keeps its own laser for each of them after the scene's beam is
 * gone. Continuous beams are taken from the firing turrets at each update, under a key of turret
 * and weapon number. The tests step the group with update() and then read its vertex stream, its
 * two laser containers and the adder calls that the scene recorded. Where random values matter,
 * the thread's generator is seeded just before the update and a second generator with the same
 * seed predicts the draws.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Components/BspTree.h"
#include "Components/Children.h"
#include "Components/Durability.h"
#include "Components/Intersection.h"
#include "Components/LocalPositioner.h"
#include "Components/ParentEntity.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Craft/LaserGroup.h"
#include "Scene/Beam.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/ValueText.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <ios>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The turret names its parent by this index, and the same index is expected later as the entity
// its beam ignores. The blocks that serve as obstacles use other numbers, 5 and 99.
constexpr int laserShipIndex = 1;
constexpr int laserTurretIndex = 2;

// A beam of the shape across the view, from (-2, 0, 0) along +x, fired by
// craft 99, red inside and blue outside.
Beam beamAcrossTheView(int shape, float length = 4.0f)
{
    // With the default length the beam ends at (2, 0, 0), so its middle lies at the origin, in the
    // centre of the view.
    Beam beam;
    beam.position = glm::vec3(-2.0f, 0.0f, 0.0f);
    beam.direction = glm::vec3(1.0f, 0.0f, 0.0f);
    beam.craft = 99;
    beam.length = length;
    beam.shape = shape;
    beam.size = 1.0f;
    beam.width = 0.2f;
    beam.auraWidth = 1.0f;
    beam.innerColor = Color(1.0f, 0.0f, 0.0f);
    beam.outerColor = Color(0.0f, 0.0f, 1.0f);
    return beam;
}

// A continuous beam weapon of shape 1 and length 20.
Weapon continuousBeamWeapon()
{
    // The inner colour comes to (102, 77, 230) in bytes with alpha 255; the outer one is given in
    // bytes with alpha first. Doubled, some channels pass 255 and others do not, so both the
    // factor and the clamping show.
    Weapon weapon;
    weapon.continuous = true;
    Beam beam;
    beam.length = 20.0f;
    beam.shape = 1;
    beam.width = 0.5f;
    beam.auraWidth = 1.0f;
    beam.innerColor = Color(0.4f, 0.3f, 0.9f);
    beam.outerColor = Color(64, 10, 20, 200);
    weapon.shot.setBeam(beam);
    return weapon;
}

// Writes a colour as the recorded calls show it, with alpha in the highest byte. The number is not
// padded, so it has eight digits only for an alpha of 16 or more; the colours used here have 255.
std::string laserColorText(const Color& color)
{
    std::ostringstream text;
    text << "#" << std::hex << std::uppercase << color.toInt();
    return text.str();
}

class LaserGroupTest : public ParticleGroupTest
{
protected:
    // The scene belongs to the base fixture, so it is built before the group that gets its address
    // and destroyed after it.
    std::unique_ptr<LaserGroup> group = std::make_unique<LaserGroup>(&scene);

    // The recorded adder calls that start with the kind ("glow", "spark").
    std::vector<std::string> callsOf(const std::string& kind) const
    {
        // The blank is part of the match, so a kind that merely begins with the same letters is
        // not counted. The order of the calls is kept, and the tests compare it.
        std::vector<std::string> found;
        for (const std::string& call : scene.calls)
            if (call.rfind(kind + " ", 0) == 0)
                found.push_back(call);
        return found;
    }

    void fire(const Beam& beam) { *scene.createBeam() = beam; }

    std::vector<ParticleVertex> vertices() { return usedVertices(group->getStream()); }

    // A unit block at the place that rays can hit.
    Entity* obstacleAt(int index, const glm::vec3& place)
    {
        EntityDescriptor descriptor = blockEntityAt(index, place);
        descriptor.addComponent(cp::BspTree());
        descriptor.addComponent(cp::Intersection());
        return scene.createEntity(descriptor);
    }

    // A ship of one block at the origin with a turret at the place carrying
    // a continuous beam weapon.
    cp::Turret& turretOnAShip(const glm::vec3& turretPlace)
    {
        // The ship is created first, so that the parent index the turret names already belongs to
        // an entity.
        EntityDescriptor ship = blockEntityAt(laserShipIndex, glm::vec3(0.0f));
        ship.addComponent(cp::Children());
        ship.addComponent(cp::BspTree());
        ship.addComponent(cp::Intersection());
        ship.addComponent(cp::Durability());
        ship.addComponent(cp::Turrets());
        scene.createEntity(ship);

        EntityDescriptor turret;
        turret.index = laserTurretIndex;
        turret.addComponent(cp::EntityType(4, nullptr));
        turret.addComponent(cp::Position());
        static_cast<cp::ParentEntity&>(*turret.addComponent(cp::ParentEntity())).setParentIndex(laserShipIndex);
        Matrix local;
        local.setPosition(turretPlace);
        // The ship stands at the origin without rotation, so the local place is also the place in
        // the world. That is why the same vector serves for the jump below.
        static_cast<cp::LocalPositioner&>(*turret.addComponent(cp::LocalPositioner())).setLocalTransform(local);
        turret.addComponent(cp::Turret());
        static_cast<cp::Weapons&>(*turret.addComponent(cp::Weapons())).addWeapon(continuousBeamWeapon());
        Entity* made = scene.createEntity(turret);
        // Where its positioner would put it in the scene's next update.
        made->get<cp::Position>().jumpTo(turretPlace);
        // The reference points into the turret's entity and is valid only until that entity is
        // deleted.
        return made->get<cp::Turret>();
    }
};

} // namespace

TEST_F(LaserGroupTest, AStraightBeamIsTwelveVerticesFacingTheCamera)
{
    // The speed of 2 moves the core's texture by -0.1 after 0.05 seconds. The acceleration must
    // not show yet in the first update.
    Beam beam = beamAcrossTheView(1);
    beam.animationSpeed = 2.0f;
    beam.animationAcceleration = 4.0f;
    fire(beam);
    threadRandom().setSeed(Seed(uint64_t(3)));

    group->update(0.05f);

    // Replays the first draw of the update, which has to be the aura's flicker. An additional draw
    // before it would shift the expected blue.
    const float flicker = Random(Seed(uint64_t(3))).getFloat(0.6f, 1.2f);
    const glm::vec4 black(0, 0, 0, 1), red(1, 0, 0, 1), blue(0, 0, flicker, 1);
    // Seen from (0, 0, 10) the beam along x opens along (0, -1, 0); aura
    // half width 0.5, core half width 0.1; the core texture runs from the
    // offset 0.05 x -2 on over 0.1 x the length.
    struct Corner
    {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 texcoord;
    };
    // The two aura quads, then the core.
    const Corner corners[] = {
        {{-2, -0.5f, 0}, black, {0.5f, 0.5f}}, {{-2, 0, 0}, blue, {0.5f, 0.5f}}, {{2, 0, 0}, blue, {0.5f, 0.5f}},
        {{2, -0.5f, 0}, black, {0.5f, 0.5f}},  {{-2, 0, 0}, blue, {0.5f, 0.5f}}, {{-2, 0.5f, 0}, black, {0.5f, 0.5f}},
        {{2, 0.5f, 0}, black, {0.5f, 0.5f}},   {{2, 0, 0}, blue, {0.5f, 0.5f}},  {{-2, -0.1f, 0}, red, {-0.1f, 1}},
        {{-2, 0.1f, 0}, red, {-0.1f, 0}},      {{2, 0.1f, 0}, red, {0.3f, 0}},   {{2, -0.1f, 0}, red, {0.3f, 1}},
    };
    const std::vector<ParticleVertex> drawn = vertices();
    ASSERT_EQ(drawn.size(), 12u);
    // Vertices 0 to 7 are the two aura quads and 8 to 11 the core. Other tests rely on this order
    // when they read vertex 2 for the beam's end and vertex 8 for the core's colour.
    for (std::size_t k = 0; k < drawn.size(); ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(ut::toString(drawn[k].position), ut::toString(corners[k].position));
        EXPECT_EQ(ut::toString(drawn[k].color), ut::toString(corners[k].color));
        EXPECT_EQ(ut::toString(drawn[k].texcoord), ut::toString(corners[k].texcoord));
    }
    // All four glows sit at the beam's start: two in the core's colour and two in the flickering
    // aura's. The second of each pair is 1.5 times as large, 0.2 and 0.3 for the core, 1 and 1.5
    // for the aura.
    const Color aura(blue);
    EXPECT_EQ(callsOf("glow"), (std::vector<std::string>{
                                   "glow (-2, 0, 0) 0.2 #FFFF0000",
                                   "glow (-2, 0, 0) 0.3 #FFFF0000",
                                   "glow (-2, 0, 0) 1 " + laserColorText(aura),
                                   "glow (-2, 0, 0) 1.5 " + laserColorText(aura),
                               }));
}

TEST_F(LaserGroupTest, TheShapeDecidesTheSegments)
{
    struct Case
    {
        const char* name;
        int shape;
        float length;
        std::size_t vertices;
    };
    // Each segment takes 12 vertices, so 8 segments give 96 and 4 give 48. Shape 0 makes no laser
    // at all, while an unknown shape is drawn as one straight segment.
    const Case cases[] = {
        {"shape 0", 0, 4.0f, 0},
        {"any other shape", 4, 4.0f, 12},
        // 10 -> 5 -> 2.5 -> 1.25: 8 segments.
        {"lightning of length 10", Laser::lightningShape, 10.0f, 96},
        {"lightning of length 2", Laser::lightningShape, 2.0f, 12},
        // Three points inside: 4 segments.
        {"a spiral of length 7", Laser::spiralShape, 7.0f, 48},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The previous row's beam grows older than its lifetime and goes
        // with the next update.
        scene.clear();
        group->update(1.0f);
        // Emptied only after the ageing update, so that whatever it recorded is not counted for
        // this row.
        scene.calls.clear();
        fire(beamAcrossTheView(row.shape, row.length));

        group->update(0.05f);

        EXPECT_EQ(vertices().size(), row.vertices);
        EXPECT_EQ(group->getOneShotLasers().size(), row.shape == 0 ? 0u : 1u);
        EXPECT_EQ(callsOf("glow").size(), row.shape == 0 ? 0u : 4u);
    }
}

TEST_F(LaserGroupTest, AOneShotBeamFadesFromATenthOfASecondAndGoesAfterFourTenths)
{
    fire(beamAcrossTheView(1));
    struct Step
    {
        float dt;
        // The core's red; -1 when the beam is gone.
        float red;
    };
    // Its time after each update: 0.05, 0.1, 0.35, 0.45, then removed.
    const Step steps[] = {{0.05f, 1.0f}, {0.05f, 1.0f}, {0.25f, 0.05f / 0.3f}, {0.1f, 0.0f}, {0.05f, -1.0f}};
    // From 0.1 seconds on the brightness is (0.4 - time) / 0.3, which gives 0.05 / 0.3 or about
    // 0.167 at 0.35. At 0.45 it is held at 0 rather than going negative. The laser is then still
    // drawn once, in black, and goes with the following update.
    for (const Step& step : steps)
    {
        group->update(step.dt);
        // The scene's beam lasts one update.
        scene.clear();
        const std::vector<ParticleVertex> drawn = vertices();
        if (step.red < 0.0f)
        {
            EXPECT_TRUE(drawn.empty());
            EXPECT_TRUE(group->getOneShotLasers().empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 12u);
        EXPECT_NEAR(drawn[8].color.r, step.red, 1e-5f);
        // The fade darkens the colour and leaves alpha at 1.
        EXPECT_EQ(drawn[8].color.a, 1.0f);
    }
}

TEST_F(LaserGroupTest, AHitEndsTheBeamThereWithTwoSparksInEveryFrame)
{
    obstacleAt(5, glm::vec3(1.0f, 0.0f, 0.0f));
    Beam lightning = beamAcrossTheView(Laser::lightningShape, 10.0f);
    lightning.size = 0.0f;
    fire(lightning);
    threadRandom().setSeed(Seed(uint64_t(9)));

    group->update(0.05f);

    // The block's face at x = 0.5 ends the beam: length 2.5, one split.
    const std::vector<ParticleVertex> drawn = vertices();
    ASSERT_EQ(drawn.size(), 24u);
    // Vertex 14 is the third of the second segment's twelve, the end of the beam on its centre
    // line. Vertex 22 is in the same way the far end of that segment's core.
    EXPECT_EQ(drawn[14].position, glm::vec3(0.5f, 0.0f, 0.0f));
    // The core's texture runs to 0.1 x the shortened length.
    EXPECT_FLOAT_EQ(drawn[22].texcoord.x, 0.25f);
    Random twin(Seed(uint64_t(9)));
    // The two sparks' vectors have to be the first draws after the seeding, ahead of the aura's
    // flicker. Their colour lies halfway between red and blue: half of 255 rounds to 80 in
    // hexadecimal for both channels.
    std::vector<std::string> sparks;
    for (int spark = 0; spark < 2; ++spark)
        sparks.push_back("spark (0.5, 0, 0) " + ut::toString(twin.getVector(-0.5f, 0.5f)) + " 0.5 0.5 #FF800080");
    EXPECT_EQ(callsOf("spark"), sparks);

    // Clearing takes the obstacle away together with the beam, so the block is made again. The
    // laser lives on in the group, and only the sparks of this second frame are counted.
    scene.clear();
    obstacleAt(5, glm::vec3(1.0f, 0.0f, 0.0f));
    scene.calls.clear();
    group->update(0.05f);
    EXPECT_EQ(callsOf("spark").size(), 2u);
}

TEST_F(LaserGroupTest, TheFiringCraftIsNoObstacle)
{
    // The block has the index that the beam carries as its craft. Any other block at this place
    // would end the beam at x = 0.5, as in the test above; here it has to reach its full end at x
    // = 2.
    obstacleAt(99, glm::vec3(1.0f, 0.0f, 0.0f));
    fire(beamAcrossTheView(1));

    group->update(0.05f);

    EXPECT_EQ(vertices()[2].position, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(callsOf("spark").empty());
}

TEST_F(LaserGroupTest, AContinuousBeamFollowsItsFiringTurretInDoubledColours)
{
    cp::Turret& turret = turretOnAShip(glm::vec3(0.0f, 3.0f, 0.0f));
    cp::Weapons& weapons = turret.getWeapons();
    group->update(0.05f);
    EXPECT_TRUE(group->getContinuousLasers().empty()) << "not firing";

    weapons.setFiring(true);
    group->update(0.05f);
    group->update(0.05f);

    ASSERT_EQ(group->getContinuousLasers().size(), 1u);
    // The key is the turret's address with the weapon's number, 0 for its only weapon.
    const auto& [key, laser] = *group->getContinuousLasers().begin();
    EXPECT_EQ(key, LaserGroup::ContinuousKey(&turret, 0));
    EXPECT_EQ(laser.ignoredEntity, laserShipIndex);
    EXPECT_EQ(laser.start, glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(laser.end, glm::vec3(0.0f, 3.0f, 20.0f));
    // Two updates of 0.05 add up, so the second one continued the same laser instead of starting a
    // new one.
    EXPECT_FLOAT_EQ(laser.time, 0.1f);
    EXPECT_EQ(laser.lifetime, 0.0f);
    // Alpha, red, green and blue twice (255, 102, 77, 230) and twice (64,
    // 10, 20, 200), clamped.
    EXPECT_EQ(laser.innerColor, Color(255, 204, 154, 255));
    EXPECT_EQ(laser.outerColor, Color(128, 20, 40, 255));
    EXPECT_EQ(vertices().size(), 12u);

    // It never fades.
    for (int frame = 0; frame < 10; ++frame)
        group->update(0.1f);
    ASSERT_EQ(vertices().size(), 12u);
    // The laser is 1.1 seconds old by now, far beyond the 0.4 at which a one-shot beam ends, and
    // its core still has the full red of 204.
    EXPECT_NEAR(vertices()[8].color.r, 204.0f / 255.0f, 1e-6f);

    // A continuous beam goes with the first update after the weapon stops, without fading out.
    weapons.setFiring(false);
    group->update(0.05f);
    EXPECT_TRUE(group->getContinuousLasers().empty());
    EXPECT_TRUE(vertices().empty());
}

TEST_F(LaserGroupTest, AContinuousBeamGoesWithItsTurret)
{
    cp::Turret& turret = turretOnAShip(glm::vec3(0.0f, 3.0f, 0.0f));
    turret.getWeapons().setFiring(true);
    group->update(0.05f);
    ASSERT_EQ(group->getContinuousLasers().size(), 1u);

    // As the game deletes it: deactivated first, so that it leaves the ship's list.
    Entity* turretEntity = scene.getEntity(laserTurretIndex);
    turretEntity->deactivateComponents();
    scene.deleteEntityNow(turretEntity);
    // The turret reference must not be used any more. The group still holds a key with that
    // address and has to drop the entry without reading through it.
    group->update(0.05f);

    EXPECT_TRUE(group->getContinuousLasers().empty());
}

TEST_F(LaserGroupTest, AContinuousBeamThroughItsOwnShipIsNotShown)
{
    // Behind the ship's block, firing along +z through it.
    cp::Turret& turret = turretOnAShip(glm::vec3(0.0f, 0.0f, -5.0f));
    turret.getWeapons().setFiring(true);

    // The beam would run from z = -5 to z = 15, through the block between -0.5 and 0.5. The ship
    // is ignored as an obstacle, so it would not shorten the beam; the group has to leave such a
    // beam out as a whole.
    group->update(0.05f);

    EXPECT_TRUE(group->getContinuousLasers().empty());
    EXPECT_TRUE(vertices().empty());
}

TEST_F(LaserGroupTest, AbsurdlyLongLightningNeverOverfillsTheStream)
{
    // Halving 1e30 down to 2 would take 99 splits and about 2^99 segments, so only the room in the
    // stream can end the splitting.
    for (int i = 0; i < 3; ++i)
        fire(beamAcrossTheView(Laser::lightningShape, 1e30f));

    // Each beam gets the largest power of two that fits into the room left. Of 166666 possible
    // segments the first takes 131072, of the 35594 then left the second takes 32768, and of the
    // last 2826 the third takes 2048.
    group->update(0.05f);

    // 2^17, 2^15 and 2^11 segments of 12 vertices fill the 2000000 in turn.
    EXPECT_EQ(group->getStream().getNumVerticesUsed(), (131072u + 32768u + 2048u) * 12u);
    EXPECT_LE(group->getStream().getNumVerticesUsed(), 4u * LaserGroup::capacityQuads);
}

TEST_F(LaserGroupTest, TheRibbonIsDrawnAdditively)
{
    Beam beam = beamAcrossTheView(1);
    beam.width = 0.5f;
    fire(beam);
    group->update(0.05f);

    // The blend mode is read after this call, since it is the drawing that sets it.
    const std::vector<Color> pixels = drawnBy(*group);

    // The core's red on the beam's line through the middle, nothing far above it.
    EXPECT_GT(redAt(pixels, targetSize / 2, targetSize / 2), 40);
    // The aura is blue and black, so it could not add red here even if it reached this far.
    EXPECT_EQ(redAt(pixels, targetSize / 2, targetSize - 4), 0);
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Additive);
}
