/*
 * Tried colours go straight to the live interface, and only accepting one writes the settings.
 * onShow must run before onCancel, because it takes the interface's colour that cancelling puts
 * back.
 */
#include "GUIColorSelection.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/UIPalette.h"

GUIColorSelection::GUIColorSelection(UIMenu* menu, Client* client, const glm::vec2& lower)
    : UIColorSelection(menu, lower), client(client)
{
}

void GUIColorSelection::onShow()
{
    UIColorSelection::onShow();
    colorWhenShown = ui::getBaseColor();
    setColor(colorWhenShown);
}

void GUIColorSelection::onColorChanged(Color color)
{
    ui::setBaseColor(color);
}

void GUIColorSelection::onAccept(Color color)
{
    ui::setBaseColor(color);
    client->getSettings()->uiColor = color;
}

void GUIColorSelection::onCancel()
{
    ui::setBaseColor(colorWhenShown);
}
