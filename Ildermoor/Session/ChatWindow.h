// The HUD's chat panel, for now a placeholder: it keeps the chat lines it is
// given, in arrival order, draws nothing, starts hidden and never opens its
// input line.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Messages/ChatMessage.h"

#include <vector>

class Hud;
class Session;

class ChatWindow final : public UIElement
{
public:
    // Neither the HUD (the window's menu) nor the session is owned.
    ChatWindow(Hud* hud, Session* session) : hud(hud), session(session) { hidden = true; }

    void addMessage(const ChatMessage& message) { messages.push_back(message); }
    // The input line takes typed text.
    bool isOpen() const { return false; }

    const std::vector<ChatMessage>& getMessages() const { return messages; }
    void render(UIMenu&) override {}
    Hud* getHud() const { return hud; }
    Session* getSession() const { return session; }

private:
    Hud* hud;
    Session* session;
    std::vector<ChatMessage> messages;
};
