#include "Scene/FakeScene.h"

#include "Components/EntityType.h"
#include "Components/tests/TestComponents.h"
#include "Scene/FakeContext.h"
#include "Scene/tests/TestScene.h"
#include "Scripting/CommonScriptAPI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Contains;
using testing::Not;

namespace
{

EntityDescriptor describedAs(int index)
{
    EntityDescriptor descriptor;
    descriptor.index = index;
    descriptor.addComponent(cp::EntityType(0, nullptr));
    descriptor.addComponent(TestPosition());
    return descriptor;
}

} // namespace

TEST(FakeScene, IsASceneOfSectorZeroWithoutAGameAround)
{
    FakeScene scene;
    EXPECT_EQ(scene.getSector(), Coordinates(0, 0));
    EXPECT_FALSE(scene.isClient());
    EXPECT_FALSE(scene.isServer());
    EXPECT_EQ(&scene.getScriptAPI(), &CommonScriptAPI::shared());

    // Every fake scene shares the one context, which answers nothing.
    FakeScene other;
    ASSERT_EQ(scene.getContext(), &FakeContext::instance());
    EXPECT_EQ(other.getContext(), scene.getContext());
    IGameContext& context = *scene.getContext();
    EXPECT_EQ(context.getRelation(1, 2), 0);
    EXPECT_EQ(context.getRelation(-1, 7), 0);
    EXPECT_EQ(context.getPlayer(1), nullptr);
    EXPECT_EQ(context.getFaction(1), nullptr);
    EXPECT_EQ(context.findFaction("Pirates"), nullptr);
    EXPECT_FALSE(context.isPlayer(1));
}

TEST(FakeScene, CreatesEntitiesUnderTheDescriptorsIndexAwakeAndActivated)
{
    FakeScene scene;
    componentEvents.clear();

    Entity* made = scene.createEntity(describedAs(7));

    EXPECT_EQ(made->getIndex(), 7);
    EXPECT_EQ(scene.getEntity(7), made);
    EXPECT_EQ(made->getScene(), &scene);
    EXPECT_EQ(scene.getAwakeEntities().count(made), 1u);
    EXPECT_THAT(componentEvents, Contains("activate 2"));
}

TEST(FakeScene, DeletesItsOwnEntitiesWithoutDeactivationAndLeavesOthersAlone)
{
    FakeScene scene;
    Entity* made = scene.createEntity(describedAs(3));
    componentEvents.clear();

    scene.deleteEntity(made);
    scene.collectGarbage();

    EXPECT_EQ(scene.getEntity(3), nullptr);
    EXPECT_THAT(scene.getEntities(), testing::IsEmpty());
    EXPECT_THAT(componentEvents, Contains("delete 2"));
    EXPECT_THAT(componentEvents, Not(Contains("deactivate 2")));

    TestScene owner;
    Entity* foreign = owner.createEntity(describedAs(4));
    componentEvents.clear();
    scene.deleteEntityNow(foreign);
    EXPECT_EQ(owner.getEntity(foreign->getIndex()), foreign);
    EXPECT_EQ(foreign->getScene(), &owner);
    EXPECT_THAT(componentEvents, testing::IsEmpty());
}
