/*
 * Checks that a collision message built from an entity takes its sector from the scene, its index
 * from the entity and its motion from the position and velocity components. The second test covers
 * entities that lack one of these, each refused with an error that tells what is absent.
 */
#include "MessageBytes.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Messages/CollisionMessage.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(CollisionMessage, TakesTheSceneSectorThePositionAndTheVelocity)
{
    TestScene scene(nullptr, Coordinates(3, -12));
    Entity entity(&scene);
    entity.setIndex(9);
    entity.addComponent(int(cp::ComponentType::Position));
    entity.addComponent(int(cp::ComponentType::Velocity));
    entity.get<cp::Position>().setTranslation(glm::dvec3(1.5, -2.0, 3.0));
    entity.get<cp::Velocity>().setVelocity(glm::dvec3(4.0, 5.0, -6.0));
    entity.get<cp::Velocity>().setAngularVelocity(glm::vec3(0.0f, 1.0f, 0.0f), 0.25f);

    const CollisionMessage message(entity);
    EXPECT_EQ(message.sector, Coordinates(3, -12));
    EXPECT_EQ(message.entityIndex, 9);
    // The bytes compare the whole position, the next check only its translation.
    EXPECT_EQ(streamFormOf(message.position), streamFormOf(entity.get<cp::Position>().getCurrent()));
    EXPECT_EQ(message.position.getTranslation(), glm::dvec3(1.5, -2.0, 3.0));
    EXPECT_EQ(message.rotationAxis, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(message.angularSpeed, 0.25f);
    EXPECT_EQ(message.velocity, glm::dvec3(4.0, 5.0, -6.0));
}

TEST(CollisionMessage, AnEntityWithoutItsMotionOrSceneIsRefused)
{
    TestScene scene;
    Entity still(&scene);
    still.addComponent(int(cp::ComponentType::Position));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { CollisionMessage{still}; }), "Component Velocity not found");

    Entity unplaced(&scene);
    unplaced.addComponent(int(cp::ComponentType::Velocity));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { CollisionMessage{unplaced}; }), "Component Position not found");

    // This entity has neither component, yet the error speaks of the scene: the scene is checked
    // before the components are looked up.
    Entity nowhere(nullptr);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { CollisionMessage{nowhere}; }), "the entity is in no scene");
}
