/*
 * Checks how an Entity gets, starts, hands over and gives up its components, mostly by comparing
 * the strings that the test components append to the shared componentEvents list. The components
 * come from an EntityDescriptor, which can be cloned (createComponents), emptied with a start-up
 * (takeComponents) or emptied without one (adoptComponents); makeDescriptor goes the other way. A
 * test that reads the list clears it right before the step under test, so that its own preparation
 * leaves no entries. The digits in the events are type ids: 1 for TestEntityType, 2 for
 * TestPosition, 3 for TestPlan.
 */
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scene/tests/TestScene.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;

namespace
{

EntityDescriptor descriptorOfThree(int index)
{
    EntityDescriptor descriptor;
    descriptor.index = index;
    // The components go in as types 3, 1, 2, so events that come out as 1, 2, 3 show that the
    // entity goes by type id and not by the order of adding.
    descriptor.addComponent(TestPlan());
    descriptor.addComponent(TestEntityType());
    descriptor.addComponent(TestPosition());
    return descriptor;
}

// The owners of the entity's components all are the entity.
bool ownsAll(const Entity& entity)
{
    // Gives true for an entity without components as well, so it proves ownership only next to a
    // check that components are there.
    for (const auto& [type, component] : entity.getComponents())
        if (component->getEntity() != &entity)
            return false;
    return true;
}

} // namespace

TEST(Entity, StartUpRunsEachPassForAllComponentsBeforeTheNext)
{
    TestScene scene;
    Entity entity(&scene);
    const EntityDescriptor descriptor = descriptorOfThree(5);
    componentEvents.clear();

    entity.createComponents(descriptor);

    // Scene and index share one pass: component 1 hears of both before component 2 hears of
    // either. The old values reported are null and -1, although the entity was built with its
    // scene.
    EXPECT_THAT(componentEvents, ElementsAre("onEntitySet 1", "onEntitySet 2", "onEntitySet 3", //
                                             "initialize 1", "initialize 2", "initialize 3",    //
                                             "onSceneChanged 1 (null, scene)", "onIndexChanged 1 (-1, 5)",
                                             "onSceneChanged 2 (null, scene)", "onIndexChanged 2 (-1, 5)",
                                             "onSceneChanged 3 (null, scene)", "onIndexChanged 3 (-1, 5)", //
                                             "setup 1", "setup 2", "setup 3",                              //
                                             "postInitialize 1", "postInitialize 2", "postInitialize 3",   //
                                             "lateInitialize 1", "lateInitialize 2", "lateInitialize 3"));
    EXPECT_EQ(entity.getIndex(), 5);
    EXPECT_TRUE(ownsAll(entity));
    // The descriptor keeps its three components, and they still have no owner: the entity started
    // clones of them.
    EXPECT_EQ(descriptor.getComponents().size(), 3u);
    EXPECT_EQ(descriptor.getComponents().at(2)->getEntity(), nullptr);

    componentEvents.clear();
    // After start-up a new index reaches the components at once, with the old value 5. Activation
    // then takes two passes, so postActivate 1 waits for activate 3.
    entity.setIndex(12);
    entity.activateComponents();
    EXPECT_THAT(componentEvents, ElementsAre("onIndexChanged 1 (5, 12)", "onIndexChanged 2 (5, 12)",
                                             "onIndexChanged 3 (5, 12)", "activate 1", "activate 2", "activate 3", //
                                             "postActivate 1", "postActivate 2", "postActivate 3"));

    componentEvents.clear();
    // The scene goes before the deactivation, so the components are already told of the null scene
    // when deactivate reaches them. Deactivation is a single pass.
    entity.setScene(nullptr);
    entity.deactivateComponents();
    EXPECT_THAT(componentEvents,
                ElementsAre("onSceneChanged 1 (scene, null)", "onSceneChanged 2 (scene, null)",
                            "onSceneChanged 3 (scene, null)", "deactivate 1", "deactivate 2", "deactivate 3"));
}

TEST(Entity, CreatingComponentsAgainDropsTheHeldOnesWithoutDeactivate)
{
    Entity entity(nullptr);
    entity.createComponents(descriptorOfThree(5));
    EntityDescriptor positionOnly;
    positionOnly.index = 8;
    positionOnly.addComponent(TestPosition());
    componentEvents.clear();

    entity.createComponents(positionOnly);

    // Looks at the first four events, since the start-up of the new component adds more. The three
    // held components are deleted before the new one gets its owner.
    EXPECT_THAT(std::vector<std::string>(componentEvents.begin(), componentEvents.begin() + 4),
                ElementsAre("delete 1", "delete 2", "delete 3", "onEntitySet 2"));
    EXPECT_EQ(entity.getComponents().size(), 1u);
    EXPECT_EQ(entity.getIndex(), 8);
}

TEST(Entity, DeletingDeletesComponentsInTypeOrderWithoutDeactivate)
{
    auto entity = std::make_unique<Entity>(nullptr);
    // Added as 3, 2, 1, the reverse of the order in which they are deleted.
    entity->addComponent(TestPlan());
    entity->addComponent(TestPosition());
    entity->addComponent(TestEntityType());
    componentEvents.clear();

    // Destruction logs deletes and nothing else, so an owner that needs deactivate to run must
    // call deactivateComponents first.
    entity.reset();

    EXPECT_THAT(componentEvents, ElementsAre("delete 1", "delete 2", "delete 3"));
}

TEST(Entity, RefusesASecondComponentOfATypeAndEveryRemoval)
{
    InstalledClientHooks client;
    TestScene scene;
    Entity entity(&scene);
    entity.setIndex(7);
    // Kept as a reference for the end of the test, where the same object must still be held with
    // its value 4 after all the refusals.
    auto& position = static_cast<TestPosition&>(*entity.addComponent(2));
    EXPECT_EQ(position.getEntity(), &entity);
    position.value = 4;

    const std::string duplicate = "component 2 is already registered in entity 7";
    const std::string removal = "Removing components from entities is not allowed";
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.addComponent(2); }), duplicate);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.addComponent(TestPosition()); }), duplicate);
    // OtherPosition is a different class with the same type id 2: the refusal goes by id, not by
    // class.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.addComponent(OtherPosition()); }), duplicate);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.removeComponent(2); }), removal);
    // Type 3 is not held, yet the message is the same as for the held type 2, so the refusal does
    // not depend on what the entity holds.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.removeComponent(3); }), removal);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.replaceComponent(TestPosition()); }), removal);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { entity.addComponent(10200); }), "unknown component type: 10200");

    EXPECT_EQ(entity.getComponents().size(), 1u);
    EXPECT_EQ(&entity.get<TestPosition>(), &position);
    EXPECT_EQ(position.value, 4);
}

TEST(Entity, TakesTheComponentsOfADescriptorWithoutCloning)
{
    Entity entity(nullptr);
    EntityDescriptor descriptor = descriptorOfThree(6);
    // The address is compared after the take: the same pointer means the object itself moved over,
    // not a clone.
    const cp::BaseComponent* plan = descriptor.getComponents().at(3);
    componentEvents.clear();

    entity.takeComponents(descriptor);

    EXPECT_TRUE(descriptor.getComponents().empty());
    EXPECT_EQ(entity.getComponents().at(3), plan);
    EXPECT_EQ(entity.getIndex(), 6);
    EXPECT_TRUE(ownsAll(entity));
    // The three onEntitySet events fill places 0 to 2, so the initialize pass begins at 3.
    EXPECT_EQ(componentEvents.at(3), "initialize 1");
    EXPECT_EQ(componentEvents.back(), "lateInitialize 3");

    // Taking again hands what the entity held to the descriptor, undeleted.
    addTestComponent<TestComponent<cp::ComponentType::Velocity>>(descriptor, 1);
    componentEvents.clear();
    // The first take emptied the descriptor, so it now holds just type 7. Taking exchanges the two
    // sets: three components go back, one comes in. The first event is onEntitySet 7, with no
    // delete before it.
    entity.takeComponents(descriptor);
    EXPECT_EQ(descriptor.getComponents().size(), 3u);
    EXPECT_EQ(descriptor.getComponents().at(3), plan);
    EXPECT_EQ(entity.getComponents().size(), 1u);
    EXPECT_EQ(componentEvents.front(), "onEntitySet 7");
}

TEST(Entity, AdoptsTheComponentsOfADescriptorWithoutStartingThem)
{
    Entity entity(nullptr);
    EntityDescriptor descriptor = descriptorOfThree(6);
    const cp::BaseComponent* plan = descriptor.getComponents().at(3);
    componentEvents.clear();

    entity.adoptComponents(descriptor);

    EXPECT_TRUE(descriptor.getComponents().empty());
    EXPECT_EQ(entity.getComponents().at(3), plan);
    EXPECT_EQ(entity.getIndex(), 6);
    // The loop below also passes when no event was logged, so this check is the one that shows the
    // owners changed.
    EXPECT_TRUE(ownsAll(entity));
    // Only the owner changes; no start-up pass runs.
    for (const std::string& event : componentEvents)
        EXPECT_EQ(event.rfind("onEntitySet", 0), 0u) << event;
}

TEST(Entity, MakesADescriptorOfClones)
{
    Entity entity(nullptr);
    entity.createComponents(descriptorOfThree(4));
    entity.get<TestPlan>().value = 11;
    EntityDescriptor descriptor;
    // OtherPosition has an id that the entity holds too, Velocity one that it lacks. The result
    // has three components, not four, so the descriptor's former content is dropped and not
    // merged.
    descriptor.addComponent(OtherPosition());
    descriptor.addComponent(TestComponent<cp::ComponentType::Velocity>());

    entity.makeDescriptor(descriptor);

    EXPECT_EQ(descriptor.index, 4);
    EXPECT_EQ(descriptor.getComponents().size(), 3u);
    EXPECT_NE(descriptor.tryGet<TestPosition>(), nullptr);
    // A different address with the same value 11 shows a clone of the component's present state,
    // not of the descriptor it was created from.
    EXPECT_NE(&descriptor.get<TestPlan>(), &entity.get<TestPlan>());
    EXPECT_EQ(descriptor.get<TestPlan>().value, 11);
}

TEST(Entity, CopyClonesOwnedByTheCopyAndMoveLeavesNothing)
{
    TestScene scene;
    Entity entity(&scene);
    entity.createComponents(descriptorOfThree(3));
    entity.get<TestPosition>().value = 2;
    componentEvents.clear();

    Entity copy(entity);
    // Copying sets the owners but runs no start-up pass, so the clones get no initialize or setup
    // call from it.
    EXPECT_THAT(componentEvents, ElementsAre("onEntitySet 1", "onEntitySet 2", "onEntitySet 3"));
    EXPECT_EQ(copy.getScene(), &scene);
    EXPECT_EQ(copy.getIndex(), 3);
    EXPECT_TRUE(ownsAll(copy));
    EXPECT_TRUE(ownsAll(entity));
    EXPECT_NE(&copy.get<TestPosition>(), &entity.get<TestPosition>());
    EXPECT_EQ(copy.get<TestPosition>().value, 2);

    const cp::BaseComponent* position = &entity.get<TestPosition>();
    // The component objects keep their addresses while their owner becomes the new entity, so
    // pointers to components outlive the move but pointers to the old entity do not lead to them
    // any more.
    Entity moved(std::move(entity));
    EXPECT_TRUE(entity.getComponents().empty());
    EXPECT_EQ(&moved.get<TestPosition>(), position);
    EXPECT_EQ(moved.getScene(), &scene);
    EXPECT_EQ(moved.getIndex(), 3);
    EXPECT_TRUE(ownsAll(moved));
}
