/*
 * Turns the local player's input into throttle, action bits, weapon groups and an aimed position
 * for the craft being flown. Each update first decides whether the local player flies this craft,
 * then steers by keyboard or mouse, then handles weapon groups and boost, and finally lets the
 * base class run on the result. Both steering styles write the same inherited state, so the order
 * of the setters within a frame decides which value wins. Aiming follows the mouse pointer in one
 * style and the screen centre in the other.
 */
#include "ClientControlUnit.h"

#include "Components/Children.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/AimPicker.h"
#include "Ildermoor/SceneRendering/GameActionIds.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/SceneRendering/IGameInputView.h"
#include "Scene/IClientScene.h"
#include "Scene/NearestHit.h"
#include "Scene/Scene.h"
#include "Utilities/Ray.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <span>
#include <vector>

namespace cp
{
namespace client_control_input
{

using namespace game_action;

// Ties an input action to the control bit it switches, so that one table serves both presses and
// releases.
struct ActionBit
{
    int action;
    int bit;
};

// The bits are named after the craft's axes; its +x is on the left of the
// chase camera's picture, so turning left is yawing towards +x.
constexpr ActionBit keyboardBits[] = {
    {turnUp, ControlUnit::pitchUp},    {turnDown, ControlUnit::pitchDown},    {turnLeft, ControlUnit::yawRight},
    {turnRight, ControlUnit::yawLeft}, {rollLeft, ControlUnit::rollNegative}, {rollRight, ControlUnit::rollPositive},
    {primaryFire, ControlUnit::fire},
};
// With the mouse the craft turns after the camera, so the turn keys strafe instead. There are no
// roll entries because alignRoll chooses the roll bits.
constexpr ActionBit mouseBits[] = {
    {turnLeft, ControlUnit::strafeRight}, {turnRight, ControlUnit::strafeLeft}, {turnUp, ControlUnit::strafeUp},
    {turnDown, ControlUnit::strafeDown},  {primaryFire, ControlUnit::fire},
};

// Throttle per second while Accelerate or Brake is held.
constexpr float throttleRate = 0.5f;
constexpr float fullAhead = 1.0f;
constexpr float fullReverse = -0.1f;
// The look must be this close to the camera's view for the roll to follow.
constexpr float rollAlignmentCosine = 0.8f;
// A smaller sideways part of the camera's up is level enough.
constexpr float levelTilt = 0.01f;
constexpr float ownAimDistance = 1000.0f;
// The aim ray runs this many times as far as the far-plane point under the
// screen point.
constexpr float aimReach = 10000.0f;

using Query = bool (IGameInputView::*)(int) const;

// The query is a member pointer, so the same table can be asked for keys that went down or keys
// that went up. Matches are combined by or; no match gives 0, which changes no action.
int bitsOf(std::span<const ActionBit> table, const IGameInputView& input, Query query)
{
    int bits = 0;
    for (const ActionBit& entry : table)
        if ((input.*query)(entry.action))
            bits |= entry.bit;
    return bits;
}

// Keeps the throttle within -0.1 to 1: 1.2 becomes 1 and -0.3 becomes -0.1.
float limitedThrottle(float throttle)
{
    return throttle > fullAhead ? fullAhead : std::max(throttle, fullReverse);
}

} // namespace client_control_input

namespace input_rules = client_control_input;

ClientControlUnit::ClientControlUnit(Entity* owner) : ControlUnit(owner)
{
}

void ClientControlUnit::update(float timeStep)
{
    // Stored before the base update because steeringFactor reads it.
    playerControlled = isFlownByLocalPlayer();
    if (playerControlled)
        updateFromInput(timeStep);
    ControlUnit::update(timeStep);
}

// A scene that is no client scene fails the cast and counts as having no player, so the answer is
// false there.
bool ClientControlUnit::isFlownByLocalPlayer() const
{
    auto* scene = dynamic_cast<IClientScene*>(getScene());
    const IClientPlayer* player = scene ? scene->getPlayer() : nullptr;
    return player && player->getCraft() == getEntity() && player->getStateKind() == IClientPlayer::flying;
}

// The new unit takes over nothing from this one, neither throttle nor weapon groups.
BaseComponent* ClientControlUnit::clone() const
{
    return new ClientControlUnit();
}

float ClientControlUnit::steeringFactor(float cosine)
{
    return playerControlled ? 1.0f : ControlUnit::steeringFactor(cosine);
}

void ClientControlUnit::updateFromInput(float timeStep)
{
    const IGameInputView& input = IGameInputView::current();
    switch (input.getControlStyleType())
    {
    case IGameInputView::keyboardSteering:
        steerByKeyboard(timeStep);
        break;
    case IGameInputView::mouseSteering:
        steerByMouse();
        break;
    default:
        break;
    }
    // Comes after steering because the boost rule reads the throttle that steering has just set.
    updateWeaponGroupsAndBoost();
    if (input.isPressed(input_rules::swapControls))
        stop();
}

void ClientControlUnit::steerByKeyboard(float timeStep)
{
    using namespace input_rules;
    const IGameInputView& input = IGameInputView::current();
    const int pressed = bitsOf(keyboardBits, input, &IGameInputView::isPressed);
    const int released = bitsOf(keyboardBits, input, &IGameInputView::isReleased);

    // Remembers which side of standstill the press began on. Braking from 0.3 with steps of 0.05
    // ends exactly at 0 and stays there while the key is held; a new press starts from 0, so
    // neither clamp applies and the craft can reverse.
    if (input.isPressed(brake) || input.isPressed(accelerate))
        throttleAtPress = controlValue;
    // A press that began on the other side of standstill stops there.
    float delta = 0.0f;
    if (input.isDown(accelerate))
    {
        delta = throttleRate * timeStep;
        if (throttleAtPress < 0.0f && controlValue + delta > 0.0f)
            delta = -controlValue;
    }
    // Subtracts from what accelerating gave, so with both keys held the two steps cancel unless a
    // clamp steps in.
    if (input.isDown(brake))
    {
        delta -= throttleRate * timeStep;
        if (throttleAtPress > 0.0f && controlValue + delta < 0.0f)
            delta = -controlValue;
    }
    float throttle = controlValue;
    // Any throttle but 0 goes to 0, and 0 goes to full ahead. The exact comparison works because
    // the clamps above land on 0 itself.
    if (input.isPressed(inverseVelocity))
        throttle = throttle == 0.0f ? fullAhead : 0.0f;
    setControlValue(limitedThrottle(throttle + delta));

    setRotationFactors(glm::vec3(1.0f));
    // Only changes are applied, so a held key keeps its bit from frame to frame. Removing comes
    // last: a key pressed and released within one frame ends up off.
    addActions(pressed);
    removeActions(released);
    updateAimedPosition(input.getMousePosition());
}

// Here the throttle jumps at each press and release instead of ramping, so the time step plays no
// part.
void ClientControlUnit::steerByMouse()
{
    using namespace input_rules;
    const IGameInputView& input = IGameInputView::current();
    if (input.isPressed(accelerate))
        setControlValue(fullAhead);
    if (input.isReleased(accelerate))
        setControlValue(0.0f);
    if (input.isPressed(brake))
        setControlValue(fullReverse);
    if (input.isReleased(brake))
        setControlValue(0.0f);

    const Rendering* rendering = Rendering::getInstance();
    // Half the resolution is the screen centre: (960, 540) at 1920 by 1080.
    if (rendering)
        updateAimedPosition(rendering->getResolution() * 0.5f);
    const int pressed = bitsOf(mouseBits, input, &IGameInputView::isPressed);
    const int released = bitsOf(mouseBits, input, &IGameInputView::isReleased);

    // Turning and rolling are decided anew in every frame.
    removeActions(movementActions);
    // flyTo commands a speed of its own; the player's throttle wins.
    const float throttle = controlValue;
    // While noTurning is held, neither flyTo nor the roll runs, so the movement bits cleared above
    // are not set again by them.
    if (rendering && !input.isDown(noTurning))
    {
        const Camera& camera = rendering->getCamera();
        flyTo(camera.getPosition() + camera.getDirection() * 0.5f * camera.getFarPlane());
        alignRoll(camera);
    }
    setControlValue(limitedThrottle(throttle));

    // Follows the clearing above, which could otherwise wipe out this frame's presses.
    addActions(pressed);
    removeActions(released);
}

// Rolls the craft so that its up follows the camera's, while it looks
// roughly where the camera does.
void ClientControlUnit::alignRoll(const Camera& camera)
{
    using namespace input_rules;
    const EntityPosition& at = requireSibling<Position>(*this).getCurrent();
    // A cosine of 0.8 is about 37 degrees. Written as a negated comparison so that a NaN also
    // returns.
    if (!(glm::dot(at.getLook(), camera.getDirection()) > rollAlignmentCosine))
        return;
    // Expressed in the craft's own axes, the camera's up is (0, 1, 0) when both are level, so x
    // alone measures the tilt. A zero vector gives tilt 0 and no roll.
    const glm::vec3 up = normalizeOrZero(at.getTransform().getInverse().transformNormal(camera.getUp()));
    const float tilt = up.x;
    if (std::abs(tilt) <= levelTilt)
        return;
    if (!keepTurning(glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f), up))
        return;
    addActions(tilt > 0.0f ? rollNegative : rollPositive);
}

void ClientControlUnit::updateWeaponGroupsAndBoost()
{
    using namespace input_rules;
    const IGameInputView& input = IGameInputView::current();
    if (input.isPressed(allWeapons))
        setWeaponGroups(allWeaponGroups);
    // A tap toggles a group; holding its key selects it alone.
    for (int group = 1; group <= 9; ++group)
    {
        // Group keys follow allWeapons in sequence and group n owns bit n. With groups 1 and 2
        // selected (mask 6), pressing 3 gives 14, and holding it on then gives 8.
        if (input.isPressed(allWeapons + group))
            setWeaponGroups(weaponGroups ^ (1 << group));
        if (input.isHeldLong(allWeapons + group))
            setWeaponGroups(1 << group);
    }

    // No boost while standing or reversing.
    if (controlValue <= 0.0f)
    {
        // Returning here also keeps a held boost key from setting the bit again.
        removeActions(boost);
        return;
    }
    if (input.isHeldLong(jumpBoost))
        addActions(boost);
    if (input.isReleased(jumpBoost))
        removeActions(boost);
}

void ClientControlUnit::setWeaponGroups(int groups)
{
    // Repeating the same mask, as a held group key may do, does not mark the unit as changed.
    if (groups != weaponGroups)
        changed = true;
    weaponGroups = groups;
}

void ClientControlUnit::updateAimedPosition(const glm::vec2& screenPoint)
{
    // Without a rendering instance the previous aim stays.
    if (const Rendering* rendering = Rendering::getInstance())
        setAimedPosition(aimPointUnder(screenPoint, *rendering));
}

glm::vec3 ClientControlUnit::aimPointUnder(const glm::vec2& screenPoint, const Rendering& rendering) const
{
    Entity* selected = getSelectedObject();
    if (!selected)
        return nearestPointOnRay(screenPoint, rendering);
    // For the craft itself or one of its children, the aim is a point 1000 ahead of the selected
    // entity along its own look, independent of the screen point.
    if (isCraftOrChild(selected))
    {
        const EntityPosition& at = selected->get<Position>().getCurrent();
        return glm::vec3(at.getTranslation()) + at.getLook() * input_rules::ownAimDistance;
    }
    // A pick that gives no point leaves the aim where it was.
    glm::vec3 point = desiredVelocity;
    AimPicker::pickShieldOrEntityPoint(point, screenPoint, *selected, rendering.getCamera(),
                                       rendering.getRenderTargetSize());
    return point;
}

// The nearest point hit on the camera's ray through the screen point, else
// the ray's far end.
glm::vec3 ClientControlUnit::nearestPointOnRay(const glm::vec2& screenPoint, const Rendering& rendering) const
{
    const Camera& camera = rendering.getCamera();
    const glm::vec3 eye = camera.getPosition();
    // Depth 1 puts the point on the far plane; its offset from the eye gives the ray's direction,
    // which is then lengthened.
    const glm::vec3 farPoint = camera.unProject(glm::vec3(screenPoint, 1.0f), rendering.getResolution());
    const glm::vec3 reach = (farPoint - eye) * input_rules::aimReach;

    std::vector<Entity*> candidates;
    getScene()->getEntitiesOnRay(Ray(eye, reach), candidates);
    // Distance is measured from the camera, not from the craft. The craft itself is skipped below,
    // or aiming across it would put the aim on its own hull.
    NearestHit<const Entity*> nearest(eye);
    for (const Entity* candidate : candidates)
    {
        glm::vec3 hit(0.0f);
        if (candidate != getEntity() &&
            AimPicker::pickShieldOrEntityPoint(hit, screenPoint, *candidate, camera, rendering.getRenderTargetSize()))
            nearest.offer(candidate, hit);
    }
    // With no hit there is still a point to aim at, so shots into empty space keep their
    // direction.
    return nearest.found() ? nearest.point() : eye + reach;
}

// Looks only in the craft's own Children list, and a craft without that component has no children;
// a child's child counts only if it is listed there too.
bool ClientControlUnit::isCraftOrChild(Entity* entity) const
{
    if (entity == getEntity())
        return true;
    const Children* children = getEntity()->tryGet<Children>();
    return children && children->getChildren().contains(entity);
}

} // namespace cp
