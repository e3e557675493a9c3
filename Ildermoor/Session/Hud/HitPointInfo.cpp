/*
 * Turns the state of the session's craft into four segmented bars. The constructor fixes the
 * element's place on the screen and hands the bars to the child list, keeping typed pointers to
 * them; each update then reads the craft's components and passes ratios through those pointers.
 * The render method here draws just the background behind the bars.
 */
#include "HitPointInfo.h"

#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Session/Hud/HudFadingBackground.h"
#include "Ildermoor/Session/Hud/HudRatio.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Utilities/Color.h"

namespace
{

// Makes a bar of the element's full width, with top and bottom counted from the element's upper
// edge, so a negative top lies above it.
UISegmentedBar* hitPointInfoBar(float top, float bottom, Color last, Color first, Color empty)
{
    return new UISegmentedBar(glm::vec2(0.0f, top), glm::vec2(HitPointInfo::width, bottom), 40, last, first, empty);
}

} // namespace

HitPointInfo::HitPointInfo(Session* session) : session(session)
{
    const glm::vec2 screen = requireRendering("HitPointInfo").getResolution();
    // On a 1920 x 1080 screen this gives (730, 1030) to (1190, 1080).
    lower = glm::vec2(screen.x / 2.0f - width / 2.0f, screen.y - height);
    upper = glm::vec2(screen.x / 2.0f + width / 2.0f, screen.y);
    const Color energyStart(0.5f, 0.3f, 0.1f);
    const Color energyEmpty(0.1f, 0.1f, 0.0f);
    shieldBar = static_cast<UISegmentedBar*>(addChild(
        hitPointInfoBar(5.0f, 15.0f, Color(0.3f, 0.7f, 1.0f), Color(0.1f, 0.1f, 0.5f), Color(0.0f, 0.0f, 0.1f))));
    hullBar = static_cast<UISegmentedBar*>(addChild(
        hitPointInfoBar(19.0f, 29.0f, Color(0.0f, 1.0f, 0.0f), Color(0.8f, 0.2f, 0.0f), Color(0.0f, 0.1f, 0.0f))));
    storedEnergyBar = static_cast<UISegmentedBar*>(
        addChild(hitPointInfoBar(-9.0f, 1.0f, Color(1.0f, 1.0f, 0.3f), energyStart, energyEmpty)));
    energyUseBar = static_cast<UISegmentedBar*>(
        addChild(hitPointInfoBar(-15.0f, -9.0f, Color(0.8f, 0.2f, 0.0f), energyStart, energyEmpty)));
}

void HitPointInfo::update()
{
    if (hidden)
        return;
    UIContainer::update();
    // The craft is asked for only while a scene exists; with no scene or no craft the bars keep
    // what they last showed.
    Entity* craft = session->getScene() == nullptr ? nullptr : session->getCraft();
    if (craft == nullptr)
        return;

    const auto* shield = craft->tryGet<cp::Shield>();
    shieldBar->setVisible(shield != nullptr);
    if (shield != nullptr)
        shieldBar->setValue(shield->getDurabilityRatio());

    // Unlike the shield bar, the hull bar is left as it is when the component is absent.
    if (const auto* durability = craft->tryGet<cp::Durability>())
        hullBar->setValue(hudRatio(durability->getDurability(), durability->getMaxDurability()));

    const auto* energy = craft->tryGet<cp::EnergySystem>();
    storedEnergyBar->setVisible(energy != nullptr);
    if (energy != nullptr)
    {
        storedEnergyBar->setValue(hudRatio(energy->getEnergy(), energy->getStorableEnergy()));
        // hudRatio guards against a zero divisor but does not clamp: consumption 150 against
        // production 100 passes 1.5.
        energyUseBar->setValue(hudRatio(energy->getConsumption(), energy->getGeneratedEnergy()));
    }
}

void HitPointInfo::render(UIMenu& menu)
{
    if (hidden)
        return;
    drawHudFadingBackground(menu, lower, upper, HudFade::Upward, layer);
}
