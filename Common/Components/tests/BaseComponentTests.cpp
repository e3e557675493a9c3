/*
 * Checks how a component deals with its owner and with the scene it reaches through that owner.
 * Requests for updates pass from component to entity to scene, and the scene delivers them as time
 * steps in updateComponents. Owner changes are read from the shared componentEvents list, which
 * has to be cleared before a test uses it.
 */
#include "Components/BaseComponent.h"
#include "Components/Entity.h"
#include "Persistence/DataStream.h"
#include "Scene/tests/TestScene.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(BaseComponent, TellsOnlyAChangeOfOwner)
{
    Entity first(nullptr);
    Entity second(nullptr);
    TestPosition position;
    componentEvents.clear();

    // The component starts without an owner, so this first null changes nothing, and neither does
    // the repeated first. Three of the five calls remain: null to first, first to second, second
    // to null.
    position.setEntity(nullptr);
    position.setEntity(&first);
    position.setEntity(&first);
    position.setEntity(&second);
    position.setEntity(nullptr);

    EXPECT_THAT(componentEvents, ElementsAre("onEntitySet 2", "onEntitySet 2", "onEntitySet 2"));
    EXPECT_EQ(position.getScene(), nullptr);
}

TEST(BaseComponent, DefaultsWriteAndReadNothing)
{
    OtherPosition component;
    DataStream stream;
    component.serialize(stream);
    component.serializeUpdate(stream);
    EXPECT_EQ(stream.getBuffer().size(), 0u);
    component.deserialize(stream);
    component.deserializeUpdate(stream);
    EXPECT_FALSE(component.hasWeakUpdate());
}

TEST(BaseComponent, AsksForUpdatesOnlyThroughAnOwnerInAScene)
{
    TestScene scene;
    TestPosition withoutOwner;
    Entity withoutScene(nullptr);
    auto& unplaced = addTestComponent<TestPosition>(withoutScene);
    for (TestPosition* component : {&withoutOwner, &unplaced})
    {
        component->registerForUpdate();
        component->registerForAwakeUpdate();
        component->scheduleUpdate(0.0);
    }
    // The scene arrives only after the requests were made; the empty steps show that they were
    // dropped, not kept for later.
    withoutScene.setScene(&scene);
    for (int i = 0; i < 3; ++i)
        scene.updateComponents(0.25f);

    EXPECT_THAT(withoutOwner.steps, IsEmpty());
    EXPECT_THAT(unplaced.steps, IsEmpty());
}

TEST(BaseComponent, RegistersWithTheScene)
{
    TestScene scene;
    Entity entity(&scene);
    auto& position = addTestComponent<TestPosition>(entity);
    EXPECT_EQ(position.getScene(), &scene);

    position.registerForUpdate();
    // The second registration must not double the delivery: one update gives one step.
    position.registerForUpdate();
    scene.updateComponents(0.05f);
    position.unregisterFromUpdate();
    scene.updateComponents(0.05f);

    EXPECT_THAT(position.steps, ElementsAre(0.05f));
}

TEST(BaseComponent, ScheduledUpdateComesOnceWhenTheSceneTimeReachesTheDelay)
{
    TestScene scene;
    Entity entity(&scene);
    auto& position = addTestComponent<TestPosition>(entity);
    position.scheduleUpdate(10.0);

    // 39 steps of 0.25 make 9.75, just short of the delay, and the fortieth makes 10. Since 0.25
    // is exact in binary, the time can be compared with ==. The step delivered is the whole 10
    // waited, not the last 0.25.
    for (int step = 1; step <= 39; ++step)
        scene.updateComponents(0.25f);
    EXPECT_THAT(position.steps, IsEmpty());
    scene.updateComponents(0.25f);
    EXPECT_EQ(scene.getTime(), 10.0);
    EXPECT_THAT(position.steps, ElementsAre(10.0f));
    for (int step = 0; step < 40; ++step)
        scene.updateComponents(0.25f);
    EXPECT_THAT(position.steps, ElementsAre(10.0f));
}
