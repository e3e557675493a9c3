/*
 * Checks that a child entity is placed by its parent's position and a fixed local matrix, in full
 * and weak frames alike. A turret is created with its ship's index, the ship is moved, and a frame
 * or a direct update then carries the turret along. The later tests cover what could go stale: a
 * parent that can't be found, a copied entity and a change of parent.
 */
#include "Components/LocalPositioner.h"
#include "GeometryTesting.h"
#include "HierarchyTesting.h"
#include "RecordingReceivers.h"
#include "Utilities/Transforms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(LocalPositioner, PlacesTheChildByItsParentInEveryFullAndWeakFrame)
{
    TestScene scene;
    Entity* ship = scene.createEntity(shipDescriptor());
    auto& shipPosition = ship->get<cp::Position>();
    shipPosition.setTranslation(glm::dvec3(100, 0, 0));
    shipPosition.setRotation(rotate(Matrix(), glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Five up and two ahead in the ship's own space; the quarter turn about y sends the two ahead
    // to world x.
    const Matrix local = translate(Matrix(), {0, 5, 2});
    Entity* turret = scene.createEntity(turretDescriptor(ship->getIndex(), local));
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "turret");
    auto& position = turret->get<cp::Position>();
    // Listening starts after the setup, so the log holds just what the frame causes.
    receiver.listenTo(position);

    scene.update(0.02f);

    // The local matrix stands on the left, so it applies first and the ship then turns and moves
    // the result. Swapped, the offset would not turn with the ship.
    EXPECT_EQ(position.getCurrent().getTransform(), local * shipPosition.getCurrent().getTransform());
    // Two units along the ship's look, which points along world x.
    EXPECT_TRUE(nearlyEqual(position.getCurrent().getTranslation(), glm::dvec3(102, 5, 0)));
    EXPECT_THAT(log, ElementsAre("turret onTranslationChanged", "turret onOrientationChanged"));

    // The ship keeps its rotation, so the offset alone remains: (2, 5, 0). A weak update has to be
    // enough for this.
    shipPosition.setTranslation(glm::dvec3(0, 0, 0));
    scene.weakUpdate(0.02f);
    EXPECT_TRUE(nearlyEqual(position.getCurrent().getTranslation(), glm::dvec3(2, 5, 0)));
}

TEST(LocalPositioner, AChildWhoseParentIsNotInTheSceneKeepsItsPosition)
{
    TestScene scene;
    Entity* turret = scene.createEntity(turretDescriptor(chosenIndex, translate(Matrix(), {0, 5, 0})));
    auto& position = turret->get<cp::Position>();
    position.jumpTo(glm::dvec3(1, 2, 3));
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "turret");
    receiver.listenTo(position);

    scene.update(0.02f);

    EXPECT_EQ(position.getCurrent().getTranslation(), glm::dvec3(1, 2, 3));
    // The turret is not even rewritten with equal values, which would show up as notifications.
    EXPECT_THAT(log, IsEmpty());
}

TEST(LocalPositioner, ACopyOfTheTurretPlacesItsOwnPosition)
{
    TestScene scene;
    Entity* ship = scene.createEntity(shipDescriptor());
    Entity* turret = scene.createEntity(turretDescriptor(ship->getIndex(), translate(Matrix(), {0, 5, 0})));
    scene.update(0.02f);
    // Copied after a frame, when the original has already been placed, so anything it remembers
    // about its own position must not be used by the copy.
    Entity copy(*turret);
    copy.get<cp::Position>().jumpTo(glm::dvec3(0.0));
    // The two get different positions first. With the ship at the origin the copy must land on (0,
    // 5, 0), while the original stays at 7.
    turret->get<cp::Position>().jumpTo(glm::dvec3(7, 7, 7));

    copy.get<cp::LocalPositioner>().update(0.02f);

    EXPECT_EQ(copy.get<cp::Position>().getCurrent().getTranslation(), glm::dvec3(0, 5, 0));
    EXPECT_EQ(turret->get<cp::Position>().getCurrent().getTranslation(), glm::dvec3(7, 7, 7));
}

// The parent's position is remembered between frames; a new parent must not
// be placed by the old one's.
TEST(LocalPositioner, AChildHandedToAnotherParentFollowsTheNewOne)
{
    TestScene scene;
    Entity* first = scene.createEntity(shipDescriptor());
    Entity* second = scene.createEntity(shipDescriptor());
    first->get<cp::Position>().setTranslation(glm::dvec3(100, 0, 0));
    second->get<cp::Position>().setTranslation(glm::dvec3(-50, 0, 0));
    Entity* turret = scene.createEntity(turretDescriptor(first->getIndex(), translate(Matrix(), {0, 5, 0})));
    auto& position = turret->get<cp::Position>();
    // This frame makes the child follow the first parent; without it there would be nothing
    // remembered to go stale.
    scene.update(0.02f);
    ASSERT_TRUE(nearlyEqual(position.getCurrent().getTranslation(), glm::dvec3(100, 5, 0)));

    turret->get<cp::ParentEntity>().setParent(nullptr);
    // No frame runs between the two calls, so the child is never updated without a parent before
    // it gets the new one.
    turret->get<cp::ParentEntity>().setParent(second);
    scene.update(0.02f);

    EXPECT_TRUE(nearlyEqual(position.getCurrent().getTranslation(), glm::dvec3(-50, 5, 0)));
}
