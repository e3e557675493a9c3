// The chat window's input line: a text box whose key and text hooks the
// window calls itself. The window, not the box, is the menu's priority
// element while it is open, so the box sees only what the window passes on.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UITextBox.h"

class ChatInputLine final : public UITextBox
{
public:
    using UITextBox::UITextBox;
    using UITextBox::onKeyDown;
    using UITextBox::onKeyUp;
    using UITextBox::onTextInput;
};
