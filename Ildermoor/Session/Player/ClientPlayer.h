// The local player of a session: the player's faction (money, resources,
// relations, inventory, colours, owned ships, scripts) together with the
// craft it flies, its current mode (a PlayerState) and that mode's camera.
//
// Modes switch only inside update: a request (requestState) or the state's
// own nextState names the kind, and the new state always starts from a copy
// of the old state's camera, so the view does not jump. A request of 1 is
// pending after construction, so the first update replaces the first flying
// state by a fresh one and runs its enter. Building mode (2) edits the
// selected object when it may be edited, else the craft; when neither may,
// the player goes on flying in a fresh flying state.
//
// Every change of money, resources, relations to a faction the session
// knows, and colours is also a notice on the HUD's notification list, even
// where infinite resources leave the amounts unchanged. Mails are refused
// silently. The known-sector operations do nothing.
//
// Every 2 s of its crew timer the player forms the change-crew requests that
// would complete its craft's crew (assignCrew, while Game.autoAssignCrews is
// on; kept in getCrewRequests, nothing applies them: the session gives the
// craft its required crew every frame anyway) and pays its ships' crews
// (payCrew, while Game.autoPayCrews is on): a ship whose time since its last
// payday is beyond cp::Crew::paydayInterval and whose crew payment the money
// left covers is announced in the chat, "The crew of your ship '<name>' was
// paid." from "System", once: its time since payday goes back to 0.
//
// Errors: update throws std::runtime_error "Clientplayer is in an unknown
// state" for a request or a next state other than 0, 1 and 2; the
// exceptions of the state's update and of the player's scripts pass through.
//
// Threads: the main thread only; money, resources and relations change
// under the player's own lock.
#pragma once

#include "Game/Player.h"
#include "GameCamera.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Messages/ChangeCrewMessage.h"
#include "Scene/MessageProcessor.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Timer.h"

#include <memory>
#include <string>
#include <vector>

class Client;
class Entity;
class InputEvent;
class PlayerState;
class Session;

class ClientPlayer final : public MessageProcessor, public Player, public IClientPlayer
{
public:
    // Seconds between two crew assignments and payments.
    static constexpr double crewPeriod = 2.0;

    ClientPlayer(Session& session, const std::string& name);
    ~ClientPlayer() override;

    void update(float dt);

    // The entity of the craft index in the session's scene; null without
    // scene or entity.
    Entity* getCraft() const override;
    int getCraftIndex() const override { return craftIndex; }
    // Stops the old craft and points the camera along the new one; nothing
    // for the current index.
    void setCraft(int index);
    GameCamera* getCamera() const override;
    int getStateKind() const override;
    PlayerState& getState() const { return *state; }
    // Carried out by the next update: 1 flying, 2 building.
    void requestState(int kind) { requestedState = kind; }
    // Building mode on the selected object, else on the craft; reason holds
    // the last refusal.
    bool canBuild(std::string& reason);
    // The selected object of the craft's control unit; -1 without craft.
    int getSelectedObject() const;
    void setSelectedObject(int index);

    // The sector the player heads for; null for none. Cleared on arrival.
    const std::shared_ptr<Coordinates>& getTargetSector() const { return targetSector; }
    void setTargetSector(std::shared_ptr<Coordinates> sector) { targetSector = std::move(sector); }

    // The craft's control-unit action word and control value of the latest update.
    int getCraftActions() const { return craftActions; }
    float getCraftControlValue() const { return craftControlValue; }

    // Forwarded to the current state.
    using MessageProcessor::receive;
    bool receive(InputEvent& event);
    void updateUI();
    void renderBeforeScene();
    void renderAfterScene();
    // Only in building mode.
    void renderBuildingOverlay();

    void setKnownSector(const SectorView&) override {}
    void updateKnownSector(const SectorView&) override {}
    void forgetSector(const Coordinates&) override {}
    void receive(int money) override;
    void receive(const Material& material, int amount) override;
    void receive(const Resources& resources) override;
    void receive(int money, const Resources& resources) override;
    void setResources(const Resources& resources) override;
    void setMoney(int money) override;
    void setRelation(int factionIndex, int level) override;
    int addColor(const Color& color) override;
    // As addColor for each colour, with one refresh of the colours window at
    // the end: a session's start gives the player some 380 colours, and a
    // refresh for each sorted and filled the whole grid again every time.
    void addColors(const std::vector<Color>& colors);
    int addMail(const Mail&) override { return 0; }
    void setMail(const Mail&, int) override {}
    void removeMail(int) override {}

    ScriptAPI& getScriptAPI() override;
    void assignCrew();
    void payCrew();
    // The requests of the latest assignCrew.
    const std::vector<ChangeCrewMessage>& getCrewRequests() const { return crewRequests; }

    Session& getSession() const { return session; }
    Client& getClient() const { return client; }

    void onScriptCreated(Script* script) override;
    bool hasUpdateFunction(Script* script) override;
    void updateScript(Script* script, float timeStep) override;

private:
    // The state of the kind, from the current camera.
    std::unique_ptr<PlayerState> makeState(int kind);
    void switchTo(std::unique_ptr<PlayerState> next);
    // The selected object when building mode may edit it, else the craft
    // when it may; null when neither.
    Entity* findEditableCraft();
    // The resource notices of every material with a non-zero amount.
    void notifyResources(const Resources& amounts);
    void copyCraftControls();
    // The colour added and its notice given, without the refresh of the
    // colours window that addColor and addColors make once.
    int addColorWithoutRefresh(const Color& color);

    Session& session;
    Client& client;
    std::unique_ptr<PlayerState> state;
    int requestedState = 1;
    Timer crewTimer;
    int craftActions = 0;
    float craftControlValue = 0.0f;
    int craftIndex = -1;
    std::shared_ptr<Coordinates> targetSector;
    std::vector<ChangeCrewMessage> crewRequests;
};
