/*
 * Checks which visual effects a craft triggers when its blocks or the whole craft are destroyed.
 * The helpers build a craft from a plan and move it away from the origin; the tests then act on
 * its Plan or Durability and read the effects that the scene wrote down as text. Expected texts
 * are mostly made by the same recording class, so both sides share one number format. The burst
 * test also depends on the thread's random generator, which it seeds itself.
 */
#include "PlanTesting.h"

#include "Components/BlockExplosions.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Plans/BlockPlan.h"
#include "Scene/IClientScene.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A scene of a running game as far as effects go: it writes each one down,
// as "explosion (x, y, z) size" or "dust (x, y, z) size #AARRGGBB"; glows,
// sparks and dust puffs by their kind and position. Nobody plays in it.
class RecordingClientScene final : public TestScene, public IClientScene
{
public:
    IClientPlayer* getPlayer() override { return nullptr; }
    // The class is both the scene that holds the entities and the client interface that receives
    // the effects, so it hands out itself.
    Scene& getScene() override { return *this; }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return nullptr; }

    void addExplosion(const glm::vec3& position, float size) override
    {
        effects.push_back("explosion " + text(position) + " " + number(size));
    }

    void addDustCloud(const glm::vec3& position, float size, const Color& color) override
    {
        std::ostringstream hex;
        // Hex output is not padded, so a colour whose alpha is below 0x10 would give fewer than
        // eight digits.
        hex << std::hex << std::uppercase << color.toInt();
        effects.push_back("dust " + text(position) + " " + number(size) + " #" + hex.str());
    }

    void addGlow(const glm::vec3& position, float, const Color&) override
    {
        effects.push_back("glow " + text(position));
    }

    void addSpark(const glm::vec3& position, const glm::vec3&, float, float, const Color&) override
    {
        effects.push_back("spark " + text(position));
    }

    void addSparks(const glm::vec3& position, const glm::vec3&, float, float, const Color&, float, int) override
    {
        effects.push_back("sparks " + text(position));
    }

    void addDust(const glm::vec3& position, float, const Color&, float) override
    {
        effects.push_back("dust puff " + text(position));
    }

    std::vector<std::string> effects;

private:
    static std::string number(float value)
    {
        // A stream prints six significant digits by default, so sizes that differ only beyond that
        // compare as equal: the square root of 3 becomes 1.73205.
        std::ostringstream out;
        out << value;
        return out.str();
    }
    static std::string text(const glm::vec3& v)
    {
        return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
    }
};

constexpr int hullType = 1;
constexpr int stoneCornerType = 186;

// A hull root at the origin, a stone corner (1) at (2, 0, 0) and a hull
// block (2) of size (1, 2, 2) at (0, 3, 0).
BlockPlan mixedPlan()
{
    BlockPlan plan;
    addCube(plan, 0.0f, -1, 0);
    // The two integers after the size are the parent's index and the block's own index: both added
    // blocks hang on root 0.
    plan.addBlock({2, 0, 0}, glm::vec3(1.0f), 0, 1, Color(0xFF808080u), Material(0), Matrix(), stoneCornerType);
    plan.addBlock({0, 3, 0}, {1, 2, 2}, 0, 2, Color(0xFF808080u), Material(0), Matrix(), hullType);
    return plan;
}

// A craft moved to (100, 0, 0) with the plan, the explosions and, when asked,
// a durability, in a scene or standing alone.
EntityDescriptor craftParts(const BlockPlan& blocks, bool durability)
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    // The blocks must go into the component that the descriptor holds, not into the temporary; it
    // comes back as the base type, hence the cast.
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(blocks);
    if (durability)
        descriptor.addComponent(cp::Durability());
    descriptor.addComponent(cp::BlockExplosions());
    return descriptor;
}

Entity& moved(Entity& craft)
{
    // Moving happens after the components were created, so an effect near x = 100 proves that the
    // craft's present transform was used, not the one at creation.
    craft.get<cp::Position>().setTransform(translate(Matrix(), {100, 0, 0}));
    return craft;
}

std::unique_ptr<Entity> standAloneCraft(const BlockPlan& blocks, bool durability)
{
    // Without a scene the components have nowhere to send effects, a case the explosions must
    // bear.
    auto craft = std::make_unique<Entity>(nullptr);
    craft->createComponents(craftParts(blocks, durability));
    moved(*craft);
    return craft;
}

Entity& craftIn(TestScene& scene, const BlockPlan& blocks, bool durability = true)
{
    return moved(*scene.createEntity(craftParts(blocks, durability)));
}

} // namespace

TEST(BlockExplosions, ADestroyedBlockExplodesOrCrumblesAtItsWorldCentre)
{
    struct Case
    {
        int block;
        std::string effect;
    };
    RecordingClientScene expected;
    // Block 1 sits at x = 2 in the plan and the craft at 100, giving 102. The size is the diagonal
    // of a unit cube.
    expected.addDustCloud({102, 0, 0}, std::sqrt(3.0f), Color(0.9f, 0.5f, 0.3f));
    expected.addExplosion({100, 3, 0}, 3.0f); // the diagonal of (1, 2, 2)
    const Case cases[] = {{1, expected.effects[0]}, {2, expected.effects[1]}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.block);
        RecordingClientScene scene;
        Entity& craft = craftIn(scene, mixedPlan());
        craft.get<cp::Plan>().destroyBlock(entry.block);
        EXPECT_EQ(scene.effects, std::vector<std::string>{entry.effect});
    }
}

TEST(BlockExplosions, DamageHealingAndOtherScenesShowNothing)
{
    RecordingClientScene clientScene;
    Entity& shown = craftIn(clientScene, mixedPlan());
    // Block 2 loses and regains the same amount but is never destroyed, and only destruction may
    // show.
    shown.get<cp::Plan>().inflictDamage(1.0f, 2, -1);
    shown.get<cp::Plan>().healBlock(1.0f, 2, -1);
    EXPECT_TRUE(clientScene.effects.empty());

    // A plain TestScene does not implement IClientScene, so there is nothing to draw on and
    // destruction must simply pass without a throw.
    TestScene preview;
    Entity& previewed = craftIn(preview, mixedPlan());
    EXPECT_NO_THROW(previewed.get<cp::Plan>().destroyBlock(2));
    EXPECT_NO_THROW(previewed.get<cp::Durability>().destroy());

    const auto alone = standAloneCraft(mixedPlan(), true);
    EXPECT_NO_THROW(alone->get<cp::Plan>().destroyBlock(2));
    EXPECT_NO_THROW(alone->get<cp::Durability>().destroy());
}

TEST(BlockExplosions, ADestroyedCraftBurstsOncePerTenBlocksUpToTwentyFive)
{
    struct Case
    {
        int blocks;
        size_t explosions;
    };
    // The count is the number of blocks divided by ten, rounded down, with 25 as the limit: 249
    // gives 24, 400 would give 40 but stays at 25, and 9 gives no explosion.
    const Case cases[] = {{9, 0}, {10, 1}, {249, 24}, {250, 25}, {400, 25}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.blocks);
        RecordingClientScene scene;
        Entity& craft = craftIn(scene, chainPlan(entry.blocks));
        craft.get<cp::Durability>().destroy();
        EXPECT_EQ(scene.effects.size(), entry.explosions);
    }

    RecordingClientScene scene;
    // The third argument leaves the durability out. Destroying the last block of the chain must
    // give one effect for that block, not the four of a burst of 40 blocks.
    Entity& craft = craftIn(scene, chainPlan(40), false);
    craft.get<cp::Plan>().destroyBlock(39);
    EXPECT_EQ(scene.effects.size(), 1u) << "single blocks still explode without durability";
}

TEST(BlockExplosions, EachBurstExplosionDrawsABlockThenASizeFactor)
{
    RecordingClientScene scene;
    // Twenty cubes of size 1 along x from 0: block i sits at x = 100 + i.
    Entity& craft = craftIn(scene, chainPlan(20));
    // Seeding comes after the craft is built, so that numbers drawn during its creation cannot
    // shift the sequence. The twin starts from the same seed and replays the draws.
    threadRandom().setSeed(Seed(77));
    Random twin(Seed(77));

    craft.get<cp::Durability>().destroy();

    std::vector<std::string> expected;
    // 20 blocks divided by ten make two explosions.
    for (int i = 0; i < 2; ++i)
    {
        // The two draws stand in separate statements because their order matters: within one
        // expression C++ would not fix which comes first, and the twin would drift from the
        // component.
        const int block = twin.getInt(0, 19);
        const float size = glm::length(glm::vec3(1.0f)) * twin.getFloat(1.0f, 2.0f);
        RecordingClientScene reference;
        reference.addExplosion({100.0f + float(block), 0.0f, 0.0f}, size);
        expected.push_back(reference.effects.front());
    }
    EXPECT_EQ(scene.effects, expected);
    // If the next numbers agree too, the burst drew exactly two numbers per explosion and nothing
    // more.
    EXPECT_EQ(threadRandom().next(), twin.next());
}

TEST(BlockExplosions, NeedsAPlanAndClonesWithoutOwner)
{
    Entity bare(nullptr);
    // Adding the component stands outside the try block, as it must work without a plan; only
    // initialize looks for one.
    auto& explosions = static_cast<cp::BlockExplosions&>(*bare.addComponent(cp::BlockExplosions()));
    try
    {
        explosions.initialize();
        FAIL() << "expected the missing plan";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Plan not found");
    }

    // The caller owns the clone, so it goes straight into a unique_ptr.
    const std::unique_ptr<cp::BaseComponent> clone(explosions.clone());
    EXPECT_EQ(clone->getEntity(), nullptr);
    EXPECT_EQ(clone->getType(), 10300);
}
