/*
 * Drives the viewer's frame: update turns input into budget, loaded-object and camera changes, and
 * render draws sky, craft, glare and the chosen scene before laying the collected text on top. Key
 * events change a seed, and the craft, its style or the sky is then rebuilt from it. Mouse events
 * only store their motion, which updateCamera and renderCraft use and the end of render clears.
 * What must survive the viewer lies in the static shared values; the rest goes with the state.
 */
#include "ClientShipViewerState.h"
#include "ShipViewerSceneValues.h"

#include "Components/Entity.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/ShipDescriptor.h"
#include "Game/Faction.h"
#include "Generation/CraftStyle.h"
#include "Generation/CraftStyleDescription.h"
#include "Generation/PlanGenerator.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMapRenderer.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Plans/BlockPlan.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Timer.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <utility>

namespace
{

// The sector whose sky the viewer shows.
const Coordinates shipViewerSector(19, 19);

constexpr int shipViewerShadowMapSize = 2048;
constexpr unsigned shipViewerMaxBlocks = 7500;
// The style makers write these budgets into volumeBudget, so choosing a new style discards what
// the numpad keys had set.
constexpr int shipViewerShipBudget = 5000;
constexpr int shipViewerStationBudget = 50000;
// Radians per pixel of mouse motion, for the orbit and the craft.
constexpr float shipViewerTurnPerPixel = 0.005f;
// The zoom multiplies the distance, so from zero it could never grow again, and at zero the camera
// would have no direction to look in. This floor prevents both.
constexpr double shipViewerClosestCamera = 0.2;
// Units per second of panning, and the factor while Shift is held.
constexpr float shipViewerPanSpeed = 15.0f;
// With Shift the camera pans at 15 * 5 = 75 units per second.
constexpr float shipViewerFastPan = 5.0f;
// A generated craft stands this far out until its first render.
constexpr float shipViewerCraftDistance = 20.0f;

} // namespace

ClientShipViewerState::SharedValues ClientShipViewerState::shared;

// The order matters: the style maker fills currentStyle and the budget that later key presses rely
// on, and generateCraft reads the fixed plan because shownCraft is still null at that point.
ClientShipViewerState::ClientShipViewerState(Client* client)
    : ClientState(client), camera(std::make_unique<Camera>()),
      styleDescription(std::make_unique<CraftStyleDescription>()), currentStyle(std::make_unique<CraftStyle>())
{
    client->showLoadingText("Starting debug ship viewing mode ...");
    makeShipStyle();
    shownCraft = generateCraft();
    camera->resetToDefaults();
    const glm::vec2 size = requireRendering("ClientShipViewerState::ClientShipViewerState").getRenderTargetSize();
    camera->setAspectRatio(size.x / size.y);
    skyBox = std::make_shared<SkyBoxRenderer>(shipViewerSector, backgroundSeed, true);
    // An empty name counts as none.
    const char* scene = std::getenv("VANTREL_VIEWER_SCENE");
    if (scene != nullptr && *scene != '\0')
        runningScene = findScene(scene);
}

// Defined here, where Camera, CraftStyle and CraftStyleDescription are complete types. The header
// only declares them, and unique_ptr needs the full type to delete its object.
ClientShipViewerState::~ClientShipViewerState() = default;

bool ClientShipViewerState::onKeyboard(KeyboardInputEvent& event)
{
    if (event.state != 1)
        return true;
    switch (event.key)
    {
    case SDLK_F4:
        // A new seed with the style and budget unchanged, so F4 and F5 vary the craft within one
        // style.
        craftSeed = threadRandom().createSeed();
        regenerate();
        break;
    case SDLK_F5:
        // Ctrl+F5 reloads the client's tuning and caches.
        if (input().isCtrlDown())
            break;
        ++craftSeed.value;
        regenerate();
        break;
    case SDLK_F6:
        // The style maker must run between the seed's step and regenerate: it draws the faction
        // from the new seed, and regenerate reads the style and budget it leaves behind.
        ++craftSeed.value;
        makeStationStyle();
        regenerate();
        break;
    case SDLK_F7:
        ++craftSeed.value;
        makeShipStyle();
        regenerate();
        break;
    case SDLK_F9:
        --backgroundSeed.value;
        rebuildBackground();
        break;
    case SDLK_F10:
        ++backgroundSeed.value;
        rebuildBackground();
        break;
    case SDLK_F11:
        backgroundSeed = threadRandom().createSeed();
        rebuildBackground();
        break;
    default:
        break;
    }
    return true;
}

bool ClientShipViewerState::onMouse(MouseInputEvent& event)
{
    mouseMotion = glm::vec3(event.dx, event.dy, event.wheel);
    return true;
}

void ClientShipViewerState::update(float timeStep)
{
    // Stored before the calls below because updateLoadedObjects advances its timer by it; the test
    // scenes read it in render.
    frameTime = timeStep;
    if (input().isKeyDown(SDLK_ESCAPE))
        leaveRequested = true;

    addTextLine("");
    addTextLine("(Shift) NUMPAD +: Increase budget");
    addTextLine("(Shift) NUMPAD -: Decrease budget");
    addTextLine("Ship Budget: " + std::to_string(volumeBudget));
    applyBudgetKeys();

    addTextLine("Ctrl S: Save ship");
    if (input().isCtrlDown() && input().isKeyPressed(SDLK_s) && shownCraft)
        saveCraft(input().isShiftDown());

    // The camera comes last so that it aims at the craft which updateLoadedObjects may just have
    // swapped in.
    skyBox->update(timeStep);
    updateLoadedObjects();
    updateCamera(timeStep);
}

void ClientShipViewerState::render()
{
    // The same keys change the craft budget in applyBudgetKeys: there on every update while held,
    // here once per press.
    if (input().isKeyPressed(SDLK_KP_PLUS))
        ++shared.sceneLevel;
    if (input().isKeyPressed(SDLK_KP_MINUS))
        --shared.sceneLevel;

    Rendering& rendering = requireRendering("ClientShipViewerState::render");
    rendering.setCamera(*camera);
    skyBox->render();
    renderCraft();
    renderLensFlare();
    // The scene runs before the canvas is post-processed, so what it draws on the canvas goes
    // through the same processing as the craft.
    if (runningScene != nullptr)
        (this->*runningScene)();
    // The overlay text is drawn after this step, straight onto the finished picture, so
    // post-processing does not touch it.
    rendering.postProcessCanvasToBackbuffer();

    addTextLine("");
    addTextLine("F8: Toggle Text");
    addTextLine("");
    addTextLine("F9: Previous background");
    addTextLine("F10: Next background");
    addTextLine("F11: Random background");

    if (input().isKeyPressed(SDLK_F8))
        showText = !showText;
    if (showText)
        TextRenderer().renderText(overlayText, 10, 10, 0);
    // A moved-from string has unspecified content, hence the explicit clear. The text is emptied
    // even while hidden, or it would grow with every frame.
    lastOverlay = std::move(overlayText);
    overlayText.clear();
    // Without this, the last mouse event's motion would be applied again on each frame while a
    // button is held, and its wheel value would keep zooming.
    mouseMotion = glm::vec3(0.0f);
}

int ClientShipViewerState::nextState()
{
    return leaveRequested ? int(ClientStateId::MainMenu) : stateId();
}

int ClientShipViewerState::stateId()
{
    return int(ClientStateId::ShipViewer);
}

std::shared_ptr<Entity> ClientShipViewerState::generateCraft()
{
    // Seeded from craftSeed, so the same seed, style and budget give the generator the same input.
    Random random(craftSeed);
    ShipDescriptor descriptor;
    Timer timer;
    timer.start();
    // A craft already shown means that a new one is wanted from the generator; without one the
    // fixed plan is read and the style plays no part.
    if (shownCraft)
    {
        PlanGenerator generator(*currentStyle);
        descriptor.get<cp::Plan>().setPlan(
            generator.generate(random.createSeed(), float(volumeBudget), shipViewerMaxBlocks, true));
    }
    else
        descriptor.get<cp::Plan>().setPlan(readPlanFile(fixedPlanPath));
    // The direction comes from the thread's generator and not the seeded one, so two crafts with
    // the same seed can start in different places.
    descriptor.get<cp::Position>().jumpTo(shipViewerCraftDistance * threadRandom().getDirection());
    consoleLog << "create plan time: " << timer.getSeconds() << std::endl;
    // Restarts the measurement, so the second log line covers only the entity's creation and not
    // the plan's.
    timer.reset();

    auto entity = std::make_shared<Entity>(nullptr);
    entity->createComponents(descriptor);
    consoleLog << "create object time: " << timer.getSeconds() << std::endl;
    return entity;
}

// The style's name goes into the seed the faction hashes for it, character
// for character.
void ClientShipViewerState::makeStationStyle()
{
    Random random(craftSeed);
    Faction faction;
    // This is the first draw from craftSeed, here and in makeShipStyle, so one seed gives the same
    // faction index for its station style and its ship style.
    faction.setIndex(random.getInt(0, 200000));
    const std::string name = "data/scripts/entity/merchants/shipyard.lua";
    faction.createStationStyle(name);
    faction.getStationStyle(name, *currentStyle);
    volumeBudget = shipViewerStationBudget;
}

void ClientShipViewerState::makeShipStyle()
{
    Random random(craftSeed);
    Faction faction;
    faction.setIndex(random.getInt(0, 200000));
    const std::string name = "Style A";
    faction.createShipStyle(name);
    faction.getShipStyle(name, *currentStyle);
    volumeBudget = shipViewerShipBudget;
}

void ClientShipViewerState::rebuildBackground()
{
    // Lets go of the old sky before the new one is built, so the viewer does not hold both at
    // once. The cached glare keeps only a weak pointer and does not prolong the old sky's life.
    skyBox.reset();
    skyBox = std::make_shared<SkyBoxRenderer>(shipViewerSector, backgroundSeed, true);
}

void ClientShipViewerState::updateCamera(float timeStep)
{
    addTextLine("");
    addTextLine("CTRL R: Toggle Camera rotation");
    Input& keys = input();
    if (keys.isCtrlDown() && keys.isKeyPressed(SDLK_r))
        shared.autoRotate = !shared.autoRotate;
    // One radian per second, so a full turn takes about 6.3 seconds.
    if (shared.autoRotate)
        cameraYaw += timeStep;
    if (keys.isMouseButtonDown(SDL_BUTTON_RIGHT))
    {
        cameraYaw -= mouseMotion.x * shipViewerTurnPerPixel;
        cameraPitch += mouseMotion.y * shipViewerTurnPerPixel;
    }
    // Each wheel step changes the distance by a fifth of itself: from 30, +1 gives 24 and -1 gives
    // 36. A value of +5 in one event would give 0 and is raised to 0.2.
    const double distance = cameraDistance;
    cameraDistance = float(std::max(shipViewerClosestCamera, distance - distance * double(mouseMotion.z) * 0.2));
    const float d = cameraDistance;
    // Spherical coordinates around the target: yaw 0 and pitch 0 place the camera on +z, and a
    // positive pitch lifts it. The starting values, yaw -2, pitch 0.5 and distance 30, give about
    // (-23.9, 14.4, -11.0).
    const glm::vec3 offset(std::sin(cameraYaw) * std::cos(cameraPitch) * d, std::sin(cameraPitch) * d,
                           std::cos(cameraYaw) * std::cos(cameraPitch) * d);

    addTextLine("QWEASD: Move Camera");
    const float speed = timeStep * shipViewerPanSpeed * (keys.isShiftDown() ? shipViewerFastPan : 1.0f);
    // The directions are those of the camera's previous aim, since lookAt runs only at the end.
    // They pan along the view and not along world axes.
    const struct
    {
        SDL_Keycode key;
        glm::vec3 step;
    } panKeys[] = {
        {SDLK_w, camera->getDirection()}, {SDLK_s, -camera->getDirection()}, {SDLK_q, camera->getUp()},
        {SDLK_e, -camera->getUp()},       {SDLK_d, -camera->getLeft()},      {SDLK_a, camera->getLeft()},
    };
    for (const auto& pan : panKeys)
        if (keys.isKeyDown(pan.key))
            shared.panOffset += pan.step * speed;

    // Read after panning, so a held key already moves this update's view. Adding the pan to both
    // eye and target shifts the camera without turning it.
    const glm::vec3 target = cameraTarget();
    camera->lookAt(target + offset, target, glm::vec3(0.0f, 1.0f, 0.0f));
}

void ClientShipViewerState::renderCraft()
{
    // The angles are shared and change even while no craft is shown; the next craft drawn takes
    // them over.
    if (input().isMouseButtonDown(SDL_BUTTON_LEFT))
    {
        shared.craftYaw += mouseMotion.x * shipViewerTurnPerPixel;
        shared.craftPitch -= mouseMotion.y * shipViewerTurnPerPixel;
    }
    addTextLine("F4: Randomize");
    addTextLine("F5: Next Craft");
    addTextLine("F6: New station style");
    addTextLine("F7: New ship style");
    if (!shownCraft)
        return;

    const LightSetup& lighting = skyBox->getLighting();
    shownCraft->get<cp::ShadowMap>().setSize(shipViewerShadowMapSize);
    ShadowMapRenderer().renderDepthPass(*shownCraft, lighting);
    // Built from identity on every frame and set as the whole transform, so angles do not
    // accumulate rounding errors and the craft is placed at the origin, whatever position it had.
    const Matrix pitched = rotate(Matrix(), shared.craftPitch, glm::vec3(0.0f, 0.0f, 1.0f));
    shownCraft->get<cp::Position>().setTransform(rotate(pitched, shared.craftYaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    PlanRenderer(lighting).renderEntityPlans(&shownCraft->get<cp::Plan>());
}

void ClientShipViewerState::renderLensFlare()
{
    // Any one mismatch rebuilds the glare. A new viewer that starts with the same background seed
    // still has a sky object of its own, so the seed alone would not notice the change.
    if (shared.lensFlareSky.lock() != skyBox || shared.lensFlareSeed != backgroundSeed.value || !shared.lensFlare)
    {
        shared.lensFlare = std::make_shared<LensFlareRenderer>(shipViewerSector, backgroundSeed, skyBox->getSunSize(),
                                                               skyBox->getLighting(), skyBox->getDustLevel());
        shared.lensFlareSky = skyBox;
        shared.lensFlareSeed = backgroundSeed.value;
    }
    shared.lensFlare->render();
}

void ClientShipViewerState::updateLoadedObjects()
{
    addTextLine("");
    addTextLine("Ctrl-O: Load objects");
    addTextLine("P: Start/Stop automatic iteration");
    addTextLine("Pg Up: Next loaded object");
    addTextLine("Pg Down: Prev loaded object");
    Input& keys = input();
    if (keys.isKeyPressed(SDLK_p))
        shared.autoIterate = !shared.autoIterate;
    if (keys.isCtrlDown() && keys.isKeyPressed(SDLK_o))
        loadShipsFolder();
    if (shared.loadedObjects.empty())
        return;

    // At least 1 after the return above, so the remainders below never divide by zero.
    const int count = int(shared.loadedObjects.size());
    bool advance = false;
    if (shared.autoIterate)
    {
        shared.iterationTimer += frameTime;
        advance = shared.iterationTimer > 1.5;
    }
    if (!advance)
        advance = keys.isKeyPressed(SDLK_PAGEUP);
    if (advance)
    {
        // Page Up resets the timer too, so an object chosen by hand stays for the full interval
        // during automatic iteration.
        shared.iterationTimer = 0.0;
        showLoadedObject((shared.loadedIndex + 1) % count);
    }
    // Adding count - 1 steps back without a negative remainder: with five objects, index 0 goes to
    // 4 and index 3 to 2.
    if (keys.isKeyPressed(SDLK_PAGEDOWN))
        showLoadedObject((shared.loadedIndex + count - 1) % count);
}

void ClientShipViewerState::addTextLine(const std::string& line)
{
    overlayText += line;
    overlayText += "\n";
}

void ClientShipViewerState::addText(const std::string& text)
{
    overlayText += text;
}

// Rotation, pan and the other plain values stay. An entity that a living viewer shows survives the
// clearing, since shownCraft shares its ownership.
void ClientShipViewerState::releaseSharedValues()
{
    shared.loadedObjects.clear();
    shared.lensFlare.reset();
    shared.lensFlareSky.reset();
    sceneValues().release();
}

Input& ClientShipViewerState::input() const
{
    return *client->getInput();
}

void ClientShipViewerState::regenerate()
{
    // The craft is built before the assignment, so if the generator throws, the previous one stays
    // on show.
    shownCraft = generateCraft();
}

// The budget line is written before the keys act, so it lags one update.
void ClientShipViewerState::applyBudgetKeys()
{
    Input& keys = input();
    // Applied on every update while the key is held, not per second: 60 updates add 600, or 6600
    // with Shift. The shown craft does not change; the next generated one uses the new budget.
    const int step = keys.isShiftDown() ? 110 : 10;
    if (keys.isKeyDown(SDLK_KP_PLUS))
        volumeBudget += step;
    if (keys.isKeyDown(SDLK_KP_MINUS))
        volumeBudget -= step;
}

void ClientShipViewerState::showLoadedObject(int index)
{
    // The index must lie within loadedObjects, which is not checked here; updateLoadedObjects
    // ensures it with its remainders. The entity is shared and not copied, so turning the shown
    // craft turns the one in the list.
    shared.loadedIndex = index;
    shownCraft = shared.loadedObjects[size_t(index)];
}

// The craft's centre of mass where its position puts it, plus the pan.
glm::vec3 ClientShipViewerState::cameraTarget() const
{
    if (!shownCraft)
        return shared.panOffset;
    const glm::vec3& centerOfMass = shownCraft->get<cp::Physics>().getCenterOfMass();
    // The centre of mass is given in the craft's own space, so it goes through the transform and
    // the camera follows it as the craft turns. At the origin, (2, 0, 0) moves to (-2, 0, 0) after
    // half a turn about y.
    const Matrix& transform = shownCraft->get<cp::Position>().getCurrent().getTransform();
    return shared.panOffset + transform.transformCoord(centerOfMass);
}

// The maker ignores the state passed as its second argument, since what one viewer hands to the
// next lies in the static shared values.
const ClientStateRegistrar shipViewerMaker(int(ClientStateId::ShipViewer), [](Client& client, ClientState*)
                                           { return std::make_unique<ClientShipViewerState>(&client); });
