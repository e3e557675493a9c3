/*
 * Moves the local player's camera once per frame in one of four ways, each reading the input,
 * updating the orbit angles and zoom, and ending in lookAt. The two mouse-driven ways turn the
 * camera's own axes by this frame's mouse motion alone. The two orbiting ways keep yaw and pitch
 * between frames and rebuild eye and target in the entity's frame, then glide towards them. In all
 * but the free camera, offsets are computed from distance before distance moves towards
 * targetDistance, so a zoom step first shows in the next frame. The free flight's velocity and the
 * mouse chase's lag are shared statics, not fields, so they carry on when a camera is copied.
 */
#include "GameCamera.h"

#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace
{

// The angles wrap with these values, not with the floats nearest pi and 2 pi.
constexpr float gameCameraPi = 3.14159f;
constexpr float gameCameraTwoPi = 6.28318f;
// Radians of turn per pixel of mouse motion at sensitivity 1.
constexpr float gameCameraRadiansPerPixel = 0.002f;
// "Reset Camera" takes this share of the angles away per second.
constexpr float gameCameraResetRate = 5.0f;
// One wheel step changes the target distance by this share of itself.
constexpr float gameCameraZoomStep = 1.0f / 15.0f;
constexpr float gameCameraMaximumDistance = 30000.0f;
// Smoothed values go this share of the way per second (all of it from 0.05 s).
constexpr float gameCameraSmoothingRate = 20.0f;
// Free camera: speed-up per second along a held direction, and the share of
// the velocity lost per second.
constexpr float gameCameraFreeSpeed = 0.2f;
constexpr float gameCameraFreeSpeedWithShift = 2.0f;
constexpr float gameCameraFreeDecay = 0.75f;
// Mouse chase: the camera lags by this share of the craft's velocity, closing
// the gap by this share per frame.
constexpr float gameCameraVelocityLag = 0.025f;
constexpr float gameCameraVelocitySmoothing = 0.15f;
// Keyboard chase: the eye looks down at the craft from behind, the target
// lies ahead of it (both per unit of distance, in the craft's frame).
const glm::vec3 gameCameraKeyboardChaseEye(0.0f, 0.34425464f, -0.93887633f);
const glm::vec3 gameCameraKeyboardChaseTarget(0.0f, 0.0f, 1.0f);

// Into (-pi, pi]: a value inside comes back to itself (up to rounding), one
// turn too far is brought back once.
float gameCameraWrap(float angle)
{
    // An angle of 1 goes up to 7.28318 and back to 1; -4 becomes 2.28318 and stays; 4 skips this
    // step and becomes -2.28318 below. Only one turn is corrected, so callers must wrap after each
    // small change.
    if (angle < gameCameraPi)
        angle += gameCameraTwoPi;
    if (angle > gameCameraPi)
        angle -= gameCameraTwoPi;
    return angle;
}

// A rotation about a zero axis (a degenerate left or up vector) is none, so
// that no division by the axis' length makes the camera non-finite.
Matrix gameCameraTurn(float angle, const glm::vec3& axis)
{
    if (glm::dot(axis, axis) == 0.0f)
        return Matrix();
    return rotate(Matrix(), angle, axis);
}

bool gameCameraCtrlDown()
{
    Input* input = Input::getInstance();
    return input != nullptr && input->isCtrlDown();
}

bool gameCameraShiftDown()
{
    Input* input = Input::getInstance();
    return input != nullptr && input->isShiftDown();
}

} // namespace

// Only updateFreeCamera decays this velocity, so whatever is left when another mode takes over is
// still there when free flight resumes.
glm::vec3& GameCamera::freeCameraVelocity()
{
    static glm::vec3 velocity(0.0f);
    return velocity;
}

glm::vec3& GameCamera::smoothedCraftVelocity()
{
    static glm::vec3 velocity(0.0f);
    return velocity;
}

void GameCamera::updateFreeCamera(float dt)
{
    const GameInput& input = GameInput::instance();
    mode = mouseDriven;
    const glm::vec3 left = getLeft();
    const glm::vec3 direction = getDirection();
    const float step = dt * (gameCameraShiftDown() ? gameCameraFreeSpeedWithShift : gameCameraFreeSpeed);

    // A reference to the shared value: the changes below persist into the next frame.
    glm::vec3& velocity = freeCameraVelocity();
    if (input.isDown(GameInput::CameraForward))
        velocity += direction * step;
    if (input.isDown(GameInput::CameraBackward))
        velocity -= direction * step;
    if (input.isDown(GameInput::CameraLeft))
        velocity += left * step;
    if (input.isDown(GameInput::CameraRight))
        velocity -= left * step;

    mouseOrbit = true;
    // Gain and loss balance at about 0.2 / 0.75 = 0.27 along a held unit direction, or 2 / 0.75 =
    // 2.7 with Shift. The velocity is a step per frame, added to the position as it is.
    velocity *= 1.0f - gameCameraFreeDecay * dt;
    const glm::vec3 position = getPosition() + velocity;

    updateControls();
    // Last frame's turn is already part of the camera's direction and up vector, so the angles
    // must restart from 0 or it would be applied again. With the pause menu shown they stay 0 and
    // the view keeps its direction.
    yaw = 0.0f;
    pitch = 0.0f;
    if (input.isPauseMenuHidden())
        updateOrbit(dt, pitchLimit);

    const Matrix turn = orbitRotation(getUp(), left);
    const glm::vec3 turnedDirection = turn.transformNormal(direction);
    lookAt(position, position + turnedDirection, turn.transformNormal(getUp()));
}

void GameCamera::chaseWithMouseSteering(float dt, Entity& craft)
{
    // The required components are fetched before anything is assigned, so a missing one throws
    // while the camera is still unchanged.
    const cp::Velocity& craftVelocity = craft.get<cp::Velocity>();
    const Matrix& placement = craft.get<cp::Position>().getCurrent().getTransform();
    const cp::BoundingBox& box = craft.get<cp::BoundingBox>();
    mode = mouseDriven;

    glm::vec3& lag = smoothedCraftVelocity();
    // At a steady speed of 100 the goal is 2.5: from 0 the lag becomes 0.375, then 0.69375, and so
    // on. The step is per frame and does not depend on dt.
    lag += (glm::vec3(craftVelocity.getVelocity()) * gameCameraVelocityLag - lag) * gameCameraVelocitySmoothing;
    // Only turned, not moved: the craft's position is added once, in offset below.
    const glm::vec3 centre = placement.transformNormal(box.position);

    mouseOrbit = true;
    updateControls();
    yaw = 0.0f;
    pitch = 0.0f;
    orbitAndZoomUnlessMouseFree(dt, chaseMinimumDistance(box.size));
    // Must come before the offsets, which take the rolled up vector as their yaw axis.
    rollWithCraft(dt, craft);

    const Offsets offsets = computeOrbitOffsets(getUp(), getLeft(), getDirection());
    const glm::vec3 forward = offsets.target - offsets.eye;
    // The offsets carry the up vector from before the mouse turn. The two cross products make it
    // perpendicular to the turned view again and give the right direction for the sideways
    // displacement.
    const glm::vec3 right = normalizeOrZero(glm::cross(forward, offsets.up));
    const glm::vec3 cameraUp = normalizeOrZero(glm::cross(right, forward));

    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const float up = box.size.y * tuning.CameraRelativeDisplacementUp1st + tuning.CameraAbsoluteDisplacementUp1st;
    const float aside =
        box.size.x * tuning.CameraRelativeDisplacementRight1st + tuning.CameraAbsoluteDisplacementRight1st;
    // Added to eye and target alike, so it shifts the craft within the picture without changing
    // the view direction.
    const glm::vec3 offset = centre - lag + cameraUp * up + right * aside + placement.getPosition();

    distance += (targetDistance - distance) * smoothingFactor(dt);
    lookAt(offsets.eye + offset, offsets.target + offset, cameraUp);
}

void GameCamera::chaseWithKeyboardSteering(float dt, Entity& craft)
{
    const glm::vec3 planCentre = craft.get<cp::Plan>().getBoundingBox().position;
    const glm::vec3 size = craft.get<cp::BoundingBox>().size;
    const Matrix& placement = craft.get<cp::Position>().getCurrent().getTransform();
    // Comes before updateControls, so that a "Move Cam 2" press in the first orbiting frame is not
    // cleared again.
    enterOrbitingMode();

    updateControls();
    updateOrbit(dt, keyboardChasePitchLimit);
    zoom(chaseMinimumDistance(size));

    const Offsets offsets = computeKeyboardChaseOffsets();
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const float aside = size.x * tuning.CameraRelativeDisplacementRight3rd + tuning.CameraAbsoluteDisplacementRight3rd;
    const float up = size.y * tuning.CameraRelativeDisplacementUp3rd + tuning.CameraAbsoluteDisplacementUp3rd;
    // The craft looks along +z with +y up, so +x is its left and subtracting aside moves the
    // camera to the right.
    const glm::vec3 shift(planCentre.x - aside, planCentre.y + up, planCentre.z);
    moveSmoothlyTo(dt, placement.transformCoord(offsets.eye + shift), placement.transformCoord(offsets.target + shift),
                   placement.transformNormal(offsets.up));
}

void GameCamera::updateBuildingCamera(float dt, Entity& entity, const glm::vec3& focus, float minimumDistance)
{
    const Matrix& placement = entity.get<cp::Position>().getCurrent().getTransform();
    enterOrbitingMode();

    updateControls();
    updateOrbit(dt, pitchLimit);
    zoom(std::max(1.0f, minimumDistance));

    // In the entity's own axes: with both angles 0 the eye sits at focus minus distance along z,
    // and the view turns with the entity.
    const Offsets offsets =
        computeOrbitOffsets(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    moveSmoothlyTo(dt, placement.transformCoord(offsets.eye + focus), placement.transformCoord(offsets.target + focus),
                   placement.transformNormal(offsets.up));
}

void GameCamera::updateControls()
{
    const GameInput& input = GameInput::instance();
    if (input.isPressed(GameInput::MoveCamera2) && !mouseOrbit)
    {
        // Saved only at the start of an orbit, so that the pointer can return there when the key
        // is released.
        savedMousePosition = input.getMousePosition();
        mouseOrbit = true;
    }
    if (input.isReleased(GameInput::MoveCamera2) && mouseOrbit)
    {
        if (Input* device = Input::getInstance())
            device->setMousePosition(savedMousePosition);
        mouseOrbit = false;
    }
    if (input.isPressed(GameInput::ResetCamera))
        resetting = true;
    // With Ctrl the key belongs to a Ctrl combination, unless it is Ctrl itself.
    const bool boundToCtrl = input.isBoundTo(GameInput::ResetCamera, SDLK_LCTRL, GameInput::keyboard) ||
                             input.isBoundTo(GameInput::ResetCamera, SDLK_RCTRL, GameInput::keyboard);
    // Held Ctrl also ends a reset that is already running, not just one requested in this frame.
    if (gameCameraCtrlDown() && !boundToCtrl)
        resetting = false;
}

void GameCamera::updateOrbit(float dt, float limit)
{
    if (mouseOrbit)
    {
        const GameInput& input = GameInput::instance();
        const float perPixel = GraphicsTuning::instance().MouseSensitivity * gameCameraRadiansPerPixel;
        // At sensitivity 1, 10 pixels turn by 0.02 radians. Turning with the mouse cancels a
        // running reset, which would otherwise pull against it.
        yaw -= input.getMouseAxis(0) * perPixel;
        pitch += input.getMouseAxis(1) * perPixel;
        resetting = false;
    }
    // Wrapped first, then clamped; both limits lie below a quarter turn, which keeps the orbit
    // from tipping over the pole.
    pitch = std::clamp(gameCameraWrap(pitch), -limit, limit);
    yaw = gameCameraWrap(yaw);
    if (resetting)
    {
        // With dt 0.02 a tenth goes each frame: 1, 0.9, 0.81. The angles only approach 0, and the
        // flag stays set until a mouse orbit or Ctrl clears it.
        yaw -= yaw * gameCameraResetRate * dt;
        pitch -= pitch * gameCameraResetRate * dt;
    }
}

void GameCamera::zoom(float minimum)
{
    const float wheel = GameInput::instance().getMouseAxis(2);
    // One wheel step takes 15 to 14. The minimum applies even without wheel motion, so the initial
    // 0.2 rises to at least 1 at the first call; every caller passes 1 or more. The maximum is
    // applied last and wins over a larger minimum.
    targetDistance =
        std::min(std::max(minimum, targetDistance * (1.0f - wheel * gameCameraZoomStep)), gameCameraMaximumDistance);
}

void GameCamera::orbitAndZoomUnlessMouseFree(float dt, float minimum)
{
    const GameInput& input = GameInput::instance();
    if (!input.isPauseMenuHidden() || input.isMouseFree())
        return;
    updateOrbit(dt, pitchLimit);
    zoom(minimum);
}

GameCamera::Offsets GameCamera::computeOrbitOffsets(const glm::vec3& upAxis, const glm::vec3& pitchAxis,
                                                    const glm::vec3& viewDirection) const
{
    const Matrix turn = orbitRotation(upAxis, pitchAxis);
    return {turn.transformNormal(-viewDirection * distance), glm::vec3(0.0f), upAxis};
}

GameCamera::Offsets GameCamera::computeKeyboardChaseOffsets() const
{
    // The eye direction has unit length: at distance 10 and zero angles the eye is 3.44 above and
    // 9.39 behind, looking at a point 10 ahead. Both points turn together.
    const Matrix turn = orbitRotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return {turn.transformNormal(gameCameraKeyboardChaseEye * distance),
            turn.transformNormal(gameCameraKeyboardChaseTarget * distance), glm::vec3(0.0f, 1.0f, 0.0f)};
}

void GameCamera::moveSmoothlyTo(float dt, const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up)
{
    const float part = smoothingFactor(dt);
    const glm::vec3 newPosition = getPosition() + (eye - getPosition()) * part;
    // Blending two unit vectors shortens them, hence the normalization.
    const glm::vec3 newUp = normalizeOrZero(getUp() + (up - getUp()) * part);
    const glm::vec3 newTarget = getTarget() + (target - getTarget()) * part;
    distance += (targetDistance - distance) * part;
    lookAt(newPosition, newTarget, newUp);
}

void GameCamera::rollWithCraft(float dt, Entity& craft)
{
    const cp::Thrusters* thrusters = craft.tryGet<cp::Thrusters>();
    if (thrusters == nullptr)
        return;
    const GameInput& input = GameInput::instance();
    const float roll = float(thrusters->roll) * thrusters->getEnergyFactor() * dt;
    float angle = 0.0f;
    if (input.isDown(GameInput::RollLeft))
        angle = -roll;
    // Tested second, so "Roll Right" wins when both keys are held.
    if (input.isDown(GameInput::RollRight))
        angle = roll;
    if (angle == 0.0f)
        return;
    const Matrix turn = gameCameraTurn(angle, getDirection());
    lookAt(getPosition(), getTarget(), turn.transformNormal(getUp()));
}

// The mouse-driven modes switch mouseOrbit on without a key. It is cleared only on the change of
// mode, since clearing it every frame would cut off an orbit held with "Move Cam 2".
void GameCamera::enterOrbitingMode()
{
    if (mode == mouseDriven)
        mouseOrbit = false;
    mode = orbiting;
}

float GameCamera::smoothingFactor(float dt)
{
    // A frame of 0.01 s moves 0.2 of the way. Without the upper bound, a frame longer than 0.05 s
    // would overshoot the goal.
    return std::clamp(gameCameraSmoothingRate * dt, 0.0f, 1.0f);
}

// Half the diagonal of the box seen from the side, its width left out: height 6 and length 8 give
// 5. Tiny craft get 1.
float GameCamera::chaseMinimumDistance(const glm::vec3& boxSize)
{
    const float halfHeight = boxSize.y * 0.5f;
    const float halfLength = boxSize.z * 0.5f;
    return std::max(1.0f, std::sqrt(halfHeight * halfHeight + halfLength * halfLength));
}

Matrix GameCamera::orbitRotation(const glm::vec3& upAxis, const glm::vec3& pitchAxis) const
{
    return gameCameraTurn(pitch, pitchAxis) * gameCameraTurn(yaw, upAxis);
}
