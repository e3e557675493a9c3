/*
 * Runs one play session on the client: it owns the player, the HUD and the scene, and keeps the
 * table of known factions that lookups by index or name read. The constructor equips the player
 * and makes a first scene. From then on update() advances scene, player and HUD and ends by making
 * sure the player has a crewed craft, while render() draws them in a fixed order. Events pass from
 * the HUD to the player and last to the session itself. A loading flag cuts across this: while it
 * is set, render() draws just the loading screen and keyboard events stop here.
 */
#include "Session.h"

#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "ClientScene.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Game/FactionInfo.h"
#include "Game/Inventory/Inventory.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Game/InventoryTurret.h"
#include "Game/TurretGenerator.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/States/LoadingScreen.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Messages/ChatMessage.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Persistence/ColorNameFile.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Ildermoor/Session/Player/PlayerFlyingState.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Profiler.h"
#include "Utilities/ProfilerHistory.h"
#include "Utilities/Random.h"
#include "Utilities/Rarity.h"

#include <SDL2/SDL_keycode.h>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

// The sector every session starts in.
const Coordinates sessionStartSector(15, 15);
// The weapon types of the starting turrets, in the order they are made:
// cannon, plasma gun, rocket launcher, railgun, chaingun, laser, force gun.
constexpr std::array<int, 7> startingTurretWeapons = {5, 3, 4, 6, 0, 1, 10};
// Multiplied by each material's strength factor: a factor of 2 would give turrets of strength 30.
constexpr float startingTurretStrength = 15.0f;
constexpr int startingTurretTechLevel = 35;
constexpr int startingTurretRarity = 2;
constexpr int startingTurretsPerKind = 100;
// The time step of a new scene's first update.
constexpr float firstSceneStep = 0.1f;
// The state value that marks a press in both keyboard and mouse events.
constexpr int keyPressed = 1;

} // namespace

// The order matters: the gifts need the player, listing them needs the HUD as well, and the scene
// comes last because its first update may already ask the session for its player.
Session::Session(Client& client, bool buildStation, const std::string& playerName)
    : client(&client), buildStation(buildStation)
{
    player = new ClientPlayer(*this, playerName);
    player->setIndex(playerFactionIndex);
    player->setInfiniteResources(true);
    hud = new Hud(this);
    hud->reset();
    giveStartingColors();
    giveStartingTurrets();
    listInventoryForBuilding();
    // Comes after the gifts, so any non-text notification they raise is gone before the first
    // frame.
    removeNonTextNotifications();
    createScene(sessionStartSector);
}

// std::exchange stores null in the member before the delete runs, so getCraft() already answers
// null while the player is being destroyed. The faction table goes last, after everything that
// might look into it.
Session::~Session()
{
    // Each pointer is cleared at once: what the scene's entities ask of the
    // session on their way out finds no player rather than a deleted one.
    delete std::exchange(player, nullptr);
    delete std::exchange(scene, nullptr);
    delete std::exchange(hud, nullptr);
    knownFactions.clear();
}

void Session::giveStartingColors()
{
    std::vector<Color> colors;
    // Just the colours are used; the names that the file pairs with them are dropped.
    for (const auto& [color, name] : readStartingColors("data/rgb.txt"))
        colors.push_back(color);
    player->addColors(colors);
}

// A file that can't be read costs the player the colours, not the session: the error is logged and
// an empty map returned.
std::map<Color, std::string> Session::readStartingColors(const std::string& path)
{
    try
    {
        return loadColorNames(path);
    }
    catch (const std::exception& error)
    {
        consoleLog << "The session starts without building colours: " << error.what() << std::endl;
        return {};
    }
}

void Session::giveStartingTurrets()
{
    TurretGenerator generator(threadRandom());
    Inventory& inventory = *player->getInventory();
    for (const Material& material : Material::all())
    {
        // Each pair of material and weapon type gets one generated turret, held 100 times.
        for (const int weaponType : startingTurretWeapons)
        {
            const InventoryTurret turret(
                generator.generate(weaponType, startingTurretStrength * material.strengthFactor(),
                                   startingTurretTechLevel, material, Rarity(startingTurretRarity)));
            // Added once and counted up: each further add compared the
            // turret with the stacks before it, weapon by weapon.
            const uint32_t position = inventory.add(turret);
            // A new stack holds 1 after the add, so 1 + 100 - 1 makes 100. Had the turret joined
            // an equal stack of 100, the amount would be 101 and become 200, so no earlier copies
            // are lost.
            inventory.setAmount(position, inventory.amount(position) + startingTurretsPerKind - 1);
        }
    }
}

// Lists the positions filled at the time of the call, 0 to size - 1. It must run after the gifts,
// since items added later are not picked up here.
void Session::listInventoryForBuilding()
{
    BuildingInventory& window = *hud->getBuildingHud()->getInventory();
    const uint32_t positions = player->getInventory()->size();
    for (uint32_t position = 0; position < positions; ++position)
        window.addItem(int(position));
}

void Session::removeNonTextNotifications()
{
    hud->getNotificationDisplayer()->removeNonTextNotifications();
}

// One of the two must be the player, in either order; the player is then asked about the other. A
// pair without the player throws, as no relations between other factions are kept here.
int Session::getRelation(int factionA, int factionB)
{
    if (factionA == player->getIndex())
        return player->getRelation(factionB);
    if (factionB == player->getIndex())
        return player->getRelation(factionA);
    throw std::invalid_argument("can only read relations of factions with the player");
}

// Returns null for an unknown index. The session keeps ownership of what it returns.
IFaction* Session::getFaction(int factionIndex)
{
    if (factionIndex == player->getIndex())
        return player;
    const auto known = knownFactions.find(factionIndex);
    return known == knownFactions.end() ? nullptr : known->second.get();
}

// Also null for a known faction whose object is not an IPlayer.
IPlayer* Session::getPlayer(int factionIndex)
{
    if (factionIndex == player->getIndex())
        return player;
    const auto known = knownFactions.find(factionIndex);
    return known == knownFactions.end() ? nullptr : dynamic_cast<IPlayer*>(known->second.get());
}

// The player's own name wins over an equal one in the table. Known factions that are not players
// are passed over even if the name fits.
IFaction* Session::findFaction(const std::string& name)
{
    if (player->getName() == name)
        return player;
    for (const auto& [index, faction] : knownFactions)
    {
        if (faction->getName() == name && faction->isPlayer())
            return faction.get();
    }
    return nullptr;
}

// Compares indices, not objects, so a separate view of the player's faction counts as the player
// too.
bool Session::isPlayer(const IFaction& faction)
{
    return faction.getIndex() == player->getIndex();
}

bool Session::isPlayer(int factionIndex)
{
    return factionIndex == player->getIndex();
}

// Reads the table alone, so the session's own player is found just if a view of it was added. When
// false is returned, out is left untouched.
bool Session::getFactionInfo(int index, FactionInfo& out) const
{
    const auto known = knownFactions.find(index);
    if (known == knownFactions.end())
        return false;
    // A view's home sector has no setter: it comes with a view of the faction.
    out = FactionInfo(static_cast<const IFaction&>(*known->second));
    return true;
}

// Replaces an earlier view of the same index with a new object, so a pointer from getFaction()
// should not be kept across this call.
void Session::addFactionInfo(const FactionInfo& info)
{
    knownFactions[info.getIndex()] = std::make_shared<FactionInfo>(info);
}

void Session::update(float dt, bool paused)
{
    // The profile is read only as its average on the debug overlay, whose
    // queue a frame without the overlay drops unread: profiling and merging
    // 60 profiles every frame would cost more than the session's own work.
    Rendering* rendering = Rendering::getInstance();
    // Filled only when there is a rendering, which is why the debug text below can use the pointer
    // without a check.
    std::optional<Profiler> profiler;
    if (rendering != nullptr && client->isDebugOverlayShown())
        profiler.emplace("root");
    // Runs the work in any case and brackets it with a profiler section when there is a profiler.
    const auto section = [&profiler](const char* name, const auto& work)
    {
        if (profiler)
            profiler->startSection(name);
        work();
        if (profiler)
            profiler->endSection();
    };
    if (scene != nullptr)
        section("Scene update", [&] { scene->update(dt); });
    section("Player update", [&] { player->update(dt); });
    // Follows the player's update, so the listener takes the camera as this frame left it.
    if (SoundManager* sound = SoundManager::instance())
    {
        const GameCamera* camera = player->getCamera();
        sound->setListener(camera->getPosition(), camera->getTarget(), camera->getUp());
    }
    // A pause holds back the HUD and the player's UI alone; scene and player have been updated
    // above regardless.
    if (!paused)
    {
        section("Hud update", [&] { hud->update(); });
        section("Player UI update", [&] { player->updateUI(); });
    }
    if (profiler)
    {
        profilerHistory().add(profiler->getResult());
        std::ostringstream average;
        profilerHistory().getAverage(average);
        rendering->renderDebugText(average.str(), 0, 0);
    }
    // Comes last and also runs when paused, so a craft lost during this update is replaced within
    // the same frame.
    ensureCraft();
}

void Session::ensureCraft()
{
    if (scene == nullptr)
        return;
    if (player->getCraft() == nullptr)
        createCraft();
    giveCraftRequiredCrew();
}

// Needs a scene, which ensureCraft() has checked. The craft starts as a single block owned by the
// player, who keeps its index rather than a pointer. Building mode is requested just when the
// player is in the flying state.
void Session::createCraft()
{
    std::unique_ptr<EntityDescriptor> descriptor;
    if (buildStation)
        descriptor = std::make_unique<StationDescriptor>();
    else
        descriptor = std::make_unique<ShipDescriptor>();
    descriptor->get<cp::Plan>().setPlan(createSingleBlockPlan(1, Color(0xffffffff)));
    descriptor->get<cp::Owner>().setFactionIndex(player->getIndex());
    descriptor->replaceComponent(cp::ClientControlUnit());
    const Entity* craft = scene->createEntity(*descriptor);
    player->setCraft(craft->getIndex());
    if (auto* flying = dynamic_cast<PlayerFlyingState*>(&player->getState()))
        flying->requestBuildingMode();
}

// A craft too small for its required crew keeps the crew it has: with 12 required and room for 10,
// nothing changes.
void Session::giveCraftRequiredCrew()
{
    Entity* craft = player->getCraft();
    cp::Crew* crew = craft == nullptr ? nullptr : craft->tryGet<cp::Crew>();
    if (crew == nullptr)
        return;
    const cp::Crew required = crew->getRequiredCrew();
    // A crew that is the required one already is left alone: replacing it
    // every frame would only tell its receivers of a change that is none.
    if (required.getSize() <= crew->getMaxSize() && *crew != required)
        *crew = required;
}

void Session::render()
{
    // The frame in which loading ends still shows the loading screen; the scene is first drawn in
    // the next one.
    if (loading)
    {
        renderLoadingScreen();
        return;
    }
    Rendering* rendering = Rendering::getInstance();
    if (scene != nullptr)
        scene->renderBackground();
    player->renderBeforeScene();
    if (scene != nullptr)
        scene->render();
    player->renderAfterScene();
    // Sits between the scene and the shields, so the refraction texture is updated before any
    // shield is drawn.
    if (rendering != nullptr)
    {
        rendering->updateRefractionTexture();
        rendering->setBlendMode(Rendering::BlendMode::None);
    }
    if (scene != nullptr)
        scene->renderShields();
    // What is drawn from here on, the lens flare and the overlays, comes after the
    // post-processing.
    if (rendering != nullptr)
        rendering->postProcessCanvasToBackbuffer();
    if (scene != nullptr)
        scene->renderLensFlare();
    if (client->getInput() != nullptr && client->getInput()->isKeyPressed(SDLK_F8))
        hudVisible() = !hudVisible();
    // Hiding affects drawing alone: a hidden HUD is still updated and still receives events.
    if (hudVisible())
    {
        player->renderBuildingOverlay();
        hud->renderOverlay();
    }
}

void Session::renderLoadingScreen()
{
    std::string text = "Loading ...";
    // Without the setting, a ready scene ends the loading here; with it, the text asks for the
    // space bar and receive() ends the loading.
    if (isSceneReady())
    {
        if (client->getSettings()->pressSpaceInLoadingScreen)
            text = "Press Space Bar to Continue";
        else
        {
            setLoading(false);
            removeNonTextNotifications();
        }
    }
    client->drawLoadingScreen(text);
}

void Session::notifyResolutionChanged()
{
    if (scene != nullptr)
        scene->rebuildSkyBox();
}

// Returns true once someone has consumed the event. While loading, every keyboard event is
// consumed, whether or not it ends the loading; other kinds still reach the HUD and the player.
// dispatchTo() leads back to the handler here that fits the event's type.
bool Session::receive(InputEvent& event)
{
    if (loading && dynamic_cast<KeyboardInputEvent*>(&event) != nullptr)
    {
        const auto& key = static_cast<KeyboardInputEvent&>(event);
        if (isSceneReady() && client->getSettings()->pressSpaceInLoadingScreen && key.key == SDLK_SPACE &&
            key.state == keyPressed)
            endLoading();
        return true;
    }
    if (hud->receive(event))
        return true;
    if (player->receive(event))
        return true;
    return event.dispatchTo(*this);
}

void Session::endLoading()
{
    client->resetFrameTimes();
    loading = false;
    removeNonTextNotifications();
}

bool Session::onKeyboard(KeyboardInputEvent& event)
{
    return event.state == keyPressed && showChatWindowIfBound(event.key, GameInput::keyboard);
}

bool Session::onMouse(MouseInputEvent& event)
{
    return event.state == keyPressed && showChatWindowIfBound(event.button, GameInput::mouse);
}

bool Session::onText(TextInputEvent&)
{
    return false;
}

// The device is needed beside the number, because a key and a mouse button can share the same one.
// Unbound input returns false and so stays unconsumed.
bool Session::showChatWindowIfBound(int key, int device)
{
    if (!GameInput::instance().isBoundTo(GameInput::ChatWindow, key, device))
        return false;
    hud->getChatWindow()->show();
    return true;
}

void Session::addMessage(const ChatMessage& message)
{
    hud->addMessage(message);
}

// Every server message is shown with the HUD's error kind.
void Session::addServerMessage(const std::string& text)
{
    hud->addMessage(ChatMessage(text, "Server", "", Hud::errorKind));
}

// The player lets go of the craft before the scene that holds it is deleted. A call during loading
// doesn't reset the loading screen again. Without a scene, ensureCraft() does nothing until
// createScene() has run.
void Session::startLoading()
{
    player->setCraft(-1);
    delete scene;
    scene = nullptr;
    if (!loading)
        client->getLoadingScreen()->reset();
    loading = true;
    client->showLoadingText("Loading ...");
}

// Acts on changes only: setting the value it already has resets nothing.
void Session::setLoading(bool on)
{
    if (loading && !on)
        client->resetFrameTimes();
    if (!loading && on)
        client->getLoadingScreen()->reset();
    loading = on;
}

bool Session::isSceneReady() const
{
    return scene != nullptr && scene->getSetUp() != 0;
}

// The pointer is null while the new scene is built, so code that the constructor calls back finds
// no scene rather than the deleted one. Setting the set-up value to 1 is what makes isSceneReady()
// true.
void Session::createScene(const Coordinates& sector)
{
    delete scene;
    scene = nullptr;
    scene = new ClientScene(*this, sector);
    scene->setSetUp(1);
    scene->update(firstSceneStep);
}

Entity* Session::getCraft() const
{
    return player == nullptr ? nullptr : player->getCraft();
}

// One value for the whole program, so the choice outlasts a session. The reference lets render()
// flip it in place.
bool& Session::hudVisible()
{
    static bool visible = true;
    return visible;
}

ProfilerHistory& Session::profilerHistory()
{
    static ProfilerHistory history;
    return history;
}
