#include "Components/BspTree.h"
#include "Components/Shield.h"
#include "Components/tests/FlightTesting.h"
#include "Components/tests/TurretTesting.h"
#include "Components/tests/VolumeTesting.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/Beam.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

// Turned and moved by the weak update: thrusters and an engine of maximum
// velocity 30, at the origin looking along +z with up +y.
struct Flyer : Ship
{
    Flyer()
        : Ship({ComponentType::Velocity, ComponentType::ControlUnit, ComponentType::Thrusters, ComponentType::Engine})
    {
        engine().maxVelocity = 30.0;
        control().controlValue = 1.0f;
    }
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The impacts that shots report while it lives.
class ImpactLog
{
public:
    ImpactLog()
    {
        Shot::setImpactHook([this](Shot&, const Shot::Impact& impact) { impacts.push_back(impact); });
    }
    ~ImpactLog() { Shot::setImpactHook({}); }
    ImpactLog(const ImpactLog&) = delete;
    ImpactLog& operator=(const ImpactLog&) = delete;

    std::vector<Shot::Impact> impacts;
};

// A shielded craft of three generator blocks, turned and moved away from the
// origin, and a shooter whose control unit selects it.
struct Duel
{
    Duel()
    {
        EntityDescriptor body;
        static_cast<cp::Position&>(*body.addComponent(cp::Position()))
            .setTransform(MatrixLookUpPosition({1, 0, 0}, {0, 1, 0}, {0, 0, 50}));
        static_cast<cp::Plan&>(*body.addComponent(cp::Plan()))
            .setPlan(planOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, cp::Shield::generatorBlockType));
        body.addComponent(cp::BspTree());
        body.addComponent(cp::Shield());
        target = scene.createEntity(body);
        cp::Shield& shield = target->get<cp::Shield>();
        shield.setDurability(shield.getMaxDurability());

        EntityDescriptor gunner;
        gunner.addComponent(cp::Position());
        gunner.addComponent(cp::ControlUnit());
        shooter = scene.createEntity(gunner);
        shooter->get<cp::ControlUnit>().setSelectedObject(target->getIndex());
    }

    TestScene scene;
    Entity* target = nullptr;
    Entity* shooter = nullptr;
};

} // namespace

TEST(SceneWeakUpdate, MovesStraightTowardTheFlyToPointAndFacesItWhenFarther)
{
    struct Case
    {
        const char* name;
        glm::vec3 point;
        float timeStep;
        glm::vec3 translation;
        glm::vec3 look;
    };
    const Case cases[] = {
        {"30 per second", {100, 0, 0}, 1.0f, {30, 0, 0}, {1, 0, 0}},
        {"stops on the point", {100, 0, 0}, 10.0f, {100, 0, 0}, {1, 0, 0}},
        {"within one unit: not turned", {0.6f, 0, 0.6f}, 1.0f, {0.6f, 0, 0.6f}, {0, 0, 1}},
        // Looking along the up axis has no orientation with that up axis.
        {"along the up axis: not turned", {0, 100, 0}, 1.0f, {0, 30, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Flyer flyer;
        flyer.control().target = c.point;

        flyer.scene.weakUpdateEntities(c.timeStep);

        const EntityPosition& now = flyer.position().getCurrent();
        if (c.timeStep == 10.0f)
        {
            EXPECT_EQ(glm::vec3(now.getTranslation()), c.point);
        }
        expectNear(glm::vec3(now.getTranslation()), c.translation);
        expectNear(now.getLook(), c.look);
        EXPECT_EQ(glm::dot(now.getUp(), now.getUp()), 1.0f);
    }
}

TEST(SceneWeakUpdate, TurretsFireByTheFireBitWhenManned)
{
    TurretShip ship;
    cp::Turret& unmanned = ship.addTurret();
    cp::Turret& manned = ship.addTurret();
    unmanned.manned = false;
    manned.manned = true;
    cp::Weapons& idle = unmanned.getWeapons();
    cp::Weapons& firing = manned.getWeapons();
    idle.setFiring(true);

    ship.controlUnit().actions = cp::ControlUnit::fire;
    ship.scene.weakUpdateEntities(0.1f);
    EXPECT_FALSE(idle.isFiring());
    EXPECT_TRUE(firing.isFiring());

    ship.controlUnit().actions = cp::ControlUnit::fire - 1;
    ship.scene.weakUpdateEntities(0.1f);
    EXPECT_FALSE(firing.isFiring());

    // A listed turret whose entity has no weapons stops the pass.
    Entity bare(nullptr);
    auto& weaponless = static_cast<cp::Turret&>(*bare.addComponent(cp::Turret()));
    ship.turrets().registerTurret(&weaponless);
    try
    {
        ship.scene.weakUpdateEntities(0.1f);
        ADD_FAILURE() << "a turret without weapons passed";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Weapons not found");
    }
    ship.turrets().removeTurret(&weaponless);
}

// Each round fires one shot; a twin of the thread's generator tells which
// rounds hit and, on the hull, which block.
TEST(SceneWeakUpdate, EachShotGetsOneChanceToHitTheSelectedTargetAndNoneSurvives)
{
    enum class Hits
    {
        Shield,
        Hull,
        Nothing,
    };
    struct Case
    {
        const char* name;
        bool beam;
        bool penetrates;
        bool targetSelected;
        float chance;
        Hits hits;
    };
    const Case cases[] = {
        {"projectile", false, false, true, 0.05f, Hits::Shield},
        {"beam", true, false, true, 0.2f, Hits::Shield},
        {"shield penetration", false, true, true, 0.05f, Hits::Hull},
        {"no target selected", true, false, false, 0.2f, Hits::Nothing},
    };
    constexpr int rounds = 200;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Duel duel;
        if (!c.targetSelected)
            duel.shooter->get<cp::ControlUnit>().setSelectedObject(-1);
        cp::Shield* shield = &duel.target->get<cp::Shield>();
        cp::Plan* plan = &duel.target->get<cp::Plan>();
        const Matrix& world = duel.target->get<cp::Position>().getCurrent().getTransform();
        ImpactLog log;
        std::vector<Shot::Impact> expected;
        threadRandom().setSeed(Seed(uint64_t(2024)));
        Random twin{Seed(uint64_t(2024))};

        for (int round = 0; round < rounds; ++round)
        {
            Shot* shot = c.beam ? static_cast<Shot*>(duel.scene.createBeam()) : duel.scene.createProjectile();
            shot->craft = duel.shooter->getIndex();
            if (c.penetrates)
                shot->component(ShotComponentType::ShieldPenetration).number = 1.0f;
            if (twin.test(c.chance))
            {
                if (c.hits == Hits::Shield)
                    expected.push_back({shield, nullptr, nullptr, {0, 0, 50}});
                if (c.hits == Hits::Hull)
                {
                    const BlockPlanItem& block = plan->getItems()[twin.getInt(int(plan->getItems().size()) - 1)];
                    expected.push_back({nullptr, plan, &block, world.transformCoord(block.block.box.position)});
                }
            }
            duel.scene.weakUpdateShots();
            EXPECT_THAT(duel.scene.getShots(), testing::IsEmpty());
            EXPECT_THAT(duel.scene.getProjectiles(), testing::IsEmpty());
            EXPECT_THAT(duel.scene.getBeams(), testing::IsEmpty());
        }

        EXPECT_EQ(threadRandom().next(), twin.next()); // the same draws, no more
        EXPECT_EQ(expected.empty(), c.hits == Hits::Nothing);
        ASSERT_EQ(log.impacts.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(log.impacts[i].shield, expected[i].shield);
            EXPECT_EQ(log.impacts[i].plan, expected[i].plan);
            EXPECT_EQ(log.impacts[i].block, expected[i].block);
            expectNear(log.impacts[i].point, expected[i].point);
        }
    }
}
