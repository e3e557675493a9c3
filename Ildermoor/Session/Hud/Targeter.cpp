/*
 * Lets the player select an entity under the cursor and draws the flight marks over the scene.
 * Input runs through selectIfBound to selectAt, which stores the pick in the player as an entity
 * index, -1 standing for none. The overlay looks that index up again on each draw, so the index is
 * the link between selecting and drawing. For drawing, drawMarks passes one IndicatorRenderer
 * through the helpers and renderOverlay then renders what they collected. The helpers take
 * position, size and colour from markers supplied by Indicators. Screen y grows downwards, so a
 * negative y offset moves a mark up.
 */
#include "Targeter.h"

#include "Components/ComponentType.h"
#include "Components/DockingPositions.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/EntityPicking.h"
#include "Ildermoor/Session/Hud/HudUnits.h"
#include "Ildermoor/Session/Hud/Indicator.h"
#include "Ildermoor/Session/Hud/Indicators.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/IndicatorRenderer.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Clock.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <sstream>
#include <vector>

namespace
{

const Color targeterWhite(1.0f, 1.0f, 1.0f);
const Color targeterBlockGrey(0.8f, 0.8f, 0.8f);
const Color targeterDockGrey(0.3f, 0.3f, 0.3f);
const Color targeterCyan(0.0f, 1.0f, 1.0f);
const Color targeterBlack(0.0f, 0.0f, 0.0f);
// The backgrounds span the full length of a bar and the fill is painted over them, so the lost
// share stays visible as a dark remainder.
const Color targeterHullBackground(0.0f, 0.1f, 0.0f);
const Color targeterShieldBackground(0.0f, 0.0f, 0.1f);
const Color targeterShieldFill(0.3f, 0.7f, 1.0f);

// The heading counts as aimed at the target sector from this cosine on.
constexpr float targeterSectorAlignment = 0.99f;

} // namespace

// The marks are gathered first and rendered at the end. Alpha blending is set just before that and
// is left untouched when there is nothing to draw, as in building mode or without a craft.
void Targeter::renderOverlay()
{
    IndicatorRenderer renderer;
    if (!drawMarks(renderer))
        return;
    requireRendering("Targeter::renderOverlay").setBlendMode(Rendering::BlendMode::Alpha);
    renderer.render();
}

// Returns false only when flying or the craft is missing; true does not promise that a mark was
// added. The isFlying test must come first, since the lines after it and the helpers use scene and
// player without checking them again.
bool Targeter::drawMarks(IndicatorRenderer& renderer) const
{
    if (!isFlying())
        return false;
    Entity* craft = session->getPlayer()->getCraft();
    if (craft == nullptr)
        return false;
    const Indicators indicators(session);
    const glm::vec2 cursor = GameInput::instance().getCursorPosition();
    drawCursorBrackets(renderer, indicators, cursor, *craft);
    drawEnergySystemBrackets(renderer, indicators, *craft);
    // The selection is a stored index, so it is resolved anew here, and the target's marks are
    // left out when the lookup yields no entity.
    if (Entity* target = session->getScene()->getEntity(session->getPlayer()->getSelectedObject()))
        drawSelectedTarget(renderer, indicators, cursor, *target, *craft);
    if (session->getPlayer()->getTargetSector())
        drawTargetSector(renderer, indicators, *craft);
    return true;
}

bool Targeter::onMouseDown(int button)
{
    return selectIfBound(button, mouseDevice);
}

bool Targeter::onKeyDown(int key)
{
    return selectIfBound(key, keyboardDevice);
}

// In building mode this leaves before selectAt, so a click there keeps the current selection. A
// missing player passes the first test and is turned away by selectAt instead. The result is true
// only when an entity was selected.
bool Targeter::selectIfBound(int button, int device)
{
    if (session->getPlayer() != nullptr && session->getPlayer()->getStateKind() == buildingStateKind)
        return false;
    GameInput& input = GameInput::instance();
    if (!input.isBoundTo(GameInput::Action(selectAction), button, device))
        return false;
    return selectAt(input.getCursorPosition());
}

bool Targeter::isFlying() const
{
    return session->getScene() != nullptr && session->getPlayer() != nullptr &&
           session->getPlayer()->getStateKind() != buildingStateKind;
}

// The old selection is cleared before picking, so a click into empty space deselects and still
// returns false. An exact hit by ray takes precedence; the marker squares are a fallback that
// makes small or distant entities easier to catch. Both picks need the scene and player checked
// here.
bool Targeter::selectAt(const glm::vec2& point)
{
    if (session->getScene() == nullptr || session->getPlayer() == nullptr)
        return false;
    ClientPlayer& player = *session->getPlayer();
    player.setSelectedObject(-1);
    Entity* target = pickByRay(point);
    if (target == nullptr)
        target = pickBySquare(Indicators(session), point);
    if (target == nullptr)
        return false;
    player.setSelectedObject(target->getIndex());
    return true;
}

// Tests each entity with a plan and keeps the one whose hit point lies closest to the camera, so
// an entity in front hides those behind it. The own craft is not excluded here, unlike in the
// first round of pickBySquare.
Entity* Targeter::pickByRay(const glm::vec2& point) const
{
    const Camera& camera = *session->getPlayer()->getCamera();
    const glm::vec2 screen = requireRendering("Targeter::selectAt").getResolution();
    Entity* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Entity* entity : session->getScene()->getEntitiesWithComponent(int(cp::ComponentType::Plan)))
    {
        glm::vec3 hit(0.0f);
        if (!pickEntityPoint(hit, point, *entity, camera, screen))
            continue;
        const float distance = glm::distance(hit, camera.getPosition());
        // The null test accepts the first hit whatever its distance; on a tie the earlier entity
        // stays.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = entity;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Picks the entity whose marker centre is nearest to the point, among the markers whose square
// contains it. The lambda updates nearest and nearestDistance by reference, so the later call for
// the craft continues with the same state.
Entity* Targeter::pickBySquare(const Indicators& indicators, const glm::vec2& point) const
{
    Entity* craft = session->getPlayer()->getCraft();
    Entity* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](Entity& entity) {
        const Indicator marker = indicators.forEntity(entity);
        // Integer halving comes first and the edge is excluded: a marker of size 25 gives half 12,
        // so an offset of 11.9 counts and one of 12 does not.
        const float half = float(marker.size / 2);
        const glm::vec2 offset = point - marker.position;
        if (std::abs(offset.x) >= half || std::abs(offset.y) >= half)
            return;
        // The squared distance is enough, as it is only compared with other squared distances.
        const float distance = glm::dot(offset, offset);
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = &entity;
            nearestDistance = distance;
        }
    };
    for (Entity* entity : session->getScene()->getEntitiesWithComponent(int(cp::ComponentType::Plan)))
    {
        if (entity != craft)
            consider(*entity);
    }
    // The own craft is chosen only when nothing else is under the point.
    if (nearest == nullptr && craft != nullptr && craft->tryGet<cp::Plan>() != nullptr)
        consider(*craft);
    return nearest;
}

// Brackets everything the ray through the cursor meets, not just the nearest entity, apart from
// the own craft and markers beyond the far distance.
void Targeter::drawCursorBrackets(IndicatorRenderer& renderer, const Indicators& indicators, const glm::vec2& cursor,
                                  Entity& craft) const
{
    const Camera& camera = requireRendering("Targeter::renderOverlay").getCamera();
    const glm::vec2 screen = requireRendering("Targeter::renderOverlay").getResolution();
    // Depth 1 unprojects the cursor onto the far plane. The difference to the camera position
    // gives the direction, which is lengthened so that the ray reaches well beyond that plane.
    const glm::vec3 farPoint = camera.unProject(glm::vec3(cursor, 1.0f), screen);
    const Ray ray(camera.getPosition(), (farPoint - camera.getPosition()) * 100000.0f);
    std::vector<Entity*> found;
    session->getScene()->getEntitiesOnRay(ray, found);
    for (Entity* entity : found)
    {
        if (entity == &craft)
            continue;
        const Indicator marker = indicators.forEntity(*entity);
        if (marker.withinFarDistance)
            renderer.drawBrackets(marker.position, float(marker.size), marker.color, layer);
    }
}

// Every other entity with an energy system gets brackets within the far distance, but health bars
// appear only for those owned by the player's own index. An entity without an owner gets brackets
// alone.
void Targeter::drawEnergySystemBrackets(IndicatorRenderer& renderer, const Indicators& indicators,
                                        Entity& craft) const
{
    const int ownFaction = session->getPlayer()->getIndex();
    for (Entity* entity : session->getScene()->getEntitiesWithComponent(int(cp::ComponentType::EnergySystem)))
    {
        if (entity == &craft)
            continue;
        const Indicator marker = indicators.forEntity(*entity);
        if (!marker.withinFarDistance)
            continue;
        renderer.drawBrackets(marker.position, float(marker.size), marker.color, layer);
        const auto* owner = entity->tryGet<cp::Owner>();
        if (owner == nullptr || owner->getFactionIndex() != ownFaction)
            continue;
        if (const auto* durability = entity->tryGet<cp::Durability>())
        {
            drawHullBar(renderer, marker, float(durability->getDurability() / durability->getMaxDurability()),
                        Indicators::ownFactionGreen(), layer);
        }
        // The maximum must be above zero because it is the divisor of the fraction; an entity with
        // an empty shield component shows no shield bar.
        const auto* shield = entity->tryGet<cp::Shield>();
        if (shield != nullptr && shield->getMaxDurability() > 0.0)
            drawShieldBar(renderer, marker, float(shield->getDurability() / shield->getMaxDurability()), layer);
    }
}

// A target beyond the far distance gets no marks at all, including arrows and docks. Otherwise the
// white brackets, 4 larger than the coloured ones, set the selection apart from the brackets that
// the other helpers may draw around the same entity.
void Targeter::drawSelectedTarget(IndicatorRenderer& renderer, const Indicators& indicators,
                                  const glm::vec2& cursor, Entity& target, Entity& craft) const
{
    const Indicator marker = indicators.forEntity(target);
    if (!marker.withinFarDistance)
        return;
    renderer.drawBrackets(marker.position, float(marker.size), marker.color, layer);
    renderer.drawBrackets(marker.position, float(marker.size + 4), targeterWhite, layer);
    drawTargetHealth(renderer, indicators, marker, cursor, target);
    const auto* shield = target.tryGet<cp::Shield>();
    if (shield != nullptr && shield->getMaxDurability() > 0.0)
        drawShieldBar(renderer, marker, float(shield->getDurability() / shield->getMaxDurability()), layer);

    const auto* targetShape = target.tryGet<cp::Intersection>();
    const auto* craftShape = craft.tryGet<cp::Intersection>();
    // Stays empty when either side has no cp::Intersection to measure from, and drawCaption then
    // skips it.
    std::string caption;
    if (targetShape != nullptr && craftShape != nullptr)
        caption = hudKilometresText(targetShape->getDistance(*craftShape)) + "km";
    // Places the caption just right of the marker's upper right corner: size 40 gives the offset
    // (24, -20).
    const float half = float(marker.size / 2);
    drawCaption(caption, marker.position + glm::vec2(4.0f + half, -half), targeterWhite, layer);

    if (!marker.onScreen)
        renderer.drawArrowHead(marker.position, marker.color, layer);
    const float screenHeight = requireRendering("Targeter::renderOverlay").getResolution().y;
    renderer.drawDirectionArrow(marker.position, 30.0f, 10.0f, 0.45f * screenHeight, marker.color, layer);
    drawDocks(renderer, indicators, target, craft);
}

void Targeter::drawTargetHealth(IndicatorRenderer& renderer, const Indicators& indicators, const Indicator& marker,
                                const glm::vec2& cursor, Entity& target) const
{
    if (const auto* durability = target.tryGet<cp::Durability>())
    {
        drawHullBar(renderer, marker, float(durability->getDurability() / durability->getMaxDurability()),
                    marker.color, layer);
        return;
    }
    // Without a hull total, the block under the cursor shows its own health.
    const Rendering& rendering = requireRendering("Targeter::renderOverlay");
    glm::vec3 hit(0.0f);
    const BlockPlanItem* block = nullptr;
    if (!pickBlockAt(hit, block, cursor, target, rendering.getCamera(), rendering.getResolution()) ||
        block == nullptr)
        return;
    // The block's position is relative to its entity, so the target's transform turns it into a
    // world point before it is projected. Taking over the target marker's size gives the bar the
    // same length as a hull bar would have.
    const Matrix& transform = target.get<cp::Position>().getCurrent().getTransform();
    Indicator blockMarker = indicators.forPoint(transform.transformCoord(block->block.box.position));
    blockMarker.size = marker.size;
    drawHullBar(renderer, blockMarker, block->durability / block->maxDurability, targeterBlockGrey, layer);
}

// Marks each visible dock of a target near the camera. A dock the craft is in shows green with the
// key to press; the others show grey with the remaining gap. In the latter case the craft must
// have cp::Position and cp::Plan, since get, unlike tryGet, throws when a component is absent.
void Targeter::drawDocks(IndicatorRenderer& renderer, const Indicators& indicators, Entity& target,
                         Entity& craft) const
{
    const auto* docking = target.tryGet<cp::DockingPositions>();
    if (docking == nullptr || docking->getDocks().empty() ||
        !isNearEntity(session->getPlayer()->getCamera()->getPosition(), target))
        return;
    const Matrix& targetTransform = target.get<cp::Position>().getCurrent().getTransform();
    const Color stationColor = indicators.colorOf(target);
    for (const cp::DockingPositions::Dock& dock : docking->getDocks())
    {
        Indicator marker = indicators.forPoint(targetTransform.transformCoord(dock.position));
        if (!marker.onScreen)
            continue;
        Color dockColor = Indicators::ownFactionGreen();
        std::string caption;
        if (docking->isInDock(&craft, dock))
        {
            caption = "Press " + GameInput::instance().getKeyName(GameInput::Action(interactAction)) + " to Dock";
        }
        else
        {
            const Matrix& craftTransform = craft.get<cp::Position>().getCurrent().getTransform();
            // Each box is given in its owner's local space, hence the two transforms that
            // accompany them.
            const float gap = approximateDistance(dock.getDockingBox(), targetTransform,
                                                  craft.get<cp::Plan>().getBoundingBox(), craftTransform);
            dockColor = targeterDockGrey;
            caption = "Dock " + hudKilometresText(gap) + "km";
        }
        marker.size = 10;
        renderer.drawBrackets(marker.position, 8.0f, stationColor, layer);
        renderer.drawBrackets(marker.position, 12.0f, dockColor, layer);
        renderer.drawBrackets(marker.position, 14.0f, dockColor, layer);
        drawCaption(caption, marker.position + glm::vec2(9.0f, -5.0f), targeterWhite, layer);
    }
}

// Makes the sector marker pulse. The sine swings the factor between 1.25 and 2.75, so the size
// runs from 31 to 68 after truncation, with 50 at now = 0; one cycle takes pi / 2, about 1.57, in
// units of now.
int Targeter::sectorMarkerSize(double now)
{
    return int(25.0 * (2.0 + 0.75 * std::sin(4.0 * now)));
}

// Requires a target sector to be set, which drawMarks checks before calling, because the value is
// dereferenced directly.
void Targeter::drawTargetSector(IndicatorRenderer& renderer, const Indicators& indicators, Entity& craft) const
{
    const Coordinates& current = session->getScene()->getSector();
    const Coordinates& target = *session->getPlayer()->getTargetSector();
    Indicator marker = indicators.forSector(current, target);
    marker.size = sectorMarkerSize(getCurrentTime());

    // Sector x and y correspond to world x and z, which is why the heading is compared with look.x
    // and look.z below. When both sectors are the same the heading stays zero, as normalising it
    // would divide by zero; the dot product is then 0 and the outer brackets stay black.
    glm::vec2 heading(float(target.x - current.x), float(target.y - current.y));
    if (heading != glm::vec2(0.0f))
        heading = glm::normalize(heading);
    const glm::vec3& look = craft.get<cp::Position>().getCurrent().getLook();
    // With a unit look vector the cosine 0.99 allows about 8 degrees of deviation. The vertical
    // part of the look is dropped without rescaling, so pitching also counts against the aim: look
    // (0.8, 0.6, 0) towards heading (1, 0) gives only 0.8.
    const bool aimed = glm::dot(heading, glm::vec2(look.x, look.z)) >= targeterSectorAlignment;
    const Color blue = Indicators::sectorBlue();
    renderer.drawBrackets(marker.position, float(marker.size), blue, layer);
    renderer.drawBrackets(marker.position, float(marker.size + 2), aimed ? targeterCyan : targeterBlack, layer);

    if (!marker.onScreen)
        renderer.drawArrowHead(marker.position, blue, layer);
    const float screenHeight = requireRendering("Targeter::renderOverlay").getResolution().y;
    renderer.drawDirectionArrow(marker.position, 30.0f, 10.0f, 0.25f * screenHeight, blue, layer);
    const float half = float(marker.size / 2);
    std::ostringstream sectorText;
    sectorText << target;
    drawCaption(sectorText.str(), marker.position + glm::vec2(4.0f + half, -half), blue, layer);
}

void Targeter::drawHullBar(IndicatorRenderer& renderer, const Indicator& indicator, float fraction, Color fill,
                           int layer)
{
    drawBar(renderer, indicator, fraction, 0, targeterHullBackground, fill, layer);
}

// Lifts the shield bar above the hull bar by 5 for markers from size 30 on and by 4 below. The
// size test must match the one for the thickness in drawBar: with bars 2 or 1 thick, the gap
// between the two stays 3.
void Targeter::drawShieldBar(IndicatorRenderer& renderer, const Indicator& indicator, float fraction, int layer)
{
    const int raise = indicator.size / 15 >= 2 ? 5 : 4;
    drawBar(renderer, indicator, fraction, raise, targeterShieldBackground, targeterShieldFill, layer);
}

// Lays the bar inside the marker's lower edge, 3 in from the sides. For size 40 at (100, 100) and
// raise 0 it covers x 83 to 117 and y 115 to 117, and a fraction of 0.5 fills it up to x = 100.
// With the shield's raise of 5 it covers y 110 to 112.
void Targeter::drawBar(IndicatorRenderer& renderer, const Indicator& indicator, float fraction, int raise,
                       Color background, Color fill, int layer)
{
    const int half = indicator.size / 2;
    const float thickness = indicator.size / 15 >= 2 ? 2.0f : 1.0f;
    const float left = indicator.position.x - float(half) + 3.0f;
    const float right = indicator.position.x + float(half) - 3.0f;
    const float bottom = indicator.position.y + float(half) - 3.0f - float(raise);
    const float top = bottom - thickness;
    renderer.fillRect(glm::vec2(left, top), glm::vec2(right, bottom), background, layer);
    renderer.fillRect(glm::vec2(left, top), glm::vec2(left + fraction * (right - left), bottom), fill, layer);
}

// Empty text is a valid way to ask for no caption and returns before a text renderer is created.
// The position is cut to whole pixels by dropping the fraction.
void Targeter::drawCaption(const std::string& text, const glm::vec2& at, const Color& color, int layer)
{
    if (text.empty())
        return;
    const TextRenderer renderer;
    renderer.renderText(text, int(at.x), int(at.y), color, layer);
}
