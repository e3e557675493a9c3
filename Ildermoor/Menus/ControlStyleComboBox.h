// The key layout's choice of control style: one entry per style, each with
// its type. Choosing an entry makes that style current in GameInput at once
// and lets the window list its bindings.
//
// Errors: a selection outside the entries throws std::out_of_range when
// reported. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Widgets/UIValueComboBox.h"

#include <glm/vec2.hpp>

class KeyLayoutWindow;
class UIMenu;

class ControlStyleComboBox : public UIValueComboBox<GameInput::ControlStyle::Type>
{
public:
    // Neither the menu nor the window is owned.
    ControlStyleComboBox(UIMenu* menu, KeyLayoutWindow* window, const glm::vec2& lower, const glm::vec2& upper);

    // The selected style becomes current; the window rebuilds its rows.
    void onSelectionChanged(int index) override;

private:
    KeyLayoutWindow* window;
};
