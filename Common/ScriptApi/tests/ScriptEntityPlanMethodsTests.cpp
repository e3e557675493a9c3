/*
 * Covers the entity methods that work on a block plan: asking for components, copying plans in and
 * out, valuing, healing, damaging, destroying, bounding volumes and moving. Calls go through Lua,
 * and their effects are read from the C++ components or from a log that listens to the plan's
 * combat events. The ship has a two-block plan and a durability, entity 3 has no plan, and entity
 * 4 has a plan without durability, which separates the cases where a method must do nothing.
 * Expected numbers follow from those two unit blocks or from the functions that value a plan.
 */
#include "EntityScripting.h"

#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Game/PlanValues.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Two hull blocks in a row: the root 0 and its child 1.
BlockPlan planMethodsTwoBlocks()
{
    BlockPlan plan;
    // The -1 says that there is no parent, which makes this the root, and the 0 after it is its
    // index. The block below names 0 as its parent, so it has to be added second.
    plan.addBlock({0, 0, 0}, {1, 1, 1}, -1, 0, Color(0xFFFF0000u), Material(0), Matrix(), 1);
    // The centres are 1 apart and each block is 1 wide, so the pair spans -0.5 to 1.5 in x. The
    // bounding tests rely on that.
    plan.addBlock({1, 0, 0}, {1, 1, 1}, 0, 1, Color(0xFFFF0000u), Material(0), Matrix(), 1);
    return plan;
}

// What the plan's combat receivers hear.
class PlanMethodsCombatLog final : public cp::Plan::CombatCallbackReceiver
{
public:
    // The plan keeps plain pointers to its receivers, so this object must be destroyed before the
    // plan is. Declaring it after the scene in a test ensures that order.
    explicit PlanMethodsCombatLog(cp::Plan& plan) : plan(plan)
    {
        plan.damagedReceivers.insert(this);
        plan.healedReceivers.insert(this);
    }
    ~PlanMethodsCombatLog()
    {
        plan.damagedReceivers.erase(this);
        plan.healedReceivers.erase(this);
    }

    void onBlockDamaged(cp::Plan&, float amount, BlockPlanItem& item, int tag) override
    {
        // std::to_string always writes six decimals, so an amount of 2 reads "2.000000" in the
        // expected events.
        events.push_back("damaged " + std::to_string(item.index) + " by " + std::to_string(amount) + " from " +
                         std::to_string(tag));
    }
    void onBlockHealed(cp::Plan&, float amount, BlockPlanItem& item, int tag) override
    {
        events.push_back("healed " + std::to_string(item.index) + " by " + std::to_string(amount) + " from " +
                         std::to_string(tag));
    }

    std::vector<std::string> events;

private:
    cp::Plan& plan;
};

// The craft scene with a two-block plan on the ship, and an entity 4 with a
// plan but no durability.
struct PlannedCraftScene : CraftScene
{
    PlannedCraftScene()
    {
        // The ship and entity 4 get separate plans of the same shape, so damage to one can't show
        // in the other.
        ship->get<cp::Plan>().setPlan(planMethodsTwoBlocks());
        EntityDescriptor planOnly = bareDescriptor(4);
        planOnly.addComponent(cp::Plan());
        planned = scene.createEntity(planOnly);
        planned->get<cp::Plan>().setPlan(planMethodsTwoBlocks());
    }

    // Looks the block up anew on each call, so a check after a script run sees its present state.
    // The index must exist, because the pointer is dereferenced without a test.
    const BlockPlanItem& shipBlock(int index) const { return *ship->get<cp::Plan>().getBlock(index); }

    Entity* planned = nullptr;
};

} // namespace

// An id that names no component simply answers 0. For the distance, a plan is needed on both
// sides, so entity 3 gives nil as the asker and as the target, while an argument that is no entity
// at all is an error.
TEST(ScriptEntityPlanMethods, AskForComponentsAndDistances)
{
    PlannedCraftScene world;
    expectEntityCases(world.scene, {
                                       {"return Entity(1):hasComponent(3)", "number 1"},
                                       {"return Entity(1):hasComponent(ComponentType.DockingPositions)", "number 0"},
                                       {"return Entity(1):hasComponent(123456)", "number 0"},
                                       {"return Entity(3):hasComponent(ComponentType.Plan)", "number 0"},
                                       {"return Entity(1):hasComponent()", "",
                                        "not enough arguments, expected a value of type 'int' at stack position 2"},
                                       {"return type(Entity(1):getNearestDistance(Entity(2)))", "string number"},
                                       {"return Entity(1):getNearestDistance(Entity(3))", "nil nil"},
                                       {"return Entity(3):getNearestDistance(Entity(1))", "nil nil"},
                                       {"return Entity(1):getNearestDistance(5)", "",
                                        "invalid type 'number' at stack position 2, expected 'Entity'"},
                                   });
}

TEST(ScriptEntityPlanMethods, GetPlanGivesACopyThatOnlySetPlanHandsBack)
{
    PlannedCraftScene world;
    SceneScript script(&world.scene);
    // The copy loses its block 1 and is left with one block, while the ship still has both.
    script.run("copy = Entity(1):getPlan() copy:removeBlock(1)");
    EXPECT_EQ(script.resultOf("return copy.numBlocks"), "number 1");
    EXPECT_EQ(world.ship->get<cp::Plan>().getBlockPlan().size(), 2u);

    // Handing the plan over copies it again: removing the last block from the script's plan
    // afterwards leaves the ship's single block in place.
    script.run("Entity(1):setPlan(copy) copy:removeBlock(0)");
    EXPECT_EQ(world.ship->get<cp::Plan>().getBlockPlan().size(), 1u);
    EXPECT_EQ(script.resultOf("return Entity(1):getPlan().numBlocks"), "number 1");

    // Without a plan: nil, and setPlan does nothing.
    EXPECT_EQ(script.resultOf("return Entity(3):getPlan()"), "nil nil");
    EXPECT_EQ(script.resultOf("Entity(3):setPlan(BlockPlan()) return Entity(3):hasComponent(3)"), "number 0");
    const std::string log = script.logOf("Entity(1):setPlan(Entity(2))");
    EXPECT_NE(log.find("at stack position 2, expected 'BlockPlan'"), std::string::npos) << log;
}

TEST(ScriptEntityPlanMethods, ValueTheEntitysOwnPlan)
{
    PlannedCraftScene world;
    // The expected values come from the same plan that the script asks about, so they stay right
    // when prices or block values change.
    const BlockPlan& plan = world.ship->get<cp::Plan>().getBlockPlan();
    const std::vector<int32_t> amounts = getPlanResourceValue(plan).getAmounts();
    // Stops the test here if the size is wrong, as the next line reads the first amount.
    ASSERT_EQ(amounts.size(), 7u);
    ASSERT_GT(amounts[0], 0);
    // The strings behind the c_str() calls are temporaries that live until this whole call ends.
    // Building the list in a variable beforehand would leave its pointers dangling. Both blocks
    // are of material 0, so the first of the seven amounts is the only one that isn't 0.
    expectEntityCases(
        world.scene,
        {
            {"return Entity(1):getPlanMoneyValue()", ("number " + std::to_string(getPlanMoneyValue(plan))).c_str()},
            {"return Entity(1):getUndamagedPlanMoneyValue()",
             ("number " + std::to_string(getPlanUndamagedMoneyValue(plan))).c_str()},
            {"return table.concat({Entity(1):getPlanResourceValue()}, ',')",
             ("string " + std::to_string(amounts[0]) + ",0,0,0,0,0,0").c_str()},
            {"return select('#', Entity(1):getUndamagedPlanResourceValue())", "number 7"},
            // Without a plan: nil, or no value at all for the resources.
            {"return Entity(3):getPlanMoneyValue()", "nil nil"},
            {"return Entity(3):getUndamagedPlanMoneyValue()", "nil nil"},
            {"return select('#', Entity(3):getPlanResourceValue())", "number 0"},
            {"local a, b, g = Entity(3):getUndamagedPlanResourceValue() return a == nil and b == nil and g == nil",
             "boolean true"},
        });
}

TEST(ScriptEntityPlanMethods, HealAndDamageBlocksThroughThePlan)
{
    PlannedCraftScene world;
    PlanMethodsCombatLog combat(world.ship->get<cp::Plan>());
    SceneScript script(&world.scene);
    const float full = world.shipBlock(1).maxDurability;
    // Taking 2 away must leave the block standing, or there would be nothing to heal or look up
    // afterwards.
    ASSERT_GT(full, 2.0f);

    // The arguments are amount, block index and a tag that is passed on to the receivers. Damage
    // of 2 and then healing of 0.5 leave the block 1.5 below its maximum.
    script.run("Entity(1):inflictDamage(2, 1, 7)");
    EXPECT_FLOAT_EQ(world.shipBlock(1).durability, full - 2.0f);
    script.run("Entity(1):heal(0.5, 1, 8)");
    EXPECT_FLOAT_EQ(world.shipBlock(1).durability, full - 1.5f);
    EXPECT_EQ(combat.events, (std::vector<std::string>{"damaged 1 by 2.000000 from 7", "healed 1 by 0.500000 from 8"}));

    // Unknown blocks: nothing at all.
    combat.events.clear();
    // Three different methods are given the index 99, which the plan doesn't have, and none of
    // them reports an event, fails or removes a block.
    script.run("local e = Entity(1) e:inflictDamage(1, 99, 0) e:heal(1, 99, 0) e:destroyBlock(99, 0)");
    EXPECT_TRUE(combat.events.empty());
    EXPECT_EQ(world.ship->get<cp::Plan>().getBlockPlan().size(), 2u);

    // An invincible entity still heals, but takes no damage and tells nobody.
    world.ship->get<cp::Durability>().setInvincible(true);
    // Damage, destroyBlock and destroy are all ignored, so only the healing counts: 1.5 below the
    // maximum becomes 1.25.
    script.run("local e = Entity(1) e:inflictDamage(1, 1, 7) e:destroyBlock(1, 7) e:destroy(7) e:heal(0.25, 1, 9)");
    EXPECT_FLOAT_EQ(world.shipBlock(1).durability, full - 1.25f);
    EXPECT_EQ(combat.events, std::vector<std::string>{"healed 1 by 0.250000 from 9"});
}

TEST(ScriptEntityPlanMethods, DestroyDealsATenthMoreThanTheMaximum)
{
    PlannedCraftScene world;
    PlanMethodsCombatLog combat(world.ship->get<cp::Plan>());
    SceneScript script(&world.scene);
    // Kept before the call, because the block is gone once it has been destroyed.
    const float blockMaximum = world.shipBlock(1).maxDurability;

    script.run("Entity(1):destroyBlock(1, 5)");
    EXPECT_EQ(world.ship->get<cp::Plan>().getBlock(1), nullptr);
    ASSERT_EQ(combat.events.size(), 1u);
    // The whole 1.1 times maximum is reported, although the block had less than that to lose.
    EXPECT_EQ(combat.events[0], "damaged 1 by " + std::to_string(1.1f * blockMaximum) + " from 5");

    combat.events.clear();
    // Read after the block was removed, since destroy works with the maximum that the entity has
    // at that time.
    const double entityMaximum = world.ship->get<cp::Durability>().getMaxDurability();
    ASSERT_GT(entityMaximum, 0.0);
    script.run("Entity(1):destroy(6)");
    ASSERT_EQ(combat.events.size(), 1u);
    // The hit goes to block 0, the root. The maximum is a double but the event carries a float, so
    // the product is narrowed in the same way before it is turned into text.
    EXPECT_EQ(combat.events[0], "damaged 0 by " + std::to_string(float(1.1f * entityMaximum)) + " from 6");

    // Without a Durability, or without a plan, destroy does nothing.
    PlanMethodsCombatLog plannedCombat(world.planned->get<cp::Plan>());
    script.run("Entity(4):destroy(6) Entity(3):destroy(6)");
    EXPECT_TRUE(plannedCombat.events.empty());
    EXPECT_EQ(world.planned->get<cp::Plan>().getBlockPlan().size(), 2u);
}

// The two blocks measure 2 by 1 by 1 and are centred on 0.5 in x. The ship is moved by (1, 2, 3),
// which puts the sphere's centre at (1.5, 2, 3). In the moveBy case the translation read before
// the move keeps its old value, so subtracting it gives exactly the step.
TEST(ScriptEntityPlanMethods, GiveBoundingVolumesAndMove)
{
    PlannedCraftScene world;
    world.ship->get<cp::Position>().moveBy(glm::dvec3(1, 2, 3));
    expectEntityCases(
        world.scene,
        {
            {"local b = Entity(1):getBoundingBox() local s = b.size return s.x .. ' ' .. s.y .. ' ' .. s.z",
             "string 2 1 1"},
            {"local c = Entity(1):getBoundingSphere().center return c.x .. ' ' .. c.y .. ' ' .. c.z", "string 1.5 2 3"},
            {"return Entity(3):getBoundingBox()", "nil nil"},
            {"return Entity(3):getBoundingSphere()", "nil nil"},
            {"local e = Entity(1) local a = e.translation e:moveBy(vec3(-1, 0.5, 10)) "
             "local t = e.translation return (t.x - a.x) .. ' ' .. (t.y - a.y) .. ' ' .. (t.z - a.z)",
             "string -1 0.5 10"},
            {"Entity(3):moveBy(5)", "", "invalid type 'number' at stack position 2, expected 'vec3'"},
        });

    // Position is required.
    EntityDescriptor typeOnly;
    // Indices 1 to 4 are taken by the scene, so this entity needs the next one.
    typeOnly.index = 5;
    typeOnly.addComponent(cp::EntityType(200, nullptr));
    world.scene.createEntity(typeOnly);
    SceneScript script(&world.scene);
    const std::string log = script.logOf("Entity(5):moveBy(vec3(1, 1, 1))");
    // Unlike the plan methods, which give nil when there is no plan, moving an entity without a
    // position stops the script with an error.
    EXPECT_NE(log.find("Component Position not found"), std::string::npos) << log;
}

TEST(ScriptEntityPlanMethods, SwitchAccumulatingBlockHealth)
{
    PlannedCraftScene world;
    SceneScript script(&world.scene);
    // A reference to the ship's live plan, so the flag can be read after each script run without
    // fetching it again.
    const BlockPlan& plan = world.ship->get<cp::Plan>().getBlockPlan();
    script.run("Entity(1):setAccumulatingBlockHealth(true)");
    EXPECT_TRUE(plan.accumulateHealth);
    // The number 0 counts as false here, although in Lua itself 0 is true.
    script.run("Entity(1):setAccumulatingBlockHealth(0)");
    EXPECT_FALSE(plan.accumulateHealth);
    EXPECT_EQ(script.resultOf("Entity(3):setAccumulatingBlockHealth(true) return 1"), "number 1");
}
