// The colours of the interface: one small palette of functions, most of them
// tinted by the process-wide UI base colour that the user picks, so that
// frames, panels and buttons take the user's hue while text, status colours
// and the HUD's bar colours stay fixed.
//
// A tinted colour is its constant times the base colour channel by channel,
// alpha included (Color::operator*): with an opaque base the constant's
// alpha stays, with a translucent one every tinted colour fades by the same
// factor. The functions are evaluated at each use, so a new base colour
// shows as soon as the elements that use it are drawn again.
//
// The base colour starts as opaque grey 0xff666666; the main menu sets it
// from the user settings (ui::defaultBaseColor, Settings/DefaultBaseColor.h,
// is their default).
//
// Threads: the main thread only; the base colour is a plain global without a
// lock.
#pragma once

#include "Ildermoor/Settings/DefaultBaseColor.h"
#include "Utilities/Color.h"

#include <vector>

namespace ui
{

Color getBaseColor();
// No notification: elements pick it up the next time they are drawn.
void setBaseColor(Color color);

// Fixed colours (0xAARRGGBB).
Color textShadowColor();   // 0xff000000
Color textColor();         // 0xffffffff
Color errorColor();        // 0xffff5555
Color warningColor();      // 0xffffff55
Color messageColor();      // 0xff55ffff
Color chatColor();         // 0xffff80ff
Color disabledTextColor(); // 0xff999999
Color backdropColor();     // 0xff000000: tooltip boxes, the menu's status bar
Color statusTextColor();   // 0xffffffff: the menu's hint text
Color highlightBlue();     // 0xff5555ff

// The HUD's bars, from float channels.
Color barYellowColor();           // 1, 1, 0.3
Color barYellowDimColor();        // 0.5, 0.3, 0.1
Color barYellowBackgroundColor(); // 0.1, 0.1, 0
Color barBlueColor();             // 0.3, 0.7, 1
Color barBlueDimColor();          // 0.1, 0.1, 0.5
Color barBlueBackgroundColor();   // 0, 0, 0.1
Color barGreenColor();            // 0, 1, 0
Color barRedColor();              // 0.8, 0.2, 0
Color barGreenBackgroundColor();  // 0, 0.1, 0

// Tinted colours: the constant times the base colour.
// The sheen over a window's background, at its corners in the order of
// UIMenu::fillRect: top left, top right, bottom left, bottom right
// (0xaaaaaaaa, 0x55aaaaaa, 0x55aaaaaa, 0x00aaaaaa).
std::vector<Color> windowGradientColors();
Color borderColor();         // 0xffffffff
Color panelColor();          // 0xaa000000
Color darkPanelColor();      // 0xaa303030
Color comboBoxHoverColor();  // 0xaa777777
Color buttonColor();         // 0x80c0c0c0
Color buttonHoverColor();    // 0xaac0c0c0
Color buttonPressedColor();  // 0xaaeeeeee
Color buttonDisabledColor(); // 0xaa606060
Color checkMarkColor();      // 0xffffffff

} // namespace ui
