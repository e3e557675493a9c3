// A drop-down list: a box that shows the selected entry and, when clicked,
// opens the list of all entries below itself, rows of 20 pixels.
//
// A press on the enabled, closed box opens the list and makes the box its
// menu's priority element, so that every input event of the menu reaches
// only the box until the next press anywhere closes the list again. That
// press selects the row under the mouse, if any, releases the priority and
// reports the selection (the callback when set, else onSelectionChanged),
// also when it did not change. Disabling an open box closes it and releases
// the priority without reporting; so do hiding it (or a container that holds
// it), its menu taking the priority back, and destroying it. Hovering the
// box and each newly hovered row play "interface/mouseover" at 0.3.
//
// Indices: -1 is no selection. The first entry added becomes the selection
// without a report; setSelectedIndex reports a change, the quiet form never
// does, and neither checks the range: a selection outside the list shows an
// empty text. Every change of what is shown marks the box dirty.
//
// Drawing: "Xolonium" 13; a ui::panelColor face (ui::comboBoxHoverColor
// while closed and hovered) with a frame, the selected text, a down arrow at
// the right end; the open list one layer higher (an empty list shows one
// empty row).
//
// Errors: getEntry of an index outside the list throws std::out_of_range;
// opening while another element of the menu holds its priority throws the
// menu's std::runtime_error. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

class Rect;

class UIComboBox : public UIElement
{
public:
    using Callback = std::function<void(UIComboBox&, int)>;

    // The menu (not owned) whose priority element the open list takes.
    UIComboBox(UIMenu* menu, const Rect& rect);
    UIComboBox(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper);

    // No entries, no selection; an open list stays open.
    virtual void clear();
    // The callback with the box and the selection, else onSelectionChanged.
    virtual void notifySelectionChanged();
    virtual std::string getEntry(int index) const;
    // Empty when the selection lies outside the list.
    virtual std::string getSelectedEntry() const;
    virtual int getSelectedIndex() const;
    virtual void setEnabled(bool value);
    virtual void addEntry(const std::string& text);
    virtual void setSelectedIndex(int index);
    virtual void setSelectedIndexQuietly(int index);
    virtual void setCallback(Callback value);
    // Empty in the base.
    virtual void onSelectionChanged(int index);

    // A combo box shows no tooltip.
    void renderOverlay() override {}
    // Closes the open list without a report: a hidden box gets no more
    // events, and its priority would keep them from the rest of the menu.
    void onHide() override;
    // The element's update, then the hover of the box and of the rows.
    void update() override;
    // The cell's width and a height of 25.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Strictly inside the box, or, while open, inside the list below it.
    bool isMouseOver() const override;
    void render(UIMenu& menu) override;

    bool isEnabled() const { return enabled; }
    bool isOpen() const { return open; }
    bool isHovered() const { return hovered; }
    int getHoveredRow() const { return hoveredRow; }
    int getRowHeight() const { return rowHeight; }
    int getEntryCount() const { return int(entries.size()); }

protected:
    // Any button: opens the closed box under the mouse, closes the open one.
    bool onMouseDown(int button) override;
    // Closes the open list without a report.
    void onPriorityLost() override;

private:
    UIMenu* owningMenu;
    Callback callback;
    bool enabled = true;
    bool open = false;
    int selected = -1;
    int hoveredRow = -1;
    int rowHeight = 20;
    bool hovered = false;
    std::vector<std::string> entries;

    bool isMouseOverBox() const;
    // The list's bottom: one row at least.
    float listBottom() const;
    int rowUnderMouse() const;
    void openList();
    void closeListQuietly();
    void updateHover();
    void updateHoveredRow();
    void renderArrow(UIMenu& menu) const;
    void renderList(UIMenu& menu) const;
};
