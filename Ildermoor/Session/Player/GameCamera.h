// The local player's camera: a Camera that each player state moves once per
// frame in one of four ways.
//
// - updateFreeCamera: flies freely with the camera keys and turns with the
//   mouse, no craft needed.
// - chaseWithMouseSteering: follows the craft of the mouse control style from
//   behind and above, turning with the mouse and rolling with the craft's
//   roll keys.
// - chaseWithKeyboardSteering: follows the craft of the keyboard control
//   style from a fixed place in its own frame, around which "Move Cam 2" and
//   the mouse orbit.
// - updateBuildingCamera: orbits a point of the edited entity in building
//   mode.
//
// Input: the game actions "Roll Right" (5), "Roll Left" (6), "Move Cam 2"
// (71), "Reset Camera" (72) and "Camera Forward", "Backward", "Left",
// "Right" (73 to 76), the mouse motion and wheel, the pause menu and the free
// mouse from GameInput::instance(); Ctrl and Shift from the living Input,
// which also warps the pointer back when "Move Cam 2" ends (no Input: no key
// held, no warp). The mouse sensitivity and the eight displacements ("1st"
// for the mouse chase, "3rd" for the keyboard chase) are read from
// GraphicsTuning::instance() whenever they are used, so a reload counts from
// the next frame on.
//
// Units: world units and seconds; angles in radians. Orbit angles: pitch
// turns about the camera's left (or the entity's x) axis, yaw about its up
// (or the entity's y) axis; both are kept in (-pi, pi] and pitch within the
// mode's limit. Distances are between the eye and the orbit centre.
//
// mode tells which family ran last: mouseDriven (1) after the free camera or
// the mouse chase, which force mouseOrbit on and start every frame from yaw
// and pitch 0; orbiting (3) after the keyboard chase or the building camera,
// where the angles accumulate. Entering an orbiting mode from a mouse-driven
// one clears mouseOrbit.
//
// Errors: a craft or edited entity that lacks a component the mode needs
// throws ComponentHolder's std::runtime_error "Component <name> not found"
// before the camera changes. Degenerate vectors (a zero up vector, an up
// vector along the view) give zero vectors, never non-finite ones. Copies
// take every field, the Camera's included.
//
// Threads: the main thread only. Two values are shared by every camera of the
// process (freeCameraVelocity, smoothedCraftVelocity); nothing is locked.
#pragma once

#include "Ildermoor/Rendering/Camera/Camera.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Entity;

class GameCamera : public Camera
{
public:
    // The values of mode.
    static constexpr int mouseDriven = 1;
    static constexpr int orbiting = 3;

    // The pitch limits of the modes.
    static constexpr float pitchLimit = 1.4922553f;
    static constexpr float keyboardChasePitchLimit = 1.256636f;

    // A new Camera; mode 0, no saved mouse position, both angles 0, distance
    // 5, target distance 0.2, neither resetting nor orbiting with the mouse.
    GameCamera() = default;

    // Moves by the shared free-camera velocity, which the held camera keys
    // raise along the view and left directions (by 0.2 per second, 2 with
    // Shift) and which loses 0.75 x dt of itself each frame; turns by this
    // frame's mouse motion unless the pause menu is shown.
    void updateFreeCamera(float dt);
    // Needs the craft's Velocity, Position and BoundingBox; rolls with its
    // Thrusters when it has them.
    void chaseWithMouseSteering(float dt, Entity& craft);
    // Needs the craft's Plan, BoundingBox and Position.
    void chaseWithKeyboardSteering(float dt, Entity& craft);
    // Orbits focus, a point in the entity's own frame, at no less than
    // max(1, minimumDistance). Needs the entity's Position.
    void updateBuildingCamera(float dt, Entity& entity, const glm::vec3& focus, float minimumDistance);

    int getMode() const { return mode; }
    // Window pixels of the mouse when "Move Cam 2" went down.
    glm::vec2 getSavedMousePosition() const { return savedMousePosition; }
    float getPitch() const { return pitch; }
    float getYaw() const { return yaw; }
    // The orbit angles of the orbiting modes; the mouse-driven modes clear
    // them every frame.
    void setPitch(float value) { pitch = value; }
    void setYaw(float value) { yaw = value; }
    float getDistance() const { return distance; }
    float getTargetDistance() const { return targetDistance; }
    // "Reset Camera" is bringing both angles back to 0.
    bool isResetting() const { return resetting; }
    // Mouse motion turns the camera: whether the game input captures the
    // mouse while flying or building asks this.
    bool isMouseOrbit() const { return mouseOrbit; }

    // Shared by every camera of the process, zero at first use.
    static glm::vec3& freeCameraVelocity();
    static glm::vec3& smoothedCraftVelocity();

private:
    // Where the eye, the point looked at and the up vector go, relative to
    // the orbit centre.
    struct Offsets
    {
        glm::vec3 eye;
        glm::vec3 target;
        glm::vec3 up;
    };

    // "Move Cam 2" starts and ends the mouse orbit, "Reset Camera" starts
    // the reset unless Ctrl is held for another purpose.
    void updateControls();
    // The mouse turn (while orbiting with the mouse), the wrap and clamp of
    // the angles, and the reset.
    void updateOrbit(float dt, float limit);
    // The mouse wheel's zoom of targetDistance, kept within [minimum, 30000].
    void zoom(float minimum);
    // The mouse turn and the zoom of a chase frame: not while the pause menu
    // is shown or the mouse is free.
    void orbitAndZoomUnlessMouseFree(float dt, float minimum);
    Offsets computeOrbitOffsets(const glm::vec3& upAxis, const glm::vec3& pitchAxis,
                                const glm::vec3& viewDirection) const;
    Offsets computeKeyboardChaseOffsets() const;
    // Moves position, up, target and distance a part of the way to their
    // goals (all of it once dt reaches 0.05 s) and looks from there.
    void moveSmoothlyTo(float dt, const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up);
    // The up vector turned about the view by the craft's roll of this frame.
    void rollWithCraft(float dt, Entity& craft);
    // Mode 3, after clearing mouseOrbit when a mouse-driven mode ran last.
    void enterOrbitingMode();
    // The part of the way that the smoothed values move in a frame.
    static float smoothingFactor(float dt);
    // The smallest distance that keeps the eye outside the craft's box.
    static float chaseMinimumDistance(const glm::vec3& boxSize);
    // The rotation by pitch about pitchAxis, then by yaw about upAxis.
    Matrix orbitRotation(const glm::vec3& upAxis, const glm::vec3& pitchAxis) const;

    int mode = 0;
    glm::vec2 savedMousePosition = glm::vec2(0.0f);
    float pitch = 0.0f;
    float yaw = 0.0f;
    float distance = 5.0f;
    float targetDistance = 0.2f;
    bool resetting = false;
    bool mouseOrbit = false;
};
