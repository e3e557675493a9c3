/*
 * Feeds three segmented bars from the components of the session's craft and draws a fading
 * background for them. The constructor fixes the rectangle and creates the bars as children,
 * keeping plain pointers to them. update runs the container's own update first, then reads speed,
 * control value and hyperspace cooldown in turn; the speed bar's colour comes from directionFactor
 * and speedColor, which work from their arguments and fixed colours alone.
 */
#include "VelocityInfo.h"

#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Session/Hud/HudFadingBackground.h"
#include "Ildermoor/Session/Hud/HudRatio.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Utilities/Clock.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace
{

const Color velocityInfoEmptyGreen(0.0f, 0.2f, 0.0f);
const Color velocityInfoControlBlue(0.4f, 0.4f, 1.0f);
const Color velocityInfoReverseOrange(0.8f, 0.6f, 0.0f);
const Color velocityInfoForwardBlue(0.2f, 0.2f, 1.0f);
const Color velocityInfoHyperspaceViolet(0.4f, 0.2f, 0.8f);
const Color velocityInfoHyperspaceReady(0.6f, 0.4f, 1.0f);

UISegmentedBar* velocityInfoBar(float top, float bottom, Color last, Color negative)
{
    return new UISegmentedBar(glm::vec2(5.0f, top), glm::vec2(395.0f, bottom), 20, last, last, velocityInfoEmptyGreen,
                              negative);
}

} // namespace

VelocityInfo::VelocityInfo(Session* session) : session(session)
{
    // The resolution is read once, here: at 1920 wide the rectangle runs from x = 760 to 1160.
    const glm::vec2 screen = requireRendering("VelocityInfo").getResolution();
    lower = glm::vec2((screen.x - width) / 2.0f, 20.0f);
    upper = glm::vec2((screen.x + width) / 2.0f, 20.0f + height);
    speedBar = static_cast<UISegmentedBar*>(
        addChild(velocityInfoBar(5.0f, 22.0f, velocityInfoForwardBlue, velocityInfoReverseOrange)));
    controlBar = static_cast<UISegmentedBar*>(
        addChild(velocityInfoBar(25.0f, 35.0f, velocityInfoControlBlue, velocityInfoReverseOrange)));
    hyperspaceBar = static_cast<UISegmentedBar*>(
        addChild(velocityInfoBar(40.0f, 50.0f, velocityInfoHyperspaceViolet, velocityInfoEmptyGreen)));
}

float VelocityInfo::directionFactor(const glm::vec3& velocity, const glm::vec3& look)
{
    // Normalizing a zero vector would divide by zero and give NaN, which the clamp below does not
    // remove.
    if (glm::length(velocity) == 0.0f)
        return 0.5f;
    // look must have unit length for the dot product to be a cosine; sideways flight gives 0.5,
    // and the clamp absorbs rounding.
    return std::clamp((glm::dot(glm::normalize(velocity), look) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

Color VelocityInfo::speedColor(float speedShare, float direction, double now)
{
    const glm::vec3 orange = velocityInfoReverseOrange.toVec3();
    // A linear blend: 0 gives orange, 1 gives blue, and 0.5 gives (0.5, 0.4, 0.5).
    glm::vec3 colour = orange + direction * (velocityInfoForwardBlue.toVec3() - orange);
    if (speedShare > 1.1f)
    {
        // The factor is about 1 / 2.9, so the flash grows from nothing at 1.1 to full strength at
        // a share of 4; 2.55 gives about one half.
        const float overspeed = std::clamp((speedShare - 1.1f) * 0.34482756f, 0.0f, 1.0f);
        const float flash = std::clamp(std::fabs(std::sin(8.0f * float(now))), 0.0f, 1.0f);
        colour += (glm::vec3(1.0f) - colour) * overspeed * flash;
    }
    return Color(colour);
}

void VelocityInfo::update()
{
    if (hidden)
        return;
    UIContainer::update();
    Entity* craft = session->getCraft();
    if (craft == nullptr)
        return;

    const auto* velocity = craft->tryGet<cp::Velocity>();
    const auto* engine = craft->tryGet<cp::Engine>();
    if (velocity != nullptr && engine != nullptr)
    {
        const glm::vec3 linear(velocity->getVelocity());
        const float share = hudRatio(glm::length(linear), engine->maxVelocity);
        speedBar->setValue(share);
        // get throws for a missing component, unlike tryGet, so a craft with velocity and engine
        // must have a position too.
        const glm::vec3 look = craft->get<cp::Position>().getCurrent().getLook();
        const Color colour = speedColor(share, directionFactor(linear, look), getCurrentTime());
        speedBar->setColors(colour, colour);
    }

    controlBar->setValue(craft->get<cp::ControlUnit>().controlValue);

    if (const auto* hyperspace = craft->tryGet<cp::HyperspaceEngine>())
    {
        // The bar fills as the cooldown runs down: 3 left of 12 gives 1 - 0.25 = 0.75.
        hyperspaceBar->setValue(1.0f - hudRatio(hyperspace->cooldown, hyperspace->cooldownTime));
        // The comparison is exact, so even a tiny remainder still shows the charging colour.
        const Color colour = hyperspace->cooldown == 0.0f ? velocityInfoHyperspaceReady : velocityInfoHyperspaceViolet;
        hyperspaceBar->setColors(colour, colour);
    }
}

void VelocityInfo::render(UIMenu& menu)
{
    if (hidden)
        return;
    drawHudFadingBackground(menu, lower, upper, HudFade::Downward, layer);
}
