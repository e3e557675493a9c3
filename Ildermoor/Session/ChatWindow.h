// The HUD's chat panel, for now a placeholder: it keeps the chat lines it is
// given, in arrival order, draws nothing, starts hidden and never opens its
// input line.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Messages/ChatMessage.h"

#include <vector>

class ChatWindow final : public UIElement
{
public:
    ChatWindow() { hidden = true; }

    void addMessage(const ChatMessage& message) { messages.push_back(message); }
    // The input line takes typed text.
    bool isOpen() const { return false; }

    const std::vector<ChatMessage>& getMessages() const { return messages; }
    void render(UIMenu&) override {}

private:
    std::vector<ChatMessage> messages;
};
