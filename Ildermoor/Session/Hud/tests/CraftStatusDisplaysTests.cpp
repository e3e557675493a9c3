// The craft's status displays: the speed, control and hyperspace bars at the
// top, the shield, hull and energy bars at the bottom, the mouse-steering
// marker and the watch over money and resources.

#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/Session/Hud/HitPointInfo.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/PlayerStats.h"
#include "Ildermoor/Session/Hud/SteeringIndicator.h"
#include "Ildermoor/Session/Hud/VelocityInfo.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/Hud/tests/TargetingTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>
#include <string>

namespace
{

// |sin(8 now)| is 1 here: a flash at its full.
constexpr double craftStatusFlashPeak = std::numbers::pi / 16.0;

// The craft as the session made it, flying along its look axis at the share
// of its engine's maximum velocity.
Entity& craftStatusFlying(TargetingSession& world, float share)
{
    // The maximum is set along with the velocity, so the ratio of the two is the share whatever
    // engine the session gave the craft. With a share of 0.5 the craft flies at 20 of 40, and the
    // speed bar has to read 0.5. Flying along the look axis also keeps the direction factor at 1,
    // the forward colour.
    Entity& craft = world.craft();
    craft.get<cp::Engine>().maxVelocity = 40.0;
    craft.get<cp::Velocity>().setVelocity(craft.get<cp::Position>().getCurrent().getLook() * (40.0f * share));
    return craft;
}

// The level sits a little below 255, so that a white pixel softened by blending or edge smoothing
// still counts.
bool craftStatusIsWhite(const Color& c)
{
    return c.r > 240 && c.g > 240 && c.b > 240;
}

} // namespace

// Checks the two static functions on their own, with no session or screen: the first part takes
// the direction as a ready factor from 0 to 1, the second shows how velocity and look axis make
// that factor.
TEST(VelocityInfo, SpeedColourFollowsTheDirectionAndFlashesOnlyWellAboveTheMaximum)
{
    struct Case
    {
        const char* name;
        float share;
        float direction;
        double now;
        Color expected;
    };
    // As bytes these are (51, 51, 255) and (204, 153, 0), the ends between which the direction
    // factor mixes. Sideways, at 0.5, gives 127.5, 102 and 127.5, hence the (128, 102, 128) below.
    const Color blue(0.2f, 0.2f, 1.0f);
    const Color orange(0.8f, 0.6f, 0.0f);
    // The flash grows from a share of 1.1 and is full at 4.0. At 5 times, (5 - 1.1) / 2.9 is about
    // 1.34 and has to be held at 1, or the channels would overshoot white. At 2.55 times, half the
    // way from 51 to 255 is 153. With now at 0 the sine is 0, so even a share of 5 stays blue.
    const Case cases[] = {
        {"at the maximum", 1.0f, 1.0f, craftStatusFlashPeak, blue},
        {"at 1.1 times", 1.1f, 1.0f, craftStatusFlashPeak, blue},
        {"at 5 times, flash at its peak", 5.0f, 1.0f, craftStatusFlashPeak, Color(255, 255, 255)},
        {"at 5 times, flash at rest", 5.0f, 1.0f, 0.0, blue},
        // j = (2.55 - 1.1) / 2.9 = 0.5: half way to white.
        {"at 2.55 times", 2.55f, 1.0f, craftStatusFlashPeak, Color(153, 153, 255)},
        {"backward", 0.5f, 0.0f, craftStatusFlashPeak, orange},
        {"sideways", 0.5f, 0.5f, craftStatusFlashPeak, Color(128, 102, 128)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Color colour = VelocityInfo::speedColor(c.share, c.direction, c.now);
        // One step of tolerance covers the rounding of mixed channels such as 127.5.
        EXPECT_NEAR(colour.r, c.expected.r, 1);
        EXPECT_NEAR(colour.g, c.expected.g, 1);
        EXPECT_NEAR(colour.b, c.expected.b, 1);
    }

    // The velocities have length 7 to show that the length has no part in the factor: along the
    // look axis it is 1, against it 0, across it 0.5. A craft at rest has no direction to
    // normalise and has to give the neutral 0.5 instead of NaN.
    const glm::vec3 look(0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(VelocityInfo::directionFactor(glm::vec3(0.0f, 0.0f, 7.0f), look), 1.0f);
    EXPECT_FLOAT_EQ(VelocityInfo::directionFactor(glm::vec3(0.0f, 0.0f, -7.0f), look), 0.0f);
    EXPECT_FLOAT_EQ(VelocityInfo::directionFactor(glm::vec3(7.0f, 0.0f, 0.0f), look), 0.5f);
    EXPECT_FLOAT_EQ(VelocityInfo::directionFactor(glm::vec3(0.0f), look), 0.5f);
}

// Goes through layout, values, the ready colour and hiding on one and the same element, so each
// step builds on the state the step before left.
TEST(VelocityInfo, ShowsSpeedControlValueAndHyperspaceReadinessOfTheCraft)
{
    TargetingSession world;
    // The screen has to stand before the element is made, because the places checked below follow
    // from a resolution of 1024 x 768.
    HudTestScreen screen;
    VelocityInfo info(&*world.session);
    // The box is 400 wide around the middle of the screen: 512 - 200 = 312 and 512 + 200 = 712.
    // The speed bar is inset by 5 at the sides and the top, while the hyperspace bar ends at 70,
    // below the box's own edge of 60.
    EXPECT_EQ(info.lower, glm::vec2(312.0f, 20.0f));
    EXPECT_EQ(info.upper, glm::vec2(712.0f, 60.0f));
    EXPECT_EQ(info.getSpeedBar()->lower, glm::vec2(317.0f, 25.0f));
    EXPECT_EQ(info.getSpeedBar()->upper, glm::vec2(707.0f, 42.0f));
    EXPECT_EQ(info.getHyperspaceBar()->upper, glm::vec2(707.0f, 70.0f));
    EXPECT_EQ(info.getControlBar()->getSegments(), 20);

    Entity& craft = craftStatusFlying(world, 0.5f);
    craft.get<cp::ControlUnit>().setControlValue(-0.5f);
    auto& hyperspace = craft.get<cp::HyperspaceEngine>();
    // The bar shows the share of the cooldown that is already over: 1 - 5 / 20 = 0.75.
    hyperspace.cooldownTime = 20.0f;
    hyperspace.cooldown = 5.0f;
    info.update();
    EXPECT_FLOAT_EQ(info.getSpeedBar()->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(info.getControlBar()->getValue(), -0.5f);
    EXPECT_FLOAT_EQ(info.getHyperspaceBar()->getValue(), 0.75f);

    // A ready drive: a full bar in its own violet.
    hyperspace.cooldown = 0.0f;
    info.update();
    EXPECT_FLOAT_EQ(info.getHyperspaceBar()->getValue(), 1.0f);
    // The last vertex in the buffer belongs to the last segment, so its colour shows that the
    // filling reaches the end of the bar, which the value alone would not prove.
    const Color lastSegment(
        readBufferRecords<Vertex2D>(info.getHyperspaceBar()->getQuads().getVertexBuffer()).back().color);
    EXPECT_EQ(lastSegment, Color(0.6f, 0.4f, 1.0f));

    // Hidden, the bars keep what they show.
    info.hide();
    craftStatusFlying(world, 0.25f);
    info.update();
    EXPECT_FLOAT_EQ(info.getSpeedBar()->getValue(), 0.5f);
}

// The display does not skip a craft it can't read: update() throws, and the message names the
// component.
TEST(VelocityInfo, ACraftWithoutControlUnitIsAnError)
{
    TargetingSession world;
    VelocityInfo info(&*world.session);
    // This entity is made with a velocity but no control unit, and becomes the player's craft
    // through its index.
    Entity& bare = world.add(glm::vec3(0.0f, 0.0f, 30.0f), targetingVelocity);
    world.player().setCraft(bare.getIndex());
    // Caught by hand instead of with a throw macro, since the text of the error is compared as
    // well. ADD_FAILURE is reached just when update() returns normally.
    try
    {
        info.update();
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "Component ControlUnit not found");
    }
}

// Two craft are shown one after the other by the same element, so the second half also proves that
// bars come and go with the craft and that nothing is left over from the first but the energy use.
TEST(HitPointInfo, ShowsTheBarsTheCraftHasAndKeepsTheEnergyUseWithoutEnergySystem)
{
    TargetingSession world;
    HudTestScreen screen;
    HitPointInfo info(&*world.session);
    // The box is 460 wide around 512 and takes the lowest 50 of the 768 rows. The two energy bars
    // start at 703 and 709 and so reach above its upper edge at 718.
    EXPECT_EQ(info.lower, glm::vec2(282.0f, 718.0f));
    EXPECT_EQ(info.upper, glm::vec2(742.0f, 768.0f));
    EXPECT_EQ(info.getShieldBar()->lower, glm::vec2(282.0f, 723.0f));
    EXPECT_EQ(info.getHullBar()->upper, glm::vec2(742.0f, 747.0f));
    EXPECT_EQ(info.getStoredEnergyBar()->lower, glm::vec2(282.0f, 709.0f));
    EXPECT_EQ(info.getEnergyUseBar()->lower, glm::vec2(282.0f, 703.0f));
    EXPECT_EQ(info.getEnergyUseBar()->upper, glm::vec2(742.0f, 709.0f));
    EXPECT_EQ(info.getHullBar()->getSegments(), 40);

    Entity& armoured = world.add(glm::vec3(0.0f, 0.0f, 30.0f), targetingDurability | targetingShield | targetingEnergy);
    // Each pair has a different ratio, so a bar fed from the wrong component would show: 50 / 200
    // = 0.25 for the hull, 40 / 100 = 0.4 for the shield, 30 / 100 = 0.3 for the stored energy.
    armoured.get<cp::Durability>().setMaxDurability(200.0);
    armoured.get<cp::Durability>().setDurability(50.0);
    armoured.get<cp::Shield>().setMaxDurability(100.0);
    armoured.get<cp::Shield>().setDurability(40.0);
    auto& energy = armoured.get<cp::EnergySystem>();
    energy.setStorableEnergy(100.0);
    energy.setEnergy(30.0);
    world.player().setCraft(armoured.getIndex());
    info.update();
    EXPECT_FALSE(info.getShieldBar()->hidden);
    EXPECT_FLOAT_EQ(info.getShieldBar()->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(info.getHullBar()->getValue(), 0.25f);
    EXPECT_FALSE(info.getStoredEnergyBar()->hidden);
    EXPECT_FLOAT_EQ(info.getStoredEnergyBar()->getValue(), 0.3f);
    // Set by hand as a mark. The next craft has no energy system to work out a new value from, so
    // 0.6 has to be there still after its update.
    info.getEnergyUseBar()->setValue(0.6f);

    // No shield, no energy system: those bars go, the energy use stays.
    Entity& bare = world.add(glm::vec3(0.0f, 0.0f, 60.0f), targetingDurability);
    world.player().setCraft(bare.getIndex());
    info.update();
    EXPECT_TRUE(info.getShieldBar()->hidden);
    EXPECT_TRUE(info.getStoredEnergyBar()->hidden);
    EXPECT_FALSE(info.getEnergyUseBar()->hidden);
    EXPECT_FLOAT_EQ(info.getEnergyUseBar()->getValue(), 0.6f);
    EXPECT_FALSE(info.getHullBar()->hidden);
}

// Each bar shows a ratio, and a maximum of 0 would turn it into 0 / 0 or a division by zero. The
// bars must come out finite and stay visible.
TEST(CraftStatusBars, AZeroMaximumShowsAnEmptyBar)
{
    TargetingSession world;
    VelocityInfo speed(&*world.session);
    HitPointInfo hitPoints(&*world.session);
    Entity& craft = craftStatusFlying(world, 0.5f);
    craft.get<cp::Engine>().maxVelocity = 0.0;
    craft.get<cp::HyperspaceEngine>().cooldownTime = 0.0f;
    craft.get<cp::HyperspaceEngine>().cooldown = 0.0f;

    Entity& empty = world.add(glm::vec3(0.0f, 0.0f, 30.0f), targetingDurability | targetingShield | targetingEnergy);
    empty.get<cp::Durability>().setMaxDurability(0.0);
    empty.get<cp::Shield>().setMaxDurability(0.0);
    empty.get<cp::EnergySystem>().setStorableEnergy(0.0);
    empty.get<cp::EnergySystem>().setGeneratedEnergy(0.0);

    // The order matters: the speed display reads the session's craft, which has the engine and the
    // hyperspace drive, before the player is given the entity made for the hit points.
    speed.update();
    world.player().setCraft(empty.getIndex());
    hitPoints.update();
    struct Case
    {
        const char* name;
        const UISegmentedBar* bar;
        float expected;
    };
    const Case cases[] = {
        {"speed of an engine without power", speed.getSpeedBar(), 0.0f},
        // The remaining share of a cooldown of no time is 0: ready.
        {"hyperspace without cooldown time", speed.getHyperspaceBar(), 1.0f},
        {"hull without maximum", hitPoints.getHullBar(), 0.0f},
        {"shield without maximum, still shown", hitPoints.getShieldBar(), 0.0f},
        {"energy store without capacity", hitPoints.getStoredEnergyBar(), 0.0f},
        {"energy use without production", hitPoints.getEnergyUseBar(), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An exact comparison also catches NaN, which is equal to nothing.
        EXPECT_EQ(c.bar->getValue(), c.expected);
        EXPECT_FALSE(c.bar->hidden);
        // The colours are looked at as well, because a bad ratio could reach the vertices even
        // where the stored value reads well.
        for (const Vertex2D& vertex : readBufferRecords<Vertex2D>(c.bar->getQuads().getVertexBuffer()))
            EXPECT_TRUE(std::isfinite(vertex.color.r) && std::isfinite(vertex.color.g));
    }
}

// Reads the drawn pixels, so the segments' colours and places are tested together with the value.
TEST(VelocityInfo, AtHalfTheMaximumTheSpeedBarIsFilledToTheMiddle)
{
    TargetingSession world;
    HudTestScreen screen;
    HudTestMenu menu;
    VelocityInfo& info = menu.hold(new VelocityInfo(&*world.session));
    craftStatusFlying(world, 0.5f);
    info.update();
    const HudPicture picture = drawHudPicture([&] { menu.drawFrame(); }, "j15-velocity-info");

    const Color emptyGreen(0.0f, 0.2f, 0.0f);
    const auto near = [](const Color& a, const Color& b)
    { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; };
    // The middle row of the bar, away from the black separators.
    const int row = 33;
    int filled = 0;
    int empty = 0;
    // The columns stay inside the bar's 317 to 707 and are split at the screen's middle, 512. Blue
    // counts on the left, dark green on the right.
    for (int x = 318; x < 707; ++x)
    {
        const Color& c = picture.at(x, row);
        if (x < 512 && c.b > 150 && c.b > c.r)
            ++filled;
        if (x >= 512 && near(c, emptyGreen))
            ++empty;
    }
    // Ten segments of 19.5 px each side, less their separators.
    EXPECT_GT(filled, 170);
    // About 195 columns lie on each side; 170 leaves room for the black separators and the blended
    // edges.
    EXPECT_GT(empty, 170);
    EXPECT_FALSE(near(picture.at(500, row), emptyGreen));
}

// Three conditions are tried in turn: mouse steering, keyboard steering, and mouse steering with
// the indicator hidden.
TEST(SteeringIndicator, ShowsWhiteBracketsAtTheCentreOnlyWhileTheMouseSteers)
{
    TargetingSession world;
    HudTestScreen screen;
    SteeringIndicator indicator(&*world.session);
    GameInput& input = GameInput::instance();
    // The input is shared by the whole test program, so the style found here is put back at the
    // end.
    const GameInput::ControlStyle::Type before = input.getControlStyle().type;
    const auto whiteNearCentre = [&]
    {
        const HudPicture picture = drawHudPicture([&] { indicator.renderOverlay(); });
        // Counts the white pixels in the 20 x 20 square around the screen's centre at (512, 384).
        // The picture starts black, so without the brackets the count is 0.
        int count = 0;
        for (int y = 374; y < 394; ++y)
            for (int x = 502; x < 522; ++x)
                count += craftStatusIsWhite(picture.at(x, y)) ? 1 : 0;
        return count;
    };

    input.setControlStyle(GameInput::ControlStyle::MouseSteering);
    EXPECT_GT(whiteNearCentre(), 16);
    input.setControlStyle(GameInput::ControlStyle::KeyboardSteering);
    EXPECT_EQ(whiteNearCentre(), 0);
    // Back to mouse steering first, so that hiding is the one reason left for the brackets to be
    // gone.
    input.setControlStyle(GameInput::ControlStyle::MouseSteering);
    indicator.hide();
    EXPECT_EQ(whiteNearCentre(), 0);
    input.setControlStyle(before);
}

// The element redraws on its dirty flag, so a change that goes unnoticed would leave old numbers
// on the screen.
TEST(PlayerStats, MarksItselfDirtyOnEveryChangeOfMoneyOrResources)
{
    TargetingSession world;
    PlayerStats stats(&*world.session);
    EXPECT_EQ(stats.getSize(), glm::vec2(370.0f, 20.0f));
    // The flag is cleared before the update, so the answer tells what this one update did and not
    // what an earlier one left.
    const auto dirtyAfterUpdate = [&]
    {
        stats.setDirty(false);
        stats.update();
        return stats.isDirty();
    };
    // Nothing has changed since the element was made, so even the first update has to leave it
    // clean.
    EXPECT_FALSE(dirtyAfterUpdate());
    world.player().setMoney(world.player().getMoney() + 1);
    EXPECT_TRUE(dirtyAfterUpdate());
    // A second update without a change shows that the new amount was remembered; otherwise the
    // element would be dirty in every frame.
    EXPECT_FALSE(dirtyAfterUpdate());
    Resources resources = world.player().getResources();
    // Entry 6 is the last of the seven resources, which a comparison that stops early would miss.
    resources[6] += 1;
    world.player().setResources(resources);
    EXPECT_TRUE(dirtyAfterUpdate());
    EXPECT_FALSE(dirtyAfterUpdate());
}
