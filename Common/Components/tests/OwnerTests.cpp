/*
 * Checks how an owner answers questions about its faction by asking the game context, which it
 * reaches through its entity and that entity's scene. The test context keeps each question as
 * text, so the tests can compare both the answer and the indices that were passed on. The last
 * test covers the stored index itself: setting it is replicated, while reading it from a stream or
 * a table is not.
 */
#include "Components/Owner.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "ReplicationLog.h"
#include "Scene/tests/TestGameContext.h"
#include "Scene/tests/TestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{

// An owner of faction 3 on an entity in a scene of the context.
struct OwnedEntity
{
    // The entity is given the scene's address, so the scene has to stay declared before it:
    // members are built in declaration order.
    explicit OwnedEntity(TestGameContext* context) : scene(context), entity(&scene)
    {
        owner = static_cast<cp::Owner*>(entity.addComponent(cp::Owner()));
        owner->setFactionIndex(3);
    }

    TestScene scene;
    Entity entity;
    cp::Owner* owner;
};

} // namespace

TEST(Owner, AsksTheScenesContextAboutRelations)
{
    TestGameContext context;
    OwnedEntity owned(&context);
    cp::Owner other;
    other.setFactionIndex(5);

    struct Case
    {
        int relation;
        bool enemy, hateful;
    };
    // Both limits are exclusive: -20000 is not yet an enemy but -20001 is, and hate starts one
    // below -40000.
    const Case cases[] = {
        {-20000, false, false}, {-20001, true, false}, {-40000, true, false}, {-40001, true, true}, {0, false, false},
    };
    for (const Case& level : cases)
    {
        SCOPED_TRACE(level.relation);
        context.relation = level.relation;
        EXPECT_EQ(owned.owner->getRelation(7), level.relation);
        EXPECT_EQ(owned.owner->getRelation(other), level.relation);
        EXPECT_EQ(owned.owner->isEnemy(other), level.enemy);
        EXPECT_EQ(owned.owner->isHateful(other), level.hateful);
    }
    EXPECT_EQ(context.questions.front(), "getRelation 3 7");
    EXPECT_EQ(context.questions.back(), "getRelation 3 5");

    context.questions.clear();
    EXPECT_FALSE(owned.owner->hasFaction());
    // No faction object lies behind this pointer. It only has to be non-null, so it must not be
    // dereferenced.
    IFaction* someFaction = reinterpret_cast<IFaction*>(&context);
    context.faction = someFaction;
    EXPECT_TRUE(owned.owner->hasFaction());
    EXPECT_THAT(context.questions, ElementsAre("getFaction 3", "getFaction 3"));
}

TEST(Owner, RelationQuestionsWithoutAGameContextThrow)
{
    cp::Owner loose;
    OwnedEntity outsideAGame(nullptr);
    Entity withoutScene(nullptr);
    auto* unplaced = static_cast<cp::Owner*>(withoutScene.addComponent(cp::Owner()));

    // The chain to the context breaks at a different link in each: no entity, a scene without a
    // context, an entity without a scene.
    for (const cp::Owner* owner : std::vector<const cp::Owner*>{&loose, outsideAGame.owner, unplaced})
    {
        const std::string message = "owner has no game context";
        EXPECT_EQ(errorOf<std::runtime_error>([&] { owner->getRelation(1); }), message);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { owner->isEnemy(loose); }), message);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { owner->isHateful(loose); }), message);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { owner->hasFaction(); }), message);
    }
}

TEST(Owner, OnlyTheSetterCallsTheReplicationHook)
{
    ReplicationLog replication;
    cp::Owner owner;
    EXPECT_EQ(owner.getFactionIndex(), 0);
    owner.setFactionIndex(4);
    EXPECT_THAT(replication.entries(), ElementsAre("update 9 important"));

    DataStream stream;
    owner.serializeUpdate(stream);
    cp::Owner read;
    read.deserializeUpdate(stream);
    EXPECT_EQ(read.getFactionIndex(), 4);
    EXPECT_TRUE(read == owner);

    DataTable table(nullptr);
    table.newRow();
    read.loadFromTable(table);
    // The new row holds no faction, which reads as -1 and not as the 0 of a new owner.
    EXPECT_EQ(read.getFactionIndex(), -1);
    EXPECT_TRUE(read != owner);
    EXPECT_EQ(replication.entries().size(), 1u);
}
