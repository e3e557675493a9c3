// The colour picker of the graphics settings' "UI Color": every colour the
// user picks tints the whole interface at once (ui::setBaseColor). Accept
// keeps the colour and stores it as the user settings' UI colour, without
// saving (the next save writes it); Cancel gives the interface back the
// colour it had when the picker was shown, however many colours were tried
// meanwhile. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UIColorSelection.h"

#include "Utilities/Color.h"

#include <glm/vec2.hpp>

class Client;
class UIMenu;

class GUIColorSelection : public UIColorSelection
{
public:
    // Neither menu nor client is owned.
    GUIColorSelection(UIMenu* menu, Client* client, const glm::vec2& lower);

    // Remembers the interface's colour and shows it.
    void onShow() override;
    void onColorChanged(Color color) override;
    void onAccept(Color color) override;
    void onCancel() override;

private:
    Client* client;
    // The interface's colour when the picker was last shown.
    Color colorWhenShown;
};
