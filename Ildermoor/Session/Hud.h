// The in-game HUD of a session: one UIMenu that owns the on-screen elements
// of the game screen and is the single entry point for messages to the
// player. So far it holds the notification list and the chat window.
//
// Messages (addMessage) by the kind of the ChatMessage: 1 error, 2 warning
// and 3 information become text notifications of the whole text, with
//   1  0xffff5555  "data/textures/icons/cancel.png"      a random "interface/error%i" (1, 2)
//   2  0xffffff55  "data/textures/icons/hazard-sign.png" "interface/warning"
//   3  0xff55ffff  "data/textures/icons/info.png"        "interface/info"
// where the sound plays at the listener first (while a sound system runs);
// every other kind is a chat line for the chat window. The UIMenu status
// operations (showError, showWarning, showMessage) send their text as such a
// message from "Server" of kind 1, 2 or 3, so nothing shows in the menu's
// status line, and render draws no status bar.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIMenu.h"

#include <string>

class ChatMessage;
class ChatWindow;
class NotificationDisplayer;
class Session;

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
    Session* getSession() const { return session; }

private:
    static void playMessageSound(int kind);

    NotificationDisplayer* notificationDisplayer = nullptr;
    ChatWindow* chatWindow = nullptr;
    Session* session;
};
