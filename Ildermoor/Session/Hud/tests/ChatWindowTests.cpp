// The HUD's chat window: buffering and the closed view's 30 seconds on the
// steady clock, the keys of the open window and its history, line layout
// and colours, link clicks, and the panel read back from a 1920 x 1080
// screen.

#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Messages/ChatMessage.h"
#include "HudPictureTesting.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Rect.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <SDL2/SDL_keycode.h>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace chatWindowTesting
{

bool chatKey(ChatWindow& chat, int key)
{
    KeyboardInputEvent down(key, 1);
    const bool taken = chat.receive(down);
    KeyboardInputEvent up(key, 0);
    chat.receive(up);
    return taken;
}

void chatTypes(ChatWindow& chat, const std::string& text)
{
    TextInputEvent typed(text);
    chat.receive(typed);
}

std::vector<std::string> chatTexts(const std::list<ChatWindow::BufferedChatMessage>& messages)
{
    std::vector<std::string> texts;
    for (const ChatMessage& message : messages)
        texts.push_back(message.text());
    return texts;
}

// Each line's segments joined.
std::vector<std::string> chatLineTexts(const std::vector<ChatWindow::Line>& lines)
{
    std::vector<std::string> texts;
    for (const ChatWindow::Line& line : lines)
    {
        std::string text;
        for (const ChatWindow::Segment& segment : line)
            text += segment.text;
        texts.push_back(text);
    }
    return texts;
}

int chatTextWidth(const std::string& text)
{
    return getTextWidth("Arial", text, 13, false);
}

constexpr int chatPictureWidth = 1920;
constexpr int chatPictureHeight = 1080;

// The HUD with only the chat window left visible, drawn onto white; rows
// from the top.
std::vector<Color> drawnChat(Hud& hud, const std::string& name)
{
    for (UIElement* child : hud.getChildren())
        if (child != hud.getChatWindow())
            child->hide();
    const auto draw = [&]
    {
        hud.setDirty(true);
        hud.renderOverlay();
    };
    return drawnHudPicture(chatPictureWidth, chatPictureHeight, Color(0xffffffff), draw, name);
}

} // namespace chatWindowTesting

using namespace chatWindowTesting;

namespace chatWindowSuite
{

// The suite's fixture, named as the suite so that the tests keep their
// names (the window's own class is ::ChatWindow here). The tests that make
// a chat window of their own only read the session and share one; the tests
// that use the HUD's own window or another screen size make their own.
class ChatWindow : public SessionSharingSuite
{
protected:
    // An opened window makes itself the HUD's priority element and gives
    // that up when closed or destroyed; each test starts without one, as
    // in a new session.
    void SetUp() override
    {
        if (SessionOnTestClient* shared = madeSharedSession())
            (*shared)->getHud()->clearPriorityElement();
    }
};

TEST_F(ChatWindow, KeepsTheNewestTwentyAndShowsAMessageClosedForThirtySeconds)
{
    SessionOnTestClient& session = sharedSession();
    // Installed before the window's clock starts.
    ManualTimeSource clock;
    ::ChatWindow chat(session->getHud(), &*session);
    for (int message = 1; message <= 21; ++message)
        chat.addMessage(ChatMessage(std::to_string(message), "Ann", "", 0));
    ASSERT_EQ(chat.getAllMessages().size(), 20u);
    ASSERT_EQ(chat.getRecentMessages().size(), 20u);
    EXPECT_EQ(chat.getAllMessages().front().text(), "21");
    EXPECT_EQ(chat.getAllMessages().back().text(), "2");
    EXPECT_EQ(chat.getRecentMessages().back().text(), "2");

    // A day and more on the steady clock: the time of day wrapping at
    // midnight meanwhile neither keeps a line nor drops it early.
    clock.advance(86390.0);
    chat.addMessage(ChatMessage("late", "Ann", "", 0));
    chat.update();
    EXPECT_EQ(chatTexts(chat.getRecentMessages()), std::vector<std::string>{"late"});
    clock.advance(30.0);
    chat.update();
    EXPECT_EQ(chatTexts(chat.getRecentMessages()), std::vector<std::string>{"late"});
    chat.setDirty(false);
    clock.advance(0.01);
    chat.update();
    EXPECT_TRUE(chat.getRecentMessages().empty());
    EXPECT_TRUE(chat.isDirty());
    EXPECT_EQ(chat.getAllMessages().size(), 20u);
    EXPECT_EQ(chat.getAllMessages().front().text(), "late");
}

TEST_F(ChatWindow, OpensOnItsKeyTakesEverythingOpenAndRecallsTheHistory)
{
    SessionOnTestClient& session = sharedSession();
    Hud& hud = *session->getHud();
    ::ChatWindow chat(&hud, &*session);
    UITextBox& input = chat.getInput();
    EXPECT_FALSE(chat.isOpen());
    EXPECT_FALSE(input.isFocused());

    // Closed, it takes only its key.
    EXPECT_FALSE(chatKey(chat, SDLK_a));
    chatTypes(chat, "x");
    EXPECT_EQ(input.getText(), "");
    EXPECT_TRUE(chatKey(chat, SDLK_RETURN));
    EXPECT_TRUE(chat.isOpen());
    EXPECT_TRUE(input.isFocused());
    EXPECT_EQ(hud.getPriorityElement(), &chat);
    MouseInputEvent move(0, 0, 900.0f, 10.0f, 1.0f, 0.0f);
    EXPECT_TRUE(chat.receive(move));

    // Return with an empty line closes and keeps no history.
    EXPECT_TRUE(chatKey(chat, SDLK_RETURN));
    EXPECT_FALSE(chat.isOpen());
    EXPECT_EQ(hud.getPriorityElement(), nullptr);
    EXPECT_TRUE(chat.getHistory().empty());

    // Escape keeps the typed text for the next opening.
    chat.open();
    chatTypes(chat, "hel");
    chatKey(chat, SDLK_BACKSPACE);
    chatTypes(chat, "lo");
    EXPECT_TRUE(chatKey(chat, SDLK_TAB));
    EXPECT_TRUE(chatKey(chat, SDLK_ESCAPE));
    EXPECT_FALSE(chat.isOpen());
    chat.open();
    EXPECT_EQ(input.getText(), "helo");
    chat.appendToInput(" there");
    EXPECT_TRUE(chatKey(chat, SDLK_RETURN));
    EXPECT_EQ(chat.getHistory(), std::vector<std::string>{"helo there"});
    EXPECT_EQ(input.getText(), "");

    for (const char* line : {"two", "three"})
    {
        chat.open();
        chatTypes(chat, line);
        chatKey(chat, SDLK_RETURN);
    }
    chat.open();
    struct Step
    {
        int key;
        const char* shown;
    };
    const Step steps[] = {
        {::ChatWindow::upKey, "three"},      {::ChatWindow::upKey, "two"},   {::ChatWindow::upKey, "helo there"},
        {::ChatWindow::upKey, "helo there"}, {::ChatWindow::downKey, "two"}, {::ChatWindow::downKey, "three"},
        {::ChatWindow::downKey, ""},         {::ChatWindow::downKey, ""},
    };
    for (const Step& step : steps)
    {
        EXPECT_TRUE(chatKey(chat, step.key));
        EXPECT_EQ(input.getText(), step.shown);
    }
    chatKey(chat, SDLK_ESCAPE);
}

TEST_F(ChatWindow, HidingTheOpenWindowClosesItSoThatTheHudHearsAgain)
{
    SessionOnTestClient& session = sharedSession();
    Hud& hud = *session->getHud();
    ::ChatWindow& chat = *hud.getChatWindow();
    chat.open();
    ASSERT_EQ(hud.getPriorityElement(), &chat);

    // Hidden, it could never see the Escape that closes it.
    chat.hide();
    EXPECT_FALSE(chat.isOpen());
    EXPECT_FALSE(chat.getInput().isFocused());
    EXPECT_EQ(hud.getPriorityElement(), nullptr);
    chat.show();
    EXPECT_FALSE(chat.isOpen()) << "showing does not open it";
}

TEST_F(ChatWindow, OpeningWhileAnotherElementHoldsThePriorityLeavesItClosed)
{
    SessionOnTestClient& session = sharedSession();
    Hud& hud = *session->getHud();
    ::ChatWindow holder(&hud, &*session);
    ::ChatWindow chat(&hud, &*session);
    holder.open();

    EXPECT_THROW(chat.open(), std::runtime_error);
    EXPECT_FALSE(chat.isOpen());
    EXPECT_FALSE(chat.getInput().isFocused());
    EXPECT_EQ(hud.getPriorityElement(), &holder);
    // Closed, it takes only its key, which the holder's close frees again.
    EXPECT_FALSE(chatKey(chat, SDLK_a));
    holder.close();
    EXPECT_TRUE(chatKey(chat, SDLK_RETURN));
    EXPECT_EQ(hud.getPriorityElement(), &chat);
    chatKey(chat, SDLK_ESCAPE);
}

TEST_F(ChatWindow, WithAnEmptyHistoryUpAndDownClearTheLine)
{
    SessionOnTestClient& session = sharedSession();
    ::ChatWindow chat(session->getHud(), &*session);
    for (const int key : {::ChatWindow::upKey, ::ChatWindow::downKey})
    {
        chat.open();
        chatTypes(chat, "draft");
        EXPECT_TRUE(chatKey(chat, key));
        EXPECT_EQ(chat.getInput().getText(), "");
        EXPECT_EQ(chat.getHistoryIndex(), -1);
        chatKey(chat, SDLK_ESCAPE);
    }
}

TEST_F(ChatWindow, LaysMessagesOutWordByWordInTheirKindsColours)
{
    testClient();
    std::vector<::ChatWindow::Link> links;

    // An empty sender is the server's.
    const auto server = ::ChatWindow::layOutMessage(ChatMessage("hi", "", "", 0), 600.0f, links);
    EXPECT_EQ(chatLineTexts(server), std::vector<std::string>{"<Server> hi"});

    // The word that first makes the line wider than 600 px ends it.
    std::string text;
    std::vector<std::string> words;
    for (int word = 0; word < 40; ++word)
    {
        words.push_back("word" + std::to_string(word) + " ");
        text += words.back();
    }
    text.pop_back();
    words.back().pop_back();
    const auto wrapped = ::ChatWindow::layOutMessage(ChatMessage(text, "Ann", "", 0), 600.0f, links);
    ASSERT_GE(wrapped.size(), 2u);
    int width = chatTextWidth("<Ann> ");
    size_t firstOverflow = 0;
    while (width <= 600)
        width += chatTextWidth(words[firstOverflow++]);
    ASSERT_EQ(wrapped[0].size(), firstOverflow + 1);
    EXPECT_EQ(wrapped[0].back().text, words[firstOverflow - 1]);
    EXPECT_EQ(wrapped[1].front().text, words[firstOverflow]);

    // A word wider than the window stays whole, ends its line, and an empty
    // line follows; a line break ends a line after its word.
    const std::string wide(200, 'm');
    const auto unbroken = ::ChatWindow::layOutMessage(ChatMessage(wide, "Ann", "", 0), 600.0f, links);
    EXPECT_EQ(chatLineTexts(unbroken), (std::vector<std::string>{"<Ann> " + wide, ""}));
    const auto broken = ::ChatWindow::layOutMessage(ChatMessage("one\ntwo", "Ann", "", 0), 600.0f, links);
    EXPECT_EQ(chatLineTexts(broken), (std::vector<std::string>{"<Ann> one\n", "two"}));

    // White pieces take the kind's colour except in kind 0; other colours stay.
    struct Case
    {
        int kind;
        Color prefix;
        Color white;
    };
    const Case cases[] = {
        {0, ui::textColor(), ui::textColor()},     {1, Color(0xffff5555), Color(0xffff5555)},
        {2, Color(0xffffff55), Color(0xffffff55)}, {3, Color(0xff55ffff), Color(0xff55ffff)},
        {4, Color(0xffff80ff), Color(0xffff80ff)}, {-3, ui::textColor(), ui::textColor()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ChatMessage message(ChatMessage::Text("plain ", Color(0xffffffff)), "Ann", "", c.kind);
        message.addText(ChatMessage::Text("green", Color(0xff00ff00), true));
        const auto lines = ::ChatWindow::layOutMessage(message, 600.0f, links);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), 3u);
        EXPECT_EQ(lines[0][0].colour, c.prefix);
        EXPECT_EQ(lines[0][1].colour, c.white);
        EXPECT_EQ(lines[0][2].colour, Color(0xff00ff00));
        EXPECT_TRUE(lines[0][2].bold);
    }
}

TEST_F(ChatWindow, ALeftClickOnALinkIsTakenAndChangesNothingElse)
{
    SessionOnTestClient session;
    Hud& hud = *session->getHud();
    ::ChatWindow& chat = *hud.getChatWindow();
    chat.addMessage(ChatMessage("Meet at \\s(3:4) soon", "Ann", "", 0));
    chat.draw(hud);
    ASSERT_EQ(chat.getLinks().size(), 1u);
    const ::ChatWindow::Link& link = chat.getLinks()[0];
    EXPECT_EQ(link.value, 1);
    EXPECT_EQ(link.text, "(3:4)");
    ASSERT_EQ(link.rects.size(), 1u);
    const glm::vec2 onLink = (link.rects[0].lower + link.rects[0].upper) * 0.5f;
    // Drawn on the newest line's row, right of the sender and "Meet at ".
    EXPECT_FLOAT_EQ(link.rects[0].lower.y, chat.upper.y - 93.0f);
    EXPECT_GT(onLink.x, 10.0f + float(chatTextWidth("<Ann> Meet at ")));

    struct Case
    {
        const char* name;
        int button;
        glm::vec2 at;
        bool taken;
    };
    const Case cases[] = {
        {"left on the link", 1, onLink, true},
        {"right on the link", 3, onLink, false},
        {"left beside it", 1, glm::vec2(onLink.x, onLink.y - 30.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseInputEvent press(c.button, 1, c.at.x, c.at.y);
        EXPECT_EQ(chat.receive(press), c.taken);
        MouseInputEvent release(c.button, 0, c.at.x, c.at.y);
        chat.receive(release);
        EXPECT_FALSE(chat.isOpen());
        EXPECT_EQ(chat.getAllMessages().size(), 1u);
    }

    // Under the mouse the link is lit: less saturated, brighter.
    MouseInputEvent hover(0, 0, onLink.x, onLink.y, 1.0f, 0.0f);
    chat.receive(hover);
    chat.update();
    EXPECT_EQ(chat.getHoveredLink(), 0);
    EXPECT_TRUE(chat.isDirty());
}

TEST_F(ChatWindow, TheOpenPanelDarkensTheLeftAndTheLinesShowTheirKindsColours)
{
    testClient();
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 savedSize = rendering.getResolution();
    RenderingTestAccess::setResolution(rendering, glm::vec2(float(chatPictureWidth), float(chatPictureHeight)));
    {
        SessionOnTestClient session;
        Hud& hud = *session->getHud();
        ::ChatWindow& chat = *hud.getChatWindow();
        EXPECT_EQ(chat.lower, glm::vec2(0.0f, 705.0f));
        EXPECT_EQ(chat.upper, glm::vec2(600.0f, 1080.0f));
        chat.addMessage(ChatMessage("Hull breach in section seven", "Ship", "", 1));
        chat.addMessage(ChatMessage("Welcome aboard commander", "Ann", "", 4));
        chat.open();
        const std::vector<Color> picture = drawnChat(hud, "chat-open");
        const auto pixel = [&](int x, int y) { return picture[size_t(y * chatPictureWidth + x)]; };

        EXPECT_TRUE(hudPixelBelow(pixel(5, 990), 150)) << pixel(5, 990).toInt();
        EXPECT_TRUE(hudPixelBelow(pixel(5, 1070), 150)) << pixel(5, 1070).toInt();
        EXPECT_TRUE(hudPixelAbove(pixel(590, 715), 230)) << pixel(590, 715).toInt();
        EXPECT_TRUE(hudPixelAbove(pixel(595, 1070), 230)) << pixel(595, 1070).toInt();

        // The newest message's line 93 px above the bottom (987), the older one 13 px above it.
        const auto countInRows = [&](int top, int bottom, const std::function<bool(const Color&)>& matches)
        {
            int count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 10; x < 400; ++x)
                    count += matches(pixel(x, y)) ? 1 : 0;
            return count;
        };
        const auto reddish = [](const Color& c) { return c.r > 200 && c.g < 140 && c.b < 140; };
        const auto pink = [](const Color& c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b > 200; };
        // The middle rows of each line: glyphs of one line may reach a row into the next.
        EXPECT_GT(countInRows(976, 985, reddish), 20);
        EXPECT_EQ(countInRows(976, 985, pink), 0);
        EXPECT_GT(countInRows(989, 998, pink), 20);
        EXPECT_EQ(countInRows(989, 998, reddish), 0);
        chat.close();
    }
    RenderingTestAccess::setResolution(rendering, savedSize);
}

} // namespace chatWindowSuite
