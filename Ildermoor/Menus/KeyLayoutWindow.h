// The window "Key Layout" (550 x 510, closes on Escape, with a close box):
// the control style to edit in a combo box at the top, below it one row per
// binding of that style in a scroll frame (the binding's name, a button for
// its primary and one for its secondary input, rows 25 pixels apart, one row
// per wheel notch), "Reset" and "Close" along the bottom.
//
// Showing the window selects the current style of GameInput and lists its
// bindings; choosing another style makes it current at once. The bindings
// change in memory only; every hiding writes "controls.xml" (the client's
// saveKeyBindings: a file that cannot be written is logged, nothing more).
// Closing runs the close action the owner set (the control settings window
// shows itself again).
//
// Errors: rebuild with no style selected throws std::out_of_range. Threads:
// the main thread only.
#pragma once

#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>
#include <vector>

class Client;
class ControlStyleComboBox;
class KeyLayoutButton;
class UILabel;
class UIMenu;
class UIScrollFrame;

class KeyLayoutWindow : public UIWindow
{
public:
    // From position to position + (550, 510); no rows until shown. The
    // client (not owned) saves the bindings.
    KeyLayoutWindow(UIMenu* menu, Client* client, const glm::vec2& position);
    // The rows go first, each button giving up a capture.
    ~KeyLayoutWindow() override;

    // The rows made anew for the style selected in the combo box.
    void rebuild();
    void rebuildRows() { rebuild(); }
    // Deletes every row.
    void clearRows();

    // The current style selected quietly, then rebuild.
    void onShow() override;
    // The rows' captures end, then "controls.xml" is written.
    void onHide() override;

    UIScrollFrame* getRowFrame() const { return rowFrame; }
    ControlStyleComboBox* getStyleBox() const { return styleBox; }
    const std::vector<KeyLayoutButton*>& getKeyButtons() const { return keyButtons; }
    const std::vector<UILabel*>& getRowLabels() const { return rowLabels; }

    static constexpr float width = 550.0f;
    static constexpr float height = 510.0f;
    static constexpr float rowSpacing = 25.0f;

private:
    Client* client;
    UIScrollFrame* rowFrame;
    ControlStyleComboBox* styleBox;
    // Children of the row frame; the lists only refer to them.
    std::vector<KeyLayoutButton*> keyButtons;
    std::vector<UILabel*> rowLabels;

    void addStyleEntries();
    // The binding's row with its top y in the frame's content.
    void addRow(const GameInput::KeyBinding& binding, float y);
};
