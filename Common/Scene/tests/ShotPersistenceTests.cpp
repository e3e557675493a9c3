#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/ShotPersistence.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
Projectile sampleProjectile()
{
    Projectile shot;
    shot.component(ShotComponentType::Explosion).number = 3.5f;
    shot.component(ShotComponentType::Material).integer = 4;
    shot.position = glm::vec3(1, 2, 3);
    shot.direction = glm::vec3(0, 0, 1);
    shot.craft = 7;
    shot.faction = -1;
    shot.target = 9;
    shot.time = 0.5f;
    shot.maxTime = 2.0f;
    shot.velocity = 300.0f;
    shot.step = 3.0f;
    shot.color = Color(0x80FF0000u);
    return shot;
}
} // namespace

TEST(ShotPersistence, StreamSizesAndRoundTrip)
{
    DataStream projectileStream;
    writeShot(projectileStream, sampleProjectile());
    EXPECT_EQ(projectileStream.getBuffer().size(), 93u);
    projectileStream.resetPositions();
    Projectile read;
    projectileStream >> read;
    EXPECT_EQ(read.getComponentMask(), (1 << 5) | (1 << 2));
    EXPECT_EQ(read.getComponent(ShotComponentType::Explosion).number, 3.5f);
    EXPECT_EQ(read.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(read.faction, -1);
    EXPECT_EQ(read.step, 3.0f);
    EXPECT_EQ(read.color.a, 0x80);

    DataStream beamStream;
    writeShot(beamStream, Beam());
    EXPECT_EQ(beamStream.getBuffer().size(), 82u);
}

TEST(ShotPersistence, AStreamWithABadOrRepeatedTypeIsRefused)
{
    struct Case
    {
        std::vector<int32_t> types;
        const char* message;
    };
    const Case cases[] = {{{20}, "invalid shot component type: 20"}, {{3, 3}, "invalid shot component type: 3"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        DataStream stream;
        stream << uint64_t(0xFFFF) << uint32_t(c.types.size());
        for (int32_t type : c.types)
            stream << type << int32_t(1);
        stream.resetPositions();
        Projectile shot;
        try
        {
            stream >> shot;
            FAIL() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_LE(shot.getComponents().size(), 1u);
    }
}

TEST(ShotPersistence, TableMaskAndComponentColumns)
{
    DataTable table(nullptr);
    table.newRow();
    Projectile empty;
    saveShotTable(table, empty);
    EXPECT_EQ(table.get("s_components", ""), "0000000000000000");
    EXPECT_EQ(table.getColumnNames().count("scp_damage"), 0u);

    DataTable damaged(nullptr);
    damaged.newRow();
    Beam beam;
    beam.component(ShotComponentType::Damage).number = 12.5f;
    saveShotTable(damaged, beam);
    EXPECT_EQ(damaged.get("s_components", ""), "0000000000000001");
    EXPECT_EQ(damaged.get("scp_damage", 0.0f), 12.5f);
}

TEST(ShotPersistence, TableLoadReadsMaskDefaultsAndAscendingOrder)
{
    DataTable table(nullptr);
    table.newRow();
    table.set("s_components", std::string("101"));
    Projectile shot;
    loadShotTable(table, shot);
    ASSERT_EQ(shot.getComponents().size(), 2u);
    EXPECT_EQ(shot.getComponents()[0].type, ShotComponentType::Damage);
    EXPECT_EQ(shot.getComponents()[1].type, ShotComponentType::Material);
    EXPECT_EQ(shot.color.a, 255);

    table.set("s_components", std::string("0000000000001000"));
    loadShotTable(table, shot);
    EXPECT_EQ(shot.getComponent(ShotComponentType::BlockPenetration).integer, 1);
    ASSERT_TRUE(shot.hasComponent(ShotComponentType::BlockPenetration));

    Projectile ordered = sampleProjectile();
    DataTable saved(nullptr);
    saved.newRow();
    saveShotTable(saved, ordered);
    Projectile reloaded;
    loadShotTable(saved, reloaded);
    ASSERT_EQ(reloaded.getComponents().size(), 2u);
    EXPECT_EQ(reloaded.getComponents()[0].type, ShotComponentType::Material);
    EXPECT_EQ(reloaded.getComponents()[1].type, ShotComponentType::Explosion);
    EXPECT_EQ(reloaded.target, 9);
    EXPECT_EQ(reloaded.color.a, 0x80);
}

TEST(ShotPersistence, ABadMaskCharacterLeavesTheShotAsItWas)
{
    DataTable table(nullptr);
    table.newRow();
    table.set("s_components", std::string("0000000000000002"));
    Projectile shot = sampleProjectile();
    try
    {
        loadShotTable(table, shot);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "bitset::_M_copy_from_ptr");
    }
    EXPECT_EQ(shot.getComponents().size(), 2u);
    EXPECT_EQ(shot.target, 9);
}
