/*
 * Checks how cp::Children keeps two lists, children known as entities and indices still waiting
 * for their entity, and when an index moves from one to the other. A child named by index is
 * listed at once if the scene has such an entity; otherwise it stays pending until the component
 * is activated in a scene or the entity enters. Receivers hear of listed children only, so pending
 * entries come and go without an event.
 */
#include "Components/Children.h"
#include "HierarchyTesting.h"
#include "RecordingReceivers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Holds no cp::Children, so the entities made from it serve only as children and the log has no
// events from them.
EntityDescriptor plainDescriptor()
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::EntityType(5, nullptr));
    return descriptor;
}

} // namespace

TEST(Children, AddsAndRemovesByPointerAndByIndex)
{
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "r");
    TestScene scene;
    auto& children = scene.createEntity(shipDescriptor())->get<cp::Children>();
    children.receivers.insert(&receiver);
    Entity* rock = scene.createEntity(plainDescriptor());
    Entity* outsider = scene.createEntity(plainDescriptor());
    const std::string rockAdded = "r onChildRegistered " + indexText(rock);

    // The rock is already in the scene, so its index is resolved at once and gives the same event
    // as the pointer in the next call. No entity has chosenIndex yet, so that one waits in
    // silence.
    children.addChild(rock->getIndex());
    children.addChild(rock); // listed already: told again
    children.addChild(chosenIndex);
    EXPECT_THAT(log, ElementsAre(rockAdded, rockAdded));
    EXPECT_THAT(children.getChildren(), ElementsAre(rock));
    EXPECT_THAT(children.getPendingChildren(), ElementsAre(chosenIndex));

    log.clear();
    // One overload takes an entity and one an index, and neither reports the removal of something
    // that was not listed.
    children.removeChild(outsider);    // not listed: nobody told
    children.removeChild(chosenIndex); // only pending: dropped
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(children.getPendingChildren(), IsEmpty());

    // Without a scene every index stays pending; removing the entity drops it.
    cp::Children loose;
    loose.receivers.insert(&receiver);
    loose.addChild(outsider->getIndex());
    EXPECT_THAT(loose.getPendingChildren(), ElementsAre(outsider->getIndex()));
    loose.removeChild(outsider);
    EXPECT_THAT(loose.getPendingChildren(), IsEmpty());
    EXPECT_THAT(log, IsEmpty());

    // Removal by index also finds a child that is listed as an entity, and the event names that
    // entity.
    children.removeChild(rock->getIndex());
    EXPECT_THAT(log, ElementsAre("r onChildUnregistered " + indexText(rock)));
    EXPECT_THAT(children.getChildren(), IsEmpty());
}

TEST(Children, PendingChildrenResolveAtActivationAndWhenTheyEnter)
{
    TestScene scene;
    Entity* early = scene.createEntity(plainDescriptor());
    EntityDescriptor ship = shipDescriptor();
    // Taken by reference so that the additions reach the component inside the descriptor. It
    // belongs to no scene, so even the index of an existing entity stays pending there.
    auto& recipe = ship.get<cp::Children>();
    recipe.addChild(early->getIndex());
    recipe.addChild(chosenIndex);
    EXPECT_THAT(recipe.getPendingChildren(), ElementsAre(early->getIndex(), chosenIndex));

    auto& children = scene.createEntity(ship)->get<cp::Children>();
    EXPECT_THAT(children.getChildren(), ElementsAre(early));
    EXPECT_THAT(children.getPendingChildren(), ElementsAre(chosenIndex));

    // Nothing is called on the component here: the entry of an entity with the awaited index is
    // enough to move it to the children.
    Entity* late = createWithIndex(scene, plainDescriptor(), chosenIndex);
    EXPECT_THAT(children.getChildren(), testing::UnorderedElementsAre(early, late));
    EXPECT_THAT(children.getPendingChildren(), IsEmpty());
}

TEST(Children, ACloneListsEveryChildAsPendingAndHasNoReceivers)
{
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "r");
    TestScene scene;
    auto& children = scene.createEntity(shipDescriptor())->get<cp::Children>();
    children.receivers.insert(&receiver);
    Entity* child = scene.createEntity(plainDescriptor());
    children.addChild(child);
    children.addChild(chosenIndex);

    // The clone turns the listed child back into its index and puts it before the index already
    // pending. It can then be activated in a scene and resolve both there.
    const std::unique_ptr<cp::BaseComponent> copy(children.clone());
    const auto& clone = static_cast<const cp::Children&>(*copy);

    EXPECT_THAT(clone.getChildren(), IsEmpty());
    EXPECT_THAT(clone.getPendingChildren(), ElementsAre(child->getIndex(), chosenIndex));
    EXPECT_THAT(clone.receivers, IsEmpty());
}
