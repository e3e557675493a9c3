/*
 * Offers the border modes and forwards the chosen one to the inventory. Each entry carries its
 * mode as a value, so the order of the list need not follow the mode numbers.
 */
#include "BorderCombo.h"

#include "BuildingInventory.h"

#include <algorithm>

BorderCombo::BorderCombo(UIMenu* menu, BuildingInventory* inventory, const glm::vec2& lower, const glm::vec2& upper)
    : UIValueComboBox<int>(menu, lower, upper), inventory(inventory)
{
    addEntry("No Borders", BuildingInventory::NoBorder);
    addEntry("Rarity", BuildingInventory::RarityBorder);
    addEntry("Material", BuildingInventory::MaterialBorder);
}

void BorderCombo::onReset()
{
    const auto& values = getValues();
    // Searched by value because position and mode differ: "Material" is the third entry, which
    // gives index 2.
    const auto material = std::find(values.begin(), values.end(), int(BuildingInventory::MaterialBorder));
    setSelectedIndex(int(material - values.begin()));
}

void BorderCombo::onSelectionChanged(int index)
{
    if (inventory != nullptr && index >= 0 && index < getEntryCount())
        inventory->setBorderMode(getValue(index));
}
