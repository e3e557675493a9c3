/*
 * Lets the player set the mouse sensitivity and reach the key bindings. Slider changes go into the
 * client's settings and are saved at once; each showing reads the setting back into the slider.
 * The key layout window takes this window's place: the button hides one and shows the other, and
 * closing the layout brings this one back.
 */
#include "ControlSettingsWindow.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Layout/UIHorizontalSplitter.h"
#include "Ildermoor/UI/Layout/UIVerticalLister.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "KeyLayoutWindow.h"
#include "Utilities/Rect.h"

namespace
{

const glm::vec2 controlSettingsSize(300.0f, 200.0f);
constexpr float controlSettingsMinSensitivity = 0.05f;
constexpr float controlSettingsMaxSensitivity = 5.0f;
// From 0.05 to 5.0 this makes 99 steps, so 100 settable values.
constexpr float controlSettingsSensitivityStep = 0.05f;

} // namespace

ControlSettingsWindow::ControlSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position)
    : UIWindow(menu, position, position + controlSettingsSize), client(client),
      keyLayout(new KeyLayoutWindow(menu, client, position))
{
    setCaption("Control Settings");
    closeOnEscape = true;
    setCloseable(true);

    // Added to the menu, not to this window, which is hidden while the layout shows.
    menu->addChild(keyLayout);
    keyLayout->hide();
    // Captures this, so the window must still exist whenever the layout closes.
    keyLayout->onCloseCallback = [this](UIWindow&) { show(); };

    UIVerticalLister lister(glm::vec2(0.0f), controlSettingsSize, 10, 10);
    mouseSensitivity =
        new UISlider(Rect(), controlSettingsMinSensitivity, controlSettingsMaxSensitivity, 100, "Mouse Sensitivity",
                     [this](float value)
                     {
                         // The bare name would mean the constructor's parameter, which the lambda
                         // doesn't capture.
                         this->client->getSettings()->mouseSensitivity = value;
                         this->client->saveSettings();
                     });
    mouseSensitivity->setStep(controlSettingsSensitivityStep);
    mouseSensitivity->setShowTicks(false);
    mouseSensitivity->setShowValue(true);
    lister.placeTopLeft(mouseSensitivity);
    addChild(mouseSensitivity);

    UIHorizontalSplitter split(glm::vec2(0.0f), controlSettingsSize, 10, 10, 0.5f);
    // Must precede split.bottom(), which hands out the button's area.
    split.setBottomHeight(30);
    addChild(new UIButton("Key Bindings", split.bottom(), [this](UIButton*) { showKeyLayout(); }));
}

void ControlSettingsWindow::showKeyLayout()
{
    hide();
    keyLayout->show();
}

void ControlSettingsWindow::onShow()
{
    UIWindow::onShow();
    // Keeps the two windows from showing together, however this one came to be shown.
    keyLayout->hide();
    mouseSensitivity->setValue(client->getSettings()->mouseSensitivity);
}
