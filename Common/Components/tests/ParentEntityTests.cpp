/*
 * Checks the two-sided link between a child entity and its parent: the child holds a parent index
 * and a resolved pointer, and the parent holds a set of its children. The tests go through
 * attaching in either order of creation, dropping the pointer, detaching for good and deleting
 * either side. Receivers on both sides write into one log, so the order of the notifications is
 * checked along with the resulting state.
 */
#include "Components/ParentEntity.h"
#include "HierarchyTesting.h"
#include "Persistence/tests/StreamTesting.h"
#include "RecordingReceivers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{

// A scene with a ship and one attached turret; the log hears the ship's
// children ("ship ...") and the turret's link ("link ...").
struct AttachedTurret : testing::Test
{
    // The ship comes first because the turret's descriptor needs its index. Creating the turret
    // already attaches it, so the log is cleared to let each test start with an empty one.
    AttachedTurret()
    {
        ship = scene.createEntity(shipDescriptor());
        ship->get<cp::Children>().receivers.insert(&shipReceiver);
        turret = scene.createEntity(turretDescriptor(ship->getIndex()));
        link().receivers.insert(&linkReceiver);
        log.clear();
    }

    cp::ParentEntity& link() { return turret->get<cp::ParentEntity>(); }
    const std::set<Entity*>& listed() { return ship->get<cp::Children>().getChildren(); }

    // Members are destroyed in reverse order, so the scene goes before the receivers registered in
    // it, and the receivers before the log they write to. Keep this order.
    std::vector<std::string> log;
    RecordingReceiver shipReceiver{log, "ship"};
    RecordingReceiver linkReceiver{log, "link"};
    TestScene scene;
    Entity* ship;
    Entity* turret;
};

} // namespace

TEST(ParentEntity, ATurretMadeAfterItsShipAttachesWhenActivated)
{
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "ship");
    TestScene scene;
    Entity* ship = scene.createEntity(shipDescriptor());
    ship->get<cp::Children>().receivers.insert(&receiver);

    Entity* turret = scene.createEntity(turretDescriptor(ship->getIndex()));

    EXPECT_THAT(log, ElementsAre("ship onChildRegistered " + indexText(turret)));
    EXPECT_EQ(turret->get<cp::ParentEntity>().getParent(), ship);
    EXPECT_THAT(ship->get<cp::Children>().getChildren(), ElementsAre(turret));
}

TEST(ParentEntity, ATurretInsertedBeforeItsShipAttachesWhenTheShipEnters)
{
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "ship");
    TestScene scene;
    Entity* turret = scene.createEntity(turretDescriptor(chosenIndex));
    // No entity has the chosen index yet, so the parent stays unresolved and counts for no depth.
    EXPECT_EQ(turret->get<cp::ParentEntity>().getDepth(), 0);
    Entity* ship = makeWithIndex(scene, shipDescriptor(), chosenIndex);
    // The receiver has to be in place before the ship enters the scene, because entering is what
    // registers the waiting turret.
    ship->get<cp::Children>().receivers.insert(&receiver);

    enter(scene, ship);

    EXPECT_THAT(log, ElementsAre("ship onChildRegistered " + indexText(turret)));
    EXPECT_EQ(turret->get<cp::ParentEntity>().getDepth(), 1);
    EXPECT_THAT(ship->get<cp::Children>().getChildren(), ElementsAre(turret));
}

TEST_F(AttachedTurret, TheHeldParentRefreshesTheIndexAndAnotherIsRefused)
{
    // The link follows the entity it holds, not the number it was made with, so a new index for
    // the ship shows up without any notification.
    ship->setIndex(chosenIndex + 1);
    EXPECT_EQ(link().getParentIndex(), chosenIndex + 1);
    EXPECT_TRUE(log.empty());

    Entity* other = scene.createEntity(shipDescriptor());
    // The refusal must come before anything is changed: the old parent, its index and the other
    // ship's empty list are all checked afterwards.
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { link().setParent(other); }),
              "Component already has a different parent entity assigned");
    EXPECT_EQ(link().getParent(), ship);
    EXPECT_EQ(link().getParentIndex(), chosenIndex + 1);
    EXPECT_TRUE(other->get<cp::Children>().getChildren().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(AttachedTurret, ANullParentKeepsIndexAndListingUntilTheParentIsResolvedAgain)
{
    const int index = ship->getIndex();
    // A null parent drops only the pointer. The index stays, so the link can be resolved again,
    // and the ship is not told and keeps the turret listed.
    link().setParent(nullptr);
    EXPECT_THAT(log, ElementsAre("link onParentChanged null"));
    EXPECT_EQ(link().getParentIndex(), index);
    EXPECT_THAT(listed(), ElementsAre(turret));

    log.clear();
    // This getter has side effects: it finds the ship by the kept index, registers the turret
    // again and then reports the new parent. The listing is a set, so the turret is not listed
    // twice.
    EXPECT_EQ(link().getParent(), ship);
    EXPECT_THAT(log,
                ElementsAre("ship onChildRegistered " + indexText(turret), "link onParentChanged " + indexText(ship)));
}

TEST_F(AttachedTurret, DetachLeavesTheParentForGood)
{
    link().detach();
    EXPECT_THAT(log, ElementsAre("ship onChildUnregistered " + indexText(turret), "link onParentChanged null"));
    // With the index at -1 there is nothing left to resolve, which is what sets detaching apart
    // from setting a null parent.
    EXPECT_EQ(link().getParentIndex(), -1);
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(link().getParent(), nullptr);

    log.clear();
    link().detach();
    EXPECT_TRUE(log.empty());
}

TEST_F(AttachedTurret, DepthCountsTheResolvedAncestors)
{
    // The carrier is both a child and a parent, which gives the chain ship, middle, top with
    // depths 0, 1 and 2.
    EntityDescriptor carrier = turretDescriptor(ship->getIndex());
    carrier.addComponent(cp::Children());
    Entity* middle = scene.createEntity(carrier);
    Entity* top = scene.createEntity(turretDescriptor(middle->getIndex()));

    EXPECT_EQ(top->get<cp::ParentEntity>().getDepth(), 2);
    EXPECT_EQ(middle->get<cp::ParentEntity>().getDepth(), 1);
    // Asking for the depth must not resolve the dropped link again, or the top would still count 2
    // ancestors.
    middle->get<cp::ParentEntity>().setParent(nullptr);
    EXPECT_EQ(top->get<cp::ParentEntity>().getDepth(), 1);
}

TEST_F(AttachedTurret, DeletingTheTurretTellsTheShip)
{
    // The text is taken now because the turret no longer exists once garbage is collected.
    const std::string index = indexText(turret);
    scene.deleteEntity(turret);
    scene.collectGarbage();
    EXPECT_THAT(log, ElementsAre("ship onChildUnregistered " + index));
    EXPECT_TRUE(listed().empty());
    EXPECT_THAT(scene.getEntities(), ElementsAre(ship));
}

TEST_F(AttachedTurret, DeletingTheShipDeletesItsTurretsInOneCollection)
{
    scene.createEntity(turretDescriptor(ship->getIndex()));
    Entity* unrelated = scene.createEntity(shipDescriptor());
    EXPECT_EQ(listed().size(), 2u);
    log.clear();

    scene.deleteEntity(ship);
    scene.collectGarbage();

    EXPECT_THAT(scene.getEntities(), ElementsAre(unrelated));
    // Only the fixture's turret has a link receiver, so the second turret leaves no entry. The
    // ship hears nothing about children lost through its own deletion.
    EXPECT_THAT(log, ElementsAre("link onParentChanged null"));
}

// A turret only unhooked by a null parent is still listed with its ship;
// once deleted, the ship must not keep it, or the ship's own deletion would
// reach a deleted entity.
TEST_F(AttachedTurret, ADetachedTurretThatIsDeletedLeavesItsShipsList)
{
    const std::string index = indexText(turret);
    link().setParent(nullptr);
    log.clear();

    scene.deleteEntity(turret);
    scene.collectGarbage();
    EXPECT_THAT(log, ElementsAre("ship onChildUnregistered " + index));
    EXPECT_TRUE(listed().empty());

    scene.deleteEntity(ship);
    scene.collectGarbage();
    EXPECT_TRUE(scene.getEntities().empty());
}
