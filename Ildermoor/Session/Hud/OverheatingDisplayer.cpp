/*
 * Shows the craft's turret groups as numbered icons and the heat of its weapons as bars, near the
 * bottom centre of the screen. The icons are drawn in render, and update marks the element dirty
 * when a turret's group or active flag has changed; the bars and their pulsing colours are drawn
 * directly in renderOverlay. Each of these methods fetches the craft from the session anew and
 * copes with there being none. Turret pictures are made once per entity index and kept in
 * turretIcons.
 */
#include "OverheatingDisplayer.h"

#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/Session/Hud/HudRatio.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Utilities/Clock.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// The weapons whose heat is shown, in bar order.
std::vector<const cp::Weapons*> overheatingWeaponsOf(Entity& craft)
{
    // Holds borrowed pointers into the craft's components, so the list is built for each overlay
    // draw and not stored.
    std::vector<const cp::Weapons*> list;
    if (const auto* own = craft.tryGet<cp::Weapons>())
        list.push_back(own);
    if (auto* turrets = craft.tryGet<cp::Turrets>())
    {
        for (cp::Turret* turret : turrets->getTurrets())
            list.push_back(&turret->getWeapons());
    }
    return list;
}

} // namespace

OverheatingDisplayer::OverheatingDisplayer(Session* session) : session(session)
{
    const glm::vec2 screen = requireRendering("OverheatingDisplayer").getResolution();
    lower = glm::vec2((screen.x - width) / 2.0f, screen.y - height);
    upper = glm::vec2((screen.x + width) / 2.0f, screen.y);
    // Above the hull and shield bars, whose energy bars reach 15 px higher.
    setPosition(glm::vec2((screen.x - width) / 2.0f, screen.y - 110.0f));
}

OverheatingDisplayer::~OverheatingDisplayer() = default;

void OverheatingDisplayer::update()
{
    UIElement::update();
    // Hands the last update's maps over for the comparison below. A moved-from map has unspecified
    // contents, hence the clear calls before refilling.
    const std::map<int, int> previousGroups = std::move(turretGroups);
    const std::map<int, bool> previousActive = std::move(turretGroupActive);
    turretGroups.clear();
    turretGroupActive.clear();
    Entity* craft = session->getCraft();
    // Without a craft or turrets both maps stay empty, so losing them counts as a change too.
    if (auto* turrets = craft != nullptr ? craft->tryGet<cp::Turrets>() : nullptr)
    {
        for (const cp::Turret* turret : turrets->getTurrets())
        {
            const int index = turret->getEntity()->getIndex();
            turretGroups[index] = turret->group;
            turretGroupActive[index] = turret->groupActive;
        }
    }
    // Comparing whole maps also catches turrets that came or went, since their index appears or
    // vanishes.
    if (turretGroups != previousGroups || turretGroupActive != previousActive)
        setDirty(true);
}

void OverheatingDisplayer::render(UIMenu& menu)
{
    Entity* craft = session->getCraft();
    auto* turrets = craft != nullptr ? craft->tryGet<cp::Turrets>() : nullptr;
    if (turrets == nullptr)
        return;
    // The first turret listed in a group stands for it below, giving both its icon and its active
    // flag.
    std::map<int, std::vector<const cp::Turret*>> groups;
    for (const cp::Turret* turret : turrets->getTurrets())
    {
        // Must come before the at() lookup below, which throws for an index without an icon.
        cacheTurretIcon(*turret->getEntity());
        groups[turret->group].push_back(turret);
    }
    for (const auto& [group, members] : groups)
    {
        // These groups get no cell; the position formula would put them 47 and 94 px left of the
        // column's start.
        if (group == 0 || group == -1)
            continue;
        const cp::Turret& first = *members.front();
        const Texture* icon = turretIcons.at(first.getEntity()->getIndex()).get();
        // Placed by group number and not by order, so a group keeps its cell when a lower one is
        // empty: group 3 starts 94 px in. Cells are 40 px wide with 7 px between them.
        const glm::vec2 cellLower(lower.x + float(group - 1) * 47.0f, lower.y);
        const glm::vec2 cellUpper = cellLower + glm::vec2(40.0f);
        menu.setFont("Arial", 10, false, false);
        menu.drawText(std::to_string(group), cellLower, cellUpper, TextAlignment::Top | TextAlignment::Center,
                      Color(255, 255, 255), layer);
        // An inactive group's icon is darkened and loses 5 px on each side, leaving 30 px of 40.
        if (first.groupActive)
            menu.drawPicture(cellLower, cellUpper, Color(255, 255, 255), icon, layer);
        else
            menu.drawPicture(cellLower + glm::vec2(5.0f), cellUpper - glm::vec2(5.0f), Color(0.3f, 0.3f, 0.3f), icon,
                             layer);
    }
}

void OverheatingDisplayer::renderOverlay()
{
    Entity* craft = session->getCraft();
    if (craft == nullptr)
        return;
    // Four bars share the width left by three gaps of 10 px. The cast drops the fraction to keep
    // whole pixels: a width of 200 would give 42.5 and so 42.
    const float barWidth = float(int((width - 30.0f) * 0.25f));
    int placed = 0;
    for (const cp::Weapons* weapons : overheatingWeaponsOf(*craft))
    {
        // Skips weapons that produce no heat, and not-a-number as well, since the comparison is
        // negated. placed does not advance for them, so they leave no gap.
        if (!(weapons->heatPerShot > 0.0f))
            continue;
        // Four bars to a row, with further rows stacked upwards: the sixth bar (placed = 5) is in
        // column 1 of row 1, 30 px above lower.y.
        const glm::vec2 position(lower.x + float(placed % 4) * (barWidth + 10.0f),
                                 lower.y - 10.0f - 20.0f * float(placed / 4));
        renderHeatBar(*weapons, position, barWidth);
        ++placed;
    }
}

// Blends linearly from a starting colour to red. Below overheating it starts at yellow and follows
// the ratio, so 0.5 gives (1, 0.5, 0); once overheated the ratio is ignored and the colour swings
// between dark red and red with time.
Color OverheatingDisplayer::heatColor(float ratio, bool overheated, double now)
{
    const glm::vec3 red = Color(1.0f, 0.0f, 0.0f).toVec3();
    glm::vec3 from = Color(1.0f, 1.0f, 0.0f).toVec3();
    float t = std::min(1.0f, ratio);
    if (overheated)
    {
        from = Color(0.5f, 0.0f, 0.0f).toVec3();
        // Maps the sine from -1..1 to 0..1; at 20 radians per second one swing takes about 0.31 s.
        t = std::clamp((std::sin(20.0f * float(now)) + 1.0f) * 0.5f, 0.0f, 1.0f);
    }
    return Color(from + t * (red - from));
}

void OverheatingDisplayer::renderHeatBar(const cp::Weapons& weapons, const glm::vec2& position, float barWidth)
{
    // The frame reaches 1 px beyond the 2 px high bar on every side, and is drawn first so that
    // the bar lies on top.
    QuadRenderer::renderRect(position - glm::vec2(1.0f), position + glm::vec2(barWidth + 1.0f, 3.0f),
                             Color(0.1f, 0.1f, 0.1f), layer);
    // A zero maximum gives 0 rather than infinity or not-a-number: the frame alone.
    const float ratio = hudRatio(weapons.heat, weapons.maxHeat);
    if (!(ratio > 0.0f))
        return;
    const Color colour = heatColor(ratio, weapons.isOverheated(), getCurrentTime());
    // An overheated weapon also gets a 20 px flame centred on its holder's place on the screen, in
    // the bar's pulsing colour. The holder is checked before its frame is asked for.
    if (weapons.isOverheated() && weapons.holder != nullptr)
    {
        const Rendering& rendering = requireRendering("OverheatingDisplayer::renderHeatBar");
        const glm::vec3 screen =
            rendering.getCamera().project(weapons.getHolderFrame().getPosition(), rendering.getResolution());
        QuadRenderer::renderSymbol(glm::vec2(screen.x - 10.0f, screen.y - 10.0f),
                                   glm::vec2(screen.x + 10.0f, screen.y + 10.0f), "data/textures/icons/flame.png",
                                   colour, 0.4f, true, layer);
    }
    QuadRenderer::renderRect(position, position + glm::vec2(ratio * barWidth, 2.0f), colour, layer);
}

// A second call for the same index returns at once, so the picture stays as the turret was when
// first seen.
void OverheatingDisplayer::cacheTurretIcon(const Entity& turret)
{
    if (turretIcons.contains(turret.getIndex()))
        return;
    auto icon = std::make_shared<Texture>(iconPixels, iconPixels, GL_RGBA);
    {
        // The template is needed only for the rendering; the block ends its life straight after.
        const TurretTemplate blueprint(turret);
        ui::renderTurretTemplateToTexture(*icon, blueprint);
    }
    // Has to follow the rendering, which draws through the frame buffer; afterwards only the
    // texture itself is needed.
    icon->discardFrameBuffer();
    turretIcons[turret.getIndex()] = std::move(icon);
}
