/*
 * Drives a camera frame by frame through its four ways of moving and compares the resulting eye,
 * target, up vector, angles and distances with values worked out by hand. A test frame sends
 * input, calls one camera update through run or directly, and ends with nextFrame, which drops
 * presses and mouse motion. Input reaches the camera on two paths, the game-action layer and the
 * device, and the fixture keeps them in step. The free-flight and craft velocities are shared by
 * all cameras, as are the layer and the tuning, so they have to be reset or given back around each
 * test.
 */
#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/tests/GameInputTesting.h"
#include "Ildermoor/UI/tests/InputTestWindow.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// What a test craft is made of: one block of the given box, placed and
// turned by its position; each component may be left out.
struct GameCameraCraftParts
{
    // Centre and size of the block in the craft's own frame; position and look turn it into the
    // world.
    glm::vec3 boxCentre{0.0f};
    glm::vec3 boxSize{1.0f};
    glm::vec3 translation{0.0f};
    // The up direction given with it is fixed at +y, so a look along y would leave the orientation
    // undefined.
    glm::vec3 look{0.0f, 0.0f, 1.0f};
    // Used only while hasVelocity is set.
    glm::vec3 velocity{0.0f};
    bool position = true;
    bool plan = true;
    bool boundingBox = true;
    bool hasVelocity = true;
    // Fixed at a roll rate of 2 rad/s with half of its energy.
    bool thrusters = false;
};

// An entity assembled from the chosen parts: components are added first, then initialised, and the
// thrusters get their fixed values last.
struct GameCameraCraft
{
    explicit GameCameraCraft(const GameCameraCraftParts& parts = {}) : entity(nullptr)
    {
        if (parts.position)
        {
            cp::Position position;
            position.jumpTo(parts.translation);
            position.jumpOrientation(parts.look, glm::vec3(0.0f, 1.0f, 0.0f));
            entity.addComponent(position);
        }
        if (parts.plan)
        {
            cp::Plan plan;
            plan.setPlan(createSingleBlockPlan(parts.boxCentre, parts.boxSize, 1, Material(0), Color(), Matrix()));
            entity.addComponent(plan);
        }
        // Added without extents; the zoom limits in the tests expect it to have those of the
        // plan's block.
        if (parts.boundingBox)
            entity.addComponent(cp::BoundingBox());
        if (parts.hasVelocity)
        {
            cp::Velocity velocity;
            velocity.setVelocity(parts.velocity);
            entity.addComponent(velocity);
        }
        if (parts.thrusters)
            entity.addComponent(cp::Thrusters());
        // Follows the last addComponent, so that the components are all present when they are
        // initialised.
        entity.initializeComponents();
        if (parts.thrusters)
        {
            // Written after the initialisation and on the entity's own component, so these values
            // are the last word. A roll of 2.0 at energy factor 0.5 is 1 rad/s in effect, which
            // makes 0.1 rad in a frame of 0.1 s.
            cp::Thrusters& thrusters = entity.get<cp::Thrusters>();
            thrusters.fixed = true;
            thrusters.roll = 2.0;
            thrusters.setEnergyFactor(0.5f);
        }
    }

    Entity entity;
};

// Compares axis by axis, so that a failure names the axis, and the trace names the vector. The
// tolerance leaves room for float rounding.
void expectGameCameraVector(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// False for an infinite component as well as for NaN.
bool isFiniteGameCameraVector(const glm::vec3& vector)
{
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

// The four ways a camera moves, as one call each.
enum class GameCameraMode
{
    Free,
    MouseChase,
    KeyboardChase,
    Building,
};

} // namespace

// A session's input around one camera test: the game-action layer with both
// default styles (the mouse style current) and a host whose window has the
// focus, with the mouse shown; the living input device (the test client's,
// or one of its own on a hidden 640 x 480 window) with neither Ctrl nor Shift
// held, for those keys and the pointer warp; the shared velocities at zero.
// The layer and the camera values of the graphics tuning are given back at
// the end, the keys the test held released.
class GameCameraFrames : public testing::Test
{
protected:
    void SetUp() override
    {
        host.playerStateKind = IGameInputHost::noPlayerState;
        // A new layer: none of the keys that earlier tests left held.
        GameInput& input = GameInput::instance();
        input = GameInput();
        input.initialize(&host, 640, 480);
        input.resetToDefaults();
        // Chosen after the reset, so that the mouse style is current whatever the defaults select.
        input.setControlStyle(GameInputStyle::MouseSteering);

        device = Input::getInstance();
        // No device is alive when the test client does not exist, as in a run of these tests
        // alone; the fixture then makes one with a window to go with it.
        if (device == nullptr)
        {
            ownWindow = std::make_unique<InputTestWindow>(640, 480);
            ASSERT_NE(ownWindow->get(), nullptr) << SDL_GetError();
            ownDevice = std::make_unique<Input>(ownWindow->get(), 640, 480);
            device = ownDevice.get();
        }
        // Reads the window's size, which the pointer warp scales by: the test
        // client's device has none before its first frame.
        device->update();
        // The test client's device may come with a modifier still held.
        for (int key : {SDLK_LCTRL, SDLK_RCTRL, SDLK_LSHIFT, SDLK_RSHIFT})
            sendDeviceKey(key, false);
        // Empties the queue of whatever the key releases left in it, so that no later reader finds
        // them.
        while (device->popEvent())
        {
        }
        // Speed left behind by another test would move this test's cameras.
        GameCamera::freeCameraVelocity() = glm::vec3(0.0f);
        GameCamera::smoothedCraftVelocity() = glm::vec3(0.0f);
    }

    void TearDown() override
    {
        // SetUp may have ended at the window assertion before a device was set, and TearDown runs
        // even then.
        if (device == nullptr)
            return;
        // Filled when a test ended between holdKey and releaseKey. The test client's device lives
        // on after the test, so a key left down would reach the next one.
        for (int key : heldKeys)
            sendDeviceKey(key, false);
        while (device->popEvent())
        {
        }
        GameCamera::freeCameraVelocity() = glm::vec3(0.0f);
        GameCamera::smoothedCraftVelocity() = glm::vec3(0.0f);
    }

    // Held on the device (Ctrl, Shift) and given to the game-action layer.
    void holdKey(int key)
    {
        sendDeviceKey(key, true);
        // Remembered so that TearDown can release it if an assertion ends the test first.
        heldKeys.insert(key);
        sendGameInputKey(GameInput::instance(), key, true);
    }
    void releaseKey(int key)
    {
        sendDeviceKey(key, false);
        heldKeys.erase(key);
        sendGameInputKey(GameInput::instance(), key, false);
    }
    // The pointer stays in the middle of the 640 x 480 window; what counts here is the motion and
    // the wheel.
    void moveMouse(float dx, float dy, float wheel = 0.0f)
    {
        sendGameInputMotion(GameInput::instance(), 320.0f, 240.0f, dx, dy, wheel);
    }
    // "Move Cam 2" in both styles.
    void pressRightButton(float x = 320.0f, float y = 240.0f)
    {
        sendGameInputButton(GameInput::instance(), SDL_BUTTON_RIGHT, true, x, y);
    }
    void releaseRightButton(float x, float y)
    {
        sendGameInputButton(GameInput::instance(), SDL_BUTTON_RIGHT, false, x, y);
    }
    // The start of the next frame: the layer forgets this frame's presses,
    // releases and mouse axes.
    void nextFrame() { GameInput::instance().update(); }

    // The focus and the minimum distance reach the building camera alone, and the free camera
    // ignores the craft too, so a case may leave those arguments at any value.
    void run(GameCameraMode mode, GameCamera& camera, float dt, GameCameraCraft& craft,
             const glm::vec3& focus = glm::vec3(0.0f), float minimumDistance = 1.0f)
    {
        switch (mode)
        {
        case GameCameraMode::Free:
            camera.updateFreeCamera(dt);
            break;
        case GameCameraMode::MouseChase:
            camera.chaseWithMouseSteering(dt, craft.entity);
            break;
        case GameCameraMode::KeyboardChase:
            camera.chaseWithKeyboardSteering(dt, craft.entity);
            break;
        case GameCameraMode::Building:
            camera.updateBuildingCamera(dt, craft.entity, focus, minimumDistance);
            break;
        }
    }

    GraphicsTuning& tuning = GraphicsTuning::instance();
    StandInGameInputHost host;
    Input* device = nullptr;

private:
    // Handed straight to the device and not through SDL's own queue, so the key state has changed
    // when the call returns.
    void sendDeviceKey(int key, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        device->processEvent(event);
    }

    // The camera values of the tuning as they were.
    struct SavedCameraTuning
    {
        // Lists the values in the same order as the pointers in the destructor; a member added to
        // one list needs the same place in the other, and the array and the loop one more entry.
        explicit SavedCameraTuning(GraphicsTuning& tuning)
            : tuning(tuning), values{tuning.MouseSensitivity,
                                     tuning.CameraAbsoluteDisplacementUp1st,
                                     tuning.CameraRelativeDisplacementUp1st,
                                     tuning.CameraAbsoluteDisplacementRight1st,
                                     tuning.CameraRelativeDisplacementRight1st,
                                     tuning.CameraAbsoluteDisplacementUp3rd,
                                     tuning.CameraRelativeDisplacementUp3rd,
                                     tuning.CameraAbsoluteDisplacementRight3rd,
                                     tuning.CameraRelativeDisplacementRight3rd}
        {
        }
        // Runs when the fixture is destroyed, hence also after a failed assertion.
        ~SavedCameraTuning()
        {
            float* const members[] = {&tuning.MouseSensitivity,
                                      &tuning.CameraAbsoluteDisplacementUp1st,
                                      &tuning.CameraRelativeDisplacementUp1st,
                                      &tuning.CameraAbsoluteDisplacementRight1st,
                                      &tuning.CameraRelativeDisplacementRight1st,
                                      &tuning.CameraAbsoluteDisplacementUp3rd,
                                      &tuning.CameraRelativeDisplacementUp3rd,
                                      &tuning.CameraAbsoluteDisplacementRight3rd,
                                      &tuning.CameraRelativeDisplacementRight3rd};
            for (int k = 0; k < 9; ++k)
                *members[k] = values[k];
        }
        // A copy would write the old values back a second time, at the end of its own life.
        SavedCameraTuning(const SavedCameraTuning&) = delete;
        SavedCameraTuning& operator=(const SavedCameraTuning&) = delete;

        GraphicsTuning& tuning;
        float values[9];
    };

    // Declared after host and so destroyed before it: the layer is given back while the host it
    // was initialised with still exists.
    ScopedGameInputInstance scopedInput;
    // Initialised from tuning, which therefore has to be declared above it. The values are taken
    // before SetUp and the test body can change them.
    SavedCameraTuning savedTuning{tuning};
    // Declared before ownDevice, so that the device is destroyed first and its window is still
    // there until then.
    std::unique_ptr<InputTestWindow> ownWindow;
    std::unique_ptr<Input> ownDevice;
    std::set<int> heldKeys;
};

TEST_F(GameCameraFrames, StartsFromItsTableAndCopiesWhole)
{
    const GameCamera fresh;
    EXPECT_EQ(fresh.getMode(), 0);
    EXPECT_EQ(fresh.getSavedMousePosition(), glm::vec2(0.0f));
    EXPECT_EQ(fresh.getPitch(), 0.0f);
    EXPECT_EQ(fresh.getYaw(), 0.0f);
    EXPECT_EQ(fresh.getDistance(), 5.0f);
    // The distance in use and the distance asked for differ from the start: the first frame places
    // the eye from 5 while the mode raises the 0.2 to its own minimum.
    EXPECT_EQ(fresh.getTargetDistance(), 0.2f);
    EXPECT_FALSE(fresh.isResetting());
    EXPECT_FALSE(fresh.isMouseOrbit());
    EXPECT_EQ(fresh.getPosition(), glm::vec3(10.0f, 5.0f, 15.0f));

    // After a frame most fields differ from a new camera's; the copy has them all.
    GameCameraCraft craft;
    GameCamera camera;
    // A yaw other than the default 0, so that the copy can be told from a new camera.
    camera.setYaw(0.5f);
    pressRightButton(100.0f, 50.0f);
    run(GameCameraMode::Building, camera, 0.01f, craft);
    const GameCamera copy = camera;
    EXPECT_EQ(copy.getMode(), GameCamera::orbiting);
    // The orbit remembers where the pointer was when the button went down, not the window's
    // centre.
    EXPECT_EQ(copy.getSavedMousePosition(), glm::vec2(100.0f, 50.0f));
    EXPECT_EQ(copy.getYaw(), camera.getYaw());
    EXPECT_EQ(copy.getDistance(), camera.getDistance());
    // The start value 0.2, raised to the minimum distance of 1 that run passes by default.
    EXPECT_EQ(copy.getTargetDistance(), 1.0f);
    EXPECT_TRUE(copy.isMouseOrbit());
    EXPECT_EQ(copy.getPosition(), camera.getPosition());
    EXPECT_EQ(copy.getUp(), camera.getUp());
    EXPECT_EQ(copy.getDirection(), camera.getDirection());
}

// Checks the distance asked for after a row of frames, one wheel value per frame, against the
// bounds that each mode sets.
TEST_F(GameCameraFrames, TheWheelZoomsWithinTheModesBounds)
{
    struct Case
    {
        const char* description;
        GameCameraMode mode;
        glm::vec3 boxSize;
        // Matters to the building camera alone; the chase modes take their minimum from the
        // craft's box.
        float minimumDistance;
        std::vector<float> wheels; // one frame each
        float targetDistance;
    };
    // A wheel value w multiplies the distance by 1 - w / 15, and the result is then held within
    // the bounds. In the third case 0.2 is raised to 3, -15 doubles it to 6, and 1 leaves 6 x 14 /
    // 15 = 5.6; a further 10 would give 1.87 and is held at 3. Fourteen doublings of 3 would give
    // 49152, so the fifth case stops at 30000.
    const Case cases[] = {
        {"the first frame raises 0.2 to the building minimum",
         GameCameraMode::Building,
         glm::vec3(1.0f),
         3.0f,
         {0.0f},
         3.0f},
        {"a building minimum below 1 counts as 1", GameCameraMode::Building, glm::vec3(1.0f), 0.5f, {0.0f}, 1.0f},
        {"a step up takes a fifteenth away",
         GameCameraMode::Building,
         glm::vec3(1.0f),
         3.0f,
         {0.0f, -15.0f, 1.0f},
         6.0f * 14.0f / 15.0f},
        {"no closer than the minimum",
         GameCameraMode::Building,
         glm::vec3(1.0f),
         3.0f,
         {0.0f, -15.0f, 1.0f, 10.0f},
         3.0f},
        {"no farther than 30000", GameCameraMode::Building, glm::vec3(1.0f), 3.0f, std::vector<float>(15, -15.0f),
         30000.0f},
        // The box's half diagonal in y and z, 0.71 here, is below 1.
        {"a small craft keeps the mouse chase at 1", GameCameraMode::MouseChase, glm::vec3(1.0f), 0.0f, {0.0f}, 1.0f},
        // sqrt(3² + 4²); the box's x extent does not count.
        {"the mouse chase stays outside the box",
         GameCameraMode::MouseChase,
         glm::vec3(10.0f, 6.0f, 8.0f),
         0.0f,
         {0.0f, 1.0f},
         5.0f},
        {"the keyboard chase zooms from the same minimum",
         GameCameraMode::KeyboardChase,
         glm::vec3(10.0f, 6.0f, 8.0f),
         0.0f,
         {0.0f, -15.0f, 1.0f},
         10.0f * 14.0f / 15.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        GameCameraCraftParts parts;
        parts.boxSize = c.boxSize;
        GameCameraCraft craft(parts);
        GameCamera camera;
        for (float wheel : c.wheels)
        {
            moveMouse(0.0f, 0.0f, wheel);
            run(c.mode, camera, 0.01f, craft, glm::vec3(0.0f), c.minimumDistance);
            // Clears the wheel, so that each entry counts for one frame.
            nextFrame();
        }
        // The target distance is checked because it changes at once, while getDistance is still
        // gliding after it in frames of 0.01 s.
        EXPECT_FLOAT_EQ(camera.getTargetDistance(), c.targetDistance);
    }
}

// Either condition alone has to stop the mouse: Shift held while the game runs, or the pause menu
// with no key held.
TEST_F(GameCameraFrames, TheMouseChaseNeitherTurnsNorZoomsWhileTheMouseIsFreeOrTheGameIsPaused)
{
    for (const bool paused : {false, true})
    {
        SCOPED_TRACE(paused ? "paused" : "free mouse");
        host.pauseMenuHidden = !paused;
        if (!paused)
            holdKey(SDLK_LSHIFT); // "Free Mouse" in the mouse style
        GameCameraCraft craft;
        GameCamera camera;
        // Motion and wheel that would turn and zoom the camera if the frame took them.
        moveMouse(50.0f, 50.0f, 1.0f);
        run(GameCameraMode::MouseChase, camera, 0.01f, craft);
        // The untouched start value: such a frame does not even raise it to the chase minimum of
        // 1.
        EXPECT_EQ(camera.getTargetDistance(), 0.2f);
        EXPECT_EQ(camera.getYaw(), 0.0f);
        EXPECT_EQ(camera.getPitch(), 0.0f);
        if (!paused)
            releaseKey(SDLK_LSHIFT);
        nextFrame();
    }
}

// Settles a camera in one long frame, then measures how far a second frame of length dt moves it
// toward its new goal.
TEST_F(GameCameraFrames, MovesTheSmoothingFactorOfTheWayAndAllOfItFromAFrameOf50Milliseconds)
{
    struct Case
    {
        float dt;
        float part;
    };
    // The part is 20 x dt, capped at 1: 0.01 s gives 0.2 and 0.05 s gives 1. Without the cap, 0.2
    // s would give 4 and carry the camera far past its goal.
    const Case cases[] = {{0.05f, 1.0f}, {0.2f, 1.0f}, {0.01f, 0.2f}, {0.0f, 0.0f}};
    const glm::vec3 focus(2.0f, 1.0f, -3.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        GameCameraCraft craft;
        GameCamera camera;
        // The first frame stands at the goal of distance 5 and asks for 1.
        run(GameCameraMode::Building, camera, 0.05f, craft, focus);
        expectGameCameraVector(camera.getPosition(), focus + glm::vec3(0.0f, 0.0f, -5.0f), "settled");
        ASSERT_FLOAT_EQ(camera.getDistance(), 1.0f);
        nextFrame();

        // The goal now lies at distance 1, so the eye has 4 units to go: a part of 0.2 takes it
        // from -5 to -4.2 along z. The focus has not moved, so the target must stay exactly on it.
        run(GameCameraMode::Building, camera, c.dt, craft, focus);
        expectGameCameraVector(camera.getPosition(), focus + glm::vec3(0.0f, 0.0f, -5.0f + 4.0f * c.part), "eye");
        expectGameCameraVector(camera.getTarget(), focus, "target");
        nextFrame();
    }

    // The distance glides as well: from 5 toward the chase minimum 1.
    GameCameraCraft craft;
    GameCamera camera;
    run(GameCameraMode::MouseChase, camera, 0.01f, craft);
    EXPECT_FLOAT_EQ(camera.getTargetDistance(), 1.0f);
    // The way from 5 to 1 is -4, and a frame of 0.01 s covers a fifth of it: 5 - 0.8 = 4.2.
    EXPECT_FLOAT_EQ(camera.getDistance(), 4.2f);
}

// Pushes the pitch far past its limit in both directions and expects it exactly on the limit, with
// a finite eye position.
TEST_F(GameCameraFrames, PitchStaysWithinTheModesLimitWhateverTheMouseDoes)
{
    struct Case
    {
        GameCameraMode mode;
        float limit;
    };
    // In degrees about 85.5, and 72 for the keyboard chase, so the view never points straight up
    // or down, where it would line up with the up vector.
    const Case cases[] = {{GameCameraMode::Free, 1.4922553f},
                          {GameCameraMode::MouseChase, 1.4922553f},
                          {GameCameraMode::KeyboardChase, 1.256636f},
                          {GameCameraMode::Building, 1.4922553f}};
    for (const Case& c : cases)
    {
        for (const float sign : {1.0f, -1.0f})
        {
            SCOPED_TRACE(std::to_string(int(c.mode)) + (sign > 0.0f ? " down" : " up"));
            GameCameraCraft craft;
            GameCamera camera;
            // The orbiting modes turn with the mouse while "Move Cam 2" is held.
            pressRightButton();
            // At 0.002 rad per pixel this asks for 200 rad. Taking one turn of 6.28 off still
            // leaves a value far beyond the limit and of the same sign, so the clamp decides the
            // result.
            moveMouse(0.0f, sign * 100000.0f);
            run(c.mode, camera, 0.01f, craft);
            EXPECT_EQ(camera.getPitch(), sign * c.limit);
            EXPECT_TRUE(isFiniteGameCameraVector(camera.getPosition()));
            sendGameInputButton(GameInput::instance(), SDL_BUTTON_RIGHT, false);
            nextFrame();
        }
    }
}

// Wrapping has to come before clamping: a pitch of 3.5 becomes -2.78 and ends at the lower limit,
// while clamping alone would put it at the upper one.
TEST_F(GameCameraFrames, AnglesWrapOnceIntoAHalfOpenTurnAndOnlyPitchIsClamped)
{
    struct Case
    {
        float yaw;
        float pitch;
        float wrappedYaw;
        float wrappedPitch;
    };
    // Half a turn counts as 3.14159 here and a whole one as 6.28318, so 3.5 becomes -2.78318 and
    // -4.0 becomes 2.28318. The upper bound belongs to the range and stays as it is.
    const Case cases[] = {
        {3.5f, 0.0f, 3.5f - 6.28318f, 0.0f},
        {-4.0f, 0.0f, -4.0f + 6.28318f, 0.0f},
        {2.0f, 1.0f, 2.0f, 1.0f}, // a yaw beyond the pitch limit stays
        {3.14159f, 0.0f, 3.14159f, 0.0f},
        {-3.14159f, 0.0f, 3.14159f, 0.0f}, // the range is open below
        {0.0f, 3.5f, 0.0f, -1.4922553f},   // wrapped to -2.78, then clamped
    };
    GameCameraCraft craft;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.yaw) + " " + std::to_string(c.pitch));
        GameCamera camera;
        camera.setYaw(c.yaw);
        camera.setPitch(c.pitch);
        // No button is held and no motion is sent, so the frame does nothing to the angles but
        // bring them into range.
        run(GameCameraMode::Building, camera, 0.01f, craft);
        EXPECT_NEAR(camera.getYaw(), c.wrappedYaw, 1e-6f);
        EXPECT_NEAR(camera.getPitch(), c.wrappedPitch, 1e-6f);
    }
}

// Three frames: the press saves the pointer's place, the motion turns the view, and the release
// puts the pointer back.
TEST_F(GameCameraFrames, MoveCam2TurnsWithTheMouseAndPutsThePointerBackWhereItStarted)
{
    tuning.MouseSensitivity = 2.0f; // read in the frame
    GameCameraCraft craft;
    GameCamera camera;
    pressRightButton(120.0f, 80.0f);
    // The frame that sees the new press starts the orbit and saves the pointer's position; the
    // angles are still 0.
    run(GameCameraMode::KeyboardChase, camera, 0.01f, craft);
    EXPECT_EQ(camera.getSavedMousePosition(), glm::vec2(120.0f, 80.0f));
    EXPECT_TRUE(camera.isMouseOrbit());
    nextFrame();

    // Right and up: the view turns right (yaw down) and up (pitch down).
    moveMouse(10.0f, -5.0f);
    run(GameCameraMode::KeyboardChase, camera, 0.01f, craft);
    // Pixels x sensitivity x 0.002: ten to the right give a yaw of -0.04, five upwards a pitch of
    // -0.02.
    EXPECT_NEAR(camera.getYaw(), -10.0f * 2.0f * 0.002f, 1e-6f);
    EXPECT_NEAR(camera.getPitch(), -5.0f * 2.0f * 0.002f, 1e-6f);
    nextFrame();

    // Moves the device's pointer away from the saved place, so that putting it back can be seen.
    device->setMousePosition(glm::vec2(300.0f, 200.0f));
    releaseRightButton(300.0f, 200.0f);
    run(GameCameraMode::KeyboardChase, camera, 0.01f, craft);
    EXPECT_FALSE(camera.isMouseOrbit());
    // Where the button went down, not where it was released.
    EXPECT_EQ(device->getMousePosition(), glm::vec2(120.0f, 80.0f));
}

// Follows the reset from its key press, through a frame with the key up, to the mouse orbit that
// ends it.
TEST_F(GameCameraFrames, ResetCameraDecaysTheAnglesUntilTheMouseOrbitsAgain)
{
    GameInput::instance().setControlStyle(GameInputStyle::KeyboardSteering); // Reset Camera: left Shift
    GameCameraCraft craft;
    GameCamera camera;
    camera.setYaw(1.0f);
    camera.setPitch(0.4f);
    holdKey(SDLK_LSHIFT);
    // At this frame length a reset halves both angles: the yaw goes from 1.0 to 0.5 and the pitch
    // from 0.4 to 0.2.
    run(GameCameraMode::Building, camera, 0.1f, craft);
    EXPECT_TRUE(camera.isResetting());
    EXPECT_NEAR(camera.getYaw(), 0.5f, 1e-6f);
    EXPECT_NEAR(camera.getPitch(), 0.2f, 1e-6f);
    nextFrame();
    releaseKey(SDLK_LSHIFT);
    // The key is up by now, but a reset once begun goes on by itself and halves the angles again.
    run(GameCameraMode::Building, camera, 0.1f, craft);
    EXPECT_NEAR(camera.getYaw(), 0.25f, 1e-6f);
    EXPECT_NEAR(camera.getPitch(), 0.1f, 1e-6f);
    nextFrame();

    pressRightButton();
    // To the left this time, which raises the yaw.
    moveMouse(-25.0f, 0.0f);
    run(GameCameraMode::Building, camera, 0.1f, craft);
    EXPECT_FALSE(camera.isResetting());
    // The orbit ends the reset before it can halve anything: 0.25 + 0.05 = 0.3 for the yaw, while
    // the pitch keeps its 0.1.
    EXPECT_NEAR(camera.getYaw(), 0.25f + 25.0f * 0.002f, 1e-6f);
    EXPECT_NEAR(camera.getPitch(), 0.1f, 1e-6f);
}

TEST_F(GameCameraFrames, ResetCameraWithCtrlHeldCountsOnlyWhenItIsBoundToACtrlKey)
{
    struct Case
    {
        const char* description;
        int primaryKey;
        int secondaryKey;
        // Ctrl comes first, so that it is already down when the key of the action is pressed.
        std::vector<int> keys; // held in this order
        bool resetting;
    };
    // A held Ctrl key blocks the action unless one of its two bindings is itself a Ctrl key. Left
    // and right are not told apart: the last case is bound to the right one and holds the left
    // one.
    const Case cases[] = {
        {"without Ctrl", SDLK_LSHIFT, GameInput::noKey, {SDLK_LSHIFT}, true},
        {"with left Ctrl", SDLK_LSHIFT, GameInput::noKey, {SDLK_LCTRL, SDLK_LSHIFT}, false},
        {"with right Ctrl", SDLK_LSHIFT, GameInput::noKey, {SDLK_RCTRL, SDLK_LSHIFT}, false},
        {"bound to left Ctrl", SDLK_LCTRL, GameInput::noKey, {SDLK_LCTRL}, true},
        {"bound to right Ctrl", SDLK_RCTRL, GameInput::noKey, {SDLK_RCTRL}, true},
        {"a Ctrl key as the second binding", SDLK_LSHIFT, SDLK_RCTRL, {SDLK_LCTRL, SDLK_LSHIFT}, true},
    };
    GameInput& input = GameInput::instance();
    input.setControlStyle(GameInputStyle::KeyboardSteering);
    GameCameraCraft craft;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        // Both bindings are written in every case, since noKey has to clear a second binding left
        // by the case before.
        input.setPrimaryKey(GameInput::ResetCamera, c.primaryKey, GameInput::keyboard);
        input.setSecondaryKey(GameInput::ResetCamera, c.secondaryKey, GameInput::keyboard);
        // A new camera for each case, because a reset begun in one case would still be going on in
        // the next.
        GameCamera camera;
        for (int key : c.keys)
            holdKey(key);
        run(GameCameraMode::Building, camera, 0.01f, craft);
        EXPECT_EQ(camera.isResetting(), c.resetting);
        for (int key : c.keys)
            releaseKey(key);
        nextFrame();
    }
}

// The two mouse-driven modes and the two orbiting ones share the mode field and the orbit flag;
// this walks through the changes within and between the pairs.
TEST_F(GameCameraFrames, OrbitingModesTakeOverFromMouseDrivenOnesWithoutTheMouseOrbit)
{
    GameCameraCraft craft;
    GameCamera camera;
    camera.setYaw(1.0f);
    camera.setPitch(0.5f);
    // Entering a mouse-driven mode sets both angles to 0 and turns the orbit flag on without any
    // button.
    run(GameCameraMode::MouseChase, camera, 0.01f, craft);
    EXPECT_EQ(camera.getMode(), GameCamera::mouseDriven);
    EXPECT_TRUE(camera.isMouseOrbit());
    EXPECT_EQ(camera.getYaw(), 0.0f);
    EXPECT_EQ(camera.getPitch(), 0.0f);

    // The flag came from the mouse chase and not from a button, so it must be dropped here, or the
    // camera would turn with the mouse while "Move Cam 2" is up.
    run(GameCameraMode::KeyboardChase, camera, 0.01f, craft);
    EXPECT_EQ(camera.getMode(), GameCamera::orbiting);
    EXPECT_FALSE(camera.isMouseOrbit());

    // From one orbiting mode to the other the mouse orbit goes on.
    pressRightButton();
    run(GameCameraMode::KeyboardChase, camera, 0.01f, craft);
    // After this the button is still held but its press is no longer new, so the building camera
    // can have the orbit only by taking it over.
    nextFrame();
    run(GameCameraMode::Building, camera, 0.01f, craft);
    EXPECT_TRUE(camera.isMouseOrbit());

    camera.setYaw(1.0f);
    run(GameCameraMode::Free, camera, 0.01f, craft);
    EXPECT_EQ(camera.getMode(), GameCamera::mouseDriven);
    EXPECT_EQ(camera.getYaw(), 0.0f);
    // The right button is still down, but leaving a mouse-driven mode clears the flag, and it
    // takes a new press to start the orbit again.
    run(GameCameraMode::Building, camera, 0.01f, craft);
    EXPECT_EQ(camera.getMode(), GameCamera::orbiting);
    EXPECT_FALSE(camera.isMouseOrbit());
}

// One frame under a held key, then one frame of a second camera with the key released, which moves
// on what is left of the shared velocity.
TEST_F(GameCameraFrames, TheFreeCameraFliesOnASharedDecayingVelocity)
{
    struct Case
    {
        const char* description;
        int key;
        bool shift;
        glm::vec3 velocity; // after one frame of 0.1 s
    };
    // Looking along +z with up +y, left is +x. Each held key adds
    // direction x 0.1 x speed, then the sum loses 0.75 x 0.1 of itself.
    const Case cases[] = {
        {"forward with Shift", SDLK_UP, true, glm::vec3(0.0f, 0.0f, 0.2f * 0.925f)},
        {"forward", SDLK_UP, false, glm::vec3(0.0f, 0.0f, 0.02f * 0.925f)},
        {"backward", SDLK_DOWN, false, glm::vec3(0.0f, 0.0f, -0.02f * 0.925f)},
        {"left", SDLK_LEFT, false, glm::vec3(0.02f * 0.925f, 0.0f, 0.0f)},
        {"right with Shift", SDLK_RIGHT, true, glm::vec3(-0.2f * 0.925f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        // The case before left its speed in the shared value.
        GameCamera::freeCameraVelocity() = glm::vec3(0.0f);
        GameCamera camera;
        const glm::vec3 start(1.0f, 2.0f, 3.0f);
        camera.lookAt(start, start + glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        if (c.shift)
            holdKey(SDLK_LSHIFT);
        holdKey(c.key);
        camera.updateFreeCamera(0.1f);
        releaseKey(c.key);
        if (c.shift)
            releaseKey(SDLK_LSHIFT);
        nextFrame();
        EXPECT_EQ(camera.getMode(), GameCamera::mouseDriven);
        expectGameCameraVector(GameCamera::freeCameraVelocity(), c.velocity, "velocity");
        // The velocity is a way per frame: the whole of it, already slowed, is added to the
        // position and not multiplied by the frame time again.
        expectGameCameraVector(camera.getPosition(), start + c.velocity, "position");
        expectGameCameraVector(camera.getTarget(), start + c.velocity + glm::vec3(0.0f, 0.0f, 1.0f), "target");

        // Another camera coasts on the same velocity, a little slower.
        GameCamera other;
        other.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        other.updateFreeCamera(0.1f);
        // The velocity loses its part once more before it moves this camera: 0.185 x 0.925 = 0.171
        // in the first case.
        expectGameCameraVector(other.getPosition(), c.velocity * 0.925f, "coasting");
    }
}

// The same motion is sent twice, once in play and once with the pause menu shown, where the view
// has to stay along +z.
TEST_F(GameCameraFrames, TheFreeCameraTurnsByThisFramesMouseMotionUnlessPaused)
{
    for (const bool paused : {false, true})
    {
        SCOPED_TRACE(paused ? "paused" : "playing");
        host.pauseMenuHidden = !paused;
        GameCamera camera;
        camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        // 100 px right: yaw -0.2, a turn to the right (towards -x).
        moveMouse(100.0f, 0.0f);
        camera.updateFreeCamera(0.01f);
        // While playing, the direction becomes about (-0.199, 0, 0.980), still of length 1 and
        // level, so the up vector does not change.
        const glm::vec3 turned =
            paused ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(std::sin(-0.2f), 0.0f, std::cos(-0.2f));
        expectGameCameraVector(camera.getDirection(), turned, "direction");
        expectGameCameraVector(camera.getUp(), glm::vec3(0.0f, 1.0f, 0.0f), "up");
        nextFrame();
    }
}

// Checks where the chase aims, namely at the box centre shifted by the displacements and the lag,
// and that the eye stands behind that point along the camera's own view.
TEST_F(GameCameraFrames, TheMouseChaseLooksOverTheCraftFromBehindAndLagsBehindItsVelocity)
{
    struct Case
    {
        const char* description;
        glm::vec3 look;
        glm::vec3 boxCentre;
        glm::vec3 velocity;
        float relativeUp;    // "1st" displacements
        float relativeRight; // and the absolute right
        float absoluteRight;
        glm::vec3 target;
    };
    // The craft stands at (10, 20, 30), its box 1 x 1 x 1; the camera looks along +z.
    const Case cases[] = {
        {"1.0 above the centre at the defaults", {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 0.75f, 0.0f, 0.0f, {10, 21, 30}},
        {"the box centre turns with the craft", {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, 0.75f, 0.0f, 0.0f, {10, 21, 28}},
        // The lag: 40 x 0.025 x 0.15.
        {"behind a moving craft", {0, 0, 1}, {0, 0, 0}, {40, 0, 0}, 0.75f, 0.0f, 0.0f, {9.85f, 21, 30}},
        // Up 2 x 1 + 0.25; right 1 x 1 + 0.5 along -x, the viewer's right.
        {"the tuning as it stands", {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 2.0f, 1.0f, 0.5f, {8.5f, 22.25f, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        // Otherwise the lag of the moving craft would still shift the target in the case after it.
        GameCamera::smoothedCraftVelocity() = glm::vec3(0.0f);
        tuning.CameraRelativeDisplacementUp1st = c.relativeUp;
        tuning.CameraRelativeDisplacementRight1st = c.relativeRight;
        tuning.CameraAbsoluteDisplacementRight1st = c.absoluteRight;
        GameCameraCraftParts parts;
        parts.translation = glm::vec3(10.0f, 20.0f, 30.0f);
        parts.look = c.look;
        parts.boxCentre = c.boxCentre;
        parts.velocity = c.velocity;
        GameCameraCraft craft(parts);
        GameCamera camera;
        // Fixes the view along +z. The chase keeps this direction whichever way the craft looks,
        // so the eye is expected 5 behind the target along z even for the craft that looks along
        // +x.
        camera.lookAt(glm::vec3(10.0f, 20.0f, 20.0f), glm::vec3(10.0f, 20.0f, 30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        // A frame of 0.05 s covers the whole way, so the eye and the target can be compared with
        // their goals directly.
        run(GameCameraMode::MouseChase, camera, 0.05f, craft);
        expectGameCameraVector(camera.getTarget(), c.target, "target");
        // Still at the old distance 5, which then reaches the minimum 1.
        expectGameCameraVector(camera.getPosition(), c.target - glm::vec3(0.0f, 0.0f, 5.0f), "eye");
        expectGameCameraVector(camera.getUp(), glm::vec3(0.0f, 1.0f, 0.0f), "up");
        EXPECT_FLOAT_EQ(camera.getDistance(), 1.0f);
        nextFrame();
    }
}

// The rate comes from the craft's thrusters; a craft without them is allowed and just does not
// roll, unlike one that lacks a velocity or a box.
TEST_F(GameCameraFrames, TheMouseChaseRollsWithTheCraftsThrusters)
{
    struct Case
    {
        const char* description;
        std::vector<int> keys; // mouse style: Roll Right x, Roll Left y
        bool thrusters;
        float angle;
    };
    // Roll rate 2 at energy factor 0.5 for 0.1 s.
    const Case cases[] = {
        {"right", {SDLK_x}, true, 0.1f},
        {"left", {SDLK_y}, true, -0.1f},
        {"right wins over left", {SDLK_y, SDLK_x}, true, 0.1f},
        {"no key", {}, true, 0.0f},
        {"no thrusters", {SDLK_x}, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        GameCameraCraftParts parts;
        parts.thrusters = c.thrusters;
        GameCameraCraft craft(parts);
        GameCamera camera;
        camera.lookAt(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        for (int key : c.keys)
            holdKey(key);
        run(GameCameraMode::MouseChase, camera, 0.1f, craft);
        // Turned counter-clockwise as seen from the front.
        expectGameCameraVector(camera.getUp(), glm::vec3(-std::sin(c.angle), std::cos(c.angle), 0.0f), "up");
        // The roll turns about the view axis, so the direction itself must not change.
        expectGameCameraVector(camera.getDirection(), glm::vec3(0.0f, 0.0f, 1.0f), "direction");
        for (int key : c.keys)
            releaseKey(key);
        nextFrame();
    }
}

// The components have to be fetched before the camera is changed, so a frame that throws leaves
// the camera as it was.
TEST_F(GameCameraFrames, ACraftWithoutANeededComponentStopsTheFrameAndLeavesTheCamera)
{
    struct Case
    {
        GameCameraMode mode;
        // Clears one flag in otherwise complete parts, so that the named component is the one
        // thing missing.
        std::function<void(GameCameraCraftParts&)> leaveOut;
        const char* message;
    };
    const Case cases[] = {
        {GameCameraMode::MouseChase, [](GameCameraCraftParts& p) { p.hasVelocity = false; },
         "Component Velocity not found"},
        {GameCameraMode::MouseChase, [](GameCameraCraftParts& p) { p.boundingBox = false; },
         "Component BoundingBox not found"},
        {GameCameraMode::MouseChase, [](GameCameraCraftParts& p) { p.position = false; },
         "Component Position not found"},
        {GameCameraMode::KeyboardChase, [](GameCameraCraftParts& p) { p.plan = false; }, "Component Plan not found"},
        {GameCameraMode::KeyboardChase, [](GameCameraCraftParts& p) { p.boundingBox = false; },
         "Component BoundingBox not found"},
        {GameCameraMode::Building, [](GameCameraCraftParts& p) { p.position = false; }, "Component Position not found"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        GameCameraCraftParts parts;
        c.leaveOut(parts);
        GameCameraCraft craft(parts);
        GameCamera camera;
        try
        {
            run(c.mode, camera, 0.01f, craft);
            // Reached only when nothing was thrown. Unlike FAIL it does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
        // A frame that went through would have set a mode and raised the 0.2 to at least 1.
        EXPECT_EQ(camera.getMode(), 0);
        EXPECT_EQ(camera.getTargetDistance(), 0.2f);
    }
}

// Normalising a zero vector divides by zero and yields NaN, which would spread to the eye and the
// target and stay in the camera for later frames.
TEST_F(GameCameraFrames, DegenerateVectorsGiveZeroVectorsNotNonFiniteOnes)
{
    struct Case
    {
        const char* description;
        GameCameraMode mode;
        glm::vec3 up; // the camera's before the frame
        float dt;
        // False asks for finite results only and leaves the value of the up vector open.
        bool upBecomesZero;
    };
    // In the second case up is parallel to the view, so their cross product, the sideways axis, is
    // zero. In the third, 0.025 s covers half the way from (0, -1, 0) to (0, 1, 0), and the middle
    // is the zero vector.
    const Case cases[] = {
        {"a zero up vector in the mouse chase", GameCameraMode::MouseChase, glm::vec3(0.0f), 0.01f, true},
        {"up along the view in the free camera", GameCameraMode::Free, glm::vec3(0.0f, 0.0f, 1.0f), 0.01f, false},
        // Half way from down to up is zero.
        {"up smoothed through zero", GameCameraMode::Building, glm::vec3(0.0f, -1.0f, 0.0f), 0.025f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        GameCameraCraftParts parts;
        // Together with the roll key and the mouse motion below, this makes the modes that roll or
        // turn do so on the degenerate vectors.
        parts.thrusters = true;
        GameCameraCraft craft(parts);
        GameCamera camera;
        camera.lookAt(glm::vec3(0.0f, 0.0f, -5.0f), glm::vec3(0.0f), c.up);
        holdKey(SDLK_x); // Roll Right
        moveMouse(30.0f, -20.0f);
        run(c.mode, camera, c.dt, craft);
        releaseKey(SDLK_x);
        nextFrame();
        EXPECT_TRUE(isFiniteGameCameraVector(camera.getPosition()));
        EXPECT_TRUE(isFiniteGameCameraVector(camera.getTarget()));
        EXPECT_TRUE(isFiniteGameCameraVector(camera.getUp()));
        EXPECT_TRUE(isFiniteGameCameraVector(camera.getDirection()));
        if (c.upBecomesZero)
        {
            EXPECT_EQ(camera.getUp(), glm::vec3(0.0f));
        }
    }
}

// A craft turned and moved away from the origin tells an orbit in the craft's frame from one in
// world axes, and a box with unequal sides shows which extent each displacement uses.
TEST_F(GameCameraFrames, TheKeyboardChaseAndTheBuildingCameraPlaceTheirOrbitInTheEntitysFrame)
{
    // The craft stands at (100, 0, 0) looking along +x, so its right axis is
    // -z: a local point (x, y, z) lies at (100 + z, y, -x).
    const auto toWorld = [](const glm::vec3& local) { return glm::vec3(100.0f + local.z, local.y, -local.x); };
    GameCameraCraftParts parts;
    parts.translation = glm::vec3(100.0f, 0.0f, 0.0f);
    parts.look = glm::vec3(1.0f, 0.0f, 0.0f);
    parts.boxCentre = glm::vec3(1.0f, 2.0f, 3.0f);
    parts.boxSize = glm::vec3(2.0f, 4.0f, 6.0f);
    GameCameraCraft craft(parts);

    // Keyboard chase: the "3rd" displacements shift both points to
    // (1 - 2 x 0.5 - 0.25, 2 + 1 + 4 x 0.5, 3); the first frame still uses distance 5.
    tuning.CameraRelativeDisplacementRight3rd = 0.5f;
    tuning.CameraAbsoluteDisplacementRight3rd = 0.25f;
    tuning.CameraAbsoluteDisplacementUp3rd = 1.0f;
    tuning.CameraRelativeDisplacementUp3rd = 0.5f;
    // The box centre with the displacements worked in: 1 - 1 - 0.25 to the side, 2 + 1 + 2 upwards
    // and 3 along the craft.
    const glm::vec3 shift(-0.25f, 5.0f, 3.0f);
    GameCamera chase;
    // With 0.05 s the camera covers the whole way to its goal, so no smoothing enters the numbers
    // below.
    run(GameCameraMode::KeyboardChase, chase, 0.05f, craft);
    // The factor is a vector of length 1 that points backwards and about 20 degrees upwards; at
    // distance 5 the eye is 1.72 above and 4.69 behind the shifted point.
    expectGameCameraVector(chase.getPosition(), toWorld(shift + glm::vec3(0.0f, 0.34425464f, -0.93887633f) * 5.0f),
                           "chase eye");
    // The target lies as far ahead of the shifted point as the distance in use, so the view goes
    // past the craft and not onto its centre.
    expectGameCameraVector(chase.getTarget(), toWorld(shift + glm::vec3(0.0f, 0.0f, 5.0f)), "chase target");
    expectGameCameraVector(chase.getUp(), glm::vec3(0.0f, 1.0f, 0.0f), "chase up");
    // sqrt(2² + 3²), the new minimum, since the start value 0.2 lies below it; the box's x extent
    // does not count.
    EXPECT_FLOAT_EQ(chase.getDistance(), std::sqrt(13.0f)); // half of 4 and 6

    // Building camera: the eye at R(0, 0, -5) around the focus, R turning
    // by pitch about x, then by yaw about y.
    const glm::vec3 focus(1.0f, 2.0f, 3.0f);
    const float yaw = 0.5f;
    const float pitch = 0.25f;
    // A camera of its own: the one above has already taken on the distance sqrt(13), while the
    // orbit below counts on the start value of 5.
    GameCamera building;
    building.setYaw(yaw);
    building.setPitch(pitch);
    run(GameCameraMode::Building, building, 0.05f, craft, focus);
    // With these angles about (-2.32, 1.24, -4.25): a positive pitch lifts an eye that starts
    // behind the focus, and a positive yaw swings it towards -x.
    const glm::vec3 orbit(-5.0f * std::cos(pitch) * std::sin(yaw), 5.0f * std::sin(pitch),
                          -5.0f * std::cos(pitch) * std::cos(yaw));
    // The orbit is added in the craft's frame and the sum is then taken to the world; no
    // displacement enters, so the target is the focus itself.
    expectGameCameraVector(building.getPosition(), toWorld(focus + orbit), "building eye");
    expectGameCameraVector(building.getTarget(), toWorld(focus), "building target");
}
