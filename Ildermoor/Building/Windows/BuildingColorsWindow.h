// The palette of the player's building colours: a window of 355 x 335,
// centred on the screen, captioned "Building Colors", movable, with a close
// box, closing on Escape, whose one child is a selection grid of ten columns
// over the whole window. Hiding or showing the window does the same to the
// grid.
//
// refresh rebuilds the grid from the player's colours: first "No color"
// (the colour 0x00000000), then the colours by ascending hue (equal hues in
// the player's order), then 10 - ((n + 1) mod 10) more "No color" entries
// for n colours, so the last row of ten is always full (a whole extra row
// when n + 1 is a multiple of ten). The player adds a colour through the
// session's ClientPlayer, which refreshes the window each time.
//
// Colour icons are 64 x 64 RGB textures rendered once per colour, when an
// item's picture is first asked for (the grid's first draw of it), and kept
// (ordered by Color::operator<) until the window goes. A new session gives
// the player some 380 colours, each refreshing the window: rendering their
// icons then would make every session start pay for a window that may never
// be opened. The window must die while the GL context lives.
//
// Threads: the main thread only (GL).
#pragma once

#include "BuildingGridWindow.h"
#include "Utilities/Color.h"

#include <map>
#include <memory>
#include <vector>

class Session;
class Texture;
class UIMenu;

class BuildingColorsWindow final : public BuildingGridWindow
{
public:
    static constexpr int columns = 10;
    static constexpr int iconSide = 64;

    // The session is not owned and may be null (an empty palette).
    BuildingColorsWindow(UIMenu* menu, Session* session);
    ~BuildingColorsWindow() override;

    // From the player's colours.
    void refresh();
    // From these colours, in the player's order.
    void refresh(std::vector<Color> colors);
    // The cached icon of the colour, rendered on the first request.
    Texture* getColorTexture(const Color& color);

    size_t getCachedIconCount() const { return colorIcons.size(); }

private:
    // At the cell counted row by row.
    void addColorItem(const Color& color, int cell);

    // Not owned.
    Session* session;
    std::map<Color, std::unique_ptr<Texture>> colorIcons;
};
