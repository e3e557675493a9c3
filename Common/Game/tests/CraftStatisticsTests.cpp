/*
 * Checks the statistics gathered from a craft's components, together with their flags and factors.
 * Each craft is built from a descriptor and a row of unit blocks in a scene of its own, then
 * measured by constructing the statistics from its entity. The cases go from a craft with nothing
 * but a plan, through a ship with enough and with too little crew, to a station with few docks.
 * The last two cover a failed computation and statistics that were never computed.
 */
#include "Game/CraftStatistics.h"

#include "Components/Crew.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Components/StatsBonuses.h"
#include "Game/CraftStatValues.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/BlockPlan.h"
#include "Scene/tests/TestScene.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{

// Block type numbers, as planOf passes them to the plan.
constexpr int hull = 1, engine = 3, cargoBay = 5, crewQuarters = 6, thruster = 7, hangar = 10, dock = 11;
constexpr int shieldGenerator = 50, energyContainer = 51, generator = 52;

// Unit cubes side by side along x, each a child of the first.
BlockPlan planOf(const std::vector<int>& types)
{
    // The first block gets parent -1 and becomes the root; the index also serves as x position,
    // which sets the cubes one unit apart.
    BlockPlan plan;
    for (std::size_t index = 0; index < types.size(); ++index)
        plan.addBlock(glm::vec3(float(index), 0.0f, 0.0f), glm::vec3(1.0f), index == 0 ? -1 : 0, int32_t(index),
                      Color(0xFFFFFFFFu), Material(0), Matrix(), types[index]);
    return plan;
}

// Nine blocks with the hull as root. The figures in the ship test belong to exactly this list, so
// adding or removing a block means measuring them anew.
const std::vector<int> shipBlocks = {hull,      engine,          thruster,        crewQuarters, cargoBay,
                                     generator, shieldGenerator, energyContainer, hangar};

// A craft of its own test scene, made from the descriptor with the plan.
struct Craft
{
    // The descriptor is taken by value because withPlan changes it; the caller's own stays as it
    // was.
    Craft(EntityDescriptor descriptor, const BlockPlan& plan) : entity(*scene.createEntity(withPlan(descriptor, plan)))
    {
    }

    // Returns its argument so that the plan can be set inside the member initialiser, before the
    // entity is created from it.
    static const EntityDescriptor& withPlan(EntityDescriptor& descriptor, const BlockPlan& plan)
    {
        descriptor.get<cp::Plan>().setPlan(plan);
        return descriptor;
    }

    // Must stay declared before the entity: members are built in this order, and the entity's
    // initialiser already uses the scene.
    TestScene scene;
    Entity& entity;
};

// Carries no crew, bonuses or other parts, to see what the statistics make of their absence.
EntityDescriptor planOnly()
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Plan());
    return descriptor;
}

// Drops the entries that are false, so a whole map of flags can be compared with a short list of
// numbers.
std::set<int> flagged(const std::map<CraftStat, bool>& flags)
{
    std::set<int> numbers;
    for (const auto& [stat, on] : flags)
        if (on)
            numbers.insert(int(stat));
    return numbers;
}

struct Row
{
    CraftStat stat;
    double value;
    bool warning, critical;
};

// Takes the statistics as non-const because asking for a value may insert an entry.
void expectRows(CraftStatistics& statistics, const std::vector<Row>& rows)
{
    for (const Row& row : rows)
    {
        SCOPED_TRACE(int(row.stat));
        // The tolerance grows with the value but never falls below 1e-9: about 2.2 for the
        // storable energy of 2187500032, and 1e-9 for an expected 0.
        EXPECT_NEAR(statistics.value(row.stat), row.value, 1e-9 * std::max(1.0, std::abs(row.value)));
        EXPECT_EQ(statistics.isWarning(row.stat), row.warning);
        EXPECT_EQ(statistics.isCritical(row.stat), row.critical);
    }
}

} // namespace

TEST(CraftStatistics, ReadsACraftWithOnlyAPlan)
{
    const BlockPlan blocks = planOf({hull, hull, engine});
    Craft craft(planOnly(), blocks);
    CraftStatistics statistics(craft.entity);

    // Mass and volume are expected from the plan's own figures, so this tests the conversion and
    // rounding and not the block data.
    const BlockStatistics& plan = craft.entity.get<cp::Plan>().getStatistics();
    // Counted before the loop, since asking for a missing statistic inserts it and would hide the
    // gap.
    ASSERT_EQ(statistics.values.size(), 45u);
    for (CraftStat stat : allCraftStats())
    {
        SCOPED_TRACE(int(stat));
        // Whatever the plan doesn't supply has to read 0.
        double expected = 0.0;
        if (stat == CraftStat::Mass)
            expected = nearestWhole(plan.mass);
        else if (stat == CraftStat::Volume)
            expected = nearestWhole(1000.0 * plan.volume);
        else if (stat == CraftStat::Blocks)
            expected = 3.0;
        EXPECT_EQ(statistics.value(stat), expected);
        // With no crew on board the two engine values get factor 0, all others 1.
        const bool engineStat = stat == CraftStat::Thrust || stat == CraftStat::MaxVelocity;
        EXPECT_EQ(statistics.factor(stat), engineStat ? 0.0f : 1.0f);
    }
    EXPECT_GT(statistics.value(CraftStat::Mass), 0.0);
    EXPECT_GT(statistics.value(CraftStat::Volume), 0.0);
    // Thrust, brake thrust, the three turning rates and the docks, all of them 0.
    EXPECT_EQ(flagged(statistics.criticals), (std::set<int>{5, 6, 8, 9, 10, 25}));
    // Three more than the criticals: velocity (7) is below 100, and required and generated energy
    // (18, 19) are both 0, so less than 1 apart, which warns without being critical.
    EXPECT_EQ(flagged(statistics.warnings), (std::set<int>{5, 6, 7, 8, 9, 10, 18, 19, 25}));
}

TEST(CraftStatistics, MeasuresEveryPartOfAShip)
{
    Craft ship(ShipDescriptor(), planOf(shipBlocks));
    // Added before the statistics are constructed, because the constructor does the measuring.
    // Nobody requires these gunners; they show up in the crew count, the gunners and the pay.
    ship.entity.get<cp::Crew>().addMembers(3, int(cp::CrewProfessionType::Gunner));
    CraftStatistics statistics(ship.entity);

    // Values of the components for these nine unit blocks of the lowest tier.
    expectRows(statistics, {
                               {CraftStat::Hull, 17, false, false},
                               {CraftStat::Shield, 70, false, false},
                               {CraftStat::Mass, 343, false, false},
                               {CraftStat::Volume, 8200, false, false},
                               {CraftStat::Blocks, 9, false, false},
                               {CraftStat::Thrust, 36.2, false, false},
                               {CraftStat::BrakeThrust, 13.1, false, false},
                               {CraftStat::MaxVelocity, 131, false, false},
                               {CraftStat::Yaw, 0.69, false, false},
                               // The blocks lie in a row along x: hardly any pitch.
                               {CraftStat::Pitch, 0.01, true, true},
                               {CraftStat::Roll, 0.69, false, false},
                               {CraftStat::HyperspaceCooldown, 21, false, false},
                               // 2.5 rounds away from zero.
                               {CraftStat::HyperspaceReach, 3, false, false},
                               {CraftStat::RadarReach, 14, false, false},
                               {CraftStat::UpgradeSlots, 1, false, false},
                               {CraftStat::CargoHold, double(0.4f), false, false},
                               {CraftStat::Crew, 3, false, false},
                               {CraftStat::CrewQuarters, 5, false, false},
                               {CraftStat::RequiredEnergy, 3.595e7, false, false},
                               {CraftStat::GeneratedEnergy, 5.75e8, false, false},
                               {CraftStat::StorableEnergy, 2187500032, false, false},
                               {CraftStat::FirePower, 0, false, false},
                               {CraftStat::HangarSpace, 0.0625, false, false},
                               {CraftStat::MinimumFighters, 0, false, false},
                               {CraftStat::MaximumFighters, 0, false, false},
                               {CraftStat::Docks, 0, true, true},
                               {CraftStat::Gunners, 3, false, false},
                               {CraftStat::RequiredGunners, 0, false, false},
                               {CraftStat::CrewPay, 2700, false, false}, // 3 x 300 x 3
                               {CraftStat::FreeArbitraryTurrets, 1, false, false},
                               {CraftStat::ArmedTurretSlots, 1, false, false},
                               {CraftStat::UnarmedTurretSlots, 1, false, false},
                               {CraftStat::ArbitraryTurretSlots, 1, false, false},
                               {CraftStat::ArmedTurretsInArbitrarySlots, 0, false, false},
                           });
    // Fully staffed: the engine runs at full strength.
    EXPECT_EQ(statistics.factor(CraftStat::Thrust), 1.0f);
    EXPECT_EQ(statistics.factor(CraftStat::MaxVelocity), 1.0f);
}

TEST(CraftStatistics, MarksCrewShortages)
{
    Craft ship(ShipDescriptor(), planOf(shipBlocks));
    auto& bonuses = ship.entity.get<cp::StatsBonuses>();
    // These numbers select bonuses and are unrelated to those of CraftStat, where 20 is the
    // storable energy and 18 the required energy.
    bonuses.addAbsoluteBias(20, 4.0f); // gunners required
    bonuses.addAbsoluteBias(18, 2.0f); // engineers required
    // One gunner fewer than the four required, and no engineer at all.
    ship.entity.get<cp::Crew>().addMembers(3, int(cp::CrewProfessionType::Gunner));
    CraftStatistics statistics(ship.entity);

    // A shortage marks both the present and the required number. The quarters fail as well, as 4 +
    // 2 = 6 exceeds 5, while miners stay unflagged because none are required.
    expectRows(statistics, {
                               {CraftStat::Gunners, 3, true, true},
                               {CraftStat::RequiredGunners, 4, true, true},
                               {CraftStat::Engineers, 0, true, true},
                               {CraftStat::RequiredEngineers, 2, true, true},
                               // 5 bunks for 4 gunners and 2 engineers.
                               {CraftStat::CrewQuarters, 5, true, true},
                               {CraftStat::Miners, 0, false, false},
                           });
    // No engineer of two: the lowest efficiency, and a warning on the engine's values.
    EXPECT_FLOAT_EQ(statistics.factor(CraftStat::Thrust), 0.2f);
    EXPECT_FLOAT_EQ(statistics.factor(CraftStat::MaxVelocity), 0.2f);
    EXPECT_TRUE(statistics.isWarning(CraftStat::MaxVelocity));
    // Brakes keep their full factor, since missing engineers lower thrust and velocity only.
    EXPECT_EQ(statistics.factor(CraftStat::BrakeThrust), 1.0f);
}

TEST(CraftStatistics, WarnsAboutAStationWithASingleDock)
{
    struct Case
    {
        std::vector<int> blocks;
        double docks;
        bool warning, critical;
    };
    // One case for each outcome: none is critical, one only a warning, two raise no flag.
    const Case cases[] = {
        {{hull, hull}, 0, true, true},
        {{hull, dock}, 1, true, false},
        {{hull, dock, hull, dock}, 2, false, false},
    };
    for (const Case& c : cases)
    {
        // The dock count differs in every case, so it is enough to tell them apart in a failure.
        SCOPED_TRACE(c.docks);
        Craft station(StationDescriptor(), planOf(c.blocks));
        CraftStatistics statistics(station.entity);
        expectRows(statistics, {{CraftStat::Docks, c.docks, c.warning, c.critical}});
    }
}

TEST(CraftStatistics, KeepsWhatItHeldWhenTheCraftHasNoPlan)
{
    // Filled from a valid craft first, so that there is something to keep when the second
    // computation fails.
    Craft craft(planOnly(), planOf({hull}));
    CraftStatistics statistics(craft.entity);
    // Copies, not references: they have to show the state before the failing call.
    const auto values = statistics.values;
    const auto warnings = statistics.warnings;

    TestScene scene;
    // An empty descriptor gives an entity without any component, hence without a plan.
    EntityDescriptor nothing;
    Entity& planless = *scene.createEntity(nothing);
    // The error is both printed and thrown. Capturing the output lets the test check the printed
    // line, which ends in a newline, while the thrown message doesn't.
    testing::internal::CaptureStdout();
    EXPECT_EQ(errorOf<std::runtime_error>([&] { statistics.compute(planless); }), "Component Plan not found");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component Plan not found\n");
    // The failure must come before anything is overwritten, otherwise old and new values would be
    // mixed.
    EXPECT_EQ(statistics.values, values);
    EXPECT_EQ(statistics.warnings, warnings);
    EXPECT_EQ(statistics.factors.size(), 45u);
}

TEST(CraftStatistics, ReadsDefaultsForWhatItDoesNotHold)
{
    // Never computed, so the maps start empty and each answer below is a default. The default
    // factor is 0, unlike the 1 that most statistics get from a measured craft.
    CraftStatistics statistics;
    for (CraftStat stat : allCraftStats())
    {
        EXPECT_EQ(statistics.value(stat), 0.0);
        EXPECT_EQ(statistics.factor(stat), 0.0f);
        EXPECT_FALSE(statistics.isWarning(stat));
        EXPECT_FALSE(statistics.isCritical(stat));
    }
    // Asking inserts, also numbers beyond the 45.
    EXPECT_EQ(statistics.values.size(), 45u);
    // A number outside the known range is not refused: it reads 0 and becomes the 46th entry.
    EXPECT_EQ(statistics.value(static_cast<CraftStat>(99)), 0.0);
    EXPECT_EQ(statistics.values.size(), 46u);
}
