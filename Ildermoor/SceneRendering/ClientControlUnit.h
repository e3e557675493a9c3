// The control unit of a craft in the client. For every craft but one it is
// the logic control unit: scripts and artificial pilots write its commands.
// The exception is the local player's craft while the player flies it: in
// each update, before the logic update, the unit turns the player's input
// (IGameInputView) of the current control style into commands, which the
// engine, thrusters and turrets then follow as they follow any pilot.
//
// Keyboard steering: turn, roll and fire keys hold their action bits; the
// throttle (controlValue) moves by 0.5 per second while Accelerate or Brake
// is held, stopping at 0 when the press began on the other side of it;
// Inverse Velocity switches between standstill and full speed; the aim
// follows the mouse. Mouse steering: Forward, Backward and their releases
// set the throttle to 1, -0.1 and 0; the craft flies towards the point half
// the far distance ahead of the camera and rolls to the camera's up, unless
// No Turning is held; the strafe keys hold the strafe bits; the aim follows
// the screen centre. Both: the weapon group keys, boost while Jump / Boost is
// held long and the throttle is above 0, and Swap Controls stops the craft.
// Under the player the throttle stays within -0.1 and 1.
//
// Aim: a selected target that is the craft or one of its children is aimed
// at 1000 units ahead of it; another target at its point under the screen
// point (AimPicker); without a target, the nearest point that AimPicker hits
// on the camera's ray through the screen point among the scene's entities,
// the craft left out, else a point far out on that ray. The aim becomes the
// turrets' aim point (setAimedPosition). The camera, the window resolution
// and the render-target size come from Rendering; without one nothing is
// aimed and the mouse style does not steer.
//
// Units: seconds, world units; screen points in window pixels, origin at
// the top left, y downwards.
//
// Errors: the player's craft without a cp::Position fails in the mouse
// style's steering, and a selected craft or child without one in the aim,
// with std::runtime_error "Component Position not found".
//
// Stored forms: those of the logic unit; the client never saves it, and a
// clone is a fresh unit without entity that copies nothing.
//
// Threads: the scene's thread only; throttleAtPress and the input view are
// unlocked values of the process.
#pragma once

#include "Components/ControlUnit.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Camera;
class Rendering;

namespace cp
{

class ClientControlUnit final : public ControlUnit
{
public:
    // The throttle when Accelerate or Brake last went down, for all units.
    inline static float throttleAtPress = 0.0f;

    explicit ClientControlUnit(Entity* owner = nullptr);

    // Steers from the input when the local player flies the craft, then the
    // logic update.
    void update(float timeStep) override;
    BaseComponent* clone() const override;
    // 1 while the player steers, else the logic unit's factor.
    float steeringFactor(float cosine) override;

    // Whether the last update steered from the player's input.
    bool isPlayerControlled() const { return playerControlled; }

private:
    bool isFlownByLocalPlayer() const;
    void updateFromInput(float timeStep);
    void steerByKeyboard(float timeStep);
    void steerByMouse();
    void alignRoll(const Camera& camera);
    void updateWeaponGroupsAndBoost();
    void updateAimedPosition(const glm::vec2& screenPoint);
    glm::vec3 aimPointUnder(const glm::vec2& screenPoint, const Rendering& rendering) const;
    glm::vec3 nearestPointOnRay(const glm::vec2& screenPoint, const Rendering& rendering) const;
    bool isCraftOrChild(Entity* entity) const;
    void setWeaponGroups(int groups);

    bool playerControlled = false;
};

} // namespace cp
