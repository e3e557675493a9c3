// The weapon displays: heat bars and group icons above the hull bars, and
// the aim markers of the manned turrets.

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Session/Hud/OverheatingDisplayer.h"
#include "Ildermoor/Session/Hud/WeaponTargetDisplayer.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/Hud/tests/TargetingTesting.h"
#include "Messages/BuildTurretMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <tuple>
#include <vector>

namespace
{

// The craft of the session on a 40 x 2 x 40 plate whose top face lies at
// y = 1, with turrets built from the player's inventory in a row along x.
class WeaponDisplaysTest : public testing::Test
{
protected:
    // The block is centred on the origin, so it runs from y = -1 to 1 and from x = -20 to 20. That
    // leaves room for the longest row the tests build, six turrets at x = -15 to 15.
    WeaponDisplaysTest()
    {
        BlockPlan plate;
        plate.addBlock(glm::vec3(0.0f), glm::vec3(40.0f, 2.0f, 40.0f), -1, 0, Color(0xff808080), Material(0), Matrix(),
                       1);
        craft().get<cp::Plan>().setPlan(plate);
    }

    Entity& craft() const { return world.craft(); }
    const std::vector<cp::Turret*>& turrets() const { return craft().get<cp::Turrets>().getTurrets(); }

    // count more turrets, 6 units apart from x = -15.
    void buildTurrets(int count)
    {
        // Finds the first slot that holds a TurretTemplate. The size is tested before the slot is
        // read, so the walk stops at the end of an inventory without one, and the assertion below
        // reports that.
        Inventory& inventory = *world.player().getInventory();
        uint32_t position = 0;
        while (position < inventory.size() && inventory.get<TurretTemplate>(position) == nullptr)
            ++position;
        ASSERT_LT(position, inventory.size());
        // Taken before the loop, because the list grows while turrets are built. With two turrets
        // standing, the next one goes to x = -15 + 6 * 2 = -3, so a second call carries the row
        // on.
        const size_t first = turrets().size();
        for (int i = 0; i < count; ++i)
        {
            const glm::vec3 place(-15.0f + 6.0f * float(first + size_t(i)), 1.0f, 0.0f);
            // Each request names the same inventory slot; only the place differs.
            BuildTurretMessage request(world.scene().getSector(), craft().getIndex(), place, 3, 0, int(position));
            world.session->buildTurret(request);
        }
        ASSERT_EQ(turrets().size(), first + size_t(count));
        // The turrets take their places in the scene's update.
        world.session->update(0.016f, false);
    }

    TargetingSession world;
};

// Tells the dark grey of a bar's frame, 24 to 28 in each colour channel; alpha is not looked at.
bool weaponDisplaysIsFrame(const Color& c)
{
    return std::abs(c.r - 26) <= 2 && std::abs(c.g - 26) <= 2 && std::abs(c.b - 26) <= 2;
}

// The corners of the quads drawn with the texture on the layer.
std::pair<glm::vec2, glm::vec2> weaponDisplaysPictureBounds(const UIMenu& menu, const Texture* texture,
                                                            Color* colour = nullptr)
{
    // The box starts inside out, so that the first vertex sets both corners. A texture that is not
    // drawn leaves lower at 1e9, which the tests read as "shows nothing".
    glm::vec2 lower(1e9f);
    glm::vec2 upper(-1e9f);
    // The batches of all layers are searched, and the box spans all quads that use the texture.
    for (const auto& [layer, batch] : menu.getBatches())
    {
        const auto found = batch.pictures.find(texture);
        if (found == batch.pictures.end())
            continue;
        for (const Vertex2D& vertex : found->second)
        {
            lower = glm::min(lower, glm::vec2(vertex.position));
            upper = glm::max(upper, glm::vec2(vertex.position));
            // The last vertex visited decides, which is enough for a picture drawn in one colour.
            if (colour != nullptr)
                *colour = Color(vertex.color);
        }
    }
    return {lower, upper};
}

} // namespace

TEST_F(WeaponDisplaysTest, HeatBarsStandFourToARowAndFillByTheHeat)
{
    HudTestScreen screen;
    OverheatingDisplayer display(&*world.session);
    // The area is 460 x 50, and its sides lie 230 to the left and right of x = 512.
    EXPECT_EQ(display.lower, glm::vec2(282.0f, 658.0f));
    EXPECT_EQ(display.upper, glm::vec2(742.0f, 708.0f));

    buildTurrets(6);
    // Six turrets less the one that makes no heat leave five bars, one more than a row holds, so
    // the fifth has to open a second row.
    for (cp::Turret* turret : turrets())
    {
        cp::Weapons& weapons = turret->getWeapons();
        weapons.heatPerShot = 1.0f;
        weapons.maxHeat = 10.0f;
        weapons.heat = 0.0f;
    }
    // The second takes no place; the first is half hot.
    turrets()[1]->getWeapons().heatPerShot = 0.0f;
    // 5 of 10 is a ratio of 0.5, which fills half of the 107 px inside the frame.
    turrets()[0]->getWeapons().heat = 5.0f;

    const HudPicture picture = drawHudPicture([&] { display.renderOverlay(); }, "j15-heat-bars");
    // Frames of 109 x 4 from (x - 1, y - 1): rows at y = 648 and, for the
    // fifth bar, 628.
    const int rowTop = 648;
    // Bars are 117 px apart, a frame of 109 and a gap of 8. For x = 282 the frame covers 281 to
    // 389 and y = 647 to 650, so the probes hit its top edge at 382, its last column at 389 and
    // the gap at 391.
    for (int x : {282, 399, 516, 633})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(weaponDisplaysIsFrame(picture.at(x + 100, rowTop - 1)));
        EXPECT_TRUE(weaponDisplaysIsFrame(picture.at(x + 107, rowTop + 2)));
        EXPECT_FALSE(weaponDisplaysIsFrame(picture.at(x + 109, rowTop + 1)));
    }
    // The upper row has a bar in its first column only: 382 is inside it, and 499 is where a
    // second one would be.
    EXPECT_TRUE(weaponDisplaysIsFrame(picture.at(382, rowTop - 20)));
    EXPECT_FALSE(weaponDisplaysIsFrame(picture.at(499, rowTop - 20)));
    EXPECT_FALSE(weaponDisplaysIsFrame(picture.at(750, rowTop)));
    // An empty bar: nothing but the frame.
    EXPECT_TRUE(weaponDisplaysIsFrame(picture.at(400, rowTop)));

    // The half-hot bar: 53.5 px of orange from its left end.
    int orange = 0;
    // The scan starts at the inner left edge and runs just past the frame. The fill ends at 282 +
    // 53.5 = 335.5, so a count of 53 or 54 allows either rounding of the half pixel, and x = 340
    // must be frame again.
    for (int x = 282; x < 391; ++x)
    {
        const Color& c = picture.at(x, rowTop);
        orange += c.r > 240 && std::abs(c.g - 128) <= 8 && c.b < 10 ? 1 : 0;
    }
    EXPECT_GE(orange, 53);
    EXPECT_LE(orange, 54);
    EXPECT_TRUE(weaponDisplaysIsFrame(picture.at(340, rowTop)));
}

// heatColor is static and takes the time as an argument, so the pulse can be checked at chosen
// moments without a session or a screen. Green falls as the ratio rises, ratios above 1 count as
// 1, and overheating swings red between 255 and 128.
TEST(OverheatingDisplayer, HeatColoursRunFromYellowToRedAndPulseWhenOverheated)
{
    struct Case
    {
        const char* name;
        float ratio;
        bool overheated;
        double now;
        Color expected;
    };
    const double pulsePeak = std::numbers::pi / 40.0;    // sin(20 now) = 1
    const double pulseTrough = -std::numbers::pi / 40.0; // sin(20 now) = -1
    const Case cases[] = {
        {"cold", 0.0f, false, 0.0, Color(255, 255, 0)},
        {"half", 0.5f, false, 0.0, Color(255, 128, 0)},
        {"above the maximum", 3.0f, false, 0.0, Color(255, 0, 0)},
        {"overheated at the peak", 1.0f, true, pulsePeak, Color(255, 0, 0)},
        {"overheated at the trough", 1.0f, true, pulseTrough, Color(128, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Color colour = OverheatingDisplayer::heatColor(c.ratio, c.overheated, c.now);
        // One step of tolerance covers the rounding of halves such as 0.5 * 255 = 127.5.
        EXPECT_NEAR(colour.r, c.expected.r, 1);
        EXPECT_NEAR(colour.g, c.expected.g, 1);
        EXPECT_NEAR(colour.b, c.expected.b, 1);
        EXPECT_EQ(colour.a, 255);
    }
}

TEST_F(WeaponDisplaysTest, AZeroMaximumHeatShowsTheFrameOnly)
{
    HudTestScreen screen;
    OverheatingDisplayer display(&*world.session);
    buildTurrets(1);
    cp::Weapons& weapons = turrets()[0]->getWeapons();
    weapons.heatPerShot = 1.0f;
    // Heat of 4 over a maximum of 0 has no usable ratio. The bar must still take its place, with
    // the frame colour across all 109 px from x = 281 to 389.
    weapons.maxHeat = 0.0f;
    weapons.heat = 4.0f;
    const HudPicture picture = drawHudPicture([&] { display.renderOverlay(); });
    for (int x = 281; x < 390; ++x)
        EXPECT_TRUE(weaponDisplaysIsFrame(picture.at(x, 648))) << x;
}

TEST_F(WeaponDisplaysTest, GroupIconsShowTheFirstTurretOfEachGroupAndShrinkWhenTheGroupIsOff)
{
    HudTestScreen screen;
    HudTestMenu menu;
    OverheatingDisplayer& display = menu.hold(new OverheatingDisplayer(&*world.session));
    buildTurrets(4);
    // Turrets 0 and 3 share group 5, turret 1 is alone in group 2, and turret 2 has no group. This
    // gives two pictures from four turrets.
    turrets()[0]->group = 5;
    turrets()[1]->group = 2;
    turrets()[2]->group = -1;
    turrets()[3]->group = 5;
    display.update();
    EXPECT_TRUE(display.isDirty());
    menu.drawFrame();

    // There is an icon for each turret, shown or not, kept under the index of the turret's entity.
    ASSERT_EQ(display.getTurretIcons().size(), 4u);
    const auto iconOf = [&](int turret)
    { return display.getTurretIcons().at(turrets()[size_t(turret)]->getEntity()->getIndex()).get(); };
    EXPECT_EQ(iconOf(0)->getWidth(), 64);
    const float left = display.lower.x;
    const float top = display.lower.y;
    Color colour;
    auto [lower, upper] = weaponDisplaysPictureBounds(menu.menu, iconOf(1));
    // The place follows the group number in steps of 47: group 2 stands at 1 * 47 and group 5 at 4
    // * 47 = 188, with the slots of the unused groups between them left empty.
    EXPECT_EQ(lower, glm::vec2(left + 47.0f, top));
    EXPECT_EQ(upper, glm::vec2(left + 87.0f, top + 40.0f));
    std::tie(lower, upper) = weaponDisplaysPictureBounds(menu.menu, iconOf(0), &colour);
    EXPECT_EQ(lower, glm::vec2(left + 188.0f, top));
    EXPECT_EQ(colour, Color(255, 255, 255));
    // The ungrouped turret and the second of group 5 show nothing.
    EXPECT_EQ(weaponDisplaysPictureBounds(menu.menu, iconOf(2)).first, glm::vec2(1e9f));
    EXPECT_EQ(weaponDisplaysPictureBounds(menu.menu, iconOf(3)).first, glm::vec2(1e9f));

    // Unchanged: clean. Group 5 off: a grey 30 x 30 picture.
    display.update();
    EXPECT_FALSE(display.isDirty());
    turrets()[0]->groupActive = false;
    display.update();
    EXPECT_TRUE(display.isDirty());
    menu.drawFrame();
    std::tie(lower, upper) = weaponDisplaysPictureBounds(menu.menu, iconOf(0), &colour);
    // Shrinking from 40 to 30 keeps the picture centred in its slot: 5 px come off each side, so
    // 188 becomes 193 and the right edge is 193 + 30 = 223.
    EXPECT_EQ(lower, glm::vec2(left + 193.0f, top + 5.0f));
    EXPECT_EQ(upper, glm::vec2(left + 223.0f, top + 35.0f));
    EXPECT_EQ(colour, Color(0.3f, 0.3f, 0.3f));

    // The craft gone: the maps empty, the row redrawn.
    world.player().setCraft(-1);
    display.update();
    EXPECT_TRUE(display.isDirty());
    EXPECT_TRUE(display.getTurretGroups().empty());
}

TEST_F(WeaponDisplaysTest, AimMarkersShowWhereMannedTurretsOfActiveGroupsWouldHit)
{
    buildTurrets(3);
    WeaponTargetDisplayer display(&*world.session);
    for (cp::Turret* turret : turrets())
        turret->manned = true;
    // One turret fails for want of a crew and one for its inactive group, so just the marker of
    // the first turret is left to be found.
    turrets()[1]->manned = false;
    turrets()[2]->groupActive = false;

    cp::Turret& turret = *turrets()[0];
    const Matrix frame = turret.getFrame();
    const glm::vec3 look = frame.getLook();
    const glm::vec3 origin = frame.getPosition();
    const float reach = turret.getWeapons().getReach();
    // With no reach the marker and the target placed below would both fall on the turret itself,
    // and the distance checks would prove nothing.
    ASSERT_GT(reach, 0.0f);
    const double now = 0.0; // A = 0.4
    const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-3f; };

    // Nothing in reach: the end of the reach, red; aimed, blue.
    std::vector<WeaponTargetDisplayer::AimMarker> markers = display.findMarkers(now);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(near(markers[0].world.getPosition(), origin + look * reach));
    EXPECT_EQ(markers[0].world.getLook(), look);
    EXPECT_EQ(markers[0].color, glm::vec4(1.0f, 0.4f, 0.4f, 1.0f));
    // The point lies straight ahead of the turret, so it counts as aimed at once, with no update
    // to turn it.
    craft().get<cp::ControlUnit>().setAimedPosition(origin + look * 50.0f);
    ASSERT_TRUE(turret.isAimedAtTarget());
    markers = display.findMarkers(now);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].color, glm::vec4(0.4f, 0.4f, 1.0f, 1.0f));

    // A target half way along the line: the marker on it, green while
    // aimed, blue when not.
    world.add(origin + look * (reach * 0.5f), targetingBounds, 0, 1, 4.0f);
    // The colour joins two conditions, a target on the line and the turret being aimed: neither
    // gives red, one of them blue, both green.
    markers = display.findMarkers(now);
    ASSERT_EQ(markers.size(), 1u);
    // The block has a side of 4, so along an axis its near face is 2 units before its centre. The
    // marker must lie on that near side, within 3 units of the centre.
    EXPECT_LT(glm::distance(markers[0].world.getPosition(), origin), reach * 0.5f);
    EXPECT_GT(glm::distance(markers[0].world.getPosition(), origin), reach * 0.5f - 3.0f);
    EXPECT_EQ(markers[0].color, glm::vec4(0.4f, 1.0f, 0.4f, 1.0f));
    // A point straight behind the turret makes it unaimed, while the target stays on its line of
    // fire.
    craft().get<cp::ControlUnit>().setAimedPosition(origin - look * 50.0f);
    markers = display.findMarkers(now);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].color, glm::vec4(0.4f, 0.4f, 1.0f, 1.0f));

    // Drawn: a ring about the marker, seen from 5 units before it.
    Rendering& rendering = *Rendering::getInstance();
    rendering.pushCamera();
    Camera camera;
    const glm::vec3 marker = markers[0].world.getPosition();
    // Looking along the line of fire puts the marker in the middle of the picture, at (512, 384),
    // where the pixel count below expects it.
    camera.lookAt(marker - look * 5.0f, marker, frame.getUp());
    camera.setAspectRatio(float(HudTestScreen::width) / float(HudTestScreen::height));
    rendering.setCamera(camera);
    HudTestScreen screen;
    const HudPicture picture = drawHudPicture([&] { display.renderOverlay(); }, "j15-aim-marker");
    rendering.popCamera();
    int ring = 0;
    int centre = 0;
    for (int y = 0; y < HudTestScreen::height; ++y)
        for (int x = 0; x < HudTestScreen::width; ++x)
        {
            const Color& c = picture.at(x, y);
            // renderOverlay is not given the fixed time used above, so the weaker channels need
            // not be at 0.4. Blue is therefore judged by its lead of more than 40 over red and
            // green.
            const bool blue = c.b > 200 && c.r + 40 < c.b && c.g + 40 < c.b;
            ring += blue ? 1 : 0;
            // Blue pixels less than 40 px from the middle in both directions. There must be none,
            // which tells a ring from a filled disc.
            centre += blue && std::abs(x - 512) < 40 && std::abs(y - 384) < 40 ? 1 : 0;
        }
    EXPECT_GT(ring, 100);
    EXPECT_EQ(centre, 0);

    // Without turrets nothing.
    world.player().setCraft(-1);
    EXPECT_TRUE(display.findMarkers(now).empty());
}
