// The border-mode list of the building inventory: "No Borders" (0),
// "Rarity" (2), "Material" (1), in this order. A reset selects "Material";
// a change of the selection sets the inventory's border mode.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UIValueComboBox.h"

class BuildingInventory;

class BorderCombo : public UIValueComboBox<int>
{
public:
    // Neither pointer is owned.
    BorderCombo(UIMenu* menu, BuildingInventory* inventory, const glm::vec2& lower, const glm::vec2& upper);

    void onSelectionChanged(int index) override;

protected:
    void onReset() override;

private:
    BuildingInventory* inventory;
};
