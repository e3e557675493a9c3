/*
 * Shows a block plan as a turning 3D preview inside a UI element. setObject builds a private scene
 * with one entity from the plan; renderOverlay draws that entity into a texture, and render puts
 * the texture on the menu. Mouse drags and the idle rotation in update both change yaw, and each
 * recomputes the cached view direction that renderOverlay uses. Without an entity both drawing
 * steps do nothing.
 */
#include "UIBlockObjectDisplayer.h"

#include "UIMenu.h"
#include "UISandboxScene.h"
#include "UIShipStatsDisplayer.h"

#include "Components/ComponentType.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace
{

// What a preview leaves out: script callbacks and interface, intersection
// tests, sounds and notifications.
const std::set<int> previewExcludedComponents = {
    int(cp::ComponentType::ScriptCallback),     int(cp::ComponentType::Intersection),
    int(cp::ComponentType::WeaponSound),        int(cp::ComponentType::EngineSound),
    int(cp::ComponentType::ShieldAmbientSound), int(cp::ComponentType::PlacementSounds),
    int(cp::ComponentType::UINotifier),         int(cp::ComponentType::ScriptUI),
};

// The idle turning starts after this time and reaches full speed one second later.
constexpr double idleSecondsBeforeTurning = 5.0;
constexpr double turnRadiansPerPixel = 0.01;
constexpr float zoomPerWheelStep = 0.05f;
constexpr float smallestZoom = 0.01f;

// Each side of the element truncated to whole pixels, then doubled.
int previewTextureSide(float from, float to)
{
    return 2 * int(std::abs(to - from));
}

} // namespace

UIBlockObjectDisplayer::UIBlockObjectDisplayer(const glm::vec2& lower, const glm::vec2& upper, bool statsVisible)
    : statsVisible(statsVisible)
{
    // Assigned directly, because this class's setLower and setUpper also move statsDisplayer,
    // which is created further down.
    this->lower = lower;
    this->upper = upper;
    texture = std::make_shared<Texture>(previewTextureSide(lower.x, upper.x), previewTextureSide(lower.y, upper.y),
                                        GL_RGBA);
    texture->clear(Color(0u));
    // Corners relative to this element, 10 pixels inside it.
    statsDisplayer = new UIShipStatsDisplayer(glm::vec2(statsInset), upper - lower - glm::vec2(statsInset));
    addChild(statsDisplayer);
    setStatsVisible(statsVisible);
    interactionTimer.start();
}

UIBlockObjectDisplayer::~UIBlockObjectDisplayer() = default;

// The exclusions must be set before createEntity, which builds the entity in that scene. The new
// scene is completed first and replaces the old one only after the stats display has been given
// the new entity.
void UIBlockObjectDisplayer::setObject(const BlockPlan& plan)
{
    auto newScene = std::make_shared<UISandboxScene>();
    newScene->excludedComponents = previewExcludedComponents;
    ShipDescriptor descriptor;
    descriptor.get<cp::Plan>().setPlan(plan);
    Entity* entity = newScene->createEntity(descriptor);
    cp::Crew& crew = entity->get<cp::Crew>();
    // Gives the ship exactly the crew it reports as required.
    crew = crew.getRequiredCrew();
    statsDisplayer->setEntity(*entity);
    scene = std::move(newScene);
    setDirty(true);
    interactionTimer.reset();
}

void UIBlockObjectDisplayer::clear()
{
    scene.reset();
    setDirty(true);
}

void UIBlockObjectDisplayer::setStatsVisible(bool visible)
{
    statsVisible = visible;
    if (visible)
        statsDisplayer->show();
    else
        statsDisplayer->hide();
}

// The scene pointer is tested first, since clear() leaves it null.
Entity* UIBlockObjectDisplayer::getEntity() const
{
    if (!scene || scene->getEntities().empty())
        return nullptr;
    return *scene->getEntities().begin();
}

void UIBlockObjectDisplayer::setYaw(float value)
{
    yaw = value;
    direction = getDirection();
}

void UIBlockObjectDisplayer::setPitch(float value)
{
    pitch = value;
    direction = getDirection();
}

// A vector of length 1: yaw 0 and pitch 0 give (0, 0, 1), and a yaw of a quarter turn gives (1, 0,
// 0). A pitch of a quarter turn gives (0, 1, 0), the same as the up vector in renderOverlay.
glm::vec3 UIBlockObjectDisplayer::getDirection() const
{
    return glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
}

void UIBlockObjectDisplayer::renderOverlay()
{
    Entity* entity = getEntity();
    if (hidden || entity == nullptr)
        return;
    // Wheel steps multiply the zoom, so from 0 they could never change it again.
    if (zoom == 0.0f)
        zoom = smallestZoom;
    texture->clear(Color(0u));
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (autoCenter)
        ui::renderEntityToTexture(*texture, *entity, direction, up, zoom);
    else
        ui::renderEntityToTexture(*texture, *entity, direction, up, center, zoom);
}

void UIBlockObjectDisplayer::update()
{
    UIElement::update();
    const double step = frameTimer.getSeconds();
    frameTimer.restart();
    // After 4 idle seconds the ramp is 0, after 5.5 it is 0.5, and from 6 on it is 1. Multiplying
    // by the frame's time keeps the turning speed independent of the frame rate.
    const double beyondIdle = interactionTimer.getSeconds() - idleSecondsBeforeTurning;
    const double ramp = std::clamp(beyondIdle, 0.0, 1.0);
    yaw += float(step * double(rotationSpeed) * ramp);
    direction = getDirection();
}

void UIBlockObjectDisplayer::setLower(const glm::vec2& value)
{
    UIElement::setLower(value);
    statsDisplayer->setLower(value + glm::vec2(statsInset));
}

void UIBlockObjectDisplayer::setUpper(const glm::vec2& value)
{
    UIElement::setUpper(value);
    statsDisplayer->setUpper(value - glm::vec2(statsInset));
}

void UIBlockObjectDisplayer::render(UIMenu& menu)
{
    // The same test as in renderOverlay, so the last picture left in the texture is not shown
    // after clear().
    if (hidden || getEntity() == nullptr)
        return;
    // A texture rendered into holds its bottom row first.
    menu.drawPictureFlipped(lower, upper, Color(255, 255, 255), texture.get(), layer);
}

bool UIBlockObjectDisplayer::onMouseDown(int /*button*/)
{
    const bool over = isMouseOver();
    if (over)
        dragging = true;
    return over;
}

// Ends the drag wherever the button is released, also outside the element.
void UIBlockObjectDisplayer::onMouseUp(int /*button*/)
{
    dragging = false;
}

bool UIBlockObjectDisplayer::onMouseMove()
{
    if (!interactive)
        return false;
    bool used = false;
    if (dragging)
    {
        // A drag of 100 pixels to the right lowers yaw by 1 radian. The pointer's place is not
        // tested, so a drag goes on beyond the element's edge.
        yaw = float(double(yaw) - double(mouseMotion.x) * turnRadiansPerPixel);
        pitch = float(double(pitch) - double(mouseMotion.y) * turnRadiansPerPixel);
        pitch = std::clamp(pitch, -pitchLimit, pitchLimit);
        direction = getDirection();
        // Starts the idle time again, so the preview holds still for 5 seconds after the last drag
        // movement.
        interactionTimer.restart();
        used = true;
    }
    if (zoomable && isMouseOver() && mouseWheel != 0.0f)
    {
        // One step up from zoom 1 gives 1.05, one step down 0.95. The idle timer is left alone, so
        // zooming does not stop the turning.
        zoom *= 1.0f + mouseWheel * zoomPerWheelStep;
        used = true;
    }
    return used;
}
