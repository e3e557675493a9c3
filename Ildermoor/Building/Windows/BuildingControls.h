// The hotkey help window of building mode ("Building Mode Hotkeys"): 400 x
// 570, centred, movable, with a close box, closing on Escape, a frame 10 px
// inside its edges, hidden at first. It lists 30 rows, each a description
// beside the key that triggers it; the key names come from the current key
// bindings on every draw, so a rebinding shows at the next redraw.
//
// Rows are laid out from 20 px inside the window, 15 px high and 3 px apart
// ("Arial" 14, white, aligned left): the description in the left half, the
// key text in the right half. Blank rows keep their place.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"
#include "Utilities/Rect.h"

#include <cstddef>
#include <string>
#include <vector>

class UIMenu;

class BuildingControls final : public UIWindow
{
public:
    struct Row
    {
        std::string keys;
        std::string description;
    };

    static constexpr int rowHeight = 15;
    static constexpr int rowGap = 3;
    static constexpr int padding = 20;

    explicit BuildingControls(UIMenu* menu);

    // The window, then the rows.
    void render(UIMenu& menu) override;

    // Where the first count rows go, in window pixels.
    std::vector<Rect> rowRects(size_t count) const;

    // The 30 rows with the key names of the current bindings.
    static std::vector<Row> rows();
};
