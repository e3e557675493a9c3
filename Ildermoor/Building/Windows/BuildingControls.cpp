/*
 * Shows a fixed list of building mode hotkeys as two columns of text inside a framed window. The
 * constructor sets up the window once and leaves it hidden. Each visible draw asks rows() for the
 * texts and rowRects() for as many places, then pairs the two by index, so both lists must have
 * the same length and order.
 */
#include "BuildingControls.h"

#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Layout/UIVerticalLister.h"
#include "Ildermoor/UI/Layout/UIVerticalSplitter.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Utilities/Rect.h"

#include <glm/vec2.hpp>

BuildingControls::BuildingControls(UIMenu* menu) : UIWindow(menu)
{
    // The size comes first because the centring and the frame below depend on it; the frame runs
    // from (10, 10) to (390, 560).
    setSize(glm::vec2(400.0f, 570.0f));
    movable = true;
    closeOnEscape = true;
    setCaption("Building Mode Hotkeys");
    setCloseable(true);
    center();
    addChild(new UIFrame(glm::vec2(10.0f), getSize() - glm::vec2(10.0f)));
    hide();
}

void BuildingControls::render(UIMenu& menu)
{
    if (hidden)
        return;
    // The window is drawn before the texts so that they lie on top of it.
    UIWindow::render(menu);
    const std::vector<Row> lines = rows();
    const std::vector<Rect> places = rowRects(lines.size());
    menu.setFont("Arial", 14, false, false);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const UIVerticalSplitter halves(places[i], 0, 0, 0.5f);
        const Rect left = halves.left();
        const Rect right = halves.right();
        // The description goes left and the keys right, the reverse of their order in Row.
        menu.drawText(lines[i].description, left.lower, left.upper, TextAlignment::Left, ui::textColor(), layer);
        menu.drawText(lines[i].keys, right.lower, right.upper, TextAlignment::Left, ui::textColor(), layer);
    }
}

std::vector<Rect> BuildingControls::rowRects(size_t count) const
{
    // The lister starts from the window's current rectangle, so the rows follow when the window is
    // moved. Each nextRow call moves on to the next place, which makes the order of calls the
    // order of rows. Thirty rows take 30 * 15 + 29 * 3 = 537 px and, after the padding of 20, end
    // at 557, just inside the frame's edge at 560; another row would need a taller window.
    UIVerticalLister lister(getRect(), rowGap, padding);
    std::vector<Rect> places;
    for (size_t i = 0; i < count; ++i)
        places.push_back(lister.nextRow(float(rowHeight)));
    return places;
}

std::vector<BuildingControls::Row> BuildingControls::rows()
{
    const GameInput& input = GameInput::instance();
    const auto key = [&input](GameInput::Action action) { return input.getKeyName(action); };
    const std::string withMouse = " + Move Mouse";
    // Keys come first in each entry. Names fetched through key() follow the bindings, while texts
    // such as "Ctrl + Z" and "F1" are fixed and must be edited by hand if those keys change.
    // Entries with two empty strings are spacers that still use up a row.
    return {
        {key(GameInput::ScaleBlock1) + withMouse, "Scale (Keep Proportion)"},
        {key(GameInput::ScaleBlock2) + withMouse, "Scale Linear"},
        {key(GameInput::ScaleBlockX) + withMouse, "Scale At Axis X"},
        {key(GameInput::ScaleBlockY) + withMouse, "Scale At Axis Y"},
        {key(GameInput::ScaleBlockZ) + withMouse, "Scale At Axis Z"},
        {key(GameInput::RotateBlocks), "Rotate"},
        {"", ""},
        {"0 - 9", "Select slot 0 - 9"},
        {"", ""},
        {key(GameInput::Select), "Select Block"},
        {"Ctrl + " + key(GameInput::Select), "Select Multiple Blocks"},
        {key(GameInput::DeleteBlock), "Delete Selected Block(s)"},
        {key(GameInput::FocusBlock), "Focus Selected Block(s)"},
        {"Ctrl + A", "Select All Blocks"},
        {"", ""},
        {key(GameInput::MirrorX), "Mirror Along X Axis"},
        {key(GameInput::MirrorY), "Mirror Along Y Axis"},
        {key(GameInput::MirrorZ), "Mirror Along Z Axis"},
        {"", ""},
        {"Ctrl + Z", "Undo"},
        {"Ctrl + Y", "Redo"},
        {"Ctrl + C", "Copy Selection"},
        {"Ctrl + V", "Paste"},
        {"Ctrl + V (w/ Inventory Open)", "Paste Into Inventory"},
        {"Left Alt", "Select Anchor Block"},
        {"", ""},
        {key(GameInput::ShowColors), "Show Colors"},
        {key(GameInput::ShowInventory), "Show Building Inventory"},
        {key(GameInput::ShowShapes), "Show Shapes"},
        {"F1", "Show Building Help"},
    };
}
