// The base of the HUD's quick buttons: an icon button of fixed size that
// grows by 5 px and rises a layer while hovered (UIIconButton), drawn with
// the highlight program in the opaque UI button colour, or in (0.05, 0.05,
// 0.05) while disabled, and whose tooltip of styled runs hangs 25 px below
// the mouse while the mouse is over it and the cursor is shown; a disabled
// button, which never counts as hovered, still shows it. Subclasses fix the
// icon, the tooltip and the click action (onPressed).
//
// A slotted button is placed once, from the screen width W at construction:
// (W - 50 slot - 15, 15) to (W - 50 slot + 35, 65), so slot 1 is the
// rightmost, 15 px from the right and top edges, and neighbouring slots
// touch. A later change of the window size does not move it.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UIIconButton.h"

#include <string>

class Rect;

class QuickMenuButton : public UIIconButton
{
public:
    static constexpr int size = 50;

    QuickMenuButton(int slot, const std::string& icon);
    QuickMenuButton(const Rect& rect, const std::string& icon);

    void renderOverlay() override;
    void render(UIMenu& menu) override;

    // The tint of an enabled or disabled button.
    static Color enabledTint();
    static Color disabledTint();
};
