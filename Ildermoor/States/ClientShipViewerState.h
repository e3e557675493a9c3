// Client state 3, the ship viewer: a developer's view of the craft generator.
// One craft at a time stands at the origin before the sky of sector (19, 19),
// under a camera that orbits it, with its shadow, the sun's glare and a help
// overlay. The craft comes from data/plans/shipviewer.xml when the viewer
// opens, from the plan generator (F4 to F7: a style grown from craftSeed,
// volumeBudget) or from the ships folder (Ctrl+O, then Page Up and Page Down
// or automatic iteration every 1.5 s). Ctrl+S saves the craft's plan as
// ships/shipN.xml, Ctrl+Shift+S also the style as styles/styleN.xml, both in
// the settings folder. Escape held leads back to the main menu (2).
//
// Keys: onKeyboard acts on key-down events (F4 to F7 and F9 to F11) and
// answers every keyboard event as handled; update and render read the
// client's Input (held, or pressed this frame). onMouse keeps the last mouse
// event's motion and wheel until the end of the next render: the right
// button orbits the camera, the left one turns the craft, the wheel zooms
// (+1 brings the camera 20 % closer, never closer than 0.2).
//
// The overlay is collected during a frame, each line followed by "\n":
// update adds the budget, save, loading and camera lines, render the craft,
// text and background lines; render draws what it holds at (10, 10) and
// empties it. As the frame renders before it updates, the overlay shows the
// previous update's lines first.
//
// Some values outlive the viewer and are kept for the next one: the craft's
// rotation, the pan offset, automatic rotation, the loaded objects with
// their index, automatic iteration with its timer, the glare built for the
// last sky, and sceneLevel. releaseSharedValues drops the entities and the
// glare while the GL context still lives (the client's shut-down calls it).
//
// Files: a fixed plan that is missing or cannot be read gives an empty craft
// (an unreadable one with a log line naming it); a ships-folder entry that is
// not a readable plan is skipped with a log line naming it; a save that
// fails is logged with its path and leaves no file behind. None of them
// leaves the frame.
//
// Errors: a craft without cp::Plan, cp::Position, cp::Physics or
// cp::ShadowMap throws the component lookup's error (a ship descriptor has
// them all); the plan generator's errors leave the key's event.
//
// Test scenes: eighteen operations each draw one geometric or rendering test
// for one frame, with the viewer's camera, craft, sky and overlay
// (ClientShipViewerScenes.cpp lists them, the themed files beside it hold
// them). No key starts one: the environment variable VANTREL_VIEWER_SCENE,
// read when the viewer opens, names the one that render runs after the craft
// view, every frame; an unknown name is logged with the list of names and
// runs nothing, an empty one runs nothing. A scene makes its values on its
// first call and keeps them for the process, like the shared values;
// releaseSharedValues drops them. A scene throws the component lookup's
// error for a craft without the components it reads, and "collection is
// empty" for a pick from nothing. Shapes that a scene queues on the debug
// queues show with the debug overlay (F3).
//
// Threads: the main thread (the GL context's) only; the shared values are
// plain statics without a lock, as only one viewer exists at a time.
#pragma once

#include "Ildermoor/Client/ClientState.h"
#include "Utilities/Seed.h"

#include <boost/filesystem/path.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

class BlockPlan;
class Camera;
class CraftStyle;
class CraftStyleDescription;
class Entity;
class Input;
class LensFlareRenderer;
class Matrix;
class SkyBoxRenderer;
struct ShipViewerSceneValues;

class ClientShipViewerState final : public ClientState
{
public:
    // The fixed plan of a new viewer, relative to the working folder.
    static const char* const fixedPlanPath;

    // Shows "Starting debug ship viewing mode ...", makes the ship style,
    // reads the fixed plan, sets the camera to the render target's aspect
    // (kept for the state's life) and builds the sky.
    explicit ClientShipViewerState(Client* client);
    ~ClientShipViewerState() override;

    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    void update(float timeStep) override;
    void render() override;
    void onResolutionChanged() override {}
    int nextState() override;
    int stateId() override;

    // A new craft at 20 units in a random direction: from the fixed plan
    // while no craft is shown, else grown from currentStyle with craftSeed
    // and volumeBudget. Prints the time each half took.
    std::shared_ptr<Entity> generateCraft();
    // currentStyle becomes a station style (budget 50000) or a ship style
    // (budget 5000) of a faction drawn from craftSeed.
    void makeStationStyle();
    void makeShipStyle();
    void rebuildBackground();
    void updateCamera(float timeStep);
    void renderCraft();
    void renderLensFlare();
    void updateLoadedObjects();
    // Appends the line and "\n" to the overlay.
    void addTextLine(const std::string& line);
    // Appends the text to the overlay without a line end.
    void addText(const std::string& text);

    // The test scenes.
    void testPointBoxDistance();
    void testLineIntersection();
    void renderTestPlanets();
    void renderCraftParameters();
    void testBlockPlanes();
    void testLightBounds();
    void testBoxCollision();
    void renderBspLevel();
    void testRays();
    void testSatSymmetry();
    void testDockPlacement();
    void testSingleBlock();
    void testCraftIntersection();
    void testBspTiming();
    void renderTurrets();
    void renderTesselation();
    void renderArrowHead();
    void testBlockOverlap();

    using Scene = void (ClientShipViewerState::*)();
    struct NamedScene
    {
        const char* name;
        Scene scene;
    };
    // The eighteen scenes by the names of their operations.
    static const std::vector<NamedScene>& getScenes();
    // The scene of the name, or null after logging one line that lists the names.
    static Scene findScene(const std::string& name);
    // The values the scenes made so far (their first calls); a test may set
    // some of them to show a case.
    static ShipViewerSceneValues& getSceneValues() { return sceneValues(); }

    // The plan of a file, empty when the file is missing or is no readable
    // plan (then with one log line naming it).
    static BlockPlan readPlanFile(const boost::filesystem::path& path);
    // Drops the loaded objects, the cached glare and the scenes' values.
    static void releaseSharedValues();

    // Inspection.
    const std::shared_ptr<Entity>& getShownCraft() const { return shownCraft; }
    const Camera& getCamera() const { return *camera; }
    const std::shared_ptr<SkyBoxRenderer>& getSkyBox() const { return skyBox; }
    const Seed& getBackgroundSeed() const { return backgroundSeed; }
    const Seed& getCraftSeed() const { return craftSeed; }
    int getVolumeBudget() const { return volumeBudget; }
    const CraftStyle& getCurrentStyle() const { return *currentStyle; }
    const CraftStyleDescription& getStyleDescription() const { return *styleDescription; }
    float getCameraPitch() const { return cameraPitch; }
    float getCameraYaw() const { return cameraYaw; }
    float getCameraDistance() const { return cameraDistance; }
    bool isTextShown() const { return showText; }
    // The overlay the last render held (drawn when the text is shown).
    const std::string& getLastOverlay() const { return lastOverlay; }
    const glm::vec3& getMouseMotion() const { return mouseMotion; }
    // The scene that render runs, null for none.
    Scene getRunningScene() const { return runningScene; }

    static float getCraftYaw() { return shared.craftYaw; }
    static float getCraftPitch() { return shared.craftPitch; }
    static const glm::vec3& getPanOffset() { return shared.panOffset; }
    static bool isAutoRotating() { return shared.autoRotate; }
    static const std::vector<std::shared_ptr<Entity>>& getLoadedObjects() { return shared.loadedObjects; }
    static int getLoadedIndex() { return shared.loadedIndex; }
    static bool isAutoIterating() { return shared.autoIterate; }
    static double getIterationTimer() { return shared.iterationTimer; }
    static const std::shared_ptr<LensFlareRenderer>& getLensFlare() { return shared.lensFlare; }
    static int getSceneLevel() { return shared.sceneLevel; }

private:
    // What the viewer keeps for the next one.
    struct SharedValues
    {
        // Radians.
        float craftYaw = 0.0f;
        float craftPitch = 0.0f;
        glm::vec3 panOffset{0.0f};
        bool autoRotate = false;
        std::vector<std::shared_ptr<Entity>> loadedObjects;
        int loadedIndex = 0;
        bool autoIterate = false;
        // Seconds.
        double iterationTimer = 0.0;
        // The glare, and the sky and background seed it was built for (a
        // sky gone since never matches, whatever its address).
        std::shared_ptr<LensFlareRenderer> lensFlare;
        std::weak_ptr<SkyBoxRenderer> lensFlareSky;
        uint64_t lensFlareSeed = 0;
        int sceneLevel = 0;
    };
    static SharedValues shared;

    bool leaveRequested = false;
    std::shared_ptr<Entity> shownCraft;
    std::unique_ptr<Camera> camera;
    // Seconds, the last update's.
    float frameTime = 0.0f;
    std::shared_ptr<SkyBoxRenderer> skyBox;
    Seed backgroundSeed{0};
    // dx, dy (pixels) and wheel of the last mouse event.
    glm::vec3 mouseMotion{0.0f};
    // Radians, radians, units.
    float cameraPitch = 0.5f;
    float cameraYaw = -2.0f;
    float cameraDistance = 30.0f;
    Seed craftSeed{0};
    int volumeBudget = 5000;
    std::string overlayText;
    bool showText = true;
    std::unique_ptr<CraftStyleDescription> styleDescription;
    std::unique_ptr<CraftStyle> currentStyle;
    std::string lastOverlay;
    Scene runningScene = nullptr;

    static ShipViewerSceneValues& sceneValues();

    Input& input() const;
    void regenerate();
    void applyBudgetKeys();
    void saveCraft(bool withStyle) const;
    void saveStyle() const;
    void loadShipsFolder();
    void showLoadedObject(int index);
    glm::vec3 cameraTarget() const;
    // The scenes' shared steps.
    // The craft's transform (of its current position).
    static const Matrix& placementOf(const Entity& craft);
    void aimCameraAtOrigin(const glm::vec3& up);
    std::shared_ptr<Entity> makeSecondCraft();
    void steerSecondCraft(Entity& craft);
};
