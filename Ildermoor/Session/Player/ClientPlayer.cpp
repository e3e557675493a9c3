/*
 * Drives the player of a session through one PlayerState at a time, flying or building. Each
 * update runs the scripts and the periodic crew work first, then the state, then a change of state
 * if one is wanted, and last hands the camera to the renderer. Input, UI and drawing calls go
 * straight to the current state. The overrides that change money, resources, relations and colours
 * also put a notice on the HUD, so they need the session to have one; those that show a difference
 * read the old value before the base class overwrites it.
 */
#include "ClientPlayer.h"

#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Game/FactionInfo.h"
#include "GameCamera.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/BuildingColorsWindow.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/SceneRendering/ClientScriptUpdate.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Messages/ChatMessage.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "PlayerFlyingState.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/GameScript.h"
#include "Utilities/Format.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

// The professions that take free crewmen, in the order they are served:
// Mechanic, Engineer, Gunner, Miner, Pilot.
constexpr std::array<int, 5> crewProfessionsServed = {4, 1, 2, 3, 5};
// The free crewmen. assignCrew draws on them first and starts its search for other givers at 1 to
// leave them out.
constexpr int crewmanProfession = 0;
// Professions are numbered 0 to 12; the numbers in crewProfessionsServed index an array of this
// size and must stay below it.
constexpr int crewProfessionCount = 13;

} // namespace

// The session must already have its client, which is dereferenced here. From this constructor on
// there is a state, so the methods that forward to it do not test for null.
ClientPlayer::ClientPlayer(Session& session, const std::string& name) : session(session), client(*session.getClient())
{
    setName(name);
    crewTimer.start();
    state = std::make_unique<PlayerFlyingState>(*this);
    initializeScripts();
}

ClientPlayer::~ClientPlayer()
{
    // The state was made with a reference to this player, so it goes first, while the other
    // members still stand.
    state.reset();
}

void ClientPlayer::update(float dt)
{
    processQueue();
    updateScripts(dt);
    removeTerminatedScripts();
    if (session.getScene() != nullptr)
    {
        // Runs before state->update, so the copies show the controls as they were when this step
        // began.
        copyCraftControls();
        if (targetSector && *targetSector == session.getScene()->getSector())
            targetSector.reset();
    }
    if (crewTimer.getSeconds() > crewPeriod)
    {
        crewTimer.restart();
        assignCrew();
        payCrew();
    }
    state->update(dt);
    const int wanted = state->nextState();
    // A state asked for through requestedState wins over the one the current state wants, and the
    // exchange puts stay back so that the request is served once.
    const int kind = requestedState != PlayerState::stay ? std::exchange(requestedState, PlayerState::stay) : wanted;
    if (kind != PlayerState::stay)
        switchTo(makeState(kind));
    // Comes after the switch, so a new state's camera is used in the same step. Without a renderer
    // the player still updates.
    if (Rendering* rendering = Rendering::getInstance())
        rendering->setCamera(state->getCamera());
}

void ClientPlayer::copyCraftControls()
{
    Entity* craft = getCraft();
    if (craft == nullptr)
        return;
    if (const cp::ControlUnit* unit = craft->tryGet<cp::ControlUnit>())
    {
        craftActions = unit->actions;
        craftControlValue = unit->controlValue;
    }
}

// Runs while the old state is still in place, because the new one takes over its camera. A wish to
// build with nothing to edit ends in a fresh flying state.
std::unique_ptr<PlayerState> ClientPlayer::makeState(int kind)
{
    switch (kind)
    {
    case PlayerState::flying:
        return std::make_unique<PlayerFlyingState>(*this, state->getCamera());
    case PlayerState::building:
        if (Entity* edited = findEditableCraft())
            return std::make_unique<PlayerBuildingState>(*this, state->getCamera(), edited->getIndex());
        // A refusal was shown by the flying state before it asked.
        return std::make_unique<PlayerFlyingState>(*this, state->getCamera());
    default:
        throw std::runtime_error("Clientplayer is in an unknown state");
    }
}

void ClientPlayer::switchTo(std::unique_ptr<PlayerState> next)
{
    // The old state is destroyed here, after its successor was made from its camera. enter comes
    // last, so getStateKind already tells the new kind while it runs.
    state = std::move(next);
    state->enter();
}

// The craft is looked up by its index at each call and no pointer is kept. The result is null
// without a scene.
Entity* ClientPlayer::getCraft() const
{
    const ClientScene* scene = session.getScene();
    return scene == nullptr ? nullptr : scene->getEntity(craftIndex);
}

void ClientPlayer::setCraft(int index)
{
    if (index == craftIndex)
        return;
    // The old craft must be stopped before craftIndex changes, since getCraft finds the new one
    // afterwards. Otherwise it would keep the controls it was last given.
    if (Entity* old = getCraft())
    {
        if (cp::ControlUnit* unit = old->tryGet<cp::ControlUnit>())
            unit->stop();
    }
    craftIndex = index;
    Entity* craft = getCraft();
    // The index is kept even if the scene has no such entity; the camera then stays where it is.
    if (craft == nullptr)
        return;
    const cp::Position& position = craft->get<cp::Position>();
    const glm::vec3 translation(position.getCurrent().getTranslation());
    state->getCamera().lookAt(translation, translation + position.getCurrent().getLook(),
                              position.getCurrent().getUp());
}

GameCamera* ClientPlayer::getCamera() const
{
    return &state->getCamera();
}

int ClientPlayer::getStateKind() const
{
    return state->getKind();
}

// Tries the selected object first and then the player's own craft. If both are refused, the reason
// comes from the check of the craft, which ran last.
bool ClientPlayer::canBuild(std::string& reason)
{
    const ClientScene* scene = session.getScene();
    if (scene != nullptr)
    {
        Entity* selected = scene->getEntity(getSelectedObject());
        if (selected != nullptr && PlayerBuildingState::canEnterBuildingMode(*this, *selected, reason))
            return true;
    }
    Entity* craft = getCraft();
    return craft != nullptr && PlayerBuildingState::canEnterBuildingMode(*this, *craft, reason);
}

// Must try the same objects in the same order as canBuild, so that a yes there leads to an object
// to edit here.
Entity* ClientPlayer::findEditableCraft()
{
    std::string reason;
    const ClientScene* scene = session.getScene();
    if (scene != nullptr)
    {
        Entity* selected = scene->getEntity(getSelectedObject());
        if (selected != nullptr && PlayerBuildingState::canEnterBuildingMode(*this, *selected, reason))
            return selected;
    }
    Entity* craft = getCraft();
    return craft != nullptr && PlayerBuildingState::canEnterBuildingMode(*this, *craft, reason) ? craft : nullptr;
}

// Gives -1 without a craft or without its client control unit.
int ClientPlayer::getSelectedObject() const
{
    const Entity* craft = getCraft();
    const cp::ClientControlUnit* unit = craft == nullptr ? nullptr : craft->tryGet<cp::ClientControlUnit>();
    return unit == nullptr ? -1 : unit->selectedObject;
}

void ClientPlayer::setSelectedObject(int index)
{
    Entity* craft = getCraft();
    if (cp::ControlUnit* unit = craft == nullptr ? nullptr : craft->tryGet<cp::ControlUnit>())
        unit->setSelectedObject(index);
}

bool ClientPlayer::receive(InputEvent& event)
{
    return state->receive(event);
}

void ClientPlayer::updateUI()
{
    state->updateUI();
}

void ClientPlayer::renderBeforeScene()
{
    state->renderBeforeScene();
}

void ClientPlayer::renderAfterScene()
{
    state->renderAfterScene();
}

// Does nothing while flying; only the building state's overlay is drawn from here.
void ClientPlayer::renderBuildingOverlay()
{
    if (dynamic_cast<PlayerBuildingState*>(state.get()) != nullptr)
        state->renderOverlay();
}

void ClientPlayer::receive(int money)
{
    Player::receive(money);
    session.getHud()->getNotificationDisplayer()->addMoneyNotification(money);
}

void ClientPlayer::receive(const Material& material, int amount)
{
    Player::receive(material, amount);
    session.getHud()->getNotificationDisplayer()->addResourceNotification(amount, material);
}

void ClientPlayer::receive(const Resources& resources)
{
    Player::receive(resources);
    notifyResources(resources);
}

void ClientPlayer::receive(int money, const Resources& resources)
{
    // The base's combined receive goes through the overrides above, which
    // would announce everything twice.
    Player::receive(money);
    Player::receive(resources);
    session.getHud()->getNotificationDisplayer()->addMoneyNotification(money);
    notifyResources(resources);
}

void ClientPlayer::notifyResources(const Resources& amounts)
{
    // Materials with an amount of 0 get no notice, so a mixed gain does not fill the list with
    // empty entries.
    for (const Material& material : Material::all())
    {
        if (amounts[material] != 0)
            session.getHud()->getNotificationDisplayer()->addResourceNotification(amounts[material], material);
    }
}

void ClientPlayer::setResources(const Resources& resources)
{
    // A copy of the old amounts for the differences: going from 100 to 120 is shown as 20, and
    // from 100 to 70 as -30. Unchanged materials are left out.
    const Resources current = getResources();
    for (const Material& material : Material::all())
    {
        if (resources[material] != current[material])
            session.getHud()->getNotificationDisplayer()->addResourceNotification(
                resources[material] - current[material], material);
    }
    Player::setResources(resources);
}

void ClientPlayer::setMoney(int value)
{
    const int current = getMoney();
    if (value != current)
        session.getHud()->getNotificationDisplayer()->addMoneyNotification(value - current);
    Player::setMoney(value);
}

void ClientPlayer::setRelation(int factionIndex, int level)
{
    // A faction not known before has no old level to compare with, so its first relation is set
    // without a notice. The same holds if its info cannot be had.
    if (knowsFaction(factionIndex))
    {
        const int old = getRelation(factionIndex);
        FactionInfo info;
        if (session.getFactionInfo(factionIndex, info))
            session.getHud()->getNotificationDisplayer()->addRelationsNotification(level, old, info.getName());
    }
    Faction::setRelation(factionIndex, level);
}

int ClientPlayer::addColor(const Color& color)
{
    const int index = addColorWithoutRefresh(color);
    session.getHud()->getBuildingHud()->getColorsWindow()->refresh();
    return index;
}

// Announces each colour but refreshes the colours window once at the end, which calling addColor
// in a loop would do for each colour.
void ClientPlayer::addColors(const std::vector<Color>& colors)
{
    for (const Color& color : colors)
        addColorWithoutRefresh(color);
    session.getHud()->getBuildingHud()->getColorsWindow()->refresh();
}

int ClientPlayer::addColorWithoutRefresh(const Color& color)
{
    session.getHud()->getNotificationDisplayer()->addColorNotification(color);
    return Player::addColor(color);
}

ScriptAPI& ClientPlayer::getScriptAPI()
{
    return ClientScriptAPI::shared();
}

void ClientPlayer::onScriptCreated(Script* script)
{
    if (auto* gameScript = dynamic_cast<GameScript*>(script))
        gameScript->player = this;
}

// A script with nothing but a client update must count as well, or it would not be reported as
// having anything to run.
bool ClientPlayer::hasUpdateFunction(Script* script)
{
    return client_scripts::definesClientUpdate(*script) || Player::hasUpdateFunction(script);
}

void ClientPlayer::updateScript(Script* script, float timeStep)
{
    Player::updateScript(script, timeStep);
    client_scripts::runClientUpdate(*script, timeStep);
}

void ClientPlayer::assignCrew()
{
    // Cleared before the early returns, so that switching the setting off or losing the craft
    // leaves no old requests behind.
    crewRequests.clear();
    if (!client.getSettings()->autoAssignCrews)
        return;
    Entity* craft = getCraft();
    const cp::Crew* crew = craft == nullptr ? nullptr : craft->tryGet<cp::Crew>();
    if (crew == nullptr)
        return;
    // Positive where members are lacking and negative where there are too many: 5 required with 3
    // present gives 2, and 2 required with 5 present gives -3.
    std::array<int, crewProfessionCount> missing{};
    for (int profession = 0; profession < crewProfessionCount; ++profession)
        missing[profession] = int(crew->getRequiredMembers(profession)) - int(crew->getMembers(profession));
    int freeCrewmen = int(crew->getMembers(crewmanProfession));
    const Coordinates& sector = session.getScene()->getSector();
    for (const int profession : crewProfessionsServed)
    {
        int needed = missing[profession];
        if (needed <= 0)
            continue;
        // Free crewmen are used up first, in the order of crewProfessionsServed. If 4 are needed
        // and 3 are free, 3 are requested here and the last has to come from a surplus.
        const int fromCrewmen = std::min(needed, freeCrewmen);
        if (fromCrewmen > 0)
        {
            crewRequests.emplace_back(sector, craft->getIndex(), profession, fromCrewmen);
            freeCrewmen -= fromCrewmen;
            needed -= fromCrewmen;
        }
        // The profession in need cannot be its own giver, because its missing count stays
        // positive.
        for (int giver = 1; giver < crewProfessionCount && needed > 0; ++giver)
        {
            const int surplus = -missing[giver];
            if (surplus <= 0)
                continue;
            const int moved = std::min(surplus, needed);
            // A request with a negative count for the giver. Its missing count moves towards 0, so
            // that the next profession cannot claim the same members: with a surplus of 3 and 2
            // needed, -3 becomes -1.
            crewRequests.emplace_back(sector, craft->getIndex(), giver, -moved);
            missing[giver] += moved;
            needed -= moved;
        }
    }
}

void ClientPlayer::payCrew()
{
    if (!client.getSettings()->autoPayCrews)
        return;
    // A running copy that limits how many ships are announced in one pass; the player's money is
    // not changed here.
    int budget = getMoney();
    for (const std::string& name : getOwnedShipNames())
    {
        const int payment = getShipCrewPayment(name);
        // A ship too dear for what is left is passed over, not the end of the pass. With 100 in
        // hand and payments of 80, 50 and 20 due, the first and the third are announced.
        if (getShipTimeSincePayday(name) <= cp::Crew::paydayInterval || payment > budget)
            continue;
        session.getHud()->addMessage(
            ChatMessage(ut::format("The crew of your ship '%s' was paid.", name.c_str()), "System", "", 0));
        // The payday is over: without this the same ship is announced again
        // every period.
        setShipTimeSincePayday(name, 0.0f);
        budget -= payment;
    }
}
