/*
 * Shows the entity the player has selected and lets bound keys and mouse buttons change that
 * selection. The selection lives in the player as an entity index, which currentTarget looks up
 * again whenever a step needs the entity. An update renders the target's picture into a texture
 * and sets the bars; the menu pass draws the background and the child bars, and the overlay pass
 * adds the picture and freshly gathered texts. The select methods only write a new index to the
 * player, and the next update notices the change.
 */
#include "TargetDisplayer.h"

#include "Components/BoundingSphere.h"
#include "Components/ComponentType.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Intersection.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/Title.h"
#include "Components/Velocity.h"
#include "Game/FactionInfo.h"
#include "Game/RelationLevel.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/SceneRendering/Tooltip.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/HudUnits.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/Color.h"
#include "Utilities/RelationThresholds.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <sstream>

namespace
{

// The level at which the player rates its own faction.
constexpr int targetDisplayerOwnFactionLevel = 100000;

// The break goes between lines only, so an entry's row in the column equals its index in the list.
std::string targetDisplayerJoined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i)
        joined += (i == 0 ? "" : "\n") + lines[i];
    return joined;
}

// Prefers the middle of the bounding sphere. Without a sphere the entity must have a cp::Position,
// since get, unlike tryGet, does not allow for a missing component.
glm::vec3 targetDisplayerCentre(const Entity& target)
{
    if (const auto* bounds = target.tryGet<cp::BoundingSphere>())
        return bounds->getSphere().center;
    return glm::vec3(target.get<cp::Position>().getCurrent().getTranslation());
}

} // namespace

std::string TargetDisplayer::Description::labelColumn() const
{
    return targetDisplayerJoined(labels);
}

std::string TargetDisplayer::Description::valueColumn() const
{
    return targetDisplayerJoined(values);
}

TargetDisplayer::TargetDisplayer(Session* session)
    : session(session), picture(std::make_unique<Texture>(pictureWidth, pictureHeight, GL_RGBA))
{
    const glm::vec2 screen = requireRendering("TargetDisplayer").getResolution();
    // The element takes the bottom right corner: on a 1920 x 1080 screen it runs from (1570, 830)
    // to the corner itself.
    lower = screen - glm::vec2(350.0f, 250.0f);
    upper = screen;
    // The bar's rectangle is given within the 350 x 250 element, 5 px in from either side. The
    // cast restores the type that addChild returns as its base.
    shieldBar = static_cast<UISegmentedBar*>(addChild(
        new UISegmentedBar(glm::vec2(5.0f, 224.0f), glm::vec2(345.0f, 233.0f), 40, Color(0.3f, 0.7f, 1.0f),
                           Color(0.1f, 0.1f, 0.5f), Color(0.0f, 0.0f, 0.1f))));
    hullBar = static_cast<UISegmentedBar*>(
        addChild(new UISegmentedBar(glm::vec2(5.0f, 237.0f), glm::vec2(345.0f, 245.0f), 40, Color(0.0f, 1.0f, 0.0f),
                                    Color(0.8f, 0.2f, 0.0f), Color(0.0f, 0.1f, 0.0f))));
    // Nothing to draw until a target appears.
    for (UIElement* child : getChildren())
        child->dirty = false;
    dirty = false;
}

// Defined here, where Texture is a complete type, as the unique_ptr needs in order to delete it.
TargetDisplayer::~TargetDisplayer() = default;

// Callers must allow for null, which stands for nothing selected or nothing to look it up in.
Entity* TargetDisplayer::currentTarget() const
{
    if (session->getScene() == nullptr || session->getPlayer() == nullptr)
        return nullptr;
    return session->getScene()->getEntity(session->getPlayer()->getSelectedObject());
}

void TargetDisplayer::update()
{
    if (hidden)
        return;
    UIContainer::update();
    if (session->getScene() == nullptr)
        return;
    Entity* target = currentTarget();
    // lastTarget is only compared here and not followed, so it does no harm if its entity is gone
    // by now.
    if (target != lastTarget)
        setDirty(true);
    lastTarget = target;
    if (target == nullptr)
    {
        // Hides both bars so that neither keeps showing the previous target's values.
        hullBar->setVisible(false);
        shieldBar->setVisible(false);
        return;
    }
    // Done on every update and not just on a new target, so the picture follows the movement of
    // camera and target.
    renderPicture(*target);
    showBars(*target);
}

void TargetDisplayer::renderPicture(Entity& target)
{
    const Camera& camera = requireRendering("TargetDisplayer::update").getCamera();
    const glm::vec3 centre = targetDisplayerCentre(target);
    // The view direction runs from the camera to the target and keeps the camera's up, so the
    // picture shows the side that faces the player.
    ui::renderEntityToTexture(*picture, target, centre - camera.getPosition(), camera.getUp(), centre, pictureZoom);
}

void TargetDisplayer::showBars(Entity& target)
{
    const auto* durability = target.tryGet<cp::Durability>();
    hullBar->setVisible(durability != nullptr);
    if (durability != nullptr)
        hullBar->setValue(float(durability->getDurability() / durability->getMaxDurability()));
    const auto* shield = target.tryGet<cp::Shield>();
    // A shield with a maximum of 0 counts as none, which also keeps the division below from
    // dividing by zero.
    const bool shielded = shield != nullptr && shield->getMaxDurability() > 0.0;
    shieldBar->setVisible(shielded);
    if (shielded)
        shieldBar->setValue(float(shield->getDurability() / shield->getMaxDurability()));
}

void TargetDisplayer::draw(UIMenu& menu)
{
    // The container draws only while there is a target; otherwise this method does the clearing of
    // the dirty flags itself.
    if (!hidden && currentTarget() != nullptr)
    {
        UIContainer::draw(menu);
        return;
    }
    // Clean children too, or the menu would rebuild every frame.
    for (UIElement* child : getChildren())
        child->dirty = false;
    dirty = false;
}

void TargetDisplayer::render(UIMenu& menu)
{
    if (hidden || currentTarget() == nullptr)
        return;
    const Color base = ui::panelColor();
    // Halves all four channels, alpha included; the background fades between this and clear.
    const Color half(base.a / 2, base.r / 2, base.g / 2, base.b / 2);
    const Color clear(0u);
    // A wedge above the top edge, growing from nothing at the left corner to 15 px at the right.
    // It fades from the half colour at the edge to clear, so the box has no hard border there.
    menu.fillTriangle(lower, glm::vec2(upper.x, lower.y), glm::vec2(upper.x, lower.y - 15.0f), {clear, half, clear},
                      layer);
    // The same kind of wedge along the left edge, widest at the bottom.
    menu.fillTriangle(lower, glm::vec2(lower.x - 15.0f, upper.y), glm::vec2(lower.x, upper.y), {clear, clear, half},
                      layer);
    menu.fillRect(lower, upper, {clear, half, half, half}, layer);
}

void TargetDisplayer::renderOverlay()
{
    if (hidden)
        return;
    Entity* target = currentTarget();
    if (target == nullptr)
        return;
    const TextRenderer large("Xolonium", 18, false, false);
    const TextRenderer normal;
    // Blending is set before the first draw, and the picture goes before the texts so that they
    // lie over it.
    requireRendering("TargetDisplayer::renderOverlay").setBlendMode(Rendering::BlendMode::Alpha);
    // The picture was rendered into, so its first row is the bottom one.
    QuadRenderer::renderRenderedTexture(lower, upper, Color(255, 255, 255), picture.get(), 0);

    // Gathered again on every frame, so distance, velocity and relations are current.
    const Description description = describeTarget(*target);
    const auto [first, second] = headerLines(description);
    const glm::vec2 boxLower = lower + glm::vec2(5.0f);
    const glm::vec2 boxUpper = upper - glm::vec2(5.0f);
    const Color white(255, 255, 255);
    const int centred = TextAlignment::Top | TextAlignment::Center;
    large.render(first, boxLower, boxUpper, centred, white, layer);
    // Shifting both corners by 30 px keeps the box's size and puts this text below the larger
    // first line.
    normal.render(second, boxLower + glm::vec2(0.0f, 30.0f), boxUpper + glm::vec2(0.0f, 30.0f), centred, white,
                  layer);
    // Both columns start at the same height and use the same font; with equally many rows, each
    // label then stands level with its value.
    const glm::vec2 columnsLower(lower.x + 5.0f, lower.y + 80.0f);
    normal.render(description.labelColumn(), columnsLower, boxUpper, TextAlignment::Top | TextAlignment::Left, white,
                  layer);
    normal.render(description.valueColumn(), columnsLower, boxUpper, TextAlignment::Top | TextAlignment::Right, white,
                  layer);
}

std::pair<std::string, std::string> TargetDisplayer::headerLines(const Description& description)
{
    // The type name "None" is treated like an empty one.
    const std::string typeName = description.typeName == "None" ? std::string() : description.typeName;
    std::string first;
    std::string second;
    // Title "Miner", type "Ship" and name "Rook" give "Miner" above "Ship - Rook"; without the
    // title it is "Ship" above "Rook".
    if (description.title.empty())
    {
        first = typeName;
        second = description.name;
    }
    else
    {
        first = description.title;
        // The dash needs both parts. With one missing the other stands alone, and with both
        // missing the line is empty.
        if (!typeName.empty() && !description.name.empty())
            second = typeName + " - " + description.name;
        else
            second = typeName.empty() ? description.name : typeName;
    }
    // The second text therefore holds two lines, the lower one empty for a target without an
    // owner.
    second += "\n" + description.factionName;
    return {first, second};
}

// Labels and values must grow in pairs: the two lists are drawn as separate columns and only the
// shared position ties a label to its value. The target must have a cp::EntityType; the other
// components are optional and their rows are left out when missing.
TargetDisplayer::Description TargetDisplayer::describeTarget(Entity& target) const
{
    Description description;
    description.typeName = target.get<cp::EntityType>().getName();
    description.labels.push_back("index: ");
    description.values.push_back(std::to_string(target.getIndex()));
    // An empty name shows the placeholder, while a target without cp::Name shows no name at all.
    if (const auto* name = target.tryGet<cp::Name>())
        description.name = name->getName().empty() ? "<unknown name>" : name->getName();
    if (const auto* title = target.tryGet<cp::Title>())
        description.title = title->getTitle();
    if (const auto* owner = target.tryGet<cp::Owner>())
    {
        const int faction = owner->getFactionIndex();
        FactionInfo info;
        // The info is read only when the lookup reports success.
        description.factionName = session->getFactionInfo(faction, info) ? info.getName() : "unknown";
        // The player's own faction gets no relations row.
        if (session->getPlayer() != nullptr && faction != session->getPlayer()->getIndex())
        {
            const int level = session->getPlayer()->getRelation(faction);
            description.labels.push_back("Relations");
            description.values.push_back(relationName(level) + " (" + std::to_string(level) + ")");
        }
    }
    if (const auto* plan = target.tryGet<cp::Plan>())
    {
        std::ostringstream volume;
        volume << plan->getStatistics().volume;
        description.labels.push_back("Volume");
        description.values.push_back(volume.str());
        description.labels.push_back("Blocks");
        description.values.push_back(std::to_string(plan->getItems().size()));
    }
    const Entity* craft = session->getCraft();
    const auto* craftShape = craft == nullptr ? nullptr : craft->tryGet<cp::Intersection>();
    const auto* targetShape = target.tryGet<cp::Intersection>();
    // The distance is measured between two shapes, so the row is left out without a craft or when
    // either side has no cp::Intersection.
    if (craftShape != nullptr && targetShape != nullptr)
    {
        description.labels.push_back("Distance");
        description.values.push_back(hudKilometresText(craftShape->getDistance(*targetShape)) + " km");
    }
    const auto* velocity = target.tryGet<cp::Velocity>();
    // Only a velocity of exactly zero drops the row.
    if (velocity != nullptr && velocity->getVelocity() != glm::dvec3(0.0))
    {
        description.labels.push_back("Velocity");
        description.values.push_back(hudMetresPerSecondText(velocity->getSpeed()) + " m/s");
    }
    // Comes last because the tooltip's row numbers refer to the rows already collected.
    addTooltipRows(target, description);
    return description;
}

void TargetDisplayer::addTooltipRows(const Entity& target, Description& description)
{
    const auto* tooltip = target.tryGet<cp::Tooltip>();
    if (tooltip == nullptr)
        return;
    for (const auto& [row, texts] : tooltip->lines)
    {
        // A row past the rows collected so far goes to the end rather than out of range.
        const size_t at = std::min(size_t(std::max(row, 0)), description.labels.size());
        // Both inserts use the same place, which keeps the pairs together. A negative row goes to
        // the front, and each insert moves the rows behind it down, so later row numbers count the
        // ones added before.
        description.labels.insert(description.labels.begin() + std::ptrdiff_t(at), texts.first);
        description.values.insert(description.values.begin() + std::ptrdiff_t(at), texts.second);
    }
}

bool TargetDisplayer::onMouseDown(int button)
{
    return cycleIfBound(button, 1);
}

bool TargetDisplayer::onKeyDown(int key)
{
    return cycleIfBound(key, 0);
}

// The device is 0 for keys and 1 for mouse buttons, as the two callers pass it. The result tells
// whether any action was bound to the button, even if the selection did not change.
bool TargetDisplayer::cycleIfBound(int button, int device)
{
    const GameInput& input = GameInput::instance();
    Input* keys = Input::getInstance();
    // Stepping goes backward unless Ctrl is held; without an Input, Ctrl counts as not held.
    const bool backward = !(keys != nullptr && keys->isCtrlDown());
    bool handled = false;
    // The three tests do not exclude each other: a button bound to several actions runs them in
    // this order, and a later one starts from the selection the earlier one left.
    if (input.isBoundTo(GameInput::Action(nextTargetAction), button, device))
    {
        selectNextTarget(backward);
        handled = true;
    }
    if (input.isBoundTo(GameInput::Action(nearestEnemyAction), button, device))
    {
        selectNearestEnemy();
        handled = true;
    }
    if (input.isBoundTo(GameInput::Action(nextAllyAction), button, device))
    {
        selectNextAlly(backward);
        handled = true;
    }
    return handled;
}

namespace
{

// Takes the list by value and sorts that copy. Ordering by index gives repeated presses a stable
// sequence, whatever order the scene returns.
std::vector<Entity*> targetDisplayerByIndex(std::vector<Entity*> entities)
{
    std::sort(entities.begin(), entities.end(),
              [](const Entity* a, const Entity* b) { return a->getIndex() < b->getIndex(); });
    return entities;
}

} // namespace

// The list must hold at least one entity, which the callers check first. A null current is allowed
// and counts as not found.
Entity* TargetDisplayer::stepThrough(const std::vector<Entity*>& list, const Entity* current, bool backward)
{
    const auto found = std::find(list.begin(), list.end(), current);
    const size_t count = list.size();
    if (found == list.end())
    {
        // A single entry is handled first because list[1] and list[count - 2] need at least two.
        // In a list of three, both directions then start at entry 1.
        if (count == 1)
            return list.front();
        return backward ? list[count - 2] : list[1];
    }
    const size_t at = size_t(found - list.begin());
    // Wraps round at both ends. Adding count before taking 1 away keeps the unsigned index from
    // underflowing: from entry 0 of 3, backward gives (0 + 3 - 1) % 3 = 2.
    return backward ? list[(at + count - 1) % count] : list[(at + 1) % count];
}

void TargetDisplayer::selectNextTarget(bool backward)
{
    if (session->getScene() == nullptr || session->getPlayer() == nullptr)
        return;
    const std::vector<Entity*> list =
        targetDisplayerByIndex(session->getScene()->getEntitiesWithComponent(int(cp::ComponentType::Plan)));
    if (list.empty())
        return;
    const Entity* current = currentTarget();
    Entity* next = nullptr;
    // A target without a plan is not in the list, so stepping enters at one of its ends. No target
    // at all goes to stepThrough, which starts one entry further in.
    if (current != nullptr && std::find(list.begin(), list.end(), current) == list.end())
        next = backward ? list.back() : list.front();
    else
        next = stepThrough(list, current, backward);
    session->getPlayer()->setSelectedObject(next->getIndex());
}

// Needs a player, which selectNextAlly has checked. The own faction gets the fixed level instead
// of a lookup.
int TargetDisplayer::relationTo(int factionIndex) const
{
    const ClientPlayer& player = *session->getPlayer();
    return factionIndex == player.getIndex() ? targetDisplayerOwnFactionLevel : player.getRelation(factionIndex);
}

void TargetDisplayer::selectNextAlly(bool backward)
{
    if (session->getScene() == nullptr || session->getPlayer() == nullptr)
        return;
    std::vector<Entity*> allies;
    for (Entity* entity : session->getScene()->getEntitiesWithComponents(
             {int(cp::ComponentType::Owner), int(cp::ComponentType::EnergySystem), int(cp::ComponentType::Plan)}))
    {
        // The test lets neutral factions through as well, so stepping is not limited to friends.
        if (relationIsNeutralOrBetter(relationTo(entity->get<cp::Owner>().getFactionIndex())))
            allies.push_back(entity);
    }
    if (allies.empty())
        return;
    const std::vector<Entity*> list = targetDisplayerByIndex(allies);
    // The current target may be null or no ally; stepThrough covers both.
    session->getPlayer()->setSelectedObject(stepThrough(list, currentTarget(), backward)->getIndex());
}

void TargetDisplayer::selectNearestEnemy()
{
    Entity* craft = session->getCraft();
    if (craft == nullptr || session->getScene() == nullptr || session->getPlayer() == nullptr)
        return;
    const int ownFaction = session->getPlayer()->getIndex();
    const glm::vec3 from(craft->get<cp::Position>().getCurrent().getTranslation());
    Entity* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Entity* entity : session->getScene()->getEntitiesWithComponents(
             {int(cp::ComponentType::Owner), int(cp::ComponentType::Plan)}))
    {
        // Asks how the entity's owner regards the player's faction, the opposite direction from
        // relationTo.
        if (!relationIsEnemy(entity->get<cp::Owner>().getRelation(ownFaction)))
            continue;
        const glm::vec3 offset = glm::vec3(entity->get<cp::Position>().getCurrent().getTranslation()) - from;
        // The squared distance orders the entities just as the distance would and saves the root.
        const float distance = glm::dot(offset, offset);
        // The first enemy is taken whatever its distance; on a tie the one found earlier stays.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = entity;
            nearestDistance = distance;
        }
    }
    // Without an enemy the index becomes -1, so the old selection does not remain.
    session->getPlayer()->setSelectedObject(nearest == nullptr ? -1 : nearest->getIndex());
}
