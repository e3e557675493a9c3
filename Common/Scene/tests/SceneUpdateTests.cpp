/*
 * Checks how a scene advances a frame: the order of its steps, the profiler sections they open,
 * the splitting of a frame into sub-steps, and the lifetime of update registrations. Small doubles
 * feed the tests: a scene that logs each step before forwarding it, a component that moves a
 * hand-driven clock, and a function that flattens a section tree into one comparable string.
 * Component tests mostly read the list of time steps a test component received, so a missing,
 * extra or wrongly timed update shows up directly.
 */
#include "Components/tests/HierarchyTesting.h"
#include "Components/tests/TestComponents.h"
#include "Scene/tests/SceneTesting.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/Profiler.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// The section tree as "name(child,child(grandchild))".
std::string outline(const ProfilerSection& section)
{
    std::string text = section.name;
    // A leaf returns its bare name, so no empty parentheses appear. A section a with children b
    // and c, where c holds d, gives "a(b,c(d))".
    if (section.children.empty())
        return text;
    text += "(";
    // The loop variable must stay a reference: the first child is recognised by its address, and a
    // copy would never match, which would put a comma before the first name.
    for (const ProfilerSection& child : section.children)
        text += (&child == &section.children.front() ? "" : ",") + outline(child);
    return text + ")";
}

// Notes which of the frame's steps ran, and with which time step.
class StepNotingScene final : public TestScene
{
public:
    void updateComponents(float timeStep) override
    {
        // Noting comes before forwarding, so the list keeps call order even if the base step calls
        // another noted one. The base call is still needed, as it moves the scene time that the
        // test checks.
        note("updateComponents", timeStep);
        TestScene::updateComponents(timeStep);
    }
    void collectGarbage() override
    {
        steps.push_back("collectGarbage");
        TestScene::collectGarbage();
    }
    void updateCollision(float timeStep) override
    {
        note("updateCollision", timeStep);
        TestScene::updateCollision(timeStep);
    }
    void updateShots(float timeStep) override
    {
        note("updateShots", timeStep);
        TestScene::updateShots(timeStep);
    }
    void weakUpdateEntities(float timeStep) override
    {
        note("weakUpdateEntities", timeStep);
        TestScene::weakUpdateEntities(timeStep);
    }
    void weakUpdateComponents(float timeStep) override
    {
        note("weakUpdateComponents", timeStep);
        TestScene::weakUpdateComponents(timeStep);
    }
    void weakUpdateShots() override
    {
        steps.push_back("weakUpdateShots");
        TestScene::weakUpdateShots();
    }

    std::vector<std::string> steps;

private:
    // std::to_string prints a float with six decimals, hence entries such as "updateShots
    // 0.100000".
    void note(const std::string& step, float timeStep) { steps.push_back(step + " " + std::to_string(timeStep)); }
};

// Its first update takes a quarter of a second on the clock the test steps,
// longer than the short frame of the test and shorter than the long one.
class SlowComponent final : public TestComponent<cp::ComponentType::Position>
{
public:
    explicit SlowComponent(ManualTimeSource& clock) : clock(&clock) {}

    void update(float timeStep) override
    {
        // The check must precede the base call, which fills steps. Clearing steps from outside
        // therefore arms the delay again.
        if (steps.empty())
            clock->advance(0.25);
        TestComponent::update(timeStep);
    }
    cp::BaseComponent* clone() const override { return new SlowComponent(*this); }

private:
    // Not owned, and shared with any clone, so the clock has to outlive the component.
    ManualTimeSource* clock;
};

} // namespace

TEST(SceneUpdate, RunsItsStepsInOrderThroughTheirSlots)
{
    StepNotingScene scene;
    scene.update(0.1f);
    scene.weakUpdate(0.2f);

    // The first four entries come from update and the last four from weakUpdate. Garbage
    // collection runs second in the full frame but last in the weak one.
    EXPECT_THAT(scene.steps, ElementsAre("updateComponents 0.100000", "collectGarbage", "updateCollision 0.100000",
                                         "updateShots 0.100000", "weakUpdateEntities 0.200000",
                                         "weakUpdateComponents 0.200000", "weakUpdateShots", "collectGarbage"));
    // The comparison is exact, so the expected sum widens each float first; the double literals
    // 0.1 + 0.2 would give a slightly different value.
    EXPECT_EQ(scene.getTime(), double(0.1f) + double(0.2f));
    // Both frames end with the scene's scripts.
    EXPECT_EQ(scene.getScriptTime(), double(0.1f) + double(0.2f));
}

TEST(SceneUpdate, OpensItsRootOnlyWhenNoSectionRunsAndResumesTheSubStepSections)
{
    // Each section is listed once although the first frame runs three sub-steps: later sub-steps
    // reopen the existing sections instead of adding siblings.
    const std::string frame = "update components(live update(collect step,update step(Position,Plan)),deferred "
                              "update),collect garbage,update collision(entity - entity collision),update "
                              "shots(shot collision with shields,shot collision with hull),update scripts";
    const std::string weakFrame =
        "weak update entities,weak update components,weak update shots,collect garbage,update scripts";
    TestScene scene;
    TestPosition position;
    TestPlan plan;
    scene.registerForUpdate(&position);
    scene.registerForUpdate(&plan);
    Profiler& profiler = scene.getProfiler();

    scene.update(0.12f); // three sub-steps
    EXPECT_FALSE(profiler.isRunning());
    EXPECT_EQ(outline(profiler.getResult()), "virtual void Scene::update(float)(" + frame + ")");

    scene.weakUpdate(0.12f);
    EXPECT_FALSE(profiler.isRunning());
    EXPECT_EQ(outline(profiler.getResult()), "virtual void Scene::weakUpdate(float)(" + weakFrame + ")");

    // With a profile already running, update must hang its sections under the open one and leave
    // the profiler running, rather than start a root of its own.
    profiler.start("client frame");
    profiler.startSection("Scene::update");
    scene.update(0.05f);
    profiler.endSection();
    EXPECT_TRUE(profiler.isRunning());
    EXPECT_EQ(outline(profiler.getResult()), "client frame(Scene::update(" + frame + "))");
}

TEST(SceneUpdate, DropsTheRestOfAFrameThatFallsBehindTheWallClock)
{
    ManualTimeSource clock;
    TestScene scene;
    SlowComponent slow(clock);
    scene.registerForUpdate(&slow);
    CoutCapture output;

    scene.updateComponents(0.2f);

    // The first sub-step costs 0.25 s of clock time, more than the 0.2 s the frame covers, so the
    // remaining sub-steps are dropped.
    EXPECT_THAT(slow.steps, ElementsAre(0.05f));
    EXPECT_EQ(output.str(), "Warning, can't keep up, skipping 4 frames...\n");
    // Scene time still moves by the whole frame, dropped sub-steps included.
    EXPECT_EQ(scene.getTime(), double(0.2f));

    // A frame long enough for the slow step goes on to the end.
    slow.steps.clear();
    scene.updateComponents(1.0f);
    // The delay strikes again, but 0.25 s is within the 1.0 s frame, so all 1.0 / 0.05 = 20
    // sub-steps run.
    EXPECT_EQ(slow.steps.size(), 20u);
}

TEST(SceneUpdate, ADeferredUpdateComesInTheFrameThatReachesItsDueTime)
{
    TestScene scene;
    TestPosition deferred;
    scene.scheduleDeferredUpdate(&deferred, 10.0);
    int frames = 0;
    // The cap of 100 frames ends the loop if the update never arrives.
    while (deferred.steps.empty() && frames < 100)
    {
        scene.updateComponents(0.25f);
        ++frames;
    }
    // 0.25 is exact in binary, so 40 frames add up to exactly 10.0 and the equality checks are
    // safe.
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(scene.getTime(), 10.0);
    // The component receives the whole time since scheduling, not the 0.25 of the last frame.
    EXPECT_THAT(deferred.steps, ElementsAre(10.0f));
    // A deferred update fires once: 20 more seconds bring no second call.
    scene.updateComponents(20.0f);
    EXPECT_THAT(deferred.steps, ElementsAre(10.0f));
}

// An entity that leaves takes its pending deferred updates along: when it
// comes back and schedules anew, only the new entry counts.
TEST(SceneUpdate, AComponentThatLeftTheSceneLosesItsPendingDeferredUpdates)
{
    TestScene scene;
    Entity* member = insertNew<TestPosition>(scene, 1);
    auto& deferred = member->get<TestPosition>();
    deferred.scheduleUpdate(1.0);

    // Removal detaches the entity without destroying it, so member and the component reference
    // stay usable for the return.
    scene.removeEntity(member);
    scene.addEntity(member);
    deferred.scheduleUpdate(5.0);
    // Time 2.0 is past the old due time of 1.0 but short of 5.0, so any update here would come
    // from the dropped entry.
    scene.updateComponents(2.0f);
    EXPECT_THAT(deferred.steps, IsEmpty());

    scene.updateComponents(3.0f);
    EXPECT_THAT(deferred.steps, ElementsAre(5.0f));
}

TEST(SceneUpdate, AnAwakeRegistrationTakesEffectAtTheNextWaking)
{
    TestScene scene;
    Entity* member = insertNew<TestPosition>(scene, 1);
    auto& component = member->get<TestPosition>();
    component.registerForAwakeUpdate();

    scene.updateComponents(0.05f);
    EXPECT_THAT(component.steps, IsEmpty());

    // The entity was already awake when it registered, so it takes a sleep and a wake to start the
    // updates.
    scene.putToSleep(member);
    scene.wakeUp(member);
    scene.updateComponents(0.05f);
    EXPECT_THAT(component.steps, ElementsAre(0.05f));
}

TEST(SceneUpdate, OneCollectionDeletesAShipAndTheTurretsItsChildrenMark)
{
    TestScene scene;
    Entity* ship = scene.createEntity(shipDescriptor());
    for (int i = 0; i < 2; ++i)
        scene.createEntity(turretDescriptor(ship->getIndex()));
    // Without both turrets attached, the empty lists below would prove nothing about children, so
    // the test stops here.
    ASSERT_EQ(ship->get<cp::Children>().getChildren().size(), 2u);

    // The deletion is carried out by collectGarbage, and a single call has to clear ship and
    // turrets alike, leaving no marked entity for a later frame.
    scene.deleteEntity(ship);
    scene.collectGarbage();

    EXPECT_THAT(scene.getEntities(), IsEmpty());
    EXPECT_THAT(scene.getEntitiesMarkedForDeletion(), IsEmpty());
}
