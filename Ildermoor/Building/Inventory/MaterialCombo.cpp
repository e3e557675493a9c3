/*
 * Fills the list from Material::all() and passes each valid selection on to the template brush.
 */
#include "MaterialCombo.h"

#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

MaterialCombo::MaterialCombo(UIMenu* menu, Session* session, const glm::vec2& lower, const glm::vec2& upper)
    : UIValueComboBox<Material>(menu, lower, upper), session(session)
{
    for (const Material& material : Material::all())
        addEntry(material.getName(), material);
}

void MaterialCombo::onReset()
{
    setSelectedIndex(0);
}

void MaterialCombo::onSelectionChanged(int index)
{
    PlayerBuildingState* state = currentBuildingState(session);
    // Without a building state, or with an index outside the entries such as -1, nothing is passed
    // on; getValue() is reached with a valid index only.
    if (state != nullptr && index >= 0 && index < getEntryCount())
        state->setTemplateBrushMaterial(getValue(index));
}
