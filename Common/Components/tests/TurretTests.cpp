/*
 * Tests a single turret on a ship: its stored forms, its geometry, how it aims and fires, and how
 * it pays for shots. The aiming tests put a target point into the ship's control unit as
 * desiredVelocity; aim() then turns yaw and pitch towards it, while update() also decides whether
 * the weapons fire. The flags manned and groupActive are inputs that the tests set on the turret
 * directly. The energy tests go through the turret to the ship's energy store.
 */
#include "Components/Turret.h"

#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Plans/Box.h"
#include "Scene/tests/TestGameContext.h"
#include "TurretTesting.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{

void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A manned turret of size 0 at the ship's origin aiming at the point.
struct AimingTurret
{
    // The turret is created inside the ship's scene, so this initializer needs a finished ship.
    explicit AimingTurret(const glm::vec3& target, const TurretParts& parts = TurretParts())
        : turret(ship.addTurret(parts))
    {
        turret.manned = true;
        ship.controlUnit().desiredVelocity = target;
    }

    // Must stay declared before turret: members are initialised in declaration order, and the
    // reference below points into this ship's scene.
    TurretShip ship;
    cp::Turret& turret;
};

} // namespace

TEST(Turret, TheFullFormIsPartSizeTurningSpeedAndGroup)
{
    cp::Turret turret;
    turret.part = 2;
    turret.size = 1.5f;
    turret.turningSpeed = 0.5f;
    turret.group = -1;
    DataStream expected;
    // Order and types are the stored format, hence the explicit int32_t. Yaw and pitch are not
    // part of the full form; they travel in the update form.
    expected << int32_t(2) << 1.5f << 0.5f << int32_t(-1);
    EXPECT_EQ(fullFormOf(turret), bytesOf(expected));
}

TEST(Turret, ARowWithoutColumnsLoadsTheDefaults)
{
    // A row exists but has no columns, so each value comes from the fallback used on loading. That
    // size is 0.5, unlike the 0 of a new template.
    DataTable table(nullptr);
    table.newRow();
    cp::Turret turret;
    turret.loadFromTable(table);
    EXPECT_EQ(turret.part, -1);
    EXPECT_EQ(turret.size, 0.5f);
    EXPECT_EQ(turret.turningSpeed, 1.0f);
    EXPECT_EQ(turret.group, 0);
}

TEST(Turret, ReadingTheUpdateFormLeavesTheMatricesUntilSetup)
{
    cp::Turret turret;
    DataStream stream;
    // The update form is pitch, yaw, group. Reading it changes the angles alone, so the matrices
    // disagree with them until setup() rebuilds both.
    stream << 0.5f << 1.0f << int32_t(4);
    turret.deserializeUpdate(stream);
    EXPECT_EQ(turret.pitch, 0.5f);
    EXPECT_EQ(turret.yaw, 1.0f);
    EXPECT_EQ(turret.group, 4);
    EXPECT_EQ(turret.getPitchMatrix(), Matrix());
    EXPECT_EQ(turret.getYawMatrix(), Matrix());

    turret.setup();
    EXPECT_EQ(turret.getYawMatrix(), rotate(Matrix(), 1.0f, {0, 1, 0}));
    EXPECT_EQ(turret.getPitchMatrix(), rotate(Matrix(), 0.5f, {1, 0, 0}));
}

TEST(Turret, TheFrameAppliesPitchYawMountThenThePosition)
{
    TurretShip ship;
    TurretParts parts;
    parts.size = 2.0f;
    cp::Turret& turret = ship.addTurret(parts);
    // The order of the turns shows in the result. Pitch first raises the look from +z to (0, 0.71,
    // 0.71), and the yaw then swings it to (0.71, 0.71, 0). With the yaw first, the look would lie
    // on the x axis, where a pitch about x changes nothing.
    turret.yaw = float(M_PI / 2.0);
    turret.pitch = -float(M_PI / 4.0);
    turret.setup();
    turret.getEntity()->get<cp::Position>().setTranslation(glm::vec3(10, 0, 0));

    const Matrix frame = turret.getFrame();
    // 0.6 x size above the mount point; raised by 45 degrees, turned to +x.
    expectNear(frame.getPosition(), {10, 1.2f, 0});
    expectNear(frame.getLook(), {std::sqrt(0.5f), std::sqrt(0.5f), 0});
}

TEST(Turret, TheLocalBoundingBoxSitsHalfItsSizeUpTheLocalUpAxis)
{
    TurretShip ship;
    const Matrix local = translate(rotate(Matrix(), float(M_PI / 2.0), {0, 0, 1}), {3, 0, 0});
    TurretParts parts;
    parts.size = 2.0f;
    parts.local = local;
    cp::Turret& turret = ship.addTurret(parts);
    // The centre lies 2 / 2 = 1 away from the mount point at x = 3, which gives x = 2.
    const Box box = turret.getLocalBoundingBox();
    // The up axis turned to -x.
    expectNear(box.position, {2, 0, 0});
    EXPECT_EQ(box.size, glm::vec3(2.0f));
    EXPECT_EQ(box.type, 0);
}

TEST(Turret, PostInitializeMakesItTheHolderOfItsWeapons)
{
    TurretShip ship;
    cp::Turret& turret = ship.addTurret();
    EXPECT_EQ(turret.getWeapons().holder, &turret);
    EXPECT_EQ(turret.getParentIndex(), ship.ship->getIndex());
    // The ship has no owner component here, and the turret reports that as faction -1.
    EXPECT_EQ(turret.getFactionIndex(), -1);
}

TEST(TurretAiming, TheYawTurnsAtFullSpeedThenSettlesInProportion)
{
    // The target lies at a yaw of exactly 1 rad and level with the turret, so the pitch has
    // nothing to do.
    AimingTurret aiming(100.0f * glm::vec3(std::sin(1.0f), 0.0f, std::cos(1.0f)));
    cp::Turret& turret = aiming.turret;
    for (int step = 0; step < 12; ++step)
    {
        SCOPED_TRACE(step);
        // At turning speed 1 a step of 0.1 s turns 0.1 rad. Nine such steps reach 0.9; the error
        // of 0.1 is then below 0.15, and the next step shrinks to 0.1 / 0.15 * 0.1 = 0.067. From
        // there each step removes two thirds of the error, so the yaw closes in on 1 without
        // overshooting.
        const float error = 1.0f - turret.yaw;
        const float expected = error < 0.15f ? error / 0.15f * 0.1f : 0.1f;
        const float before = turret.yaw;
        turret.aim(0.1f);
        EXPECT_NEAR(turret.yaw - before, expected, 1e-4f);
        EXPECT_LT(turret.yaw, 1.0f);
        EXPECT_NEAR(turret.pitch, 0.0f, 1e-6f);
    }
    // aim() keeps the yaw matrix in step with the angle itself; no setup() call is needed after
    // it.
    EXPECT_EQ(turret.getYawMatrix(), rotate(Matrix(), turret.yaw, {0, 1, 0}));
}

TEST(TurretAiming, ThePitchStopsAtItsLimits)
{
    struct Case
    {
        glm::vec3 target;
        float pitch;
    };
    // Raising the barrel is negative pitch. It may rise to just short of a right angle but sink by
    // 0.2 rad at most; the last target lies about 1.47 rad below the horizon.
    const Case cases[] = {{{0, 100, 0}, -1.570795f}, {{0, -100, 0}, 0.2f}, {{0, -100, 10}, 0.2f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target.y);
        AimingTurret aiming(c.target);
        // One step far past the limit.
        aiming.turret.turningSpeed = 100.0f;
        aiming.turret.aim(0.1f);
        EXPECT_EQ(aiming.turret.pitch, c.pitch);
    }
}

TEST(TurretAiming, ATargetStraightAboveRaisesTheBarrelToTheVertical)
{
    AimingTurret aiming(glm::vec3(0, 100, 0));
    for (int step = 0; step < 40; ++step)
        aiming.turret.aim(0.1f);
    EXPECT_NEAR(aiming.turret.pitch, -M_PI / 2.0, 1e-3);
    // Past the right angle the barrel would tip over backwards, so the limit has to hold while it
    // settles as well.
    EXPECT_GE(aiming.turret.pitch, -1.570795f);
}

TEST(TurretAiming, ATargetExactlyAheadKeepsTheBarrelTurnable)
{
    // A turned ship gives local coordinates with rounding noise, which can
    // push the cosine past 1.
    TurretShip ship;
    ship.ship->get<cp::Position>().setRotation(rotate(Matrix(), 0.3f, glm::normalize(glm::vec3(1, 2, 3))));
    cp::Turret& turret = ship.addTurret();
    // The turret entity has its own position, so it gets the ship's rotation by hand to point the
    // same way.
    turret.getEntity()->get<cp::Position>().setRotation(ship.ship->get<cp::Position>().getCurrent().toMatrix());
    // The target lies on the barrel's own line, where the cosine of the error is 1 apart from
    // rounding.
    ship.controlUnit().desiredVelocity = turret.getFrame().getLook() * 1000.0f;
    for (int step = 0; step < 5; ++step)
        turret.aim(0.1f);
    // The arc cosine of a value above 1 is NaN. Since a step builds on the previous angle, a
    // single NaN would stay in yaw or pitch for good.
    EXPECT_TRUE(std::isfinite(turret.pitch) && std::isfinite(turret.yaw));
    EXPECT_TRUE(turret.isAimedAtTarget());

    // Finite angles are not enough: a target a quarter turn away must still move the barrel. The
    // check on the absolute yaw accepts either direction.
    ship.controlUnit().desiredVelocity = turret.getFrame().getRight() * 1000.0f;
    turret.aim(0.1f);
    EXPECT_TRUE(std::isfinite(turret.yaw));
    EXPECT_GT(std::abs(turret.yaw), 0.05f);
}

TEST(TurretAiming, TheFireBitAloneFiresOnlyAMannedActiveAimedTurret)
{
    struct Case
    {
        const char* name;
        bool manned;
        bool groupActive;
        float offTarget; // radians to the right
        int actions;
        bool fires;
    };
    // The fire bit is 64; another bit alone does nothing. The angles 0.13 and 0.15 enclose the
    // edge of the cone within which the turret counts as aimed. Each failing row breaks one
    // condition and keeps the others.
    const Case cases[] = {
        {"ready", true, true, 0.0f, 64, true},       {"within the cone", true, true, 0.13f, 64, true},
        {"no fire bit", true, true, 0.0f, 1, false}, {"unmanned", false, true, 0.0f, 64, false},
        {"group off", true, false, 0.0f, 64, false}, {"off target", true, true, 0.15f, 64, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AimingTurret aiming(100.0f * glm::vec3(std::sin(c.offTarget), 0.0f, std::cos(c.offTarget)));
        // The ship's cp::Turrets writes both flags in its own update, which does not run here, so
        // the values set by hand stand.
        aiming.turret.manned = c.manned;
        aiming.turret.groupActive = c.groupActive;
        aiming.ship.controlUnit().actions = c.actions;
        // A step of no time: the barrel stays where it points.
        aiming.turret.update(0.0f);
        EXPECT_EQ(aiming.turret.getWeapons().isFiring(), c.fires);
    }
}

TEST(TurretAiming, AnUnmannedTurretNeitherTurnsNorFires)
{
    AimingTurret aiming(glm::vec3(100, 0, 0));
    aiming.ship.controlUnit().actions = 64;
    // Already firing before the update, so the test shows that an unmanned turret is switched off,
    // not merely left off.
    aiming.turret.getWeapons().setFiring(true);
    aiming.turret.manned = false;
    aiming.turret.update(0.1f);
    EXPECT_EQ(aiming.turret.yaw, 0.0f);
    EXPECT_FALSE(aiming.turret.getWeapons().isFiring());
}

TEST(TurretAiming, WithoutAControlUnitTheTurretStaysIdle)
{
    ShipParts parts;
    parts.controlUnit = false;
    TurretShip ship(parts);
    cp::Turret& turret = ship.addTurret();
    turret.manned = true;
    turret.update(0.1f);
    EXPECT_EQ(turret.yaw, 0.0f);
    // Without a control unit there is no target, and that reads as not aimed.
    EXPECT_FALSE(turret.isAimedAtTarget());
    EXPECT_FALSE(turret.getWeapons().isFiring());
}

TEST(TurretAiming, ATurretWhoseRayHitsItsOwnCraftHoldsFire)
{
    struct Case
    {
        const char* name;
        glm::vec3 mount;
        bool fires;
    };
    // The hull is a row of cubes at x = 0, 1, 2; the barrel looks along +z.
    const Case cases[] = {{"behind the hull", {0, 0, -3}, false}, {"above the hull", {0, 3, -3}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShipParts parts;
        parts.volumes = true;
        TurretShip ship(parts);
        cp::Turret& turret = ship.addTurret();
        turret.manned = true;
        turret.getEntity()->get<cp::Position>().setTranslation(c.mount);
        // The target lies straight ahead beyond the hull, so the turret is aimed in both cases and
        // the ray through the hull decides. From y = 0 it meets the cube at x = 0; from y = 3 it
        // passes over the row.
        ship.controlUnit().desiredVelocity = c.mount + glm::vec3(0, 0, 100);
        ship.controlUnit().actions = 64;
        turret.update(0.0f);
        EXPECT_EQ(turret.getWeapons().isFiring(), c.fires);
    }
}

namespace
{

// A turret on a ship with an energy store of 50 and an owner of faction 3,
// in a scene whose context knows that faction or not.
struct PoweredTurret
{
    explicit PoweredTurret(bool factionKnown)
    {
        if (factionKnown)
            context.faction = reinterpret_cast<IFaction*>(&context);
        ShipParts parts;
        parts.energy = true;
        ship = std::make_unique<TurretShip>(parts, &context);
        store().setStorableEnergy(100.0);
        store().setEnergy(50.0);
        turret = &ship->addTurret();
    }

    cp::EnergySystem& store() { return ship->ship->get<cp::EnergySystem>(); }

    // Declared before ship because the scene is given its address: members are destroyed in
    // reverse order, so the context outlives the scene.
    TestGameContext context;
    std::unique_ptr<TurretShip> ship;
    cp::Turret* turret = nullptr;
};

} // namespace

TEST(Turret, PaysForItsShotsFromTheShipsEnergyStore)
{
    PoweredTurret powered(true);
    // A demand equal to the store is met: 50 of 50 passes and 50.5 fails. After paying 20, 30
    // remain and 30.5 is too much.
    EXPECT_TRUE(powered.turret->hasEnergy(50.0));
    EXPECT_FALSE(powered.turret->hasEnergy(50.5));

    powered.turret->consumeEnergy(20.0);
    EXPECT_DOUBLE_EQ(powered.store().getEnergy(), 30.0);
    EXPECT_FALSE(powered.turret->hasEnergy(30.5));
}

TEST(Turret, ACraftOfAnUnknownFactionFiresWithoutPaying)
{
    PoweredTurret powered(false);
    // Twenty times the stored 50, yet granted: with the faction unknown, the store does not limit
    // the turret.
    EXPECT_TRUE(powered.turret->hasEnergy(1000.0));
}

TEST(Turret, ACraftWithoutEnergyStoreHasNoEnergy)
{
    TurretShip ship;
    // Even a demand of 0 is refused, so a missing store is not the same as an empty one, where 0
    // would be covered.
    EXPECT_FALSE(ship.addTurret().hasEnergy(0.0));
}
