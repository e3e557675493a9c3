/*
 * Checks a FakeScene that runs without a game: its fixed answers, and how its entities are
 * created, deleted, and separated from their craft or turrets. Component activity is observed
 * through componentEvents, a log shared between tests, so a test that reads it clears it before
 * the action it checks. Entities get chosen indices, by which they are looked up afterwards.
 */
#include "Scene/FakeScene.h"

#include "Components/EntityType.h"
#include "Components/tests/HierarchyTesting.h"
#include "Components/tests/TestComponents.h"
#include "Scene/FakeContext.h"
#include "Scene/tests/TestScene.h"
#include "Scripting/CommonScriptAPI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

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
    // Entries left by an earlier test could otherwise satisfy the Contains check below.
    componentEvents.clear();

    Entity* made = scene.createEntity(describedAs(7));

    EXPECT_EQ(made->getIndex(), 7);
    EXPECT_EQ(scene.getEntity(7), made);
    EXPECT_EQ(made->getScene(), &scene);
    EXPECT_EQ(scene.getAwakeEntities().count(made), 1u);
    EXPECT_THAT(componentEvents, Contains("activate 2"));
}

TEST(FakeScene, DeactivatesAndDeletesItsOwnEntitiesAndLeavesOthersAlone)
{
    FakeScene scene;
    Entity* made = scene.createEntity(describedAs(3));
    componentEvents.clear();

    scene.deleteEntity(made);
    scene.collectGarbage();

    EXPECT_EQ(scene.getEntity(3), nullptr);
    EXPECT_THAT(scene.getEntities(), testing::IsEmpty());
    // ElementsAre fixes the order and allows no further event: the component is deactivated, then
    // told that it leaves the scene, and only then deleted.
    EXPECT_THAT(componentEvents, testing::ElementsAre("deactivate 2", "onSceneChanged 2 (scene, null)", "delete 2"));

    TestScene owner;
    Entity* foreign = owner.createEntity(describedAs(4));
    componentEvents.clear();
    // The entity belongs to another scene, so the call must do nothing: the owner still finds it
    // and the log stays empty.
    scene.deleteEntityNow(foreign);
    EXPECT_EQ(owner.getEntity(foreign->getIndex()), foreign);
    EXPECT_EQ(foreign->getScene(), &owner);
    EXPECT_THAT(componentEvents, testing::IsEmpty());
}

TEST(FakeScene, ADeletedTurretLeavesItsCraftAndADeletedCraftReleasesItsTurrets)
{
    FakeScene scene;
    EntityDescriptor ship = shipDescriptor();
    // The craft is created before its turrets because their descriptors refer to it by its index.
    // The three indices differ so that no entity takes another's place.
    ship.index = chosenIndex + 1;
    Entity* craft = scene.createEntity(ship);
    EntityDescriptor firstTurret = turretDescriptor(craft->getIndex());
    firstTurret.index = chosenIndex + 2;
    EntityDescriptor secondTurret = turretDescriptor(craft->getIndex());
    secondTurret.index = chosenIndex + 3;
    Entity* deleted = scene.createEntity(firstTurret);
    Entity* kept = scene.createEntity(secondTurret);
    ASSERT_EQ(craft->get<cp::Children>().getChildren(), (std::set<Entity*>{deleted, kept}));

    // The immediate form is used here, so the craft's children are checked without a garbage
    // collection in between.
    scene.deleteEntityNow(deleted);

    EXPECT_EQ(craft->get<cp::Children>().getChildren(), std::set<Entity*>{kept});

    scene.deleteEntityNow(craft);

    EXPECT_EQ(kept->get<cp::ParentEntity>().getParent(), nullptr);
    // The remaining turret is only marked at this point, which is why it can still be asked for
    // its parent; collectGarbage then removes it.
    EXPECT_EQ(scene.getEntitiesMarkedForDeletion().count(kept), 1u) << "a turret goes with its craft";
    scene.collectGarbage();
    EXPECT_THAT(scene.getEntities(), testing::IsEmpty());
}
