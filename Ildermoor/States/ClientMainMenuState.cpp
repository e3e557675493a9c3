/*
 * Draws a sky with a slowly turning craft behind the menu and records which state should follow.
 * Craft plans come from a background worker that the constructor and update start; each render
 * collects the result, so the entity is made on the main thread. Sky and glare both derive from
 * one process-wide seed, and the glare is built from the sky's sun and lighting, so the sky has to
 * be made first. The methods that choose another state only store its id, which nextState then
 * reports.
 */
#include "ClientMainMenuState.h"

#include "BackgroundCraftEntity.h"
#include "BackgroundCraftGenerator.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"
#include "Ildermoor/Menus/MainMenu.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMapRenderer.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/Clock.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_keycode.h>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>
#include <utility>

namespace
{

// The sector whose sky the main menu shows.
const Coordinates mainMenuSector(19, 20);

// A menu seed is sign-extended into the sky's 64-bit seed.
Seed mainMenuSkySeed(int32_t seed)
{
    // For example, -33 becomes 0xffffffffffffffdf, while 42 stays 42.
    return Seed(uint64_t(int64_t(seed)));
}

} // namespace

const std::array<int32_t, 24> ClientMainMenuState::mainMenuSeeds = {
    3,   42,          43,  48,  132, 133,  153,  162,  172,  247,  265,  283,
    311, -1356831462, -33, -93, -97, -235, -422, -553, -670, -673, -681, -746,
};

ClientMainMenuState::ClientMainMenuState(Client* client)
    : ClientState(client), nextStateId(int(ClientStateId::MainMenu)), buildWorker("mutex")
{
    newMenu();
    camera = std::make_shared<Camera>();
    camera->resetToDefaults();
    const glm::vec2 size = requireRendering("ClientMainMenuState::ClientMainMenuState").getRenderTargetSize();
    camera->setAspectRatio(size.x / size.y);
    // The seed has to be set before newSky reads it, and newLensFlare needs the sky that newSky
    // makes.
    backgroundSeed = threadRandom().pick(mainMenuSeeds);
    consoleLog << "main menu seed: " << backgroundSeed << std::endl;
    newSky();
    newLensFlare();
    buildPlanIfIdle();
}

ClientMainMenuState::~ClientMainMenuState()
{
    // Waits while all members still exist; the worker's own destructor then finds no thread left.
    buildWorker.join();
}

bool ClientMainMenuState::receive(InputEvent& event)
{
    if (menu->receive(event))
        return true;
    return ClientState::receive(event);
}

bool ClientMainMenuState::onKeyboard(KeyboardInputEvent& event)
{
    if (event.key != SDLK_F1 || event.state != 1)
        return false;
    showShipViewer();
    return true;
}

void ClientMainMenuState::update(float)
{
    if (client->getInput()->isKeyPressed(SDLK_F5))
    {
        // Dropping the craft does not stop a running worker: its plan is still shown once it is
        // done, and no second build starts.
        entity.reset();
        buildPlanIfIdle();
    }
    menu->update();
}

void ClientMainMenuState::render()
{
    renderBackground();
    requireRendering("ClientMainMenuState::render").postProcessCanvasToBackbuffer();
    // Passed anew each frame, since renderBackground may just have replaced the entity; it is null
    // while no craft is shown.
    lensFlare->setOccludingEntity(entity.get());
    lensFlare->render();
    menu->renderOverlay();
}

void ClientMainMenuState::onResolutionChanged()
{
    newMenu();
}

int ClientMainMenuState::stateId()
{
    return int(ClientStateId::MainMenu);
}

void ClientMainMenuState::startSession(bool buildStation)
{
    nextStateId = int(ClientStateId::Session);
    this->buildStation = buildStation;
}

void ClientMainMenuState::showShipViewer()
{
    nextStateId = int(ClientStateId::ShipViewer);
}

void ClientMainMenuState::showCredits()
{
    nextStateId = int(ClientStateId::Credits);
}

void ClientMainMenuState::buildPlan()
{
    buildWorker.start(
        []
        {
            BlockPlan plan = BackgroundCraftGenerator::generate(BackgroundCraft::MenuCraft);
            // Shifts the centre of mass to the origin, so the rotation in renderCraft turns the
            // craft about it. The lambda captures nothing, so the job holds no reference to the
            // state.
            plan.displace(-plan.getStatistics().centerOfMass);
            return plan;
        });
}

void ClientMainMenuState::buildPlanIfIdle()
{
    if (!buildWorker.hasWorker())
        buildPlan();
}

void ClientMainMenuState::renderBackground()
{
    // The order counts: the seed keys may replace the sky whose lighting the craft uses, and a new
    // craft must be in place before placeCamera reads its radius.
    applySeedKeys();
    queueOverlayLines();
    takeOverCraft();
    placeCamera();
    requireRendering("ClientMainMenuState::renderBackground").setCamera(*camera);
    skyBox->render();
    if (entity)
        renderCraft();
}

void ClientMainMenuState::newMenu()
{
    menu = std::make_shared<MainMenu>(client);
    menu->reset();
}

void ClientMainMenuState::newSky()
{
    skyBox = std::make_shared<SkyBoxRenderer>(mainMenuSector, mainMenuSkySeed(backgroundSeed), true);
}

void ClientMainMenuState::newLensFlare()
{
    lensFlare =
        std::make_shared<LensFlareRenderer>(skyBox->getSunSize(), skyBox->getLighting(), skyBox->getDustLevel());
}

void ClientMainMenuState::applySeedKeys()
{
    // Compared after all three keys, so F9 and F10 pressed in the same frame cancel out: no log
    // line and no new glare.
    const int32_t previous = backgroundSeed;
    Input& input = *client->getInput();
    if (input.isKeyPressed(SDLK_F9))
    {
        --backgroundSeed;
        newSky();
    }
    if (input.isKeyPressed(SDLK_F10))
    {
        ++backgroundSeed;
        newSky();
    }
    if (input.isKeyPressed(SDLK_F11))
    {
        backgroundSeed = int32_t(uint32_t(threadRandom().next()));
        newSky();
    }
    if (backgroundSeed == previous)
        return;
    consoleLog << "main menu seed: " << backgroundSeed << std::endl;
    newLensFlare();
}

void ClientMainMenuState::queueOverlayLines() const
{
    const std::string lines[] = {
        "Background seed: " + std::to_string(backgroundSeed),
        "",
        "F5: New Ship/Station",
        "F9: Previous Background",
        "F10: Next Background",
        "F11: Random Background",
        "",
    };
    Rendering& rendering = requireRendering("ClientMainMenuState::renderBackground");
    for (const std::string& line : lines)
        rendering.renderDebugText(line, 0, 0);
}

void ClientMainMenuState::takeOverCraft()
{
    // A failed worker has to be joined before another can start. No new build follows here; F5
    // asks for one.
    buildWorker.collectFailure();
    if (std::shared_ptr<BlockPlan> plan = buildWorker.takePendingPlan())
        entity = makeBackgroundCraftEntity(std::move(*plan), nullptr);
}

// The craft sits 1.5 radii ahead of the camera and 0.375 radii right of the
// screen's centre; the camera keeps its view direction and up vector.
void ClientMainMenuState::placeCamera()
{
    const glm::vec3 direction = glm::normalize(camera->getDirection());
    const glm::vec3 up = camera->getUp();
    glm::vec3 position(0.0f);
    if (entity)
    {
        const float radius = entity->get<cp::BoundingSphere>().getRadius();
        // With a radius of 10 the offset is 15 along the view direction minus 3.75 along the left
        // vector. Subtracting it from the craft's place puts the camera behind and to the left, so
        // the craft appears ahead and to the right.
        const glm::vec3 offset = (direction - 0.25f * camera->getLeft()) * 1.5f * radius;
        position = glm::vec3(entity->get<cp::Position>().getCurrent().getTranslation()) - offset;
    }
    camera->lookAt(position, position + direction, up);
}

void ClientMainMenuState::renderCraft()
{
    const LightSetup& lighting = skyBox->getLighting();
    entity->get<cp::ShadowMap>().setSize(int(GraphicsTuning::instance().OwnShadowMapSize));
    ShadowMapRenderer().renderDepthPass(*entity, lighting);
    // Taken from the clock instead of summed per frame, so the turning speed does not depend on
    // the frame rate. The rotation replaces the whole transform, which leaves the craft at the
    // origin.
    const float angle = float(getCurrentTime() * 0.1);
    entity->get<cp::Position>().setTransform(rotate(Matrix(), angle, glm::vec3(0.0f, 1.0f, 0.0f)));
    PlanRenderer(lighting).renderEntityPlans(&entity->get<cp::Plan>());
}

// Ties the main menu's id to a maker of this state; the maker ignores its second argument.
const ClientStateRegistrar mainMenuMaker(int(ClientStateId::MainMenu), [](Client& client, ClientState*)
                                         { return std::make_unique<ClientMainMenuState>(&client); });
