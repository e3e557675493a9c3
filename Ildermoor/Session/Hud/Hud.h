// The in-game HUD of a session: one UIMenu that owns every on-screen element
// of the game screen and is the single entry point for messages to the
// player.
//
// Children, created with the session and appended as they are (their
// rectangles are screen coordinates already and their layers stay), in this
// order, which is also the order of their updates: Targeter, VelocityInfo,
// HitPointInfo, OverheatingDisplayer, TargetDisplayer, PlayerStats,
// WeaponTargetDisplayer, NotificationDisplayer, SteeringIndicator,
// HintDisplayer, ShipProblems, ChatWindow, BuildingHud, then the quick
// buttons TutorialButton (slot 3), OpenBuildingModeButton (slot 2),
// OpenPauseMenuButton (slot 1) and ReportBugButton at (10, 10)-(50, 50).
// The HUD keeps pointers to those that other parts of the game drive.
//
// Messages (addMessage) by the kind of the ChatMessage: 1 error, 2 warning
// and 3 information become text notifications of the whole text, with
//   1  0xffff5555  "data/textures/icons/cancel.png"      a random "interface/error%i" (1, 2)
//   2  0xffffff55  "data/textures/icons/hazard-sign.png" "interface/warning"
//   3  0xff55ffff  "data/textures/icons/info.png"        "interface/info"
// where the sound plays at the listener first (while a sound system runs;
// the error group at its own volume, the others at 1.0), so an empty text
// is heard but adds nothing; every other kind (0 and negative ones too) is
// a chat line for the chat window. The UIMenu status operations
// (showError, showWarning, showMessage) send their text as such a message
// from "Server" of kind 1, 2 or 3, so nothing shows in the menu's status
// line, and render draws no status bar. Overlay drawing, update and input
// are the UIMenu's.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIMenu.h"

#include <string>

class BuildingHud;
class ChatMessage;
class ChatWindow;
class HitPointInfo;
class NotificationDisplayer;
class OverheatingDisplayer;
class Session;
class SteeringIndicator;
class TargetDisplayer;
class VelocityInfo;

class Hud final : public UIMenu
{
public:
    static constexpr int errorKind = 1;
    static constexpr int warningKind = 2;
    static constexpr int infoKind = 3;

    explicit Hud(Session* session);

    void addMessage(const ChatMessage& message);
    void showError(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void showMessage(const std::string& text) override;
    // Draws nothing: the game screen has no status bar.
    void render(UIMenu& menu) override;

    ChatWindow* getChatWindow() const { return chatWindow; }
    NotificationDisplayer* getNotificationDisplayer() const { return notificationDisplayer; }
    BuildingHud* getBuildingHud() const { return buildingHud; }
    TargetDisplayer* getTargetDisplayer() const { return targetDisplayer; }
    HitPointInfo* getHitPointInfo() const { return hitPointInfo; }
    SteeringIndicator* getSteeringIndicator() const { return steeringIndicator; }
    Session* getSession() const { return session; }

private:
    static void playMessageSound(int kind);

    // Children owned through the child list.
    VelocityInfo* velocityInfo = nullptr;
    ChatWindow* chatWindow = nullptr;
    HitPointInfo* hitPointInfo = nullptr;
    OverheatingDisplayer* overheatingDisplayer = nullptr;
    TargetDisplayer* targetDisplayer = nullptr;
    NotificationDisplayer* notificationDisplayer = nullptr;
    BuildingHud* buildingHud = nullptr;
    SteeringIndicator* steeringIndicator = nullptr;
    // Not owned.
    Session* session;
};
