#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/DockingPositions.h"
#include "Ildermoor/SceneRendering/Effects/StationLightsEffect.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int stationTestIndex = 5;
constexpr int stationTestType = 3;

// Two blocks: a cube of size 2 at the origin and a block of size (2, 4, 2) at
// (10, 0, 0). Reach per axis (centre -+ full size): x from -2 (first) to 12
// (second), y from -4 to 4 (second), z from -2 to 2 (a tie, so the first).
BlockPlan stationTestPlan()
{
    return effectTestPlan({{glm::vec3(0.0f), glm::vec3(2.0f)}, {glm::vec3(10, 0, 0), glm::vec3(2, 4, 2)}});
}

// The markers of that plan on a station at (0, 0, 1000), each reach x 1.01.
const std::vector<std::string> stationTestMarkers = {
    "glow (-2.02, 0, 1000) 2 #FFFF0000", "glow (10, -4.04, 1000) 2 #FFFF0000", "glow (0, 0, 997.98) 2 #FFFF0000",
    "glow (12.12, 0, 1000) 2 #FFFF0000", "glow (10, 4.04, 1000) 2 #FFFF0000",  "glow (0, 0, 1002.02) 2 #FFFF0000",
};

class StationLightsTest : public EffectTest
{
protected:
    StationLightsEffect effect{&scene};

    // A station with exactly these docks (the component finds none in plans
    // without dock blocks until the plan changes).
    Entity* stationAt(const glm::vec3& place, const BlockPlan& plan,
                      const std::vector<cp::DockingPositions::Dock>& docks = {})
    {
        const cp::DockingPositions docking;
        Entity* station = make(entityAt(stationTestIndex, place, plan, stationTestType), {&docking});
        DataStream stream;
        stream << uint32_t(docks.size());
        for (const cp::DockingPositions::Dock& dock : docks)
            dock.serialize(stream);
        station->get<cp::DockingPositions>().deserialize(stream);
        return station;
    }

    // One frame with the station's phase set first; no time passes.
    void drawAtPhase(float phase)
    {
        effect.stations.at(stationTestIndex).phase = phase;
        scene.calls.clear();
        effect.update(0.0f);
    }

    // The glows of size 5.
    std::vector<std::string> enlargedGlows() const
    {
        std::vector<std::string> found;
        for (const std::string& call : scene.calls)
            if (call.find(") 5 #") != std::string::npos)
                found.push_back(call);
        return found;
    }
};

} // namespace

TEST_F(StationLightsTest, MarkersShineInTheSecondHalfOfTheCycle)
{
    struct Case
    {
        float phase;
        bool lit;
    };
    const Case cases[] = {{2.9f, false}, {3.0f, false}, {3.1f, true}, {6.0f, true}};
    stationAt(glm::vec3(0, 0, 1000), stationTestPlan());
    effect.update(0.0f);
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.phase);
        drawAtPhase(row.phase);
        EXPECT_EQ(scene.calls, row.lit ? stationTestMarkers : std::vector<std::string>{});
    }
}

TEST_F(StationLightsTest, ThePhaseStartsAtRandomAndWrapsOnlyAboveSix)
{
    threadRandom().setSeed(Seed(uint64_t(99)));
    stationAt(glm::vec3(0, 0, 1000), stationTestPlan());
    effect.update(0.0f);
    EXPECT_EQ(effect.stations.at(stationTestIndex).phase, Random(Seed(uint64_t(99))).getFloat(0.0f, 6.0f));

    struct Case
    {
        float phase;
        float dt;
        float next;
    };
    const Case cases[] = {{1.0f, 0.25f, 1.25f}, {5.5f, 0.5f, 6.0f}, {5.75f, 0.5f, 0.25f}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.phase);
        effect.stations.at(stationTestIndex).phase = row.phase;
        effect.update(row.dt);
        EXPECT_FLOAT_EQ(effect.stations.at(stationTestIndex).phase, row.next);
    }
}

TEST_F(StationLightsTest, RunwaysLeadOutOfEachDockWhileTheCameraIsNear)
{
    struct Case
    {
        const char* name;
        glm::vec3 place;
        float phase;
        std::size_t glows;
        std::vector<std::string> enlarged;
    };
    // A dock at (0, 0, 5) facing +z: its side (-v.z, 0, v.x) is -x, so the
    // runways start at (-30, 0, 15), then (30, 0, 15), and run along +z with
    // 30 units between glows; the camera stands at (0, 0, -50).
    const Case cases[] = {
        {"phase 0.2, the far ends",
         {0, 0, 0},
         0.2f,
         30,
         {"glow (-30, 0, 435) 5 #FFFFFFCC", "glow (30, 0, 435) 5 #FFFFFFCC"}},
        {"phase 0.6, one step in",
         {0, 0, 0},
         0.6f,
         30,
         {"glow (-30, 0, 405) 5 #FFFFFFCC", "glow (30, 0, 405) 5 #FFFFFFCC"}},
        {"phase 0, none enlarged", {0, 0, 0}, 0.0f, 30, {}},
        {"beyond radius + 750", {0, 0, 1000}, 0.2f, 0, {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Entity* station = stationAt(row.place, stationTestPlan(), {{glm::vec3(0, 0, 5), glm::vec3(0, 0, 1)}});
        effect.update(0.0f);
        drawAtPhase(row.phase);

        EXPECT_EQ(scene.calls.size(), row.glows);
        EXPECT_EQ(enlargedGlows(), row.enlarged);
        if (row.glows > 0)
        {
            EXPECT_EQ(scene.calls.front(), "glow (-30, 0, 15) 1 #FFFFFFCC");
        }
        scene.deleteEntityNow(station);
        effect.update(0.0f);
    }
}

TEST_F(StationLightsTest, AnEmptyPlanAndAnUpwardDockPutNothingAtInfinity)
{
    // A dock along +y has no side: both runways run along one line.
    stationAt(glm::vec3(0.0f), BlockPlan(), {{glm::vec3(0.0f), glm::vec3(0, 1, 0)}});
    effect.update(0.0f);
    drawAtPhase(4.0f);

    ASSERT_EQ(scene.calls.size(), 30u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(scene.calls[i], scene.calls[i + 15]);
    EXPECT_EQ(scene.calls[1], "glow (0, 40, 0) 1 #FFFFFFCC");
    for (const std::string& call : scene.calls)
    {
        EXPECT_EQ(call.find("inf"), std::string::npos) << call;
        EXPECT_EQ(call.find("nan"), std::string::npos) << call;
    }
}

TEST_F(StationLightsTest, MarkersFollowTheBlockCountOnly)
{
    Entity* station = stationAt(glm::vec3(0, 0, 1000), stationTestPlan());
    effect.update(0.0f);
    cp::Plan& plan = station->get<cp::Plan>();

    // A further block reaching lower on x moves that marker.
    plan.addBlock(glm::vec3(-10, 0, 0), glm::vec3(2.0f), 0, -1, Color(), Material(), Matrix(), 1);
    drawAtPhase(4.0f);
    std::vector<std::string> moved = stationTestMarkers;
    moved[0] = "glow (-12.12, 0, 1000) 2 #FFFF0000";
    EXPECT_EQ(scene.calls, moved);

    plan.setBlockColor(0, Color(1.0f, 0.0f, 1.0f));
    drawAtPhase(4.0f);
    EXPECT_EQ(scene.calls, moved);

    // The same count elsewhere keeps the cached points.
    plan.setPlan(effectTestPlan({{glm::vec3(50, 0, 0)}, {glm::vec3(60, 0, 0)}, {glm::vec3(70, 0, 0)}}));
    drawAtPhase(4.0f);
    EXPECT_EQ(scene.calls, moved);
}

TEST_F(StationLightsTest, AStationIsDrawnWhenFirstSeenAndForgottenAfterItLeft)
{
    Entity* station = stationAt(glm::vec3(0.0f), stationTestPlan(), {{glm::vec3(0, 0, 5), glm::vec3(0, 0, 1)}});

    effect.update(0.0f);
    EXPECT_EQ(callsOf("glow").size(), 30u);

    scene.deleteEntityNow(station);
    effect.update(0.0f);
    EXPECT_EQ(effect.stations.count(stationTestIndex), 0u);
}
