// The template-material list of the building inventory: the seven
// material names, weakest first. A reset selects Iron; a change of the
// selection gives the material to the template brush while the player is
// in building mode. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UIValueComboBox.h"
#include "Plans/Material.h"

class Session;

class MaterialCombo : public UIValueComboBox<Material>
{
public:
    // The session is not owned.
    MaterialCombo(UIMenu* menu, Session* session, const glm::vec2& lower, const glm::vec2& upper);

    void onSelectionChanged(int index) override;

protected:
    void onReset() override;

private:
    Session* session;
};
