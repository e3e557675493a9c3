/*
 * Checks cp::EntityType: the names of its type values, comparison by value, whether an entity is
 * controllable, and loading from a table. Names and comparisons need just the stored integer, so
 * those tests build the component without an entity. isControllable depends on the other
 * components of the owning entity, so its test adds the type to one.
 */
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "TestComponents.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(EntityType, NamesTheTabledValuesAndRefusesOthers)
{
    struct Case
    {
        int type;
        const char* name; // "" for a value without a name
    };
    // The unnamed values sit right beside named ones: -1 before 0, 11 after 10, and 99 and 101
    // around 100.
    const Case cases[] = {
        {0, "None"},     {1, "Ship"},    {2, "Drone"}, {3, "Station"},  {4, "Turret"},   {5, "Asteroid"},
        {6, "Wreckage"}, {7, "Anomaly"}, {8, "Loot"},  {9, "WormHole"}, {10, "Fighter"}, {100, "Unknown"},
        {200, "Other"},  {11, ""},       {99, ""},     {-1, ""},        {101, ""},
    };
    for (const Case& value : cases)
    {
        SCOPED_TRACE(value.type);
        const cp::EntityType type(value.type, nullptr);
        std::ostringstream text;
        if (*value.name != '\0')
        {
            EXPECT_EQ(type.getName(), value.name);
            text << type;
            EXPECT_EQ(text.str(), value.name);
        }
        else
        {
            EXPECT_EQ(errorOf<std::runtime_error>([&] { type.getName(); }), "unknown entity type");
            // Streaming an unnamed value throws just as getName does, so even printing a type for
            // a message can fail.
            EXPECT_EQ(errorOf<std::runtime_error>([&] { text << type; }), "unknown entity type");
        }
    }
}

TEST(EntityType, ComparesTypeValues)
{
    const cp::EntityType ship(1, nullptr), otherShip(1, nullptr), station(3, nullptr);
    EXPECT_TRUE(ship.is(1));
    EXPECT_TRUE(ship.isNot(3));
    EXPECT_FALSE(ship.isNot(1));
    EXPECT_TRUE(ship == otherShip);
    EXPECT_TRUE(ship != station);
    EXPECT_EQ(cp::EntityType().getEntityType(), 0);
}

TEST(EntityType, IsControllableWithAControlUnitWhateverItsValue)
{
    for (int value : {1, 5, 100})
    {
        SCOPED_TRACE(value);
        Entity entity(nullptr);
        auto& type = static_cast<cp::EntityType&>(*entity.addComponent(cp::EntityType(value, nullptr)));
        EXPECT_FALSE(type.isControllable());
        // The same object answers differently once the control unit is added, so the answer
        // follows the entity's present components.
        entity.addComponent(TestComponent<cp::ComponentType::ControlUnit>());
        EXPECT_TRUE(type.isControllable());
    }
    // Without an entity the answer is false, not an error.
    EXPECT_FALSE(cp::EntityType(1, nullptr).isControllable());
}

TEST(EntityType, ATableWithoutTheColumnLoadsUnknown)
{
    DataTable table(nullptr);
    table.newRow();
    // Starts from 1, so the 100 must come from the load: a missing column overwrites the old value
    // instead of keeping it.
    cp::EntityType type(1, nullptr);
    type.loadFromTable(table);
    EXPECT_EQ(type.getEntityType(), 100);
}
