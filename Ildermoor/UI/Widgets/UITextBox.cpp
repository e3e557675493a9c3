/*
 * Edits one line of text held as UTF-16, with the cursor as an index of code units from 0 to the
 * text's size. Typed and pasted text passes unit by unit through insertUnit, which applies the
 * filter, while editing keys go through handleKey. Keys act only while the box is focused, and
 * focus is tied to the menu's priority element: taking one claims the other, and losing priority
 * ends the focus. update repeats held keys and blinks the cursor from timers; render draws the
 * part of the text that fits.
 */
#include "UITextBox.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"

#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Utilities/Platform.h"
#include "Utilities/Rect.h"
#include "Utilities/Utf.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>

namespace
{

const char* const textBoxFontName = "Xolonium";
constexpr float textBoxPreferredHeight = 30.0f;
// Keys below this repeat by the box's own timers; the others (the arrows
// among them) only by the platform's repeated key-down events.
constexpr int textBoxRepeatedKeyEnd = 255;
// Seconds a key must be held before it repeats, and the gap that must pass between repeats, which
// allows about 62 a second at most.
constexpr double textBoxRepeatDelay = 0.5;
constexpr double textBoxRepeatSpacing = 0.016;
// The cursor shows for the first half of each blink period.
constexpr double textBoxBlinkHalfPeriod = 0.5;
constexpr double textBoxBlinkPeriod = 1.0;

bool isBlankCharacter(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool ctrlHeld()
{
    Input* input = Input::getInstance();
    return input != nullptr && input->isCtrlDown();
}

} // namespace

UITextBox::UITextBox(UIMenu* menu, const Rect& rect) : UITextBox(menu, rect.lower, rect.upper)
{
}

UITextBox::UITextBox(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper) : UIElement(lower, upper), menu(menu)
{
    // Both timers run from the start, because updateBlink and repeatHeldKeys only compare and
    // reset them.
    blinkTimer.start();
    repeatTimer.start();
}

// Replaces the text as given: neither the character lists nor maxLength are applied, and
// onTextChanged is not called.
void UITextBox::setText(const std::string& utf8)
{
    text = toUtf16(utf8);
    cursor = int(text.size());
    dirty = true;
}

std::string UITextBox::getText() const
{
    return toUtf8(text);
}

void UITextBox::clear()
{
    text.clear();
    cursor = 0;
    dirty = true;
}

void UITextBox::focus()
{
    if (!enabled)
        return;
    // Taken first: when the menu refuses, the box stays as it was.
    if (menu != nullptr)
        menu->setPriorityElement(this);
    if (!focused)
        dirty = true;
    focused = true;
}

void UITextBox::unfocus()
{
    if (focused)
    {
        // Cleared before the priority is given back, so that an onPriorityLost arriving meanwhile
        // finds the box unfocused and does not enter here again.
        focused = false;
        dirty = true;
    }
    // Only this box's own priority: another element's (an open list) stays.
    givePriorityBack();
    // Otherwise a key still held now would count as held when the box is focused again and repeat
    // at once.
    for (int key = 0; key < textBoxRepeatedKeyEnd; ++key)
        stopKeyTimer(key);
}

void UITextBox::setEnabled(bool value)
{
    enabled = value;
    if (!enabled && focused)
        unfocus();
    dirty = true;
}

void UITextBox::onHide()
{
    UIElement::onHide();
    if (focused)
        unfocus();
}

void UITextBox::onPriorityLost()
{
    if (focused)
        unfocus();
}

void UITextBox::setMaxLength(uint32_t n)
{
    maxLength = n;
    // 0 lifts the limit: it cuts nothing.
    if (n == 0 || n >= text.size())
        return;
    text.resize(n);
    // The cursor may not stay behind the new end: a cursor at 7 in 8 units cut to 5 moves to 5.
    cursor = std::min(cursor, int(n));
    dirty = true;
}

void UITextBox::setCursor(int index)
{
    // The size itself is allowed and means behind the last unit. The single-step moves rely on
    // this clamp at both ends.
    cursor = std::clamp(index, 0, int(text.size()));
    dirty = true;
    resetCursorBlink();
}

void UITextBox::moveCursorLeft()
{
    setCursor(cursor - 1);
}

void UITextBox::moveCursorRight()
{
    setCursor(cursor + 1);
}

// Runs over neighbours of one kind, blank or not, so a word and the gap before it are separate
// stops: in "one two" the cursor goes from 7 to 4, then to 3, then to 0.
void UITextBox::moveWordLeft()
{
    const bool blankRun = isBlankCharacter(getCharacterBeforeCursor());
    moveCursorLeft();
    for (char c = getCharacterBeforeCursor(); c != 0 && isBlankCharacter(c) == blankRun; c = getCharacterBeforeCursor())
        moveCursorLeft();
}

// The mirror of moveWordLeft: from 0 in "one two" it stops at 3, 4 and 7.
void UITextBox::moveWordRight()
{
    const bool blankRun = isBlankCharacter(getCharacterAtCursor());
    moveCursorRight();
    for (char c = getCharacterAtCursor(); c != 0 && isBlankCharacter(c) == blankRun; c = getCharacterAtCursor())
        moveCursorRight();
}

void UITextBox::resetCursorBlink()
{
    if (!cursorVisible)
        dirty = true;
    blinkTimer.reset();
    cursorVisible = true;
}

char UITextBox::getCharacterAtCursor() const
{
    // 0 stands for the end of the text and is what stops the loop in moveWordRight.
    return cursor < int(text.size()) ? char(text[size_t(cursor)] & 0xff) : 0;
}

char UITextBox::getCharacterBeforeCursor() const
{
    return cursor > 0 ? char(text[size_t(cursor - 1)] & 0xff) : 0;
}

// Centres a line of text vertically: a box 30 high with font size 12 gives 15 - 6 = 9. Drawing and
// mouse hits share it, so a click meets the glyph that is seen.
float UITextBox::textInset() const
{
    return (upper.y - lower.y) * 0.5f - float(fontSize / 2);
}

// Finds the first unit whose right edge lies beyond the mouse, so a click anywhere on a glyph puts
// the cursor before it. With advances of 8 and the mouse 20 pixels into the text, the edges 8, 16
// and 24 give index 2. Left of the text gives 0, right of it the end.
int UITextBox::getCursorIndexAtMouse() const
{
    const float x = mousePosition.x - lower.x - textInset();
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Every unit by its own advance, those above 0x7F included.
        width += FontCache::getGlyphAdvance(textBoxFontName, int(text[i]), fontSize, false);
        if (float(width) > x)
            return int(i);
    }
    return int(text.size());
}

bool UITextBox::passesFilter(char16_t unit) const
{
    const char c = char(unit & 0xff);
    const auto listed = [c](const std::list<char>& list)
    { return std::find(list.begin(), list.end(), c) != list.end(); };
    // An empty allowed list admits everything; the forbidden list is checked in either case.
    if (!allowedCharacters.empty() && !listed(allowedCharacters))
        return false;
    if (listed(forbiddenCharacters))
        return false;
    // Checked per unit against the current size, so a long paste is taken until the box is full
    // and the rest is dropped.
    return maxLength == 0 || text.size() < maxLength;
}

void UITextBox::insertUnit(char16_t unit)
{
    if (!passesFilter(unit))
        return;
    text.insert(size_t(cursor), 1, unit);
    cursor = std::min(cursor + 1, int(text.size()));
    resetCursorBlink();
    dirty = true;
}

void UITextBox::insertCharacter(int key)
{
    insertUnit(char16_t(key & 0xffff));
}

void UITextBox::insertText(const std::string& utf8)
{
    // A refused unit is skipped and the following ones still get their turn: "1a2" into a box
    // allowing only digits leaves "12".
    for (const char16_t unit : toUtf16(utf8))
        insertUnit(unit);
}

void UITextBox::allowCharacter(char c)
{
    allowedCharacters.push_back(c);
    // A character moves from one list to the other, so the latest call decides. remove takes out
    // every duplicate.
    forbiddenCharacters.remove(c);
}

void UITextBox::forbidCharacter(char c)
{
    forbiddenCharacters.push_back(c);
    allowedCharacters.remove(c);
}

// Taking out the last entry leaves the list empty, which passesFilter reads as no restriction
// rather than as nothing allowed.
void UITextBox::removeAllowedCharacter(char c)
{
    allowedCharacters.remove(c);
}

void UITextBox::removeForbiddenCharacter(char c)
{
    forbiddenCharacters.remove(c);
}

void UITextBox::clearAllowedCharacters()
{
    allowedCharacters.clear();
}

void UITextBox::clearForbiddenCharacters()
{
    forbiddenCharacters.clear();
}

void UITextBox::setAllowedCharacters(const std::string& characters)
{
    // Only this list is emptied; the forbidden one loses just the characters named here.
    allowedCharacters.clear();
    for (const char c : characters)
        allowCharacter(c);
}

void UITextBox::setForbiddenCharacters(const std::string& characters)
{
    forbiddenCharacters.clear();
    for (const char c : characters)
        forbidCharacter(c);
}

// The index must name an existing unit, which both callers check first. The cursor is left to the
// caller, as only Backspace has to move it.
void UITextBox::removeUnit(int index)
{
    text.erase(size_t(index), 1);
    dirty = true;
}

// The result tells whether the key was used. It serves fresh presses from onKeyDown and repeats
// from repeatHeldKeys alike.
bool UITextBox::handleKey(int key)
{
    if (!focused)
        return false;
    switch (key)
    {
    case SDLK_TAB:
    case SDLK_RETURN:
    case SDLK_ESCAPE:
        unfocus();
        return true;
    case SDLK_v:
        // Without Ctrl this is an ordinary letter, whose text comes in through onTextInput.
        if (!ctrlHeld())
            return false;
        insertText(getClipboardText());
        // One report for the whole paste, not one per unit.
        onTextChanged();
        return true;
    case SDLK_BACKSPACE:
        if (!text.empty() && cursor > 0)
        {
            removeUnit(cursor - 1);
            // The cursor follows the text that moved left: in "abc" at 2, "b" goes and the cursor
            // stands at 1, still before "c".
            --cursor;
            resetCursorBlink();
            onTextChanged();
        }
        return true;
    case SDLK_DELETE:
        if (cursor < int(text.size()))
        {
            removeUnit(cursor);
            onTextChanged();
        }
        return true;
    case SDLK_RIGHT:
        if (ctrlHeld())
            moveWordRight();
        else
            moveCursorRight();
        return true;
    case SDLK_LEFT:
        if (ctrlHeld())
            moveWordLeft();
        else
            moveCursorLeft();
        return true;
    default:
        return false;
    }
}

void UITextBox::onTextChanged()
{
}

bool UITextBox::onMouseDown(int)
{
    const bool over = isMouseOver();
    if (focused && !over)
        unfocus();
    else if (!focused && over)
        focus();
    // Through setCursor, which marks the box dirty: a click on a focused box
    // whose cursor shows would otherwise leave the line where it was drawn.
    if (over)
        setCursor(getCursorIndexAtMouse());
    // Reports the state after the click: a press outside has just ended the focus and gives false,
    // as does a press on a disabled box.
    return focused;
}

bool UITextBox::onKeyDown(int key)
{
    if (!focused)
        return false;
    handleKey(key);
    keyTimers[key].start();
    // Asked again after handling: Tab, Return and Escape have just ended the focus, so they give
    // false.
    return focused;
}

void UITextBox::onKeyUp(int key)
{
    // Not tied to focus, so a key released after the box lost it still stops its timer.
    stopKeyTimer(key);
}

bool UITextBox::onTextInput(const std::string& utf8)
{
    if (!focused)
        return false;
    insertText(utf8);
    onTextChanged();
    return true;
}

double UITextBox::keySeconds(int key) const
{
    // Looked up with find, because operator[] would add a timer for every key that repeatHeldKeys
    // asks about.
    const auto found = keyTimers.find(key);
    return found != keyTimers.end() ? found->second.getSeconds() : 0.0;
}

void UITextBox::stopKeyTimer(int key)
{
    const auto found = keyTimers.find(key);
    if (found == keyTimers.end())
        return;
    found->second.stop();
    // Reset as well as stopped, because keySeconds reads the time without asking whether the timer
    // runs.
    found->second.reset();
}

void UITextBox::update()
{
    if (hidden)
        return;
    UIElement::update();
    repeatHeldKeys();
    updateBlink();
}

void UITextBox::repeatHeldKeys()
{
    for (int key = 0; key < textBoxRepeatedKeyEnd; ++key)
    {
        if (keySeconds(key) > textBoxRepeatDelay && repeatTimer.getSeconds() > textBoxRepeatSpacing)
            handleKey(key);
    }
    // One timer spaces the repeats of all held keys. It is reset after the loop, since a reset
    // inside would let only the first held key repeat in each pass.
    if (repeatTimer.getSeconds() > textBoxRepeatSpacing)
        repeatTimer.reset();
}

void UITextBox::updateBlink()
{
    if (focused)
    {
        // At 0.3 seconds the cursor shows, at 0.7 it does not, and past 1.0 the timer starts over.
        // The box is marked dirty only at a flip, not on each update.
        const bool visible = blinkTimer.getSeconds() < textBoxBlinkHalfPeriod;
        if (visible != cursorVisible)
            dirty = true;
        cursorVisible = visible;
    }
    if (blinkTimer.getSeconds() > textBoxBlinkPeriod)
        blinkTimer.reset();
}

glm::vec2 UITextBox::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, textBoxPreferredHeight);
}

void UITextBox::render(UIMenu& target)
{
    if (hidden)
        return;
    target.fillRect(lower, upper, ui::panelColor(), layer);
    target.drawFrame(lower, upper, ui::borderColor(), layer);
    target.setFont(textBoxFontName, fontSize, false, false);

    const float inset = textInset();
    // The same inset is used across and down. A box 200 wide with inset 9 leaves 191 pixels for
    // the text.
    const glm::vec2 origin = lower + glm::vec2(inset);
    // The box never scrolls: the beginning that fits, the rest not at all.
    const std::u16string shown = clipTextToWidth(textBoxFontName, text, fontSize, false, int(upper.x - origin.x));
    target.drawText(shown, origin, upper, TextAlignment::Top | TextAlignment::Left, ui::textColor(), layer);

    // A cursor in the clipped part has no place in the box and is not drawn.
    if (!focused || !cursorVisible || cursor > int(shown.size()))
        return;
    // The width of the text before the cursor, measured in the font and size it is drawn with,
    // puts the line between two glyphs.
    const float cursorX =
        origin.x + float(getTextWidth(textBoxFontName, text.substr(0, size_t(cursor)), fontSize, false));
    target.drawLine(glm::vec2(cursorX, origin.y - 1.0f), glm::vec2(cursorX, origin.y + 1.0f + float(fontSize)),
                    Color(255, 255, 255), layer);
}
