// A single-line text input. The text is kept as UTF-16 and handed in and out
// as UTF-8; the cursor is an index into it counted in UTF-16 units, always
// from 0 to the text's length.
//
// Focus: a press over an enabled box (or focus) makes the box its menu's
// priority element, so that every input event of the menu reaches it alone;
// Tab, Return, Escape, a press outside it, disabling or hiding it, its menu
// taking the priority back and unfocus give the focus up. While focused,
// text input events insert their text and a few keys edit (handleKey):
// Backspace, Delete, Left and Right (with Ctrl a word at a time), Ctrl+V
// pastes the clipboard. There is no selection, Home or End.
// Held editing keys below 255 (Backspace, Delete, Tab, ...) repeat by the
// box's own timers: after 0.5 s, at most once per frame and at least 0.016 s
// apart, until the key goes up or goes down again; the arrow keys repeat only
// through the platform's repeated key-down events. The cursor blinks, 0.5 s
// shown and 0.5 s hidden, and every move or insertion shows it at once.
//
// Filter: typed and pasted text goes in unit by unit; a unit is refused when
// its low 8 bits are not among the allowed characters (when any are set) or
// are among the forbidden ones, or when the text holds maxLength units
// already (0: no limit). setText applies neither filter nor limit. Text
// changes by keys, typing or pasting call onTextChanged; setText, clear,
// insertCharacter and insertText do not.
//
// Drawing: a ui::panelColor face with a ui::borderColor frame; the text in
// "Xolonium" at the font size (13), not bold, in ui::textColor, from an inset
// of half the height less half the font size (whole pixels) on the left and
// at the top; the box never scrolls, so only the beginning that fits shows;
// the cursor is a white vertical line while focused and in its shown phase,
// unless it lies beyond the part shown. A disabled box looks the same as an
// enabled one. Timers read the Timer's time source.
//
// Errors: focus while the menu has a priority element already (this box
// included) throws the menu's std::runtime_error "There is already an element
// with priority" and leaves the box unfocused (or focused, when it was).
// Nothing else throws. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Utilities/Timer.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <list>
#include <map>
#include <string>

class Rect;
class UIMenu;

class UITextBox : public UIElement
{
public:
    // The menu (not owned) whose priority element the box takes while focused.
    UITextBox(UIMenu* menu, const Rect& rect);
    UITextBox(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper);

    // Any text, filter and limit aside; the cursor goes to its end.
    void setText(const std::string& utf8);
    std::string getText() const;
    void clear();

    // Nothing for a disabled box.
    void focus();
    // Unfocused, the menu's priority given back when the box holds it, and
    // the repeat timers of keys 0 to 254 stopped at 0.
    void unfocus();
    // Disabling a focused box unfocuses it.
    void setEnabled(bool value);
    // Cuts a longer text to n units, the cursor with it; 0 means no limit and cuts nothing.
    void setMaxLength(uint32_t n);

    // Clamped into the text; every cursor operation shows the cursor at once.
    void setCursor(int index);
    void moveCursorLeft();
    void moveCursorRight();
    // To the start (end) of the run of blank or non-blank units before (at)
    // the cursor; one unit when the kind changes right there. Blank: low 8
    // bits space, tab or line feed; a unit whose low 8 bits are 0 ends a run.
    void moveWordLeft();
    void moveWordRight();
    void resetCursorBlink();

    // The low 8 bits of the unit at the cursor or before it; 0 at the end or
    // at the start.
    char getCharacterAtCursor() const;
    char getCharacterBeforeCursor() const;
    // The index of the first unit whose right edge lies right of the mouse,
    // measured from the text origin (so a press anywhere on a character puts
    // the cursor before it); the text's length when none does.
    int getCursorIndexAtMouse() const;

    // The unit key's low 16 bits, or each unit of the text, through the
    // filter at the cursor; no onTextChanged.
    void insertCharacter(int key);
    void insertText(const std::string& utf8);

    // Each list may hold a character more than once; adding a character to
    // one list removes it from the other.
    void allowCharacter(char c);
    void forbidCharacter(char c);
    void removeAllowedCharacter(char c);
    void removeForbiddenCharacter(char c);
    void clearAllowedCharacters();
    void clearForbiddenCharacters();
    // The list emptied, then each byte added in order.
    void setAllowedCharacters(const std::string& characters);
    void setForbiddenCharacters(const std::string& characters);

    // The editing keys of a focused box; false for other keys and when not
    // focused. Tab (9), Return (13) and Escape (27) unfocus; Backspace (8)
    // and Delete (127) are handled also when they have nothing to remove.
    virtual bool handleKey(int key);
    // After every change by keys, typing or pasting; empty here.
    virtual void onTextChanged();

    // A hidden box (or one in a container being hidden) gives the focus up:
    // as the menu's priority element it would take every event unseen.
    void onHide() override;
    // A text box shows no tooltip.
    void renderOverlay() override {}
    // Nothing while hidden; else the element's update, the key repeat and the blink.
    void update() override;
    // The cell's width and a height of 30.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    void render(UIMenu& menu) override;

    bool isFocused() const { return focused; }
    bool isEnabled() const { return enabled; }
    bool isCursorVisible() const { return cursorVisible; }
    int getCursor() const { return cursor; }
    int getFontSize() const { return fontSize; }
    uint32_t getMaxLength() const { return maxLength; }
    const std::u16string& getUtf16Text() const { return text; }
    const std::list<char>& getAllowedCharacters() const { return allowedCharacters; }
    const std::list<char>& getForbiddenCharacters() const { return forbiddenCharacters; }

protected:
    // Any button: a press outside a focused box unfocuses it, a press over an
    // unfocused one focuses it; a press over the box, focused or not, places
    // the cursor. The result is the focus afterwards.
    bool onMouseDown(int button) override;
    // A focused box: handleKey, then the key's repeat timer starts from 0;
    // the result is the focus afterwards, so false for the keys that unfocus.
    bool onKeyDown(int key) override;
    // The key's repeat timer stops at 0, focused or not.
    void onKeyUp(int key) override;
    // A focused box inserts the text, then onTextChanged.
    bool onTextInput(const std::string& utf8) override;
    // Unfocuses.
    void onPriorityLost() override;

private:
    UIMenu* menu;
    Timer blinkTimer;
    bool enabled = true;
    int fontSize = 13;
    uint32_t maxLength = 0;
    std::list<char> forbiddenCharacters;
    std::list<char> allowedCharacters;
    bool focused = false;
    bool cursorVisible = true;
    int cursor = 0;
    std::u16string text;
    // Started at each key-down, stopped at 0 by its key-up; a key without
    // one counts as 0 s.
    std::map<int, Timer> keyTimers;
    // Spaces the passes of repeats.
    Timer repeatTimer;

    bool passesFilter(char16_t unit) const;
    void insertUnit(char16_t unit);
    double keySeconds(int key) const;
    void stopKeyTimer(int key);
    void repeatHeldKeys();
    void updateBlink();
    // The top-left corner of the text: inset from lower by this on both axes.
    float textInset() const;
    void removeUnit(int index);
};
