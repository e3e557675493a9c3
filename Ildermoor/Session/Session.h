// The client's game session: the local authority of a single-player game
// without network. It owns the sector being played (a ClientScene), the
// local player (a ClientPlayer) and the HUD (a Hud), runs their frame in a
// fixed order, routes input to them, keeps the player supplied with a craft
// and answers the game code's questions about factions (IGameContext).
//
// Construction: the player (faction index 5, infinite resources), the HUD
// (reset once), the player's building colours from the named colours of
// "data/rgb.txt" in ascending colour order (a file that cannot be read is
// one log line, and the session starts without them), the starting turrets
// (for each material tier 0 to 6 and each weapon type 5, 3, 4, 6, 0, 1, 10,
// one turret of strength 15 x 1.5^tier, tech level 35, rarity 2, put into
// the inventory 100 times: 49 stacks of 100), every notification but the
// text ones removed, and the scene of sector (15, 15), set up and updated
// once for 0.1 s.
//
// Frame: update (dt, paused) runs the scene, the player, the sound listener
// on the player's camera, then, unless paused, the HUD and the player state's
// UI; while the debug overlay is shown (F3) the frame is profiled, the
// profile goes to the process-wide history and the history's average to the
// overlay;
// then ensureCraft gives the player a new one-block craft (a ship, or a
// station when the session was started for one) when it has none, and gives
// the craft its required crew while that fits. render draws the sky, the
// player state's pass, the scene, the state's second pass, refraction,
// shields, post-processing and lens flare, then, while the process-wide
// HUD-visible flag is set (F8 turns it over, also while paused, and it
// outlives the session), the building overlay and the HUD.
//
// Input (receive): during a loading phase every key event is consumed (Space
// ends the phase once the scene is ready and Game.pressSpaceInLoadingScreen
// is on); then the HUD, the player's state and the session's own handlers,
// which show the chat window when the key or mouse button bound to "Chat
// Window" goes down.
//
// Loading phase (startLoading, setLoading): the scene is gone until
// createScene; render draws the loading screen with "Loading ...", or "Press
// Space Bar to Continue" once the scene is ready and the setting asks for
// the key, else ends the phase. While no scene exists the frame skips
// everything of the scene: update, render and ensureCraft do no scene work
// and getCraft answers null.
//
// Building requests (addBlockTemplate, buildTurret, removeTurret,
// setBlockPlan, removeBlocks, changeBlock, repairShip; in
// SessionBuildingRequests.cpp): building mode's brushes, windows and undo
// send their request messages here, and the handler checks the request,
// refuses it as one error notification on the HUD (showError) or changes the
// player's craft at once. Whatever craft a request names, the player's own
// is changed (removeTurret excepted, which looks its entity up in the
// scene); while the player has no craft every request is ignored. Templates
// and plans are cleaned first: a block whose type may not be made of its
// material becomes a hull block (type 1), and durabilities start full.
// Turrets that lose their block go back into the player's inventory as
// InventoryTurrets. Right before a plan changes, the undo step is taken
// (once per request; never for turret requests or after a refusal): the
// building state, when it is the player's current state, takes its snapshot
// (PlayerBuildingState::pushUndoStep), and the undo-step listener hears of
// each.
//
// Errors: getRelation of two factions that are both not the player throws
// std::invalid_argument "can only read relations of factions with the
// player"; the exceptions of the player's update pass through update.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IInputEventReceiver.h"
#include "Scene/IGameContext.h"
#include "Scene/MessageProcessor.h"
#include "Utilities/Color.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AddBlockTemplateMessage;
class BuildTurretMessage;
class ChangeBlockMessage;
class ChatMessage;
class Client;
class ClientPlayer;
class ClientScene;
class Coordinates;
class Entity;
class FactionInfo;
class Hud;
class ProfilerHistory;
class RemoveBlockMessage;
class RemoveTurretMessage;
class RepairShipMessage;
class SetBlockPlanMessage;

namespace cp
{
class Turret;
class Turrets;
} // namespace cp

class Session : public IGameContext, public MessageProcessor, public IInputEventReceiver
{
public:
    // The player's faction index.
    static constexpr int playerFactionIndex = 5;

    Session(Client& client, bool buildStation, const std::string& playerName);
    // Deletes the player, the scene, the HUD, then forgets the known factions.
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int getRelation(int factionA, int factionB) override;
    IFaction* getFaction(int factionIndex) override;
    IPlayer* getPlayer(int factionIndex) override;
    IFaction* findFaction(const std::string& name) override;
    bool isPlayer(const IFaction& faction) override;
    bool isPlayer(int factionIndex) override;

    using MessageProcessor::receive;
    bool receive(InputEvent& event) override;
    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    bool onText(TextInputEvent& event) override;

    void update(float dt, bool paused);
    void render();
    void notifyResolutionChanged();
    void ensureCraft();

    void addMessage(const ChatMessage& message);
    // An error notification of the text from "Server".
    void addServerMessage(const std::string& text);

    // Attaches the request's template below the craft's parent block; with
    // the check flag set the whole template must pass the placement check
    // ("You cannot build this. " and the check's text); then "Parent not
    // found." and "Attach block not found." for indices that name no block.
    void addBlockTemplate(AddBlockTemplateMessage& request);
    // Mounts the turret of the request's inventory position on the block; the
    // inventory keeps it. Refusals: "You don't have any of this turret.",
    // "You cannot build turrets onto this entity.", "You must place the turret
    // on a block made of <material>.", "You cannot build a turret at this
    // place. " and the check's text. A block index that names no block, or a
    // face outside 0..5, is ignored.
    void buildTurret(BuildTurretMessage& request);
    // Deletes the turret at once; nothing goes to the inventory. Refusals:
    // "Internal error, entity <index> could not be found.", "This entity has
    // no owner.", "Internal error, entity <index> cannot have turrets.",
    // "Turret could not be found" (also for a turret of another craft).
    void removeTurret(RemoveTurretMessage& request);
    // Replaces the craft's plan by a copy of the request's (cleaned) plan.
    // Turrets whose block the new plan lacks go back to the inventory and
    // leave at the scene's next garbage collection; so do those whose block
    // remains but where they no longer fit (other than by meeting a turret).
    void setBlockPlan(SetBlockPlanMessage& request);
    // Removes each listed block in order, skipping indices that name no
    // block; the turrets on every block that goes with it return to the
    // inventory and are deleted first.
    void removeBlocks(RemoveBlockMessage& request);
    // Paints the block in the request's colour.
    void changeBlock(ChangeBlockMessage& request);
    // Repairing is not offered: nothing happens.
    void repairShip(RepairShipMessage& request);
    // Told of every undo step the building requests take; empty: nobody.
    void setUndoStepListener(std::function<void()> listener) { undoStepListener = std::move(listener); }

    void startLoading();
    void setLoading(bool on);
    bool isLoading() const { return loading; }
    bool isSceneReady() const;
    void createScene(const Coordinates& sector);

    // The player's craft; null without player, scene or craft.
    Entity* getCraft() const;
    // Copies index, name and home sector of a known faction into out; false,
    // out unchanged, for an unknown one.
    bool getFactionInfo(int index, FactionInfo& out) const;
    // A copy, under its index, in place of an earlier one.
    void addFactionInfo(const FactionInfo& info);

    Client* getClient() const { return client; }
    ClientScene* getScene() const { return scene; }
    ClientPlayer* getPlayer() const { return player; }
    Hud* getHud() const { return hud; }
    bool buildsStation() const { return buildStation; }

    // The process-wide HUD-visible flag (F8); true at first.
    static bool& hudVisible();
    // The profiles of the latest 60 updates.
    static ProfilerHistory& profilerHistory();
    // The named colours of the file by colour; none, and one log line, when
    // the file cannot be read.
    static std::map<Color, std::string> readStartingColors(const std::string& path);

private:
    void giveStartingColors();
    void giveStartingTurrets();
    // Every inventory position into the building inventory window.
    void listInventoryForBuilding();
    void removeNonTextNotifications();
    void endLoading();
    void createCraft();
    void giveCraftRequiredCrew();
    void renderLoadingScreen();
    bool showChatWindowIfBound(int key, int device);
    // The step of the building requests right before a plan changes.
    void recordUndoStep();
    // An InventoryTurret of the turret into the player's inventory; the
    // turret entity is deleted at once, or at the next garbage collection.
    void giveTurretBack(cp::Turret& turret, bool deleteNow);
    // The craft's turrets that are not on their way out already.
    std::vector<cp::Turret*> activeTurrets(const cp::Turrets& turrets) const;

    Client* client = nullptr;
    ClientScene* scene = nullptr;
    ClientPlayer* player = nullptr;
    bool buildStation = false;
    Hud* hud = nullptr;
    std::map<int, std::shared_ptr<FactionInfo>> knownFactions;
    bool loading = false;
    std::function<void()> undoStepListener;
};
