// Building mode's statistics panel: its jobs and their results, the copy of
// the craft, the ghost turrets, the lines and their texts, the session's
// panel, and what it draws.

#include "Components/Crew.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/ShipSystem.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Game/CraftStat.h"
#include "Game/CraftStatistics.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Statistics/CraftStructure.h"
#include "Ildermoor/Building/Statistics/StatsWork.h"
#include "Ildermoor/Building/Statistics/tests/BuildingStatsTesting.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/tests/InventoryItemTesting.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Rect.h"

#include <chrono>
#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Checks which calls post a job and which of two jobs delivers. An empty list posts one only when
// it replaces a list with ghosts in it.
TEST(BuildingStats, EmptyListsPostOnceAndOnlyTheNewestJobDelivers)
{
    using namespace buildingStatsTesting;
    StatsTestCraft craft = StatsTestCraft::planOnly(blockRow(3));
    BuildingStats stats([&] { return craft.entity; });
    stats.update();

    // The panel starts without ghosts: dropping them posts nothing.
    stats.clearGhostPlans();
    EXPECT_EQ(stats.getCurrentJob(), nullptr);

    // Keeps the replaced job alive after the panel has moved on, so that its flags and its result
    // can still be read below.
    std::shared_ptr<StatsWork> superseded;
    {
        // With the pool's one thread held, the first job is certain to be still queued when the
        // second replaces it. The blocker releases the thread at the end of this block, so the
        // wait has to come after it.
        StatsPoolBlocker blocker;
        stats.setGhostPlans({ghostOf(1)});
        superseded = stats.getCurrentJob();
        const auto sceneOfFirst = stats.getPreviewScene();
        stats.setGhostPlans({ghostOf(2)});
        EXPECT_TRUE(superseded->isCancelled());
        // The superseded job never started, so the next one took its copy back.
        EXPECT_EQ(stats.getPreviewScene(), sceneOfFirst);
    }
    ASSERT_TRUE(waitForPreview(stats));
    // Three blocks and the two of the newest ghost.
    EXPECT_DOUBLE_EQ(stats.previewStats.value(CraftStat::Volume), 5.0 * unitCubeVolume);
    EXPECT_EQ(stats.previewStats.value(CraftStat::Blocks), 5.0);
    EXPECT_FALSE(superseded->isDone());
    // Values are written only by work() after it has claimed the copy, so an empty map shows that
    // the replaced job measured nothing.
    EXPECT_TRUE(superseded->result.values.empty());
    superseded.reset();

    // Here the panel does hold a ghost, so clearing posts a job that measures the bare craft. The
    // second clear finds the list already empty and leaves that same job in place.
    stats.clearGhostPlans();
    const std::shared_ptr<StatsWork> dropping = stats.getCurrentJob();
    ASSERT_NE(dropping, nullptr);
    stats.clearGhostPlans();
    EXPECT_EQ(stats.getCurrentJob(), dropping);
    ASSERT_TRUE(waitForPreview(stats));
    EXPECT_DOUBLE_EQ(stats.previewStats.value(CraftStat::Volume), 3.0 * unitCubeVolume);
}

// The craft source first returns a craft with a plan, then one without, then the first again. The
// middle job throws inside work(), which must cost neither the last delivered preview nor the
// worker thread.
TEST(BuildingStats, AJobThatThrowsKeepsThePreviewAndTheNextJobDelivers)
{
    using namespace buildingStatsTesting;
    StatsTestCraft planned = StatsTestCraft::planOnly(blockRow(2));
    StatsTestCraft planless{StatsTestCraft::typeOnly()};
    Entity* described = planned.entity;
    BuildingStats stats([&] { return described; });
    stats.setGhostPlans({ghostOf(1)});
    ASSERT_TRUE(waitForPreview(stats));
    ASSERT_DOUBLE_EQ(stats.previewStats.value(CraftStat::Volume), 3.0 * unitCubeVolume);

    described = planless.entity;
    // Capturing starts before the job is posted, because the idle worker may pick it up and log
    // the exception at once. It ends only after the pool has let go of the job, when the message
    // has been written.
    testing::internal::CaptureStdout();
    stats.setGhostPlans({ghostOf(2)});
    std::shared_ptr<StatsWork> failing = stats.getCurrentJob();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The panel's two references and this one remain once the pool let go.
    while (failing.use_count() > 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stats.update();
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("Exception in WorkPool worker thread: Component Plan not found"), std::string::npos);
    EXPECT_FALSE(failing->isDone());
    // A job that threw never sets done, so update() has nothing to deliver. The job stays current
    // and the preview keeps the 3 blocks measured before: 2 of the craft and 1 ghost.
    EXPECT_EQ(stats.getCurrentJob(), failing);
    EXPECT_DOUBLE_EQ(stats.previewStats.value(CraftStat::Volume), 3.0 * unitCubeVolume);
    failing.reset();

    described = planned.entity;
    // The same worker thread has to run this job, so it also shows that the thread survived the
    // exception. The volume is that of 2 placed blocks and 3 ghosts.
    stats.setGhostPlans({ghostOf(3)});
    ASSERT_TRUE(waitForPreview(stats));
    EXPECT_DOUBLE_EQ(stats.previewStats.value(CraftStat::Volume), 5.0 * unitCubeVolume);
}

// Asks for the copy repeatedly: an unchanged craft must give the same entity back, and one more
// block must give a new one.
TEST(BuildingStats, TheCopyIsRenewedOnlyWhenTheCraftsStructureChanges)
{
    using namespace buildingStatsTesting;
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(4));
    BuildingStats stats([&] { return craft.entity; });
    Entity* copy = stats.getPreviewCraft();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, craft.entity);
    // The copy is a different entity in another scene but carries the craft's index, so an index
    // alone does not tell the two apart.
    EXPECT_EQ(copy->getIndex(), craft.entity->getIndex());
    EXPECT_EQ(stats.getPreviewCraft(), copy);
    EXPECT_EQ(copy->tryGet<cp::Physics>(), nullptr);

    // The row of 4 uses indices 0 to 3, so the new block takes index 4. It sits on top of block 0,
    // its parent, and the renewed copy must then hold 5 blocks.
    craft.entity->get<cp::Plan>().addBlock(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), 0, 4, Color(0xFFFFFFFFu),
                                           Material(0), Matrix(), hullBlock);
    Entity* renewed = stats.getPreviewCraft();
    EXPECT_NE(renewed, copy);
    EXPECT_EQ(renewed->get<cp::Plan>().getItems().size(), 5u);
    EXPECT_EQ(stats.getPreviewCraft(), renewed);
}

TEST(CraftStructure, EachChangeOfStructureMakesACopyStale)
{
    using buildingStatsTesting::StatsTestCraft;
    // The numbers are made up and need no real craft. Only their equality or difference matters to
    // matches(), together with which component types are present.
    CraftStructure base;
    base.index = 7;
    base.componentTypes = {3, 206, 208, 202, 300};
    base.blocks = 10;
    base.turrets = 2;
    base.usedUpgradeSlots = 1;
    base.crewSize = 4;
    base.consumption = 1500.0;

    struct Case
    {
        const char* change;
        void (*apply)(CraftStructure&);
        bool matches;
    };
    // Each entry changes one thing. Component type 301 may appear without making the copy stale,
    // while losing 202, the crew component, does.
    const Case cases[] = {
        {"nothing", [](CraftStructure&) {}, true},
        {"an unrelated component", [](CraftStructure& s) { s.componentTypes.insert(301); }, true},
        {"another entity", [](CraftStructure& s) { s.index = 8; }, false},
        {"no crew component", [](CraftStructure& s) { s.componentTypes.erase(202); }, false},
        {"a block more", [](CraftStructure& s) { ++s.blocks; }, false},
        {"a turret less", [](CraftStructure& s) { --s.turrets; }, false},
        {"an upgrade more", [](CraftStructure& s) { ++s.usedUpgradeSlots; }, false},
        {"a crewman more", [](CraftStructure& s) { ++s.crewSize; }, false},
        {"more consumption", [](CraftStructure& s) { s.consumption += 1.0; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Starting from a fresh copy of base keeps the changes from adding up, so a failure points
        // at the one entry named in the trace.
        CraftStructure changed = base;
        c.apply(changed);
        EXPECT_EQ(changed.matches(base), c.matches);
    }

    // Without the components, crew and consumption no longer count.
    CraftStructure bare = base;
    bare.componentTypes = {3, 206};
    // The number of used upgrade slots changes here too, from 1 to 0. With only types 3 and 206
    // present, three differing fields still count as a match.
    CraftStructure bareChanged = bare;
    bareChanged.crewSize = 9;
    bareChanged.consumption = 0.0;
    bareChanged.usedUpgradeSlots = 0;
    EXPECT_TRUE(bareChanged.matches(bare));

    // An entity without plan or turrets counts none of either.
    const StatsTestCraft planless{StatsTestCraft::typeOnly()};
    const CraftStructure measured = CraftStructure::measure(*planless.entity);
    EXPECT_EQ(measured.blocks, 0u);
    EXPECT_EQ(measured.turrets, 0u);
    EXPECT_FALSE(measured.has(cp::ComponentType::Plan));
}

// The lines are numbers of CraftStat in display order, with -1 for a gap. Gaps may stand only
// between groups, never first, last or twice in a row, even when a craft lacks whole groups.
TEST(BuildingStats, LinesComeInGroupsWithSingleGapsBetweenThem)
{
    using namespace buildingStatsTesting;
    StatsTestCraft planOnly = StatsTestCraft::planOnly(blockRow(2));
    StatsTestCraft ship = StatsTestCraft::ship(blockRow(2));
    // The panel's source captures this variable by reference, so assigning it later switches the
    // described craft without building a new panel.
    Entity* described = nullptr;
    BuildingStats stats([&] { return described; });

    // Without a craft: no lines, nothing posted, no copy.
    stats.update();
    // Ghosts handed in while there is no craft are not kept: the list is still empty afterwards,
    // and no job waits for a craft to appear.
    stats.setGhostPlans({ghostOf(1)});
    EXPECT_TRUE(stats.getLines().empty());
    EXPECT_EQ(stats.getCurrentJob(), nullptr);
    EXPECT_EQ(stats.getPreviewCraft(), nullptr);
    EXPECT_TRUE(stats.areGhostsEmpty());

    described = planOnly.entity;
    stats.update();
    // A craft with nothing but a plan shows two lines, Blocks (4) and Mass (2), with one gap
    // between their groups.
    EXPECT_EQ(stats.getLines(), (std::vector<int>{4, -1, 2}));

    described = ship.entity;
    stats.update();
    const std::vector<int> lines = stats.getLines();
    // A ship has every group; of group 5 it lacks only the docks.
    EXPECT_EQ(lines, (std::vector<int>{0, 1, -1, 4, -1, 2, 5, 6, 7, 8, 9, 10, -1, 11, 12, 13, -1, 14, 15, 17, 24, -1,
                                       37, 38, 39, 21, -1, 19, 18, 20, -1, 16, -1, 31, 32, 33, 34}));
}

// Writes both sets of statistics by hand and compares the texts, units, numbers and colours made
// from them. The panel gets an empty craft source and is never updated, so no measurement
// overwrites the numbers.
TEST(BuildingStats, FormatsValuesAndChanges)
{
    using namespace buildingStatsTesting;
    BuildingStats stats(BuildingStats::CraftSource{});
    CraftStatistics& now = stats.currentStats;
    CraftStatistics& ghost = stats.previewStats;
    // Takes the craft's own value first and the preview's second; the change shown is the second
    // minus the first.
    const auto set = [&](CraftStat stat, double current, double preview)
    {
        now.values[stat] = current;
        ghost.values[stat] = preview;
    };
    set(CraftStat::RequiredEnergy, 1500.0, 1400.0);
    set(CraftStat::GeneratedEnergy, 50.0, 1550.0);
    set(CraftStat::Crew, 3.0, 3.0);
    set(CraftStat::CrewQuarters, 4.0, 4.0);
    set(CraftStat::MinimumFighters, 2.0, 3.0);
    set(CraftStat::MaximumFighters, 6.0, 8.0);
    set(CraftStat::Gunners, 1.0, 1.0);
    set(CraftStat::RequiredGunners, 2.0, 2.0);
    set(CraftStat::ArmedTurrets, 2.0, 2.0);
    set(CraftStat::ArmedTurretSlots, 3.0, 3.0);
    set(CraftStat::FreeArbitraryTurrets, 1.0, 1.0);
    set(CraftStat::ArmedTurretsInArbitrarySlots, 0.5, 0.5);
    set(CraftStat::Mass, 10.0, 12.5);
    set(CraftStat::Thrust, 100.0, 150.0);
    set(CraftStat::Blocks, 4.0, 5.0);
    set(CraftStat::HyperspaceCooldown, 20.0, 22.0);
    set(CraftStat::Hull, 100.0, 100.0);

    const Color green(0.0f, 1.0f, 0.0f);
    const Color red(1.0f, 0.0f, 0.0f);
    const Color white(1.0f, 1.0f, 1.0f);
    // The delta is the number after scaling, in the unit of the change text: a rise from 50 W to
    // 1550 W is expected as 1.5 with "kW", not as 1500.
    struct Case
    {
        CraftStat stat;
        const char* name;
        const char* value;
        const char* unit;
        double delta;
        const char* change;
        const char* changeUnit;
        Color changeColor;
    };
    // Some lines join several statistics. Fighters shows "2 - 6" and, as the minimum goes from 2
    // to 3 and the maximum from 6 to 8, the change "1 to 2"; its returned delta is the maximum's
    // 2. The colour tells good from bad and not up from down: more mass is red, more thrust green,
    // one more block white. A change of zero may be white, as for Crew, or red, as for Hull.
    const Case cases[] = {
        // 1500 W shows as 1.5 kW; a fall of 100 W keeps the plain unit.
        {CraftStat::RequiredEnergy, "Req. Energy", "1.5", "kW", -100.0, "-100", "W", green},
        // 50 W has no prefix; a rise of 1500 W gets one.
        {CraftStat::GeneratedEnergy, "Generated Energy", "50", "W", 1.5, "1.5", "kW", green},
        {CraftStat::Crew, "Crew", "3 / 4", "", 0.0, "0", "", white},
        {CraftStat::MaximumFighters, "Fighters", "2 - 6", "", 2.0, "1 to 2", "", green},
        {CraftStat::RequiredGunners, "Req. Gunners", "1 / 2", "", 0.0, "0", "", red},
        // 2 armed of 3 slots plus int(1 + 0.5) = 1 free.
        {CraftStat::ArmedTurrets, "Armed Turrets", "2 of 4 (3+1)", "", 0.0, "0", "", white},
        {CraftStat::Mass, "Mass", "10", "tons", 2.5, "2.5", "tons", red},
        {CraftStat::Thrust, "Thrust", "100", "m/s/s", 50.0, "50", "m/s/s", green},
        {CraftStat::Blocks, "Blocks", "4", "", 1.0, "1", "", white},
        {CraftStat::HyperspaceCooldown, "Hyperspace Cooldown", "20", "s", 2.0, "2", "s", red},
        {CraftStat::Hull, "Hull", "100", "hp", 0.0, "0", "hp", red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string name;
        std::string value;
        std::string unit;
        stats.formatLine(int(c.stat), name, value, unit);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(unit, c.unit);
        std::string change;
        std::string changeUnit;
        EXPECT_DOUBLE_EQ(stats.formatDelta(int(c.stat), change, changeUnit), c.delta);
        EXPECT_EQ(change, c.change);
        EXPECT_EQ(changeUnit, c.changeUnit);
        EXPECT_EQ(stats.deltaColor(int(c.stat)), c.changeColor);
    }

    // Hull is marked both critical and in warning, and the critical colour must win. Mass has the
    // warning alone, and Thrust has neither and stays white.
    now.criticals[CraftStat::Hull] = true;
    now.warnings[CraftStat::Hull] = true;
    now.warnings[CraftStat::Mass] = true;
    EXPECT_EQ(stats.lineColor(int(CraftStat::Hull)), Color(255, 77, 77));
    EXPECT_EQ(stats.lineColor(int(CraftStat::Mass)), Color(255, 255, 77));
    EXPECT_EQ(stats.lineColor(int(CraftStat::Thrust)), white);
    EXPECT_EQ(stats.getPreferredSize(Rect(glm::vec2(50.0f, 40.0f), glm::vec2(100.0f, 60.0f))),
              glm::vec2(100.0f, 60.0f));
}

namespace
{

// The panel's lines whose preview differs from the craft's own statistics.
std::vector<int> statsPanelLinesThatChange(BuildingStats& stats)
{
    // The texts are thrown away and only the returned number is used. Separators are skipped
    // before formatDelta is called, as they stand for no statistic. The comparison with zero is
    // exact, so even a rounding difference between two measurements makes a line count as changed.
    std::vector<int> changed;
    for (const int stat : stats.getLines())
    {
        std::string text;
        std::string unit;
        if (stat != BuildingStats::separatorLine && stats.formatDelta(stat, text, unit) != 0.0)
            changed.push_back(stat);
    }
    return changed;
}

} // namespace

// Covers two ways to have nothing to show: no ghosts at all, and a ghost plan without blocks.
TEST(BuildingStats, ShowingThePanelOrAGhostThatChangesNothingShowsNoChange)
{
    using namespace buildingStatsTesting;
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(3));
    BuildingStats stats([&] { return craft.entity; });
    stats.setGhostPlans({ghostOf(2)});
    ASSERT_TRUE(waitForPreview(stats));
    // Makes sure the ghost really altered the preview; otherwise the empty list of changes after
    // onShow() would prove nothing.
    ASSERT_NE(stats.previewStats.value(CraftStat::Mass), stats.currentStats.value(CraftStat::Mass));

    // No wait follows, so onShow() itself has to drop the ghosts and bring the preview back in
    // line with the craft before it returns.
    stats.onShow();
    EXPECT_TRUE(statsPanelLinesThatChange(stats).empty());
    EXPECT_TRUE(stats.areGhostsEmpty());

    // An empty ghost plan adds nothing.
    stats.setGhostPlans({std::make_shared<BlockPlan>()});
    ASSERT_TRUE(waitForPreview(stats));
    EXPECT_TRUE(statsPanelLinesThatChange(stats).empty());
}

// Replaces the craft's plan again and again without ever handing over a ghost. Both sets of
// statistics must agree after a single update, so that no frame shows a change that is merely the
// preview lagging behind.
TEST(BuildingStats, WithoutGhostsNoLineShowsAChangeWhateverTheCraftBecomes)
{
    using namespace buildingStatsTesting;
    const RowBlock hull{hullBlock, 0};
    const RowBlock engine{engineBlock, 0};
    StatsTestCraft craft = StatsTestCraft::ship(blockRow({hull, hull, engine, engine}));
    BuildingStats stats([&] { return craft.entity; });
    stats.onShow();
    stats.update();

    struct Case
    {
        const char* change;
        BlockPlan plan;
    };
    // The cases build on one another: the craft starts with 4 blocks and goes to 3, 2, 3, 12, 6
    // and 6. The last one keeps the count and swaps only a material, which a comparison of block
    // counts would miss.
    const Case cases[] = {
        {"an undo takes an engine away", blockRow({hull, hull, engine})},
        {"a second undo takes the other", blockRow({hull, hull})},
        {"a redo brings it back", blockRow({hull, hull, engine})},
        {"a plan of 12 blocks set over the craft", blockRow(std::vector<RowBlock>(12, engine))},
        {"a plan of 6 set over that", blockRow({hull, engine, hull, engine, hull, engine})},
        {"a block of Titanium in place of an Iron one", blockRow({hull, engine, {hullBlock, 1}, engine, hull, engine})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        craft.entity->get<cp::Plan>().setPlan(c.plan);
        // The block brush off the craft drops the ghosts every frame.
        stats.clearGhostPlans();
        stats.update();
        // A panel that had not noticed the new plan would show no change either, so the count
        // first proves that the craft was measured again.
        ASSERT_EQ(stats.currentStats.value(CraftStat::Blocks), double(c.plan.size()));
        // Comparing with an empty list instead of calling empty() makes a failure print the
        // numbers of the lines that changed.
        EXPECT_EQ(statsPanelLinesThatChange(stats), std::vector<int>());
    }
}

// Hands a ghost over once and then changes the craft under it. The panel must measure the same
// ghost again by itself, so that the change column keeps showing the ghost's share alone.
TEST(BuildingStats, TheGhostsShownAreMeasuredAgainOnTheCraftAsItIsNow)
{
    using namespace buildingStatsTesting;
    const RowBlock hull{hullBlock, 0};
    const RowBlock engine{engineBlock, 0};
    // A craft made of nothing but the ghost's block gives its mass independently of the panel.
    // That is the change of mass expected later, whatever the craft weighs by then.
    StatsTestCraft ghostAlone = StatsTestCraft::planOnly(*ghostOf(1));
    const double ghostMass = CraftStatistics(*ghostAlone.entity).value(CraftStat::Mass);
    ASSERT_GT(ghostMass, 0.0);

    struct Ghost
    {
        const char* kind;
        void (*show)(BuildingStats&);
        double blocks;
        double mass;
        double armedTurrets;
    };
    // The block and the turret take different routes: ghost blocks are measured by a job on the
    // pool, ghost turrets inside the call. A turret is expected to add one armed turret but
    // neither blocks nor mass.
    const Ghost ghosts[] = {
        {"a block", [](BuildingStats& stats) { stats.setGhostPlans({ghostOf(1)}); }, 1.0, ghostMass, 0.0},
        {"a turret", [](BuildingStats& stats) { stats.setGhostTurrets({0}, {rareRailgunTurret()}); }, 0.0, 0.0, 1.0},
    };
    struct Change
    {
        const char* change;
        BlockPlan plan;
    };
    const Change changes[] = {
        {"a block removed", blockRow({hull, hull, engine})},
        // Blocks, turrets and the rest of the structure stay as they were.
        {"a block of Titanium in place of an Iron one", blockRow({hull, {hullBlock, 1}, engine})},
        {"a plan set over the craft", blockRow({hull, engine, hull, engine, hull, engine})},
    };
    for (const Ghost& ghost : ghosts)
    {
        SCOPED_TRACE(ghost.kind);
        // Every ghost gets a new craft of 4 blocks and a new panel, since the changes below leave
        // the craft with 6.
        StatsTestCraft craft = StatsTestCraft::ship(blockRow({hull, hull, engine, engine}));
        BuildingStats stats([&] { return craft.entity; });
        stats.onShow();
        // The ghost stands still from here on: it is handed over once.
        ghost.show(stats);
        ASSERT_TRUE(waitForPreview(stats));
        for (const Change& change : changes)
        {
            SCOPED_TRACE(change.change);
            const double massBefore = stats.currentStats.value(CraftStat::Mass);
            craft.entity->get<cp::Plan>().setPlan(change.plan);
            // The updates inside this wait are the panel's only chance to notice the new plan, as
            // the ghost is not handed over again. If no job is posted, the wait ends after its
            // first update.
            ASSERT_TRUE(waitForPreview(stats));
            ASSERT_EQ(stats.currentStats.value(CraftStat::Blocks), double(change.plan.size()));
            // Each change has to alter the craft's mass, or an old measurement could pass for a
            // new one. This matters most for the Titanium block, where the count stays at 3.
            ASSERT_NE(stats.currentStats.value(CraftStat::Mass), massBefore);
            EXPECT_EQ(shownChange(stats, CraftStat::Blocks), ghost.blocks);
            EXPECT_EQ(shownChange(stats, CraftStat::Mass), ghost.mass);
            EXPECT_EQ(shownChange(stats, CraftStat::ArmedTurrets), ghost.armedTurrets);
        }
        // The craft and the panel are destroyed at the end of this round, so the pool is first
        // given time to let go of the panel's jobs.
        ASSERT_TRUE(waitForJobsToLeave(stats));
    }
}

// The copy restarts the upgrade's script without the arguments it was
// installed with; it must still ask the same energy and give the same cargo
// hold, and the script must not fail.
TEST(BuildingStats, AGhostOfACraftWithACargoExtensionChangesNoEnergyOrCargoLine)
{
    using namespace buildingStatsTesting;
    // Cargo bays give the craft a hold of its own for the upgrade to work on.
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(3, cargoBayBlock));
    craft.entity->get<cp::ShipSystem>().install(rareCargoExtension(), 0);
    BuildingStats stats([&] { return craft.entity; });

    // The capture spans both onShow() and the job, so that whatever the upgrade's script prints
    // during either ends up in the log.
    testing::internal::CaptureStdout();
    stats.onShow();
    stats.setGhostPlans({std::make_shared<BlockPlan>()});
    // The outcome is stored and asserted only after the capture has ended. An ASSERT before that
    // would leave the test with standard output still captured.
    const bool delivered = waitForPreview(stats);
    const std::string log = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(delivered);
    // Two zeros would be equal as well, so the craft must really need energy and have a cargo hold
    // before the comparisons below mean something.
    ASSERT_GT(stats.currentStats.value(CraftStat::RequiredEnergy), 0.0);
    ASSERT_GT(stats.currentStats.value(CraftStat::CargoHold), 0.0);
    EXPECT_TRUE(statsPanelLinesThatChange(stats).empty());
    EXPECT_EQ(stats.previewStats.value(CraftStat::RequiredEnergy), stats.currentStats.value(CraftStat::RequiredEnergy));
    EXPECT_EQ(stats.previewStats.value(CraftStat::CargoHold), stats.currentStats.value(CraftStat::CargoHold));
    EXPECT_EQ(log.find("cargoextension"), std::string::npos) << log;
}

// Ghost turrets are measured on the copy within the call, without a job. Afterwards the copy must
// be as before, or the next measurement would count them twice.
TEST(BuildingStats, GhostTurretsChangeThePreviewAtOnceAndLeaveNoTurretBehind)
{
    using namespace buildingStatsTesting;
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(3));
    const TurretTemplate turret = rareRailgunTurret();
    craft.entity->get<cp::Turrets>().addTurret(turret, Matrix(), 1);
    BuildingStats stats([&] { return craft.entity; });
    stats.update();
    stats.onShow();

    // The copy lists its own copy of the craft's turret, not the original.
    Entity* copy = stats.getPreviewCraft();
    const std::vector<cp::Turret*>& copiedTurrets = copy->get<cp::Turrets>().getTurrets();
    ASSERT_EQ(copiedTurrets.size(), 1u);
    EXPECT_EQ(copiedTurrets.front()->getEntity()->getScene(), stats.getPreviewScene().get());

    try
    {
        // Two entries in the first list against one turret. The call must throw before it changes
        // anything: no ghost is kept and the armed turrets stay at the craft's single one.
        stats.setGhostTurrets({0, 1}, {turret});
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "collections must all have the same size");
    }
    EXPECT_TRUE(stats.areGhostsEmpty());
    EXPECT_EQ(stats.previewStats.value(CraftStat::ArmedTurrets), 1.0);

    // Counting the scene's entities catches a ghost turret that was taken off the copy's list but
    // left behind in the scene.
    const std::size_t entitiesBefore = stats.getPreviewScene()->getEntities().size();
    stats.setGhostTurrets({0, 2}, {turret, turret});
    // The craft's own turret and the two ghosts make 3, read directly after the call.
    EXPECT_EQ(stats.previewStats.value(CraftStat::ArmedTurrets), 3.0);
    EXPECT_EQ(stats.currentStats.value(CraftStat::ArmedTurrets), 1.0);
    EXPECT_FALSE(stats.areGhostsEmpty());
    EXPECT_EQ(stats.getCurrentJob(), nullptr);
    EXPECT_EQ(stats.getPreviewCraft(), copy);
    EXPECT_EQ(copy->get<cp::Turrets>().getTurrets().size(), 1u);
    EXPECT_EQ(stats.getPreviewScene()->getEntities().size(), entitiesBefore);

    // After a job, the turrets are measured on the craft's own blocks again.
    stats.setGhostPlans({ghostOf(4)});
    ASSERT_TRUE(waitForPreview(stats));
    // The job has written statistics that include 4 ghost blocks into its copy's plan. Once it has
    // left the pool, a turret measurement must still give the volume of the craft's 3 blocks, not
    // of 7.
    ASSERT_TRUE(waitForJobsToLeave(stats));
    stats.setGhostTurrets({0}, {turret});
    EXPECT_DOUBLE_EQ(stats.previewStats.value(CraftStat::Volume), stats.currentStats.value(CraftStat::Volume));
    EXPECT_EQ(stats.previewStats.value(CraftStat::ArmedTurrets), 2.0);
}

TEST(BuildingStats, TheSessionsPanelDescribesTheEditedCraftWhileBuilding)
{
    using namespace buildingStatsTesting;
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    BuildingHud& hud = *session->getHud()->getBuildingHud();
    BuildingStats& stats = *hud.getStats();
    // The brush may hand in a ghost on any frame, and one handed in while the
    // last ghost's job still runs gets a fresh copy of the craft. Waiting for
    // the jobs after each frame leaves a change of structure as the only
    // reason for a new copy, however slow the machine.
    const auto frame = [&]
    {
        session->update(0.016f, false);
        return waitForJobsToLeave(stats);
    };
    ASSERT_TRUE(frame());
    EXPECT_FALSE(hud.hidden);
    EXPECT_EQ(stats.getDescribedCraft(), state.getEntity());
    // Held across two more frames to show that an unchanged craft keeps its preview scene.
    const auto scene = stats.getPreviewScene();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(stats.getPreviewScene(), scene);
    EXPECT_EQ(stats.currentStats.value(CraftStat::Blocks), 1.0);

    // After the request two frames run before the checks: the panel must then be hidden and
    // describe the craft being flown instead of the one being edited.
    session->getPlayer()->requestState(PlayerState::flying);
    session->update(0.016f, false);
    session->update(0.016f, false);
    EXPECT_TRUE(hud.hidden);
    EXPECT_EQ(stats.getDescribedCraft(), session->getCraft());
}

// The same promise as for plans set directly, but driven through the building state's own undo and
// redo. The frames do not wait for jobs, so the lines have to agree right after each one.
TEST(BuildingStats, UndoAndRedoInBuildingModeShowNoChangeWithoutAGhost)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    // A brush without a ghost: the building state drops the ghosts every frame.
    craft.state.selectSelectionBrush();
    BuildingStats& stats = *craft.session->getHud()->getBuildingHud()->getStats();
    const auto frame = [&] { craft.session->update(EditedCraft::frameSeconds, false); };
    for (const glm::vec3& position :
         {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)})
    {
        craft.place(position, 0);
        frame();
    }
    // The first block and the three placed around it. The steps below then go to 3, 2 and back to
    // 3 blocks.
    ASSERT_EQ(stats.currentStats.value(CraftStat::Blocks), 4.0);

    struct Case
    {
        const char* step;
        void (PlayerBuildingState::*apply)();
        double blocks;
    };
    const Case cases[] = {
        {"undo", &PlayerBuildingState::undo, 3.0},
        {"a second undo", &PlayerBuildingState::undo, 2.0},
        {"redo", &PlayerBuildingState::redo, 3.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        (craft.state.*c.apply)();
        frame();
        ASSERT_EQ(stats.currentStats.value(CraftStat::Blocks), c.blocks);
        EXPECT_EQ(statsPanelLinesThatChange(stats), std::vector<int>());
    }
}

namespace buildingStatsDrawing
{

// The pixel positions in the drawing test are worked out for this size: row 384 is the middle of
// 768, and column 764 lies 260 px from the right edge of 1024. Another size would move them.
constexpr int pictureWidth = 1024;
constexpr int pictureHeight = 768;

// The menu's frame on a white target of 1024 x 768, rows from the top;
// saved as <name>.png when VANTREL_PICTURE_FOLDER is set.
std::vector<Color> drawnMenu(UIMenu& menu, const std::string& name)
{
    Rendering& rendering = *Rendering::getInstance();
    // The renderer is shared with other tests, so its resolution is remembered here and restored,
    // along with the back buffer as target, once the picture has been read.
    const glm::vec2 resolution = rendering.getResolution();
    RenderingTestAccess::setResolution(rendering, glm::vec2(float(pictureWidth), float(pictureHeight)));
    std::vector<Color> rows;
    {
        TestFrameBuffer buffer(pictureWidth, pictureHeight);
        // A first frame loads the glyphs; once uploaded, the software
        // renderer samples the atlas texel for texel.
        for (int frame = 0; frame < 2; ++frame)
        {
            buffer.beginFlatDrawing(rendering, Color(255, 255, 255));
            // The cached blend mode is forgotten with GL_BLEND turned off behind it.
            rendering.setBlendMode(Rendering::BlendMode::None);
            // Marked again in each round, so that the second frame is drawn anew with the glyphs
            // the first one loaded.
            menu.setDirty(true);
            menu.renderOverlay();
            FontCache::getFont("Arial", 14, false)->getTexture();
        }
        // Read while the buffer still exists, as it is destroyed at the end of this block. Each
        // frame starts from a white target, so the picture shows the second one.
        rows = rowsFromTheTop(buffer.readColors(), pictureWidth, pictureHeight, name);
    }
    RenderingTestAccess::setResolution(rendering, resolution);
    rendering.setRenderTarget(rendering.getBackBuffer());
    return rows;
}

const Color& pixelAt(const std::vector<Color>& picture, int x, int y)
{
    // Row by row from the top: x 900, y 384 is entry 384 × 1024 + 900 = 394116. There is no range
    // check, and the reference ends with the picture, which the drawing test reassigns.
    return picture[std::size_t(y * pictureWidth + x)];
}

bool isStatsRed(const Color& c)
{
    // White fails on green and blue, and the dark shadow fails on red. Glyph edges blended halfway
    // into white have too much green and are not counted either.
    return c.r > 180 && c.g < 80 && c.b < 80;
}

} // namespace buildingStatsDrawing

TEST(BuildingStats, DrawsTheShadowAtTheRightEdgeAndTheChangeToItsLeft)
{
    using namespace buildingStatsTesting;
    using namespace buildingStatsDrawing;
    testClient();
    StatsTestCraft craft = StatsTestCraft::planOnly(blockRow(2));
    Entity* described = nullptr;
    UIMenu menu;
    // Switched off to keep the picture to what the panel draws.
    menu.setStatusBarShown(false);
    auto* stats = static_cast<BuildingStats*>(menu.appendChild(new BuildingStats([&] { return described; })));

    // Without a craft only the 30 px shadow, centred vertically.
    stats->update();
    std::vector<Color> picture = drawnMenu(menu, "building-stats-empty");
    EXPECT_LT(pixelAt(picture, 900, 384).r, 200);
    // Half of the 30 px shadow is 15, so this row lies 41 px above its upper edge and must be
    // untouched white.
    EXPECT_EQ(pixelAt(picture, 900, 384 - 15 - 41).r, 255);
    EXPECT_EQ(pixelAt(picture, 700, 384).r, 255);

    // A plan only: "Blocks", a gap and "Mass", 14 × 3 + 30 = 72 px from y 348.
    described = craft.entity;
    stats->update();
    stats->onShow();
    picture = drawnMenu(menu, "building-stats");
    int shaded = 0;
    // 72 px centred in 768 start at (768 - 72) / 2 = 348 and end before 420. Column 1020, close to
    // the right edge, must be shaded on each of these rows.
    for (int y = 348; y < 420; ++y)
    {
        EXPECT_LT(pixelAt(picture, 1020, y).r, 200) << y;
        for (int x = 774; x < pictureWidth; ++x)
            shaded += pixelAt(picture, x, y).r < 200 ? 1 : 0;
        for (int x = 0; x < 700; ++x)
            ASSERT_EQ(pixelAt(picture, x, y), Color(255, 255, 255)) << x << ", " << y;
    }
    // Columns 774 to 1023 are 250 wide, which makes 18000 pixels over 72 rows. More than half must
    // be dark, which leaves room for the light text and for a shadow that fades.
    EXPECT_GT(shaded, 250 * 72 / 2);

    // A ghost that adds mass: "+… tons" in red on the row of "Mass" (from y
    // 369), ending 260 px from the right edge; nothing red right of it.
    stats->setGhostPlans({ghostOf(1)});
    ASSERT_TRUE(waitForPreview(*stats));
    picture = drawnMenu(menu, "building-stats-ghost");
    // The whole picture is searched, so red anywhere outside the box of columns 524 to 764 and
    // rows 366 to 387 fails. The block count changes too, but its change is white and does not
    // count as red.
    int redOnMassRow = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
        {
            if (!isStatsRed(pixelAt(picture, x, y)))
                continue;
            ASSERT_LE(x, 764) << y;
            ASSERT_GE(x, 524) << y;
            ASSERT_GE(y, 366) << x;
            ASSERT_LT(y, 388) << x;
            ++redOnMassRow;
        }
    // Without this, a picture with no red at all would pass the loop above.
    EXPECT_GT(redOnMassRow, 10);
}
