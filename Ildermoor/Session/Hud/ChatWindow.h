// The HUD's chat panel in the bottom-left corner, (0, H - 375)-(600, H) on a
// W x H screen. Closed, it shows the messages of the last 30 seconds over the
// game view; the key bound to "Chat Window" opens it, and then it shows the
// last 20 messages over a dark gradient with an input line (6, H - 44)-(594,
// H - 19) below them, and takes every input event as the menu's priority
// element. Return keeps a typed text in the history (Up and Down recall it)
// and closes; Escape closes and keeps the text for the next opening. Typed
// text goes nowhere else. Hiding an open window (or a container above it)
// closes it, and so does its menu taking the priority back: hidden, it would
// take every event and never see the Escape that closes it.
//
// Lines: "<sender> " ("Server" for an empty sender) in the kind's colour
// (1 error, 2 warning, 3 message, 4 chat, others white), then the pieces;
// white pieces take the kind's colour except in kind 0. Words are measured in
// "Arial" 13; a line ends after the word that makes it wider than 600 px or
// that holds a line feed, so a word is never broken. Lines stand 13 px apart,
// the newest message's last line 93 px above the window's bottom, at most 29.
// Link pieces are lit up under the mouse and take a left click.
//
// Time: message ages are seconds on the Timer's steady clock (a test's time
// source when installed before the window is made); the time of day would
// jump back at midnight and keep a line on the closed view for a day.
//
// Errors: construction and drawing without a reachable Rendering throw
// std::runtime_error; opening while another element holds the menu's
// priority throws the menu's std::runtime_error and leaves the window
// closed. Threads: the main thread only; no lock.
#pragma once

#include "Ildermoor/UI/UIContainer.h"
#include "Messages/ChatMessage.h"
#include "Utilities/Color.h"
#include "Utilities/Rect.h"
#include "Utilities/Timer.h"

#include <list>
#include <string>
#include <vector>

class ChatInputLine;
class Hud;
class Session;
class UITextBox;

class ChatWindow final : public UIContainer
{
public:
    // A received message and when it arrived (seconds on the window's clock).
    class BufferedChatMessage : public ChatMessage
    {
    public:
        BufferedChatMessage(const ChatMessage& message, double arrivalTime)
            : ChatMessage(message), arrivalTime(arrivalTime)
        {
        }

        double arrivalTime = 0.0;
    };

    // A link piece as drawn last: its value, text and where its words stand.
    struct Link
    {
        int value = 0;
        std::string text;
        std::vector<Rect> rects;
    };

    // A run of one style within a line; link is an index into the links, -1 for none.
    struct Segment
    {
        std::string text;
        Color colour;
        bool bold = false;
        bool italic = false;
        int link = -1;
    };
    using Line = std::vector<Segment>;

    static constexpr int width = 600;
    static constexpr int height = 375;
    static constexpr size_t maxMessages = 20;
    static constexpr double recentSeconds = 30.0;
    static constexpr int fontSize = 13;
    static constexpr int lineStep = 13;
    // Key codes of the arrow keys that browse the history.
    static constexpr int upKey = 0x40000052;
    static constexpr int downKey = 0x40000051;

    // Neither the HUD (the input line's menu) nor the session is owned.
    ChatWindow(Hud* hud, Session* session);
    // Deletes the input line.
    ~ChatWindow() override;

    // At the front of both lists; the oldest beyond 20 go.
    void addMessage(const ChatMessage& message);
    void open();
    void close();
    void appendToInput(const std::string& text);

    // The base's handling; an open window (before or after) takes every event.
    bool receive(InputEvent& event) override;
    void renderOverlay() override {}
    // The base's update, the input line's, expiry of the recent list, the hovered link.
    void update() override;
    bool isDirty() const override;
    void render(UIMenu& menu) override;

    // The message's lines, top first, wrapped at the width; its link pieces
    // are appended to the list.
    static std::vector<Line> layOutMessage(const ChatMessage& message, float wrapWidth, std::vector<Link>& linkList);
    // The colour of a message kind.
    static Color kindColour(int kind);

    bool isOpen() const { return openForTyping; }
    Hud* getHud() const { return hud; }
    Session* getSession() const { return session; }
    UITextBox& getInput() const;
    const std::list<BufferedChatMessage>& getAllMessages() const { return allMessages; }
    const std::list<BufferedChatMessage>& getRecentMessages() const { return recentMessages; }
    const std::vector<std::string>& getHistory() const { return history; }
    int getHistoryIndex() const { return historyIndex; }
    const std::vector<Link>& getLinks() const { return links; }
    int getHoveredLink() const { return hoveredLink; }

protected:
    // A left click on a link is taken; nothing else.
    bool onMouseDown(int button) override;
    bool onKeyDown(int key) override;
    void onKeyUp(int key) override;
    bool onTextInput(const std::string& text) override;
    // Both close an open window.
    void onHide() override;
    void onPriorityLost() override;

private:
    bool onKeyDownWhileOpen(int key);
    // Moves through the history by the step (1 older, -1 newer).
    void browseHistory(int step);
    void dropExpiredMessages();
    void updateHoveredLink();
    int linkAt(const glm::vec2& point) const;
    void drawLines(UIMenu& menu, const std::vector<Line>& displayList);
    void drawPanel(UIMenu& menu) const;
    double now() const { return clock.getSeconds(); }

    Hud* hud;
    Session* session;
    std::list<BufferedChatMessage> allMessages;
    std::list<BufferedChatMessage> recentMessages;
    // Owned; not a child: the window passes input, update and drawing on.
    ChatInputLine* input = nullptr;
    std::vector<std::string> history;
    // -1 while not browsing; 0 the newest entry.
    int historyIndex = -1;
    bool openForTyping = false;
    std::vector<Link> links;
    int hoveredLink = -1;
    Timer clock;
};
