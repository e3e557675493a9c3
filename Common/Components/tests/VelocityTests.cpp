/*
 * Tests the linear and angular motion of an entity. The angular part is held as an axis and a
 * speed, and the tests pin down how the two are set, summed, turned into the entity's own frame,
 * and stored. That conversion needs a position component on the same entity; the other operations
 * shown work on a velocity that stands alone.
 */
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "GeometryTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Transforms.h"

#include <gtest/gtest.h>

namespace
{

const glm::vec3 zAxis(0, 0, 1);

} // namespace

TEST(Velocity, AZeroAxisBecomesTheZAxis)
{
    cp::Velocity velocity;
    velocity.setAngularVelocity(glm::vec3(0.0f), 2.5f);
    EXPECT_EQ(velocity.getRotationAxis(), zAxis);
    EXPECT_EQ(velocity.getAngularSpeed(), 2.5f);

    // A usable axis is kept as given, without being scaled to length 1.
    velocity.setAngularVelocity({0, 3, 0}, 1.0f);
    EXPECT_EQ(velocity.getRotationAxis(), glm::vec3(0, 3, 0));
}

TEST(Velocity, AddingARotationSplitsTheSumIntoSpeedAndUnitAxis)
{
    struct Case
    {
        const char* name;
        glm::vec3 axis;
        float speed;
        glm::vec3 added;
        float amount;
        glm::vec3 expectedAxis;
        float expectedSpeed;
    };
    // Axis times speed makes a vector, and the vectors are summed. Crossing: (3, 0, 0) + (0, 4, 0)
    // has length 5, hence the axis (0.6, 0.8, 0). From rest, the length of the added axis counts:
    // 2 * 1.5 = 3. A sum of zero has no direction and falls back to the z axis.
    const Case cases[] = {
        {"from rest", {0, 0, 0}, 0, {0, 2, 0}, 1.5f, {0, 1, 0}, 3.0f},
        {"same axis", {1, 0, 0}, 1, {1, 0, 0}, 2.0f, {1, 0, 0}, 3.0f},
        {"crossing", {1, 0, 0}, 3, {0, 1, 0}, 4.0f, {0.6f, 0.8f, 0}, 5.0f},
        {"cancelling", {0, 1, 0}, 2, {0, -1, 0}, 2.0f, zAxis, 0.0f},
        {"cancelling by a negative amount", {0, 1, 0}, 2, {0, 1, 0}, -2.0f, zAxis, 0.0f},
    };
    for (const Case& rotation : cases)
    {
        SCOPED_TRACE(rotation.name);
        cp::Velocity velocity;
        velocity.setAngularVelocity(rotation.axis, rotation.speed);
        velocity.addRotation(rotation.added, rotation.amount);
        EXPECT_TRUE(nearlyEqual(velocity.getRotationAxis(), rotation.expectedAxis));
        EXPECT_FLOAT_EQ(velocity.getAngularSpeed(), rotation.expectedSpeed);
    }
}

TEST(Velocity, AddsAndMeasuresInDoublePrecision)
{
    cp::Velocity velocity;
    // Near 1e9 neighbouring floats are 64 apart, so the added 0.5 would be lost in single
    // precision.
    velocity.setVelocity(glm::dvec3(1e9, 0, 0));
    velocity.addVelocity(glm::vec3(0.5f, 4, 0));
    velocity.addVelocity(glm::dvec3(-1e9, 0, 0));
    EXPECT_EQ(velocity.getVelocity(), glm::dvec3(0.5, 4, 0));

    velocity.setVelocity(glm::vec3(3, 4, 0));
    EXPECT_EQ(velocity.getSpeed(), 5.0);
    EXPECT_EQ(velocity.getSpeedSquared(), 25.0);
}

TEST(Velocity, AngularVelocityIsGivenInTheEntitysOwnFrame)
{
    Entity entity(nullptr);
    auto& position = static_cast<cp::Position&>(*entity.addComponent(cp::Position()));
    auto& velocity = static_cast<cp::Velocity&>(*entity.addComponent(cp::Velocity()));
    position.setRotation(rotate(Matrix(), glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // A velocity has a direction but no place, so this shift must not affect the result.
    position.setTranslation(glm::dvec3(100, 0, 0));
    // The axis is set in world coordinates. World x is where the entity looks, its own z, hence
    // (0, 0, 2); converting the wrong way round would give (0, 0, -2).
    velocity.setAngularVelocity({1, 0, 0}, 2.0f);

    // A quarter turn about y makes the entity look along world x.
    EXPECT_TRUE(nearlyEqual(velocity.getAngularVelocity(), glm::vec3(0, 0, 2)));
}

TEST(Velocity, AngularVelocityWithoutAPositionFailsAsTheLookup)
{
    Entity entity(nullptr);
    const auto& held = static_cast<cp::Velocity&>(*entity.addComponent(cp::Velocity()));
    const cp::Velocity loose;
    // One velocity sits on an entity without a position, the other on no entity at all; both must
    // fail alike.
    for (const cp::Velocity* velocity : {&held, &loose})
    {
        // The lookup prints its message as well as throwing it. Capturing starts anew in each
        // round, because reading the captured text ends it.
        testing::internal::CaptureStdout();
        EXPECT_EQ(errorOf<std::runtime_error>([&] { velocity->getAngularVelocity(); }), "Component Position not found");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component Position not found\n");
    }
}

TEST(Velocity, StoresFortyBytesAndTheTableDefaults)
{
    cp::Velocity velocity;
    velocity.setVelocity(glm::dvec3(1, 2, 3));
    velocity.setAngularVelocity({0, 1, 0}, 0.5f);
    DataStream stream;
    velocity.serialize(stream);
    // Three doubles, three floats and one float: 24 + 12 + 4 = 40.
    EXPECT_EQ(bytesOf(stream).size(), 40u);

    DataTable table(nullptr);
    table.newRow();
    cp::Velocity loaded;
    // Set to other values first, so that loading has to overwrite them with the defaults.
    loaded.setVelocity(glm::dvec3(7, 7, 7));
    loaded.setAngularVelocity({1, 0, 0}, 9.0f);
    loaded.loadFromTable(table);
    EXPECT_EQ(loaded.getVelocity(), glm::dvec3(0.0));
    EXPECT_EQ(loaded.getRotationAxis(), zAxis);
    EXPECT_EQ(loaded.getAngularSpeed(), 0.0f);

    // Saving comes after the load above, which needed the row to be without columns.
    velocity.saveToTable(table);
    // The fallbacks passed to get() differ from the expected values, so a column that was not
    // written would show.
    EXPECT_EQ(table.get("linear_velocity", glm::dvec3(0.0)), glm::dvec3(1, 2, 3));
    EXPECT_EQ(table.get("axis", glm::vec3(0.0f)), glm::vec3(0, 1, 0));
    EXPECT_EQ(table.get("angle", 0.0f), 0.5f);
}
