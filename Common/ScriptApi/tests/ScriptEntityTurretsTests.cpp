/*
 * Tests how scripts find places for turrets, mount them, count slots and read or change single
 * turrets. A ship with three widely spaced blocks offers the places, and the scene hands out
 * indices to the turrets it creates. Lua helper functions are put in front of many snippets to
 * generate templates and mount them, and the results are then compared with the ship's native
 * turret components. The bare entity 3 shows the answers without those components.
 */
#include "EntityScripting.h"

#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Game/Weapon.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace
{

// Three blocks of edge 2, 10 apart, so that every face of each has room for a
// turret of size 1.
BlockPlan threeSpacedBlocks()
{
    BlockPlan plan;
    // -1 stands for no parent, so the first block becomes the root. The later ones, at x = 10 and
    // x = 20, are attached to it.
    int root = -1;
    for (int i = 0; i < 3; ++i)
    {
        const BlockPlanItem* item = plan.addBlock(glm::vec3(10.0f * float(i), 0.0f, 0.0f), glm::vec3(2.0f), root, -1,
                                                  Color(0xFF808080u), Material(0), Matrix(), 1);
        // The index is taken from the plan and not assumed, since the plan numbers its blocks
        // itself.
        if (root < 0)
            root = item->index;
    }
    return plan;
}

// A fake scene that numbers the entities made without an index, as the game
// numbers the turrets that crafts build, from 100 on.
class TurretNumberingScene final : public FakeScene
{
public:
    Entity* createEntity(const EntityDescriptor& descriptor) override
    {
        // Index 0 counts as not given. The ship and the bare entity bring their own numbers and
        // pass through unchanged.
        if (descriptor.index != 0)
            return FakeScene::createEntity(descriptor);
        // The descriptor arrives as const, so the number goes into a copy. The first turret gets
        // 100, the next 101.
        EntityDescriptor numbered(descriptor);
        numbered.index = nextTurretIndex++;
        return FakeScene::createEntity(numbered);
    }

private:
    int nextTurretIndex = 100;
};

// A ship (index 1) with room for turrets and an entity with a type and a
// position only (index 3).
struct TurretCraftScene
{
    TurretCraftScene()
    {
        ShipDescriptor shipDescriptor;
        shipDescriptor.index = 1;
        ship = scene.createEntity(shipDescriptor);
        // The plan is replaced before any turret is mounted, so the free places come from these
        // three blocks alone.
        ship->get<cp::Plan>().setPlan(threeSpacedBlocks());
        scene.createEntity(bareDescriptor(3));
    }

    TurretNumberingScene scene;
    // Points to an entity created by the scene above; it is set in the constructor body, after
    // both members are initialized.
    Entity* ship = nullptr;
};

// armed(seed), unarmed(seed): generated chaingun and mining laser templates of
// size 1; place(craft, t): puts t on the craft's first free place, its index.
const std::string turretHelpers =
    "local function armed(seed) return GenerateTurretTemplate(seed, 0, 100, 1, Rarity(0), Material(0)) end "
    "local function unarmed(seed) return GenerateTurretTemplate(seed, 2, 100, 1, Rarity(0), Material(0)) end "
    "local function place(craft, t) local m, b = craft:getTurretPositions(t, 1) return craft:addTurret(t, m, b) end ";

// The cases of expectEntityCases, with code put together from the helpers.
struct TurretCase
{
    // Owns its text, since many cases are joined at run time, whereas the shared helper is given
    // plain character pointers.
    std::string code;
    std::string result;
    std::string error = "";
};

void expectTurretCases(Scene& scene, std::initializer_list<TurretCase> cases)
{
    // The strings outlive each call, so the pointers handed on stay valid. The scene is the same
    // for all cases, so changes made by one carry over to the next.
    for (const TurretCase& c : cases)
        expectEntityCases(scene, {{c.code.c_str(), c.result.c_str(), c.error.c_str()}});
}

} // namespace

TEST(ScriptEntityTurrets, FindsPlacesAndAddsTurrets)
{
    TurretCraftScene world;
    // Each place is returned as two values, a matrix and a block index, so three places give six
    // results. A count of zero or below gives none. An entity without a plan raises an error here,
    // while many other turret methods answer nil.
    expectTurretCases(
        world.scene,
        {
            {"local r = {Entity(1):getTurretPositions(TurretTemplate(), 3)} "
             "local text = #r for k = 1, #r do text = text .. ' ' .. (k % 2 == 1 and getmetatable(r[k]) or "
             "type(r[k])) end return text",
             "string 6 Matrix number Matrix number Matrix number"},
            {"return select('#', Entity(1):getTurretPositions(TurretTemplate(), 0))", "number 0"},
            {"return select('#', Entity(1):getTurretPositions(TurretTemplate(), -1))", "number 0"},
            {"return Entity(3):getTurretPositions(TurretTemplate(), 1)", "", "Component Plan not found"},
            {"return Entity(1):getTurretPositions(TurretTemplate())", "",
             "not enough arguments, expected a value of type 'int' at stack position 3"},
            // A count no Lua stack could return is refused before the search.
            {"return Entity(1):getTurretPositions(TurretTemplate(), 2000000000)", "", "too many results to return"},
        });

    SceneScript script(&world.scene);
    // The chain of "and" yields the new index only if the turret found at position 0 has that
    // index and sits on the chosen block. Otherwise the result is false and the comparison with
    // the native index fails.
    const std::string index = script.resultOf(turretHelpers + "local t = armed(5) t.size = 1 "
                                                              "local m, b = Entity(1):getTurretPositions(t, 1) "
                                                              "local i = Entity(1):addTurret(t, m, b) "
                                                              "local placed = Entity(1):getTurret(0) "
                                                              "return i == placed.index and "
                                                              "placed:getAttachedBlockIndex() == b and i");
    // Has to stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(world.ship->get<cp::Turrets>().getTurrets().size(), 1u);
    const Entity& turret = *world.ship->get<cp::Turrets>().getTurrets()[0]->getEntity();
    EXPECT_EQ(index, "number " + std::to_string(turret.getIndex()));
    EXPECT_EQ(turret.get<cp::Turret>().size, 1.0f);

    // Turret positions count from 0, so with one turret both 1 and -1 are out of range and give
    // nil. getTurrets returns its handles as separate values, which select('#') counts.
    expectTurretCases(world.scene, {
                                       {"return Entity(1):getTurret(1)", "nil nil"},
                                       {"return Entity(1):getTurret(-1)", "nil nil"},
                                       {"return Entity(3):getTurret(0)", "nil nil"},
                                       {"return select('#', Entity(1):getTurrets())", "number 1"},
                                       {"return select('#', Entity(3):getTurrets())", "number 0"},
                                       {"return Entity(3):addTurret(TurretTemplate(), Matrix(), 0)", "nil nil"},
                                       {"return Entity(1):addTurret(TurretTemplate(), Matrix())", "",
                                        "not enough arguments, expected a value of type 'int' at stack position 4"},
                                   });
}

// Armed 2, unarmed 1, arbitrary 1, and three armed turrets: the third armed
// one takes the arbitrary slot, the unarmed slot stays free.
TEST(ScriptEntityTurrets, CountsTurretsAndFreeSlots)
{
    TurretCraftScene world;
    SceneScript script(&world.scene);
    // The bias of 1 raises the armed slots to the 2 expected below. The three templates differ by
    // seed but are all armed, and each takes the first place still free.
    script.run(turretHelpers + "Entity(1):addAbsoluteBias(StatsBonuses.ArmedTurrets, 1) "
                               "for seed = 1, 3 do place(Entity(1), armed(seed)) end");
    ASSERT_EQ(world.ship->get<cp::Turrets>().getTurrets().size(), 3u);
    // Of the three armed turrets two fill the armed slots and the third uses up the arbitrary one,
    // 1 - 1 = 0. A fourth armed template is therefore refused, while an unarmed one still fits.
    // The indices 100 to 102 follow the order of mounting. The nil answers come from the entity
    // without turret slots, and an inventory turret is rejected by its type.
    expectTurretCases(world.scene,
                      {
                          {"return Entity(1):getAllowedArmedTurrets()", "number 2"},
                          {"return Entity(1):getAllowedUnarmedTurrets()", "number 1"},
                          {"return Entity(1):getAllowedArbitraryTurrets()", "number 1"},
                          {"return Entity(1):getNumArmedTurrets()", "number 3"},
                          {"return Entity(1):getNumUnarmedTurrets()", "number 0"},
                          {"return Entity(1):getFreeArbitraryTurrets()", "number 0"},
                          {"return Entity(1):getFreeArmedTurrets()", "number 0"},
                          {"return Entity(1):getFreeUnarmedTurrets()", "number 1"},
                          {turretHelpers + "return Entity(1):isTurretAllowed(armed(9))", "number 0"},
                          {turretHelpers + "return Entity(1):isTurretAllowed(unarmed(9))", "number 1"},
                          {"return Entity(1):isTurretAllowed(TurretTemplate())", "number 0"},
                          {"return select('#', Entity(1):getTurrets())", "number 3"},
                          {"local a, b, c = Entity(1):getTurrets() return a.index .. ' ' .. b.index .. ' ' .. c.index",
                           "string 100 101 102"},
                          {"return Entity(3):getAllowedArmedTurrets()", "nil nil"},
                          {"return Entity(3):getFreeUnarmedTurrets()", "nil nil"},
                          {"return Entity(3):isTurretAllowed(TurretTemplate())", "nil nil"},
                          {"return Entity(1):isTurretAllowed(InventoryTurret())", "",
                           "invalid type 'InventoryTurret' at stack position 2"},
                      });
}

TEST(ScriptEntityTurrets, ReadsAndWritesATurretsOwnParameters)
{
    TurretCraftScene world;
    SceneScript script(&world.scene);
    // Size and turning speed are fixed on the template before mounting, so the first case knows
    // what to expect whatever the seed generated.
    script.run(turretHelpers + "local t = armed(4) t.size = 1 t.turningSpeed = 2 place(Entity(1), t)");
    ASSERT_EQ(world.ship->get<cp::Turrets>().getTurrets().size(), 1u);
    cp::Turret& turret = *world.ship->get<cp::Turrets>().getTurrets()[0];
    // Each case runs with its own local handle, so the turret is fetched again by its position.
    const std::string self = "local e = Entity(1):getTurret(0) ";
    // The setters change the mounted turret itself, so the values written in the second case last
    // until the end of the test. On the ship, which is not a turret, setters do nothing and
    // getters give nil.
    expectTurretCases(
        world.scene,
        {
            {self + "return e:getTurretSize() .. ' ' .. e:getTurretTurningSpeed() .. ' ' .. e:isManned()",
             "string 1 2 0"},
            {self + "e:setTurretSize(1.5) e:setTurretTurningSpeed(0.5) e:setAttachedBlockIndex(7) e:setManned(true) "
                    "return e:getTurretSize() .. ' ' .. e:getTurretTurningSpeed() .. ' ' .. "
                    "e:getAttachedBlockIndex() .. ' ' .. e:isManned()",
             "string 1.5 0.5 7 1"},
            {"Entity(1):setTurretSize(3) Entity(1):setManned(true) return Entity(1):getTurretSize()", "nil nil"},
            {"return Entity(1):isManned()", "nil nil"},
            {"return Entity(1):getAttachedBlockIndex()", "nil nil"},
            {self + "e:setTurretSize()", "",
             "not enough arguments, expected a value of type 'float' at stack position 2"},
        });
    // Read through the native reference, these checks show that the script wrote to the component
    // and not to a copy. The attached block index is kept in the field named part.
    EXPECT_EQ(turret.size, 1.5f);
    EXPECT_EQ(turret.part, 7);
    EXPECT_TRUE(turret.manned);

    // The template of a turret entity carries its parameters and weapons.
    const std::size_t weaponCount = turret.getWeapons().getWeapons().size();
    // The count depends on the generated template, so it is read and not fixed. With no weapons
    // the comparison below would prove little.
    ASSERT_GT(weaponCount, 0u);
    // The new template shows the current 1.5 and 0.5, not the 1 and 2 the turret was mounted with.
    // Asking for a template of an entity that is not a turret raises an error and does not give
    // nil.
    expectTurretCases(world.scene, {
                                       {self + "local t = CreateTemplateFromTurret(e) "
                                               "return t.size .. ' ' .. t.turningSpeed .. ' ' .. t.numWeapons",
                                        "string 1.5 0.5 " + std::to_string(weaponCount)},
                                       {"return CreateTemplateFromTurret(Entity(1))", "", "Component Turret not found"},
                                   });
}
