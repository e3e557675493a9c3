// The HUD's tutorial hints. Every frame it works out, from the state of the
// local player and its craft, a short list of hints with the key names of
// the current bindings filled in, and shows them together in one translucent
// box centred on (0.5 W, 0.85 H) ("Arial" 15, white, a blank line between
// hints, black of alpha 0.4 with a soft border of 0.04 H fading to clear).
//
// In building mode (with the building state) the building hints, if the
// user setting showBuildingHints is on; otherwise, with a craft, the flying
// hints, if showHints is on. Key hints list the names of the keys of a set
// of actions the user has not held yet; a key held once leaves its hint for
// the rest of the run. Three situation hints (selecting an object, mining,
// founding a ship) retire for good once the player got past them. That
// progress is process-wide: a new session does not bring retired hints back.
//
// The craft's or the selected object's entity type is read only where a rule
// needs it; an entity without that component gets no hint from the rule and
// changes no flag through it (it is neither a drone nor any other type).
//
// Without a scene (while loading) nothing changes, and the hints shown stay.
// The box is redrawn only when the list of hints changes.
//
// Threads: the main thread only; the progress is touched only there.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include <map>
#include <string>
#include <vector>

class Entity;
class GameInput;
class Session;

class HintDisplayer final : public UIElement
{
public:
    // For each action id of a key hint, whether its key was held once.
    using ActionSet = std::map<int, bool>;

    // What the user got past, for the whole run of the program.
    struct Progress
    {
        bool selectDone = false;
        bool miningDone = false;
        bool foundShipDone = false;
        ActionSet keyboardTurn = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}};
        ActionSet mouseTurn = {{5, false}, {6, false}};
        ActionSet keyboardThrust = {{7, false}, {8, false}, {9, false}};
        ActionSet mouseThrust = {{3, false}, {4, false}, {7, false}, {8, false}};
    };

    // Above this resource total the mining hint retires for good.
    static constexpr unsigned miningResourceLimit = 750;
    static constexpr int moneyHintLimit = 999;
    static constexpr float boostHintDistance = 500.0f;
    static constexpr float enterShipDistance = 50.0f;
    static constexpr int fontSize = 15;

    explicit HintDisplayer(Session* session);
    ~HintDisplayer() override;

    // Draws nothing.
    void renderOverlay() override;
    void update() override;
    void render(UIMenu& menu) override;

    std::vector<std::string> collectHints();
    void addBuildingHints(std::vector<std::string>& hints);
    void addFlyingHints(std::vector<std::string>& hints);
    void addTurnHint(std::vector<std::string>& hints);
    void addThrustHint(std::vector<std::string>& hints);
    void addTargetHints(std::vector<std::string>& hints);
    void addResourceHint(std::vector<std::string>& hints);
    void addFoundShipHint(std::vector<std::string>& hints);
    void addBuildHint(std::vector<std::string>& hints);
    void addEnterShipHint(std::vector<std::string>& hints);
    void addStationHint(std::vector<std::string>& hints);
    void addMoneyHint(std::vector<std::string>& hints);
    // The format (with one "%s") filled with the key names, joined by
    // blanks, of the set's actions whose key has not been held yet; an
    // action held now is marked as used. True when a hint was appended.
    bool addKeyHint(ActionSet& actions, const std::string& format, std::vector<std::string>& hints);

    const std::vector<std::string>& getHints() const { return hints; }
    Session* getSession() const { return session; }

    static Progress& progress();

private:
    Entity* selectedObject() const;
    unsigned resourceTotal() const;
    std::string keyName(int action) const;

    // Not owned.
    Session* session;
    GameInput* gameInput;
    std::vector<std::string> hints;
    // The craft the hints were last worked out for; not owned.
    Entity* craft = nullptr;
};
