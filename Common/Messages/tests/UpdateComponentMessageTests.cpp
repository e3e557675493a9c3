/*
 * Checks UpdateComponentMessage, which carries the update record of one component together with
 * its type and the index of its entity. The record is taken from the component or handed in as a
 * stream, and the message owns it either way. Copies duplicate the record and moves take it over.
 */
#include "MessageBytes.h"

#include "Components/Entity.h"
#include "Components/Name.h"
#include "Components/Velocity.h"
#include "Messages/UpdateComponentMessage.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

// The entity index 9 is found through the component, while the sector is passed in by the caller.
// The record must equal what serializeUpdate writes for the same velocity.
TEST(UpdateComponentMessage, TakesTheUpdateFormOfAComponent)
{
    TestScene scene;
    Entity entity(&scene);
    entity.setIndex(9);
    auto& velocity = static_cast<cp::Velocity&>(*entity.addComponent(int(cp::ComponentType::Velocity)));
    velocity.setVelocity(glm::dvec3(1.0, 2.0, 3.0));
    entity.addComponent(int(cp::ComponentType::Name));

    const UpdateComponentMessage moving(Coordinates(3, -12), velocity);
    EXPECT_EQ(moving.componentType, 7);
    EXPECT_EQ(moving.entityIndex, 9);
    DataStream update;
    velocity.serializeUpdate(update);
    EXPECT_EQ(*moving.getRecord(), update);

    // A name has no update form: the record is empty and written as the count 0.
    const UpdateComponentMessage named(Coordinates(3, -12), entity.get<cp::Name>());
    EXPECT_EQ(streamFormOf(named), (le(3) + Bytes{3, 0, 0xF4, 0xFF} + le(201) + le(9) + le(0u)));

    // The clone is detached from its entity explicitly, because without an entity there is no
    // index to send and the constructor must throw.
    const std::unique_ptr<cp::BaseComponent> loose(velocity.clone());
    loose->setEntity(nullptr);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { UpdateComponentMessage(Coordinates(), *loose); }),
              "the component belongs to no entity");
}

TEST(UpdateComponentMessage, OwnsItsRecordAndAMoveTakesItOver)
{
    DataStream record;
    record << int32_t(42);
    // The record is 4 bytes when it is handed over. The integers later appended to the caller's
    // stream and to the copy's record must leave the message's own at 4.
    UpdateComponentMessage message(Coordinates(), 7, 9, record);
    record << int32_t(43);
    EXPECT_EQ(message.getRecord()->getBuffer().size(), 4u);

    UpdateComponentMessage copy(message);
    *copy.getRecord() << int32_t(44);
    EXPECT_EQ(message.getRecord()->getBuffer().size(), 4u);

    // Taken before the move, as the source then gives null. The same address in the new message
    // shows that the record was not copied.
    const DataStream* owned = message.getRecord();
    const UpdateComponentMessage moved(std::move(message));
    EXPECT_EQ(moved.getRecord(), owned);
    EXPECT_EQ(message.getRecord(), nullptr);
}
