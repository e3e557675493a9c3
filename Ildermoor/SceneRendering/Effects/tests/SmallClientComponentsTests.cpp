/*
 * Tests small components that sit on an entity and pass on news or hold state. The notifiers hear
 * of crew, cargo and integrity changes of their entity and forward them to the client scene or to
 * the flash effect. The others hold a shadow texture, a rotation or tooltip texts. Clones are
 * checked because the components differ in what they keep: the shadow map's clone starts afresh,
 * while those of the rotation and the tooltip keep their entity and values.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/Owner.h"
#include "Components/StructuralIntegrity.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/SceneRendering/Effects/EffectNotifier.h"
#include "Ildermoor/SceneRendering/Rotation.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Effects/StructuralIntegrityEffect.h"
#include "Ildermoor/SceneRendering/Tooltip.h"
#include "Ildermoor/SceneRendering/UINotifier.h"
#include "Persistence/DataStream.h"
#include "Scene/FakeScene.h"
#include "Utilities/TradingGood.h"
#include "Utilities/Transforms.h"
#include "Utilities/tests/CoutCapture.h"

#include <cstdint>
#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Craft of one faction in the fake client scene, with crew, a cargo bay of
// 100 units and the UI notifier.
class NotifierTest : public EffectTest
{
protected:
    const TradingGood ore{"Ore", "Ore", "", "", 10.0f, 1.0f};

    Entity* notifiedCraft(int index)
    {
        cp::Owner owner;
        owner.setFactionIndex(7);
        cp::CargoBay cargoBay;
        DataStream space;
        // The bay gets its space through its saved form: a float and then a 32-bit integer, whose
        // order and width must match what deserialize reads.
        space << 100.0f << int32_t(0);
        cargoBay.deserialize(space);
        const cp::Crew crew;
        const cp::UINotifier notifier;
        return make(entityAt(index, glm::vec3(0.0f)), {&owner, &cargoBay, &crew, &notifier});
    }
};

std::unique_ptr<cp::BaseComponent> cloneOf(const cp::BaseComponent& component)
{
    return std::unique_ptr<cp::BaseComponent>(component.clone());
}

} // namespace

TEST_F(NotifierTest, ReportsCrewAndCargoChangesOfThePlayersCraftOnly)
{
    Entity* flown = notifiedCraft(4);
    Entity* wingman = notifiedCraft(5);
    // Both craft belong to faction 7, so what silences the second is that the player does not fly
    // it.
    player.setCraft(flown);

    for (Entity* craft : {flown, wingman})
    {
        // The arguments 2 and 3 show up as "3 2": the recorded text has the second one first.
        craft->get<cp::Crew>().notifyChanged(2, 3);
        craft->get<cp::CargoBay>().addCargo(ore, 6);
    }

    EXPECT_THAT(scene.calls, ElementsAre("crew notification 3 2", "cargo notification Ore 6"));
}

TEST_F(NotifierTest, ReportsNothingOutsideAClientScene)
{
    FakeScene preview;
    EntityDescriptor descriptor = entityAt(4, glm::vec3(0.0f));
    descriptor.addComponent(cp::Crew());
    descriptor.addComponent(cp::UINotifier());
    Entity* craft = preview.createEntity(descriptor);
    // The player flies this craft, so it is the scene that holds the notification back.
    player.setCraft(craft);

    EXPECT_NO_THROW(craft->get<cp::Crew>().notifyChanged(2, 3));
    EXPECT_THAT(scene.calls, IsEmpty());
}

TEST_F(NotifierTest, SendsNewlyCoveredBlocksToTheIntegrityFlash)
{
    StructuralIntegrityEffect effect(&scene);
    // Has to be set before the craft is made, since the notifier is told while the plan starts up.
    scene.structuralIntegrityEffect = &effect;
    const cp::StructuralIntegrity field;
    const cp::EffectNotifier notifier;
    // Block 0 is the generator and block 1 lies next to it; both are newly covered, so both are
    // expected in the flash.
    const BlockPlan plan = effectTestPlan(
        {{glm::vec3(0.0f), glm::vec3(4.0f), cp::StructuralIntegrity::generatorType}, {glm::vec3(4, 0, 0)}});

    // The plan's start-up recomputes the field, which tells the notifier.
    Entity* craft = make(entityAt(3, glm::vec3(0.0f), plan), {&field, &notifier});

    ASSERT_EQ(effect.animations.count(3), 1u);
    EXPECT_EQ(effect.animations.at(3)->blocks, (std::set<int>{0, 1}));
    EXPECT_EQ(effect.animations.at(3)->time, StructuralIntegrityEffect::flashTime);
    EXPECT_EQ(cloneOf(craft->get<cp::EffectNotifier>())->getEntity(), craft);
}

TEST(ShadowMapComponent, KeepsItsTextureForTheSameEdgeAndCountsTheOneTexelAsNone)
{
    cp::ShadowMap map;
    EXPECT_FALSE(map.hasTexture());
    // A fresh map already holds a texture of one texel, which hasTexture does not count; asking
    // for size 1 must keep this very object.
    const DepthTexture* placeholder = map.texture.get();
    map.setSize(1);
    EXPECT_EQ(map.texture.get(), placeholder);

    map.setSize(512);
    EXPECT_TRUE(map.hasTexture());
    EXPECT_EQ(map.texture->getWidth(), 512);
    EXPECT_EQ(map.texture->getHeight(), 512);
    const DepthTexture* sized = map.texture.get();
    map.setSize(512);
    EXPECT_EQ(map.texture.get(), sized);

    Entity entity(nullptr);
    map.setEntity(&entity);
    // Moved away from the default, so that the clone's plain matrix shows it was not copied.
    map.matrix.setPosition(glm::vec3(1, 2, 3));
    const auto copy = cloneOf(map);
    const auto& clone = dynamic_cast<const cp::ShadowMap&>(*copy);
    EXPECT_EQ(clone.getEntity(), nullptr);
    EXPECT_FALSE(clone.hasTexture());
    EXPECT_NE(clone.texture.get(), map.texture.get());
    EXPECT_EQ(clone.matrix, Matrix());
}

TEST(RotationComponent, TurnsAtTwoRadiansPerSecondAboutARandomAxis)
{
    const cp::Rotation first;
    const cp::Rotation second;
    // The rates form a random direction of length 2, so the total turn rate is fixed and its split
    // over the axes is not.
    EXPECT_NEAR(glm::length(first.angularRates), 2.0f, 1e-5f);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_GE(first.angularRates[axis], -2.0f);
        EXPECT_LE(first.angularRates[axis], 2.0f);
    }
    EXPECT_NE(first.angularRates, second.angularRates);
}

TEST(RotationComponent, JumpsTheOrientationToTheTurnsSoFar)
{
    Entity entity(nullptr);
    entity.addComponent(cp::Position());
    // This earlier turn must vanish, since update replaces the orientation with its own
    // accumulated one, while the position set next must survive.
    entity.get<cp::Position>().jumpRotation(rotateYawPitchRoll(Matrix(), 0.0f, 1.0f, 0.0f));
    entity.get<cp::Position>().jumpTo(glm::vec3(5, 6, 7));
    cp::Rotation rotation;
    rotation.angularRates = glm::vec3(0.25f, 0.0f, 0.5f);
    rotation.setEntity(&entity);

    rotation.update(1.0f);
    rotation.update(1.0f);

    const Matrix step = rotateYawPitchRoll(Matrix(), 0.25f, 0.0f, 0.5f);
    const Matrix& transform = entity.get<cp::Position>().getCurrent().getTransform();
    // Two updates of one second multiply two turns. That is not one turn of twice the angles,
    // since turns about different axes do not commute.
    const Matrix expected = step * step;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(transform[column][row], expected[column][row], 1e-5f) << column << ", " << row;
    EXPECT_EQ(transform.getPosition(), glm::vec3(5, 6, 7));

    const auto copy = cloneOf(rotation);
    const auto& clone = dynamic_cast<const cp::Rotation&>(*copy);
    EXPECT_EQ(clone.getEntity(), &entity);
    EXPECT_EQ(clone.angularRates, rotation.angularRates);
    EXPECT_EQ(clone.accumulatedRotation, rotation.accumulatedRotation);

    Entity unplaced(nullptr);
    // An entity without a position has nothing to turn, and update throws instead of skipping it.
    rotation.setEntity(&unplaced);
    CoutCapture console;
    EXPECT_THAT([&] { rotation.update(1.0f); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Component Position not found")));
}

TEST(TooltipComponent, ACloneKeepsItsEntityAndBothMaps)
{
    Entity entity(nullptr);
    cp::Tooltip tooltip(&entity);
    tooltip.texts[2] = "keyed";
    tooltip.lines[1] = {"Hull", "1000"};

    const auto copy = cloneOf(tooltip);
    const auto& clone = dynamic_cast<const cp::Tooltip&>(*copy);
    EXPECT_EQ(clone.getEntity(), &entity);
    EXPECT_EQ(clone.texts, tooltip.texts);
    EXPECT_EQ(clone.lines, tooltip.lines);
}
