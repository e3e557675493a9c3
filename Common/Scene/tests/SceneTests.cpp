/*
 * Pins down how the scene steps its components, takes entities in and lets them go, finds them
 * again and deals with scripts. Small test components note their time steps and events, partly in
 * logs shared by the whole program run, so a test that reads such a log clears it first. The logs
 * name components by the number of their type, for example 1 for the entity type, 2 for the
 * position and 3 for the plan. An inserted entity belongs to the scene; after removeEntity it
 * belongs to the test, which deletes it.
 */
#include "Components/EntityType.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Scripts.h"
#include "Components/tests/TestComponents.h"
#include "Components/tests/VolumeTesting.h"
#include "Scene/Octree.h"
#include "Scene/tests/SceneTesting.h"
#include "Scene/tests/TestGameContext.h"
#include "Scene/tests/TestScene.h"
#include "Scripting/GameScript.h"
#include "Scripting/SceneNaming.h"
#include "Utilities/Profiler.h"
#include "Utilities/Ray.h"
#include "Utilities/tests/ManualTimeSource.h"
#include "Utilities/tests/WorkingFolder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace
{

// Shared by the ordered components of every type, because the order across types is what matters.
std::vector<std::string> updateOrder;

// Notes its updates in updateOrder; its first update may register another component.
template <cp::ComponentType Type> class OrderedComponent final : public TestComponent<Type>
{
public:
    explicit OrderedComponent(Scene& scene, cp::BaseComponent* registersOnFirstUpdate = nullptr)
        : scene(scene), registersOnFirstUpdate(registersOnFirstUpdate)
    {
    }

    void update(float timeStep) override
    {
        TestComponent<Type>::update(timeStep);
        updateOrder.push_back(std::to_string(this->getType()));
        // The exchange empties the pointer as it hands the component over, so later updates
        // register nothing more.
        if (registersOnFirstUpdate != nullptr)
            scene.registerForUpdate(std::exchange(registersOnFirstUpdate, nullptr));
    }
    cp::BaseComponent* clone() const override { return new OrderedComponent(*this); }

private:
    Scene& scene;
    // Not owned, and null when there is nothing to register.
    cp::BaseComponent* registersOnFirstUpdate;
};

} // namespace

// The sub-steps here are 0.05 long at most. The component is registered without an entity, which
// the update loop accepts.
TEST(Scene, CutsTheTimeStepIntoSubStepsOfAtMostAFiftieth)
{
    struct Case
    {
        float timeStep;
        std::vector<float> steps;
        double time;
    };
    // The last step is what repeated float subtraction leaves: 0.12 less 0.05 rounds to about
    // 0.06999999, and less 0.05 again gives 0.019999992 rather than 0.02.
    const Case cases[] = {
        {0.12f, {0.05f, 0.05f, 0.019999992f}, 0.11999999731779099}, // float steps, time widened from float
        {0.05f, {0.05f}, 0.05000000074505806},
        {0.25f, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 7.4505806e-09f}, 0.25}, // five float fiftieths fall short by 2^-27
        {0.01f, {0.01f}, 0.009999999776482582},
        {0.0f, {}, 0.0},
        {-0.5f, {}, -0.5}, // no update, but the time still moves
    };
    // Held still: a frame whose sub-steps outlast its time step on the wall
    // clock drops the rest, and the test counts every sub-step.
    const ManualTimeSource stillClock;
    for (const Case& frame : cases)
    {
        SCOPED_TRACE(frame.timeStep);
        TestScene scene;
        TestPosition position;
        scene.registerForUpdate(&position);
        scene.updateComponents(frame.timeStep);
        // The steps are compared exactly, so the table has to hold the very float values and not
        // rounded ones.
        EXPECT_THAT(position.steps, ElementsAreArray(frame.steps));
        // The scene's time moves by the whole time step widened to double, not by the sum of the
        // sub-steps. For 0.12 that sum would be about 0.1199999936 instead of 0.1199999973.
        EXPECT_EQ(scene.getTime(), frame.time);
    }
}

TEST(Scene, UpdatesByAscendingTypeAndTakesNewRegistrationsAtTheNextSubStep)
{
    const ManualTimeSource stillClock; // no frame falls behind it and drops sub-steps
    TestScene scene;
    OrderedComponent<cp::ComponentType::EntityType> late(scene);
    OrderedComponent<cp::ComponentType::Engine> engine(scene);
    OrderedComponent<cp::ComponentType::Plan> plan(scene, &late);
    OrderedComponent<cp::ComponentType::Position> position(scene);
    // Registered against the type order, and the position twice: the updates must come sorted by
    // type all the same, and once per sub-step.
    scene.registerForUpdate(&engine);
    scene.registerForUpdate(&plan);
    scene.registerForUpdate(&position);
    scene.registerForUpdate(&position);
    updateOrder.clear();

    scene.updateComponents(0.1f);

    // In the first sub-step the plan registers the component of type 1. It joins in the second
    // one, where the lowest type number puts it in front.
    EXPECT_THAT(updateOrder, ElementsAre("2", "3", "303", "1", "2", "3", "303"));
    EXPECT_THAT(position.steps, ElementsAre(0.05f, 0.05f));
}

TEST(Scene, UnregisteredAndAwakeRegisteredComponentsAreNotUpdated)
{
    TestScene scene;
    TestPosition leaving;
    TestPlan awakeOnly;
    TestEntityType staying;
    // Unregistering something unknown does nothing, and does not stop the registration that
    // follows from counting.
    scene.unregisterFromUpdate(&leaving);
    scene.registerForUpdate(&leaving);
    scene.registerForUpdate(&staying);
    scene.unregisterFromUpdate(&leaving);
    scene.unregisterFromUpdate(&leaving);
    // Awake updates start when the entity is next woken, not at registration.
    scene.registerForAwakeUpdate(&awakeOnly);
    scene.registerForAwakeUpdate(&awakeOnly);
    // The two kinds of registration are separate: leaving the awake updates does not end the
    // updates of every step.
    scene.unregisterFromAwakeUpdate(&staying);

    scene.updateComponents(0.05f);

    EXPECT_THAT(leaving.steps, IsEmpty());
    EXPECT_THAT(awakeOnly.steps, IsEmpty());
    EXPECT_THAT(staying.steps, ElementsAre(0.05f));
}

TEST(Scene, DeferredUpdatesComeOnceEachWithTheTimeSinceScheduling)
{
    const ManualTimeSource stillClock; // no frame falls behind it and drops sub-steps
    TestScene scene;
    TestPosition late;
    TestPlan early;
    TestEntityType twice;
    // The delays count from the scene's time at the call, here 0. One component may have several
    // updates waiting, as the last two calls show.
    scene.scheduleDeferredUpdate(&late, 0.3);
    scene.scheduleDeferredUpdate(&early, 0.1);
    scene.scheduleDeferredUpdate(&twice, 0.25);
    scene.scheduleDeferredUpdate(&twice, 0.0);

    scene.updateComponents(0.0f); // no step, but the due update of delay 0 runs
    EXPECT_THAT(twice.steps, ElementsAre(0.0f));
    scene.updateComponents(0.25f);
    // The update was due at 0.1 but runs once the frame's sub-steps are done, with the full 0.25
    // since it was scheduled.
    EXPECT_THAT(early.steps, ElementsAre(0.25f));
    EXPECT_THAT(twice.steps, ElementsAre(0.0f, 0.25f));
    EXPECT_THAT(late.steps, IsEmpty());
    // A component can be updated every step and still have a deferred update waiting; neither
    // replaces the other.
    scene.registerForUpdate(&late);
    scene.updateComponents(0.25f);
    // Its every-step updates first, then the deferred one with the whole half second.
    EXPECT_THAT(late.steps, ElementsAre(0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 7.4505806e-09f, 0.5f));

    // Long after every due time nothing runs again: a deferred update is used up once it has been
    // given.
    scene.updateComponents(10.0f);
    EXPECT_THAT(early.steps, ElementsAre(0.25f));
    EXPECT_THAT(twice.steps, ElementsAre(0.0f, 0.25f));
}

namespace
{

// Filled by the watching and awake components below.
std::vector<std::string> sceneEvents;

// Tells the scene of entities that come and go as "added 7 to 3": the
// entity's index and the receiver's own type id.
template <cp::ComponentType Type> class WatchingComponent final : public TestComponent<Type>
{
public:
    void onEntityAdded(Scene*, Entity* added) override { note("added", added); }
    void onEntityRemoved(Scene*, Entity* removed) override { note("removed", removed); }
    cp::BaseComponent* clone() const override { return new WatchingComponent(*this); }

private:
    void note(const std::string& event, const Entity* other) const
    {
        // With this format an entity index and a type id can look alike: in "removed 1 to 2" the 1
        // is the entity and the 2 is the receiver's type.
        sceneEvents.push_back(event + " " + std::to_string(other->getIndex()) + " to " +
                              std::to_string(this->getType()));
    }
};

// Asks for awake updates once its entity is in a scene; notes at activation
// whether the scene already holds its entity, awake.
class AwakeComponent final : public TestComponent<cp::ComponentType::Velocity>
{
public:
    void onSceneChanged(Scene* previous, Scene* current) override
    {
        TestComponent::onSceneChanged(previous, current);
        // Only an arrival registers; on leaving, the current scene is null. The registration falls
        // into the insertion, before the entity is woken, and so takes effect with that first
        // waking.
        if (current != nullptr)
            registerForAwakeUpdate();
    }
    // Does not call the base class, so the shared component log has no "activate 7"; the note in
    // sceneEvents stands in its place.
    void activate() override
    {
        Scene* scene = getScene();
        const bool found = scene->getEntity(getEntity()->getIndex()) == getEntity();
        const bool awake = scene->getAwakeEntities().count(getEntity()) > 0;
        sceneEvents.push_back(std::string("activate") + (found ? " found" : "") + (awake ? " awake" : ""));
    }
    cp::BaseComponent* clone() const override { return new AwakeComponent(*this); }
};

// Updated every step, asleep or awake.
class EveryStepComponent final : public TestComponent<cp::ComponentType::Physics>
{
public:
    void onSceneChanged(Scene* previous, Scene* current) override
    {
        TestComponent::onSceneChanged(previous, current);
        // The same hook as in AwakeComponent, but for updates that do not depend on the entity
        // being awake.
        if (current != nullptr)
            registerForUpdate();
    }
    cp::BaseComponent* clone() const override { return new EveryStepComponent(*this); }
};

// Marks another entity for deletion when its own entity is deactivated.
class MarkingComponent final : public TestComponent<cp::ComponentType::Children>
{
public:
    void deactivate() override
    {
        TestComponent::deactivate();
        // Relies on the scene still being set during deactivation: the component is deactivated
        // before it is told that it has left the scene.
        if (marks != nullptr)
            getScene()->deleteEntity(marks);
    }
    cp::BaseComponent* clone() const override { return new MarkingComponent(*this); }

    // Not owned; null means that nothing is marked.
    Entity* marks = nullptr;
};

// Updated in the weak update when weak is true.
class WeakComponent final : public TestComponent<cp::ComponentType::Engine>
{
public:
    bool hasWeakUpdate() const override { return weak; }
    cp::BaseComponent* clone() const override { return new WeakComponent(*this); }

    // Can be changed between updates, since the scene asks again in each weak update.
    bool weak = true;
};

template <typename T> T& componentOf(Entity* holder)
{
    return holder->get<T>();
}

} // namespace

TEST(Scene, KeepsItsContextAndSectorAndIsTheSceneOfItsOwnCallbacks)
{
    // Made before the scene, so that it outlives the scene that keeps a pointer to it.
    TestGameContext context;
    context.relation = 3;
    TestScene scene(&context, Coordinates(3, -4));
    Entity* member = insertNew<TestPosition>(scene, 1);

    EXPECT_EQ(componentOf<TestPosition>(member).getScene()->getContext()->getRelation(1, 2), 3);
    EXPECT_THAT(context.questions, ElementsAre("getRelation 1 2"));
    EXPECT_EQ(scene.getSector(), Coordinates(3, -4));
    // As a sender of callbacks the scene names itself as the scene and has no entity.
    EXPECT_EQ(scene.scene, &scene);
    EXPECT_EQ(scene.entity, nullptr);
    EXPECT_EQ(Scripting::nameScene(scene), "(3:-4)");
    // The frame opens the profiler's root; a new scene has none.
    EXPECT_THROW(scene.getProfiler().startSection("update"), std::runtime_error);
}

TEST(Scene, TestSceneStartsAnEntityUpAndNumbersItAfterTheDescriptor)
{
    TestScene scene;
    EntityDescriptor descriptor;
    descriptor.index = 5;
    descriptor.addComponent(TestPosition());
    descriptor.addComponent(AwakeComponent());
    componentEvents.clear();
    sceneEvents.clear();

    Entity* first = scene.createEntity(descriptor);
    // The first number is read rather than assumed; the test asks only that the next entity gets
    // the one after it.
    const int n = first->getIndex();
    const std::string fromDescriptor = "(5, " + std::to_string(n) + ")";
    // The start runs phase by phase over the components in type order, except that each is told of
    // its scene and its index together. The index changes twice: from -1 to the descriptor's 5 on
    // insertion, and then to the number the scene gives out.
    EXPECT_THAT(componentEvents,
                ElementsAre("onEntitySet 2", "onEntitySet 7", "initialize 2", "initialize 7",
                            "onSceneChanged 2 (null, scene)", "onIndexChanged 2 (-1, 5)",
                            "onSceneChanged 7 (null, scene)", "onIndexChanged 7 (-1, 5)", "setup 2", "setup 7",
                            "postInitialize 2", "postInitialize 7", "lateInitialize 2", "lateInitialize 7",
                            "onIndexChanged 2 " + fromDescriptor, "onIndexChanged 7 " + fromDescriptor, "activate 2",
                            "postActivate 2", "postActivate 7"));
    // By the time of activation the entity can already be found by index and is awake.
    EXPECT_THAT(sceneEvents, ElementsAre("activate found awake"));
    EXPECT_EQ(scene.getEntity(n), first);
    EXPECT_EQ(first->getScene(), &scene);

    Entity* second = scene.createEntity(descriptor);
    EXPECT_EQ(second->getIndex(), n + 1);
    EXPECT_EQ(scene.getEntity(n), first);
    // The descriptor keeps its index, so it can serve as the template for further entities.
    EXPECT_EQ(descriptor.index, 5);
}

TEST(Scene, FilesALaterEntityOverAnEarlierOneOfTheSameIndex)
{
    TestScene scene;
    Entity* earlier = insertNew(scene, 4);
    Entity* later = insertNew(scene, 4);

    EXPECT_EQ(scene.getEntity(4), later);
    // The sets hold both entities although the index leads to only one, so counting entities and
    // looking them up by index can differ.
    EXPECT_EQ(scene.getEntities(), Scene::EntitySet({earlier, later}));
    EXPECT_EQ(scene.getAwakeEntities(), Scene::EntitySet({earlier, later}));

    // Taking out the earlier one leaves the index with the later one.
    scene.removeEntity(earlier);
    delete earlier;
    // Removal may clear the index entry only if it still points to the entity that leaves;
    // otherwise the later one would become unreachable.
    EXPECT_EQ(scene.getEntity(4), later);
    EXPECT_EQ(scene.getEntity(5), nullptr);
}

TEST(Scene, TellsTheReceiversOfEntitiesThatComeAndGoItsOwnIncluded)
{
    TestScene scene;
    Entity* watcher = insertNew<WatchingComponent<cp::ComponentType::Position>>(scene, 1);
    auto& watching = componentOf<WatchingComponent<cp::ComponentType::Position>>(watcher);
    // Registering twice still brings one message per entity.
    scene.registerEntityAddedReceiver(&watching);
    scene.registerEntityAddedReceiver(&watching);
    scene.registerEntityRemovedReceiver(&watching);
    sceneEvents.clear();

    Entity* visitor = insertNew(scene, 2);
    scene.removeEntity(visitor);
    delete visitor;
    // The watcher hears of its own removal, but its registration ends with it, so entity 3 comes
    // and goes unheard.
    scene.removeEntity(watcher);
    Entity* afterwards = insertNew(scene, 3);
    scene.removeEntity(afterwards);
    delete afterwards;

    EXPECT_THAT(sceneEvents, ElementsAre("added 2 to 2", "removed 2 to 2", "removed 1 to 2"));
    // The entity is alive after its removal and no longer knows a scene.
    EXPECT_EQ(watcher->getScene(), nullptr);
    EXPECT_EQ(scene.getEntity(1), nullptr);
    EXPECT_THAT(scene.getEntities(), IsEmpty());
    EXPECT_THAT(scene.getAwakeEntities(), IsEmpty());
    delete watcher;
}

TEST(Scene, OnlyComponentsOfItsOwnEntitiesMayRegisterAsReceivers)
{
    TestScene scene;
    TestScene other;
    Entity* elsewhere = insertNew<WatchingComponent<cp::ComponentType::Position>>(other, 1);
    Entity outside(nullptr);
    addTestComponent<WatchingComponent<cp::ComponentType::Position>>(outside);
    WatchingComponent<cp::ComponentType::Position> ownerless;
    // The three ways of not belonging: an entity in another scene, an entity in no scene, and no
    // entity at all.
    cp::BaseComponent* const strangers[] = {&componentOf<WatchingComponent<cp::ComponentType::Position>>(elsewhere),
                                            &componentOf<WatchingComponent<cp::ComponentType::Position>>(&outside),
                                            &ownerless};
    for (cp::BaseComponent* stranger : strangers)
    {
        // Both registrations have to refuse in the same way, so they are run through member
        // pointers.
        for (auto registration : {&Scene::registerEntityAddedReceiver, &Scene::registerEntityRemovedReceiver})
        {
            try
            {
                (scene.*registration)(stranger);
                ADD_FAILURE() << "registered a component of another scene";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "Only entities inside the scene may register callbacks");
            }
        }
    }
    // A refused receiver must not have been kept either: an entity coming and going afterwards
    // leaves the log empty.
    sceneEvents.clear();
    Entity* arriving = insertNew(scene, 2);
    scene.removeEntity(arriving);
    delete arriving;
    EXPECT_THAT(sceneEvents, IsEmpty());
}

TEST(Scene, SleepStopsOnlyTheAwakeUpdatesAndAMarkedEntityNeverWakes)
{
    TestScene scene;
    Entity* member = insertNew<AwakeComponent, EveryStepComponent>(scene, 1);
    auto& awake = componentOf<AwakeComponent>(member);
    auto& everyStep = componentOf<EveryStepComponent>(member);

    // Each frame has its own length of at most 0.05, hence a single sub-step, so the recorded
    // steps tell which frames a component took part in.
    scene.updateComponents(0.05f);
    scene.putToSleep(member);
    scene.updateComponents(0.04f);
    EXPECT_THAT(scene.getAwakeEntities(), IsEmpty());
    scene.wakeUp(member);
    // Waking an entity that is already awake must not register its components twice; the frame of
    // 0.03 appears once.
    scene.wakeUp(member);
    scene.updateComponents(0.03f);
    EXPECT_THAT(awake.steps, ElementsAre(0.05f, 0.03f));
    EXPECT_THAT(everyStep.steps, ElementsAre(0.05f, 0.04f, 0.03f));

    // The mark ends all updates at once, even those of every step, while the entity can still be
    // found by its index until the garbage is collected.
    scene.deleteEntity(member);
    scene.wakeUp(member);
    scene.updateComponents(0.02f);
    EXPECT_THAT(scene.getAwakeEntities(), IsEmpty());
    EXPECT_EQ(scene.getEntity(1), member);
    EXPECT_THAT(awake.steps, ElementsAre(0.05f, 0.03f));
    EXPECT_THAT(everyStep.steps, ElementsAre(0.05f, 0.04f, 0.03f));

    componentEvents.clear();
    scene.collectGarbage();
    EXPECT_EQ(scene.getEntity(1), nullptr);
    EXPECT_THAT(scene.getEntities(), IsEmpty());
    // The components are deactivated first, then told that they leave the scene, and deleted last.
    // The entity's real type component writes nothing to this log.
    EXPECT_THAT(componentEvents, ElementsAre("deactivate 7", "deactivate 8", "onSceneChanged 7 (scene, null)",
                                             "onSceneChanged 8 (scene, null)", "delete 7", "delete 8"));
}

TEST(Scene, RemovedComponentsGetNoUpdatesAndTheirDeferredUpdatesAreDropped)
{
    const ManualTimeSource stillClock; // no frame falls behind it and drops sub-steps
    TestScene scene;
    Entity* leaving = insertNew<AwakeComponent, EveryStepComponent, TestPosition>(scene, 1);
    auto& deferred = componentOf<TestPosition>(leaving);
    // The first update is due within the coming frame and gets its 0.1. The second, due at 0.15,
    // would fall into the frame after the removal and must not come.
    deferred.scheduleUpdate(0.05);
    deferred.scheduleUpdate(0.15);
    scene.updateComponents(0.1f);
    EXPECT_THAT(deferred.steps, ElementsAre(0.1f));

    scene.removeEntity(leaving);
    scene.updateComponents(0.1f);

    EXPECT_THAT(deferred.steps, ElementsAre(0.1f));
    // All that remains are the two sub-steps of the frame before the removal, for both kinds of
    // registration.
    EXPECT_THAT(componentOf<AwakeComponent>(leaving).steps, ElementsAre(0.05f, 0.05f));
    EXPECT_THAT(componentOf<EveryStepComponent>(leaving).steps, ElementsAre(0.05f, 0.05f));
    delete leaving;
}

TEST(Scene, CollectsGarbageUntilDeactivationMarksNoMore)
{
    TestScene scene;
    Entity* ship = insertNew<MarkingComponent>(scene, 1);
    Entity* turret = insertNew<MarkingComponent>(scene, 2);
    Entity* bystander = insertNew(scene, 3);
    // The turret is marked only while the ship is being deactivated, in the middle of the
    // collection, so a single pass over the marked entities would leave it behind.
    componentOf<MarkingComponent>(ship).marks = turret;
    scene.deleteEntity(ship);
    componentEvents.clear();

    scene.collectGarbage();

    EXPECT_EQ(scene.getEntities(), Scene::EntitySet({bystander}));
    EXPECT_THAT(scene.getEntitiesMarkedForDeletion(), IsEmpty());
    // Type 12 is the marking component; two of each event mean that ship and turret went through
    // the full procedure once.
    EXPECT_EQ(std::count(componentEvents.begin(), componentEvents.end(), "deactivate 12"), 2);
    EXPECT_EQ(std::count(componentEvents.begin(), componentEvents.end(), "delete 12"), 2);
}

TEST(Scene, DeletingNowLeavesAnEntityOutsideTheSceneAlive)
{
    TestScene scene;
    Entity* member = insertNew<TestPosition>(scene, 1);
    scene.removeEntity(member);
    componentEvents.clear();

    scene.deleteEntityNow(member);

    // No event at all: the scene neither deactivates nor deletes an entity that it does not hold,
    // and the test remains its owner.
    EXPECT_THAT(componentEvents, IsEmpty());
    // The two are the entity type that insertNew adds and the position.
    EXPECT_EQ(member->getComponents().size(), 2u);
    delete member;
}

TEST(Scene, UpdateDeletesWhatTheComponentsMarked)
{
    TestScene scene;
    // Marked before the frame and gone when it ends, so update collects the garbage without a
    // separate call.
    scene.deleteEntity(insertNew(scene, 1));

    scene.update(0.05f);

    EXPECT_THAT(scene.getEntities(), IsEmpty());
    EXPECT_EQ(scene.getTime(), double(0.05f));
}

TEST(Scene, WeakUpdateGivesTheWholeStepToTypesThatStartWithAWeakUpdate)
{
    TestScene scene;
    // An array gives the engines ascending addresses, which settles which of the two a set ordered
    // by address visits first.
    WeakComponent engines[2];
    engines[0].weak = false; // first in set order: its whole type is left out
    TestPlan plans[2];
    Entity* marked = insertNew(scene, 1);
    for (WeakComponent& engine : engines)
        scene.registerForUpdate(&engine);
    scene.scheduleDeferredUpdate(&plans[0], 2.0);
    scene.scheduleDeferredUpdate(&plans[1], 2.5);
    // Shows that the weak update collects marked entities too.
    scene.deleteEntity(marked);
    componentEvents.clear();

    scene.weakUpdate(2.0f);

    EXPECT_THAT(engines[0].steps, IsEmpty());
    EXPECT_THAT(engines[1].steps, IsEmpty());
    // One step of 2.0, not cut into sub-steps. The other plan, due at 2.5, has to wait for the
    // next weak update.
    EXPECT_THAT(plans[0].steps, ElementsAre(2.0f));
    EXPECT_THAT(plans[1].steps, IsEmpty());
    EXPECT_EQ(scene.getTime(), 2.0);
    EXPECT_THAT(scene.getEntities(), IsEmpty());

    engines[0].weak = true;
    engines[1].weak = false; // later in set order: the first still runs, then the type stops
    scene.weakUpdate(2.0f);
    EXPECT_THAT(engines[0].steps, ElementsAre(2.0f));
    EXPECT_THAT(engines[1].steps, IsEmpty());
    EXPECT_THAT(plans[1].steps, ElementsAre(4.0f)); // the scene time since it was scheduled
}

TEST(Scene, DestructionDeletesItsEntitiesWithoutDeactivatingThem)
{
    componentEvents.clear();
    {
        TestScene scene;
        insertNew<TestPosition>(scene, 1);
    }
    EXPECT_THAT(componentEvents, testing::Not(testing::Contains("deactivate 2")));
    EXPECT_THAT(componentEvents, testing::Contains("delete 2"));
}

// One block of 2 x 2 x 1 at the plan's origin: a sphere of radius 1.5.
TEST(Scene, SphereLookupFindsOverlappingSpheresWhereTheEntitiesAreNow)
{
    // Shared by both bodies, so that they differ only in the kind of bounds they have.
    BlockPlan body;
    addBlockAt(body, glm::vec3(0), -1, {2, 2, 1});
    TestScene scene;
    Entity* craft = makeBody(scene, body, WithSphere, placedAt({10, 0, 0}));
    makeBody(scene, body, WithBox, placedAt({10, 0, 0})); // no sphere: never found

    struct Case
    {
        const char* name;
        Sphere probe;
        bool found;
    };
    // The craft's centre is 4 away from the first two probes, so with its radius of 1.5 the
    // spheres touch at a probe radius of 2.5. Touching does not count; a little more does.
    const Case cases[] = {
        {"overlapping", Sphere(glm::vec3(10, 4, 0), 2.51f), true},
        {"touching", Sphere(glm::vec3(10, 4, 0), 2.5f), false},
        {"far", Sphere(glm::vec3(0, 0, 0), 1), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene.getEntitiesInSphere(c.probe), c.found ? std::vector<Entity*>{craft} : std::vector<Entity*>{});
    }

    // The move alone refiles the craft, and the two lookups that follow find it at the new place
    // and no longer at the old one.
    craft->get<cp::Position>().moveBy(glm::dvec3(-10, 0, 0));
    EXPECT_THAT(scene.getEntitiesInSphere(Sphere(glm::vec3(10, 0, 0), 1)), IsEmpty());
    EXPECT_THAT(scene.getEntitiesInSphere(Sphere(glm::vec3(0, 0, 0), 0.1f)), ElementsAre(craft));

    scene.removeEntity(craft);
    EXPECT_THAT(scene.getEntitiesInSphere(Sphere(glm::vec3(0, 0, 0), 0.1f)), IsEmpty());
    craft->get<cp::Position>().moveBy(glm::dvec3(5, 0, 0)); // outside any scene: nothing to refile
    // The craft moved from 0 to 5 while it was out, so it has to be filed by its present place and
    // not by the last one the scene knew.
    scene.addEntity(craft);
    EXPECT_THAT(scene.getEntitiesInSphere(Sphere(glm::vec3(5, 0, 0), 0.1f)), ElementsAre(craft));
}

namespace
{

using TestPhysics = TestComponent<cp::ComponentType::Physics>;

// A new entity of the scene with a real entity type, an owner of the faction
// and a name, plus the given test components, inserted.
template <typename... Components>
Entity* insertTyped(Scene& scene, int index, int entityType, int faction = -1, const std::string& name = {})
{
    auto* made = new Entity(&scene);
    made->setIndex(index);
    made->addComponent(cp::EntityType(entityType, nullptr));
    // The default of -1 leaves out the owner and the name together, so a name given without a
    // faction has no effect.
    if (faction >= 0)
    {
        cp::Owner owner;
        owner.setFactionIndex(faction);
        made->addComponent(owner);
        cp::Name label;
        label.setName(name);
        made->addComponent(label);
    }
    (addTestComponent<Components>(*made), ...);
    scene.insertEntity(made);
    return made;
}

// With components, the text also lists the component counts and the shots; without, it ends after
// the entity counts.
std::string statisticsOf(const Scene& scene, bool withComponents)
{
    std::ostringstream text;
    if (withComponents)
        scene.printStatistics(text);
    else
        scene.printEntityStatistics(text);
    return text.str();
}

} // namespace

TEST(SceneRegistry, FindsAnEntityByIndexTypeAndEachComponentType)
{
    TestScene scene;
    Entity* ship = insertTyped<TestPosition, TestPlan>(scene, 11, 1);
    // Shares the plan with the ship but has physics and no position, so lookups by one type and by
    // several give different answers.
    Entity* physical = insertTyped<TestPlan, TestPhysics>(scene, 12, 4);

    EXPECT_EQ(scene.getEntity(11), ship);
    EXPECT_THAT(scene.getEntitiesByType(1), ElementsAre(ship));
    for (int type : {1, 2, 3})
    {
        SCOPED_TRACE(type);
        EXPECT_THAT(scene.getEntitiesWithComponent(type), testing::Contains(ship));
    }
    EXPECT_EQ(scene.getAwakeEntities().count(ship), 1u);
    EXPECT_EQ(scene.getEntitiesWithComponents({3}), scene.getEntitiesWithComponent(3));
    // Several types are taken together: both entities have a plan, but only this one also has type
    // 8.
    EXPECT_THAT(scene.getEntitiesWithComponents({3, 8}), ElementsAre(physical));
    // A type that the scene has never seen gives an empty result and no error, unlike an empty
    // list of types.
    EXPECT_THAT(scene.getEntitiesByType(99), IsEmpty());
    try
    {
        scene.getEntitiesWithComponents({});
        FAIL() << "expected an error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "types must not be empty");
    }

    scene.removeEntity(ship);
    EXPECT_THAT(scene.getEntitiesByType(1), IsEmpty());
    EXPECT_THAT(scene.getEntitiesWithComponent(2), IsEmpty());
    EXPECT_THAT(scene.getEntitiesWithComponent(3), ElementsAre(physical));
    delete ship;
}

TEST(SceneRegistry, ListsTheComponentsOfOneTypeInAddressOrder)
{
    TestScene scene;
    Entity* first = insertTyped<TestPosition, TestPlan>(scene, 11, 1);
    Entity* second = insertTyped<TestPlan>(scene, 12, 4);

    std::vector<cp::BaseComponent*> expected{first->getComponents().at(3), second->getComponents().at(3)};
    // Heap addresses need not follow the order of creation, so the expected list is sorted in the
    // same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scene.getComponentsOfType(3), expected);
    EXPECT_THAT(scene.getComponentsOfType(2), ElementsAre(first->getComponents().at(2)));
    EXPECT_THAT(scene.getComponentsOfType(99), IsEmpty());

    scene.removeEntity(first);
    EXPECT_THAT(scene.getComponentsOfType(3), ElementsAre(second->getComponents().at(3)));
    delete first;
}

TEST(Scene, OctreeRootHoldsTheFiledSpheres)
{
    BlockPlan body;
    addBlockAt(body, glm::vec3(0), -1, {2, 2, 1});
    TestScene scene;
    Entity* craft = makeBody(scene, body, WithSphere, placedAt({10, 0, 0}));

    // The root can be queried directly with a sphere and holds the same filed spheres as the
    // scene's own lookup.
    const Octree<Entity*>& root = scene.getOctree();
    EXPECT_EQ(root.getBox().position, glm::vec3(0.0f));
    EXPECT_EQ(root.getBox().size, glm::vec3(10000.0f));
    EXPECT_THAT(root.query(Sphere(glm::vec3(10, 0, 0), 0.1f)), ElementsAre(craft));
}

TEST(SceneRegistry, FindsEntitiesByFactionAndName)
{
    TestScene scene;
    Entity* first = insertTyped(scene, 1, 1, 2, "Rook");
    Entity* second = insertTyped(scene, 2, 1, 2, "Rook");
    Entity* other = insertTyped(scene, 3, 1, 5, "Rook");
    // Of two entities with the same faction and name, the one with the lower address is found, not
    // the one with the lower index.
    Entity* earliest = std::min(first, second);

    struct Case
    {
        int faction;
        const char* name;
        Entity* found;
    };
    // The name must match as a whole, so "Roo" finds nothing, and the right name in another
    // faction does not count.
    const Case cases[] = {{2, "Rook", earliest}, {5, "Rook", other}, {2, "Roo", nullptr}, {3, "Rook", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.faction) + " " + c.name);
        EXPECT_EQ(scene.findEntity(c.faction, c.name), c.found);
    }
    EXPECT_EQ(scene.getEntitiesOfFaction(2).size(), 2u);
    EXPECT_THAT(scene.getEntitiesOfFaction(5), ElementsAre(other));
}

TEST(SceneRegistry, PrintsItsStatistics)
{
    TestScene scene(nullptr, Coordinates(1, 2));
    EXPECT_EQ(statisticsOf(scene, false), "Scene (1:2):\nEntities: 0, awake: 0\n");
    EXPECT_EQ(statisticsOf(scene, true), "Scene (1:2):\nEntities: 0, awake: 0\nShots: 0\n");

    Entity* ship = insertTyped<TestPosition>(scene, 1, 1);
    scene.removeEntity(ship);
    delete ship;
    // Types seen once keep their lines with a count of 0 after the last entity has left, whereas a
    // fresh scene has no such lines.
    EXPECT_EQ(statisticsOf(scene, true), "Scene (1:2):\nEntities: 0, awake: 0\nShip: 0\n"
                                         "Components of type 1: 0\nComponents of type 2: 0\nShots: 0\n");
}

TEST(SceneRegistry, RefusesAnEntityWithoutTypeAndStaysUnchanged)
{
    TestScene scene(nullptr, Coordinates(1, 2));
    auto* untyped = new Entity(&scene);
    untyped->setIndex(7);
    addTestComponent<TestPosition>(*untyped);
    // insertNew is not used, because it adds the entity type whose absence is tested here.
    EXPECT_THROW(scene.insertEntity(untyped), std::runtime_error);
    EXPECT_THAT(scene.getEntities(), IsEmpty());
    EXPECT_EQ(scene.getEntity(7), nullptr);
    // No line for the position's type may appear: the entity has to be refused before any of its
    // components is counted.
    EXPECT_EQ(statisticsOf(scene, true), "Scene (1:2):\nEntities: 0, awake: 0\nShots: 0\n");
    // A refused entity was never taken over, so it is still the test's to delete.
    delete untyped;
}

TEST(SceneScripts, TriesTheSectorThenTheEventFoldersBeforeTheGeneralCandidates)
{
    TestScene scene;
    const std::vector<std::string> candidates = scene.getScriptPathCandidates("x");
    // Guards the iterators below, which step eight places into the list: two folders, each with
    // and without a slash, each with and without the ending.
    ASSERT_GT(candidates.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(candidates.begin(), candidates.begin() + 8),
                ElementsAre("data/scripts/sector/x", "data/scripts/sector/x.lua", "data/scripts/sectorx",
                            "data/scripts/sectorx.lua", "data/scripts/events/x", "data/scripts/events/x.lua",
                            "data/scripts/eventsx", "data/scripts/eventsx.lua"));
    // The qualified call goes past the scene's own version, to get the list that has to follow its
    // eight additions.
    const std::vector<std::string> general = scene.Scriptable::getScriptPathCandidates("x");
    EXPECT_EQ(std::vector<std::string>(candidates.begin() + 8, candidates.end()), general);
}

TEST(SceneRegistry, ClearEmptiesTheSceneWhichThenFillsAgain)
{
    for (bool throughDetach : {false, true})
    {
        SCOPED_TRACE(throughDetach ? "detachScripts" : "clear");
        TestScene scene;
        insertTyped<TestPosition>(scene, 1, 1);
        insertTyped<TestPlan>(scene, 2, 4);
        if (throughDetach)
            scene.detachScripts();
        else
            scene.clear();
        EXPECT_THAT(scene.getEntities(), IsEmpty());
        EXPECT_THAT(scene.getScripts(), IsEmpty());
        EXPECT_EQ(scene.getEntity(1), nullptr);
        // The index is free again after the clearing, and the lookups find the new entity instead
        // of a remnant of the old one.
        Entity* again = insertTyped(scene, 1, 1);
        EXPECT_EQ(scene.getEntity(1), again);
        EXPECT_THAT(scene.getEntitiesByType(1), ElementsAre(again));
    }
}

TEST(Scene, RayLookupTakesTheRayAsASegmentAndOnlyFiledSpheresMove)
{
    BlockPlan body;
    addBlockAt(body, glm::vec3(0), -1, {2, 2, 1});
    TestScene scene;
    Entity* craft = makeBody(scene, body, WithSphere, placedAt({10, 0, 0}));
    Entity* boxed = makeBody(scene, body, WithBox, placedAt({10, 0, 0}));

    struct Case
    {
        const char* name;
        Ray ray;
        bool found;
    };
    // The craft's sphere reaches from x 8.5 to 11.5. A ray of length 20 gets there and one of
    // length 5 does not; a ray starting inside counts even if it is too short to leave the sphere.
    const Case cases[] = {
        {"reaching the sphere", Ray(glm::vec3(0), glm::vec3(20, 0, 0)), true},
        {"stopping short", Ray(glm::vec3(0), glm::vec3(5, 0, 0)), false},
        {"starting inside", Ray(glm::vec3(10, 0, 0), glm::vec3(0, 0, 0.1f)), true},
        {"pointing away", Ray(glm::vec3(0), glm::vec3(-20, 0, 0)), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list is not empty at first, to show that the lookup appends. The boxed entity has no
        // sphere and is never found itself, so it can only be the entry put in here.
        std::vector<Entity*> found{boxed};
        scene.getEntitiesOnRay(c.ray, found);
        const std::vector<Entity*> expected =
            c.found ? std::vector<Entity*>{boxed, craft} : std::vector<Entity*>{boxed};
        EXPECT_EQ(found, expected);
    }
    // An entity without a sphere was never filed, so refiling it is an error rather than something
    // passed over.
    EXPECT_THROW(scene.updateInOctree(boxed), std::runtime_error);
}

namespace
{

// A component that is also a callback sender of its entity, as the client's
// script-callback component is.
class SendingComponent final : public TestComponent<cp::ComponentType::Title>, public GameCallbackSender
{
public:
    // Makes a new component instead of a copy, so the registered callbacks do not pass to the
    // clone.
    cp::BaseComponent* clone() const override { return new SendingComponent(); }
};

// Scripts see nothing but the standard libraries.
class BareScriptsAPI final : public ScriptAPI
{
public:
    void registerTo(Script&) override {}
};

// Makes the scripts component usable in a test by supplying the one thing it asks for, an API
// object, which lives inside the component.
class TestScripts final : public cp::Scripts
{
public:
    TestScripts() : Scripts(nullptr) {}

    ScriptAPI& getScriptAPI() override { return api; }
    // The clone starts without scripts and has an API object of its own.
    cp::BaseComponent* clone() const override { return new TestScripts(); }

private:
    BareScriptsAPI api;
};

// Counts in `heard` how often its function hear ran.
const std::string listenerCode = "heard = 0\nfunction hear() heard = heard + 1 end\n";

// Lua numbers arrive as double; a global of another kind makes std::get throw and the test fail.
double timesHeard(Script* script)
{
    return std::get<double>(script->getGlobal("heard"));
}

// Builds the expected message: each candidate follows on a line of its own, and there is no line
// break at the end.
std::string missingScriptText(const std::string& path, const std::vector<std::string>& candidates)
{
    std::string text = "script '" + path + "' not found. Tried the following paths:";
    for (const std::string& candidate : candidates)
        text += "\n" + candidate;
    return text;
}

} // namespace

TEST(SceneScripts, ASectorScriptShadowsAnEventScriptAndBothTheGeneralFolder)
{
    struct Case
    {
        std::vector<std::string> files;
        const char* resolved;
    };
    // The files that won in earlier rows drop out one after another, so each row shows what comes
    // next in the order of folders.
    const Case cases[] = {
        {{"data/scripts/sector/x.lua", "data/scripts/events/x.lua", "data/scripts/x.lua"}, "data/scripts/sector/x.lua"},
        {{"data/scripts/events/x.lua", "data/scripts/x.lua"}, "data/scripts/events/x.lua"},
        {{"data/scripts/sectorx.lua"}, "data/scripts/sectorx.lua"},
        {{"data/scripts/x.lua"}, "data/scripts/x.lua"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resolved);
        // A new folder for each case, so that no file of an earlier one can be found.
        WorkingFolder folder;
        for (const std::string& file : c.files)
            folder.write(file);
        TestScene scene;
        EXPECT_EQ(scene.resolveScriptPath("x"), c.resolved);
    }
}

TEST(SceneScripts, AMissingScriptNamesEveryCandidateOfTheScene)
{
    WorkingFolder folder;
    TestScene scene;
    try
    {
        scene.resolveScriptPath("x");
        FAIL() << "expected an error";
    }
    catch (const std::invalid_argument& error)
    {
        // The candidates come from the scene itself, so the test holds for whatever list it tries
        // and checks that none is left out.
        EXPECT_EQ(error.what(), missingScriptText("x", scene.getScriptPathCandidates("x")));
    }
}

TEST(SceneScripts, ScriptsStopHearingAnEntityThatLeavesAndKeepTheirOtherRegistrations)
{
    WorkingFolder folder;
    folder.write("data/scripts/sector/listener.lua", listenerCode);
    // A second copy outside the sector folder, for the scripts component of the carrier; the scene
    // itself takes the one in the sector folder.
    folder.write("data/scripts/listener.lua", listenerCode);
    TestScene scene;
    Entity* leaving = insertNew<SendingComponent>(scene, 1);
    Entity* staying = insertNew<SendingComponent>(scene, 2);
    auto* carrier = new Entity(&scene);
    carrier->setIndex(3);
    carrier->addComponent(cp::EntityType(0, nullptr));
    // The reference is to the component that the entity keeps, not to the temporary passed in, so
    // scripts added through it belong to the carrier.
    auto& carried = static_cast<TestScripts&>(*carrier->addComponent(TestScripts()));
    scene.insertEntity(carrier);

    scene.initializeScripts();
    scene.addScript("listener", 1);
    carried.initializeScripts();
    carried.addScript("listener", 1);
    auto& leavingSender = componentOf<SendingComponent>(leaving);
    auto& stayingSender = componentOf<SendingComponent>(staying);
    // The senders are told their entity by hand here, with the base class named to pick its own
    // member.
    leavingSender.GameCallbackSender::entity = leaving;
    stayingSender.GameCallbackSender::entity = staying;
    // One script held by the scene and one by an entity: the registrations of both kinds have to
    // be dropped when a sender leaves.
    std::vector<Script*> listeners{scene.getScript(1), carried.getScript(1)};
    for (Script* listener : listeners)
    {
        auto* script = dynamic_cast<GameScript*>(listener);
        ASSERT_NE(script, nullptr);
        // Each script listens to three senders under the same event name, so the count afterwards
        // tells how many of them still reach it.
        leavingSender.registerCallback("onHit", "hear", script);
        stayingSender.registerCallback("onHit", "hear", script);
        scene.registerCallback("onHit", "hear", script);
    }

    scene.removeEntity(leaving);
    // The removed entity is still alive and may send, but the call no longer reaches a script.
    leavingSender.send("onHit", {});
    stayingSender.send("onHit", {});
    scene.send("onHit", {});

    EXPECT_THAT(leavingSender.getCallbacks(), IsEmpty());
    for (Script* listener : listeners)
        EXPECT_EQ(timesHeard(listener), 2.0);
    delete leaving;
}

TEST(SceneScripts, ClearingRemovesTheScenesScriptsAndNewOnesMayFollow)
{
    WorkingFolder folder;
    folder.write("data/scripts/sector/listener.lua", listenerCode);
    TestScene scene;
    scene.initializeScripts();
    scene.addScript("listener", 1);
    insertNew(scene, 1);

    scene.clear();
    EXPECT_THAT(scene.getScripts(), IsEmpty());
    EXPECT_THAT(scene.getEntities(), IsEmpty());
    // The scene takes a new script after the clearing without being initialised again.
    EXPECT_EQ(scene.addScript("listener", 2), 2);
    ASSERT_NE(scene.getScript(2), nullptr);
    // The script with the new number has been loaded afresh, so its counter starts at 0.
    EXPECT_EQ(timesHeard(scene.getScript(2)), 0.0);
}
