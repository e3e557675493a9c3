/*
 * Stores received chat messages, lays them out and draws them, and handles typing and link hits.
 * addMessage puts a message into two lists; render takes the full one while open and the recent
 * one while closed, has layOutMessage turn each message into lines and passes these to drawLines.
 * Drawing also rebuilds the links and their rectangles, which linkAt searches, so hit tests refer
 * to the last drawing. open and close switch openForTyping, and with it the list shown, the key
 * handling and the menu's priority.
 */
#include "ChatWindow.h"

#include "ChatInputLine.h"
#include "Hud.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Utilities/StringSplitting.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <iterator>
#include <utility>

namespace
{

const char* const chatFontName = "Arial";
// Wide enough that measuring never wraps.
constexpr float chatUnlimitedWidth = 1.0e9f;
// The newest line stands this far above the window's bottom, over the input line.
constexpr float chatFirstLineRise = 93.0f;
constexpr float chatTextIndent = 10.0f;
// The input line's band at the bottom of the open panel.
constexpr float chatInputBand = 80.0f;

constexpr int chatReturnKey = 13;
constexpr int chatEscapeKey = 27;
constexpr int chatTabKey = 9;
constexpr int chatLeftButton = 1;

} // namespace

ChatWindow::ChatWindow(Hud* hud, Session* session) : hud(hud), session(session)
{
    // On a screen 1080 high the window spans y 705 to 1080 and the input line y 1036 to 1061.
    const glm::vec2 screen = requireRendering("ChatWindow").getResolution();
    lower = glm::vec2(0.0f, screen.y - float(height));
    upper = glm::vec2(float(width), screen.y);
    input = new ChatInputLine(hud, glm::vec2(6.0f, screen.y - 44.0f), glm::vec2(594.0f, screen.y - 19.0f));
    input->unfocus();
    clock.start();
}

ChatWindow::~ChatWindow()
{
    delete input;
}

UITextBox& ChatWindow::getInput() const
{
    return *input;
}

void ChatWindow::addMessage(const ChatMessage& message)
{
    allMessages.emplace_front(message, now());
    recentMessages.emplace_front(message, now());
    // New messages go in at the front, so the back holds the oldest. One call adds one message, so
    // a single pop is enough to get back to the limit.
    if (allMessages.size() > maxMessages)
        allMessages.pop_back();
    if (recentMessages.size() > maxMessages)
        recentMessages.pop_back();
    dirty = true;
}

void ChatWindow::open()
{
    // Focusing makes the line the menu's priority element, or refuses
    // before anything changed; the window takes that place, so that it sees
    // every event first and passes on the rest.
    input->focus();
    hud->clearPriorityElement();
    hud->setPriorityElement(this);
    openForTyping = true;
    dirty = true;
    // The first Up after opening recalls the newest entry, wherever browsing stopped the last
    // time.
    historyIndex = -1;
}

void ChatWindow::close()
{
    // onPriorityLost comes here without looking at openForTyping, so these steps must also bear
    // running on a window that is already closed.
    input->unfocus();
    openForTyping = false;
    dirty = true;
    // Another element's priority is not ours to end.
    givePriorityBack();
}

void ChatWindow::onHide()
{
    UIContainer::onHide();
    if (openForTyping)
        close();
}

void ChatWindow::onPriorityLost()
{
    close();
}

void ChatWindow::appendToInput(const std::string& text)
{
    input->setText(input->getText() + text);
}

bool ChatWindow::receive(InputEvent& event)
{
    // The state is read on both sides of the base's handling because that handling can open or
    // close the window. Being open on either side is enough to take an event the base left alone.
    const bool openBefore = openForTyping;
    if (UIContainer::receive(event))
        return true;
    return openBefore || openForTyping;
}

bool ChatWindow::onKeyDown(int key)
{
    if (openForTyping)
        return onKeyDownWhileOpen(key);
    // The binding counts only while the window is closed. Once it is open the same key goes to
    // onKeyDownWhileOpen, so a key bound to the window does not close it again.
    if (!GameInput::instance().isBoundTo(GameInput::ChatWindow, key, GameInput::keyboard))
        return false;
    open();
    return true;
}

bool ChatWindow::onKeyDownWhileOpen(int key)
{
    switch (key)
    {
    case chatReturnKey:
        // An empty line leaves no entry, while a repeated text is stored again. The line is
        // cleared before closing, so unlike after Escape the next opening starts empty.
        if (const std::string typed = input->getText(); !typed.empty())
            history.push_back(typed);
        input->clear();
        close();
        break;
    case chatEscapeKey:
        close();
        break;
    case upKey:
        browseHistory(1);
        break;
    case downKey:
        browseHistory(-1);
        break;
    // Tab is taken but not passed on, so the text box never sees it from here.
    case chatTabKey:
        break;
    default:
        input->onKeyDown(key);
        break;
    }
    return true;
}

void ChatWindow::browseHistory(int step)
{
    const int newest = int(history.size()) - 1;
    // With three entries newest is 2: the first Up gives index 0 and history[2], the third gives
    // index 2 and history[0], and further ones stay there. Down from index 0 gives -1 and clears
    // the line. Without entries newest is -1, so either arrow ends at -1.
    historyIndex = std::min(std::max(historyIndex + step, -1), newest);
    if (historyIndex < 0)
        input->clear();
    else
        input->setText(history[size_t(newest - historyIndex)]);
}

void ChatWindow::onKeyUp(int key)
{
    input->onKeyUp(key);
}

bool ChatWindow::onTextInput(const std::string& text)
{
    return openForTyping && input->onTextInput(text);
}

bool ChatWindow::onMouseDown(int button)
{
    return button == chatLeftButton && isMouseOver() && linkAt(mousePosition) >= 0;
}

void ChatWindow::update()
{
    UIContainer::update();
    input->update();
    dropExpiredMessages();
    updateHoveredLink();
}

void ChatWindow::dropExpiredMessages()
{
    const double time = now();
    // The back is the oldest message, so the loop can stop at the first one that is young enough.
    // At time 100 a message from 69.5 goes and one from 70 stays, as its age of 30 is not above
    // the limit. The full list is untouched, so an expired message still shows in the open window.
    while (!recentMessages.empty() && time - recentMessages.back().arrivalTime > recentSeconds)
    {
        recentMessages.pop_back();
        dirty = true;
    }
}

int ChatWindow::linkAt(const glm::vec2& point) const
{
    // Searched from the end, so where rectangles overlap the link with the higher index wins.
    for (int index = int(links.size()) - 1; index >= 0; --index)
        for (const Rect& rect : links[size_t(index)].rects)
            if (rect.containsStrictly(point))
                return index;
    return -1;
}

void ChatWindow::updateHoveredLink()
{
    // The index counts in the links of the last drawing. A change asks for a new drawing because
    // drawLines picks the highlight colour by this index.
    const int hovered = linkAt(mousePosition);
    if (hovered != hoveredLink)
        dirty = true;
    hoveredLink = hovered;
}

bool ChatWindow::isDirty() const
{
    return dirty || input->isDirty();
}

Color ChatWindow::kindColour(int kind)
{
    switch (kind)
    {
    case 1:
        return ui::errorColor();
    case 2:
        return ui::warningColor();
    case 3:
        return ui::messageColor();
    case 4:
        return ui::chatColor();
    default:
        return ui::textColor();
    }
}

std::vector<ChatWindow::Line> ChatWindow::layOutMessage(const ChatMessage& message, float wrapWidth,
                                                        std::vector<Link>& linkList)
{
    const Color kind = kindColour(message.getKind());
    const std::string sender = message.sender().empty() ? "Server" : message.sender();
    const std::string prefix = "<" + sender + "> ";

    std::vector<Line> lines;
    // The sender's prefix is part of the first line, and its width counts towards the wrap.
    Line line = {Segment{prefix, kind, false, false, -1}};
    float lineWidth = float(getTextWidth(chatFontName, prefix, fontSize, false));
    for (const ChatMessage::Text& piece : message.getTexts())
    {
        int link = -1;
        if (piece.linkType != 0)
        {
            // The index is the list's size before the link is added. render passes the same list
            // for all messages, so numbers run on from one message to the next and stay unique
            // within a drawing.
            link = int(linkList.size());
            linkList.push_back(Link{piece.linkType, piece.text, {}});
        }
        Color colour = piece.color;
        if (message.getKind() != 0 && colour == ui::textColor())
            colour = kind;
        for (const std::string& word : ut::splitWords(piece.text))
        {
            line.push_back(Segment{word, colour, piece.bold, piece.italic, link});
            // With a wrap width of 600 and 590 used, a word 30 wide is still added, which makes
            // 620 and ends the line; the next word starts again from 0.
            lineWidth += float(getTextWidth(chatFontName, word, fontSize, piece.bold));
            // The word that overflows stays at the end of its line: words are never broken.
            if (lineWidth > wrapWidth || word.find('\n') != std::string::npos)
            {
                lines.push_back(std::move(line));
                // The line was moved from, so clear brings it back to a known empty state before
                // more words go in.
                line.clear();
                lineWidth = 0.0f;
            }
        }
    }
    // Pushed without a test, so even a message without pieces yields one line, holding its prefix.
    lines.push_back(std::move(line));
    return lines;
}

void ChatWindow::render(UIMenu& menu)
{
    if (!hidden)
    {
        // layOutMessage appends to links and drawLines adds rectangles to them, so leftovers of
        // the last drawing would pile up and give false hits.
        links.clear();
        std::vector<Line> displayList;
        for (const BufferedChatMessage& message : openForTyping ? allMessages : recentMessages)
        {
            std::vector<Line> lines = layOutMessage(message, float(width), links);
            // drawLines works from the bottom up, so a message's lines go in last first. A newest
            // message of two lines and an older one of one give: second line, first line, older
            // line.
            displayList.insert(displayList.end(), std::make_move_iterator(lines.rbegin()),
                               std::make_move_iterator(lines.rend()));
        }
        drawLines(menu, displayList);
        if (openForTyping)
        {
            drawPanel(menu);
            input->draw(menu);
        }
    }
    // Done even when hidden: isDirty also reports the input line's flag, and one left set would
    // keep the window dirty.
    input->setDirty(false);
}

void ChatWindow::drawLines(UIMenu& menu, const std::vector<Line>& displayList)
{
    float offset = 0.0f;
    for (const Line& line : displayList)
    {
        const float y = upper.y - chatFirstLineRise - offset;
        float x = lower.x + chatTextIndent;
        for (const Segment& segment : line)
        {
            Color colour = segment.colour;
            if (segment.link >= 0 && segment.link == hoveredLink)
                colour = colour.saturate(-0.4f).lighter(0.4f);
            const glm::vec2 size =
                TextRenderer(chatFontName, fontSize, segment.bold, segment.italic).measureText(segment.text,
                                                                                                chatUnlimitedWidth);
            menu.setFont(chatFontName, fontSize, segment.bold, segment.italic);
            menu.drawTextAt(segment.text, int(x), int(y), colour, layer);
            if (segment.link >= 0)
            {
                // Each word gets its own rectangle, so a link that runs over two lines is hit on
                // both. The segment's index is used unchecked, so the lines must have been laid
                // out into the member links.
                Rect rect;
                rect.setBounds(glm::vec2(x, y), glm::vec2(x + size.x, y + size.y));
                links[size_t(segment.link)].rects.push_back(rect);
            }
            // Cut to whole pixels, as drawTextAt takes integers: 10 plus a width of 35.7 puts the
            // next word at 45.
            x = float(int(x + size.x));
        }
        offset += float(lineStep);
        // After the 29th line the offset is 29 * 13 = 377, above 375, and the loop ends. Links on
        // lines left out get no rectangle and cannot be hit.
        if (offset > float(height))
            break;
    }
}

void ChatWindow::drawPanel(UIMenu& menu) const
{
    const Color transparent(0x00000000);
    const Color panel = ui::panelColor();
    // The two areas meet at this height, with the panel colour at the left and clear at the right
    // on both sides, so the gradient runs on without a seam.
    const float bandTop = upper.y - chatInputBand;
    // Corners: top left, top right, bottom left, bottom right.
    menu.fillRect(lower, glm::vec2(upper.x, bandTop), {transparent, transparent, panel, transparent}, layer);
    menu.fillRect(glm::vec2(lower.x, bandTop), upper, {panel, transparent, panel, transparent}, layer);
}
