// What the selection grid tests share: an item that writes its hooks into a
// log (as "name.hook" with the arguments, grids by the names the test gives
// them), and grids of the acceptance sizes.
#pragma once

#include "Ildermoor/UI/UISelection.h"
#include "Ildermoor/UI/UISelectionItem.h"
#include "UITesting.h"

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <utility>

// Names of grids in the log; a grid not listed shows as "null" or "?".
using SelectionNames = std::map<const UISelection*, std::string>;

inline std::string selectionCellText(const glm::ivec2& cell)
{
    return "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

class RecordingSelectionItem : public UISelectionItem
{
public:
    RecordingSelectionItem(UILog& log, std::string name, const SelectionNames* names = nullptr)
        : log(log), name(std::move(name)), names(names)
    {
    }
    ~RecordingSelectionItem() override
    {
        if (destructions != nullptr)
            ++*destructions;
    }

    Texture* texture = nullptr;
    Color color = Color(0u);
    int* destructions = nullptr;

    void onInserted() override { record("inserted"); }
    void onSelected() override { record("selected"); }
    void onDeselected() override { record("deselected"); }
    bool onMouseDown(int button) override
    {
        record("down " + std::to_string(button));
        return true;
    }
    UISelectionItem* clone() const override
    {
        record("clone");
        return new RecordingSelectionItem(log, name + "'", names);
    }
    void onItemDropped(UISelection* source, UISelection* target, const glm::ivec2& sourceCell) override
    {
        record("itemDropped " + nameOf(source) + " " + nameOf(target) + " " + selectionCellText(sourceCell));
    }
    void onDropped(UISelection* source, UISelection* target, const glm::ivec2& targetCell) override
    {
        record("dropped " + nameOf(source) + " " + nameOf(target) + " " + selectionCellText(targetCell));
    }
    Texture* getTexture() const override { return texture; }
    Color getColor() const override { return color; }

private:
    void record(const std::string& text) const { log.push_back(name + "." + text); }
    std::string nameOf(const UISelection* grid) const
    {
        if (grid == nullptr)
            return "null";
        if (names == nullptr || names->count(grid) == 0)
            return "?";
        return names->at(grid);
    }

    UILog& log;
    std::string name;
    const SelectionNames* names;
};

// The acceptance grid: 400 pixels wide, 7 columns, so cells of
// (400 - 40) / 7 pixels, at (100, 50) so that absolute and relative
// positions differ.
inline UISelection sevenColumnGrid(float height = 200.0f)
{
    return UISelection(glm::vec2(100.0f, 50.0f), glm::vec2(500.0f, 50.0f + height), 7);
}
