// The interface sounds of the widgets, played at the listener through the
// UIEnvironment: hovering, a button press and a check box's toggle.
// Threads: the main thread only.
#pragma once

namespace ui
{

// "interface/mouseover" at 0.3.
void playHoverSound();
// "interface/button_click" at 0.8.
void playClickSound();
// "interface/checkbox" at 0.7.
void playCheckBoxSound();

} // namespace ui
