/*
 * Binds a column of switches and a column of camera sliders directly to the client's UserSettings.
 * The constructor builds the controls without values; onShow fills them, so the window has to be
 * shown before its contents mean anything. From then on a change runs a small handler that writes
 * one setting and saves. The camera sliders find their target through currentOffsets at the moment
 * of the change, so they follow the control style. The name alone waits for saveName, which checks
 * it first.
 */
#include "GameSettingsWindow.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Layout/UIVerticalLister.h"
#include "Ildermoor/UI/Layout/UIVerticalMultiSplitter.h"
#include "Ildermoor/UI/Layout/UIVerticalSplitter.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Utilities/Names.h"
#include "Utilities/Rect.h"

#include <string>

namespace
{

const glm::vec2 gameSettingsSize(600.0f, 300.0f);
constexpr int gameSettingsNameFontSize = 15;
const glm::vec2 gameSettingsNameBoxSize(150.0f, 30.0f);
constexpr int gameSettingsSliderSegments = 100;
constexpr float gameSettingsRelativeRange = 2.5f;
// In shown units: the ends of the slider stand for stored offsets of -10 and 10.
constexpr float gameSettingsAbsoluteRange = 100.0f;
// The absolute offsets show ten times what is stored.
constexpr float gameSettingsAbsoluteShown = 10.0f;
// The inverse of the factor above, and the two must change together: a stored 2.5 is shown as 25,
// and 25 is stored as 2.5 again.
constexpr float gameSettingsAbsoluteStored = 0.1f;

} // namespace

GameSettingsWindow::GameSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position, bool showNameField)
    : UIWindow(menu, position, position + gameSettingsSize), client(client)
{
    setCaption("Game Settings");
    closeOnEscape = true;
    setCloseable(true);

    const UIVerticalSplitter columns(glm::vec2(0.0f), gameSettingsSize, 10, 10, 0.5f);
    UIVerticalLister nameRow(columns.left(), 10, 0);
    // Built even when the field is not wanted, because onShow fills nameBox and saveName reads it
    // without a null check.
    addNameField(nameRow);
    // Without the name the switches start at the top, padded.
    UIVerticalLister switches = showNameField ? nameRow : UIVerticalLister(columns.left(), 10, 10);
    if (!showNameField)
    {
        nameLabel->hide();
        nameBox->hide();
    }
    spaceInLoadingScreen = addSwitch(switches, "Space in Loading Screen", &UserSettings::pressSpaceInLoadingScreen);
    showHints = addSwitch(switches, "Show Hints", &UserSettings::showHints);
    showBuildingHints = addSwitch(switches, "Show Building Hints", &UserSettings::showBuildingHints);
    showDriverWarning = addSwitch(switches, "Show Driver Warning", &UserSettings::showDriverWarning);

    addCameraSliders(columns.right());
    addButtons(columns.getInnerRect());
}

UserSettings& GameSettingsWindow::settings() const
{
    return *client->getSettings();
}

// Returns pointers into the live settings, so writing through them changes the settings
// themselves. The style is read at each call; keeping the result across a change of style would
// leave it aimed at the other set.
GameSettingsWindow::CameraOffsets GameSettingsWindow::currentOffsets() const
{
    UserSettings& s = settings();
    // The braces fill CameraOffsets by position: absolute up, relative up, absolute right,
    // relative right. All four are float pointers, so a swapped pair would still compile and move
    // the camera along the wrong axis.
    if (GameInput::instance().getControlStyle().type == GameInput::ControlStyle::MouseSteering)
        return {&s.cameraAbsoluteDisplacementUp1st, &s.cameraRelativeDisplacementUp1st,
                &s.cameraAbsoluteDisplacementRight1st, &s.cameraRelativeDisplacementRight1st};
    return {&s.cameraAbsoluteDisplacementUp3rd, &s.cameraRelativeDisplacementUp3rd,
            &s.cameraAbsoluteDisplacementRight3rd, &s.cameraRelativeDisplacementRight3rd};
}

void GameSettingsWindow::addNameField(UIVerticalLister& lister)
{
    nameLabel = new UILabel("Playername", gameSettingsNameFontSize, glm::vec2(0.0f), glm::vec2(0.0f));
    lister.placeLeftInRow(nameLabel, false);
    nameBox = new UITextBox(getMenu(), glm::vec2(0.0f), gameSettingsNameBoxSize);
    lister.placeRightInRow(nameBox, true);
    addChild(nameLabel);
    addChild(nameBox);
}

UICheckBox* GameSettingsWindow::addSwitch(UIVerticalLister& lister, const char* caption, bool UserSettings::*setting)
{
    auto* box = new UICheckBox(caption, glm::vec2(0.0f), glm::vec2(0.0f));
    // The pointer to member lets one handler serve whichever switch is being built. The settings
    // are looked up at the click rather than kept in the capture.
    box->setCallback(
        [this, setting](UICheckBox&, bool checked)
        {
            settings().*setting = checked;
            client->saveSettings();
        });
    lister.placeTopLeft(box);
    addChild(box);
    return box;
}

void GameSettingsWindow::addCameraSliders(const Rect& column)
{
    UIVerticalLister lister(column, 25, 0);
    relativeUp = addCameraSlider(lister, "Camera relative up offset", gameSettingsRelativeRange,
                                 &CameraOffsets::relativeUp, 1.0f);
    lister.setMargin(40, 40, 40, 40);
    absoluteUp = addCameraSlider(lister, "Camera absolute up offset", gameSettingsAbsoluteRange,
                                 &CameraOffsets::absoluteUp, gameSettingsAbsoluteStored);
    lister.setMargin(25, 25, 25, 25);
    relativeRight = addCameraSlider(lister, "Camera relative right offset", gameSettingsRelativeRange,
                                    &CameraOffsets::relativeRight, 1.0f);
    absoluteRight = addCameraSlider(lister, "Camera absolute right offset", gameSettingsAbsoluteRange,
                                    &CameraOffsets::absoluteRight, gameSettingsAbsoluteStored);
}

UISlider* GameSettingsWindow::addCameraSlider(UIVerticalLister& lister, const char* caption, float range,
                                              CameraOffset offset, float storedPerShown)
{
    // Two steps lead to the setting: offset picks one of the float pointers in CameraOffsets, and
    // the outer star writes through it. With a factor of 0.1 a slider at 25 stores 2.5; with 1 the
    // value is stored as shown.
    auto* slider = new UISlider(Rect(), -range, range, gameSettingsSliderSegments, caption,
                                [this, offset, storedPerShown](float value)
                                {
                                    *(currentOffsets().*offset) = value * storedPerShown;
                                    client->saveSettings();
                                });
    slider->setShowTicks(false);
    slider->setDecimals(1);
    lister.placeTopLeft(slider);
    addChild(slider);
    return slider;
}

void GameSettingsWindow::addButtons(const Rect& area)
{
    Rect strip;
    strip.setBounds(glm::vec2(area.lower.x, area.upper.y - 30.0f), area.upper);
    // Three columns, of which the middle one stays empty, put "Save" at the left end and "Close"
    // at the right.
    const UIVerticalMultiSplitter columns(strip, 10, 0, 3);
    addChild(new UIButton("Save", columns.firstPartition(), [this](UIButton*) { saveName(); }));
    addChild(new UIButton("Close", columns.lastPartition(), [this](UIButton*) { close(); }));
}

void GameSettingsWindow::onShow()
{
    UIWindow::onShow();
    UserSettings& s = settings();
    // A name typed earlier but not saved is replaced here by the stored one.
    nameBox->setText(s.playerName);
    // Set quietly, since a report would run the switch's handler and save a value that has just
    // been read.
    spaceInLoadingScreen->setCheckedQuietly(s.pressSpaceInLoadingScreen);
    showHints->setCheckedQuietly(s.showHints);
    showBuildingHints->setCheckedQuietly(s.showBuildingHints);
    showDriverWarning->setCheckedQuietly(s.showDriverWarning);
    // Each setValue runs the slider's handler, which stores and saves again.
    const CameraOffsets offsets = currentOffsets();
    // The pointers stay good while the handlers run: each handler writes its own offset only, so
    // the ones still to be read are untouched. A stored 2.5 is passed as 25 and comes back as 2.5.
    absoluteRight->setValue(*offsets.absoluteRight * gameSettingsAbsoluteShown);
    relativeRight->setValue(*offsets.relativeRight);
    absoluteUp->setValue(*offsets.absoluteUp * gameSettingsAbsoluteShown);
    relativeUp->setValue(*offsets.relativeUp);
}

// Works on the text of nameBox even when the box is hidden; it then holds what onShow put there.
void GameSettingsWindow::saveName()
{
    const std::string name = nameBox->getText();
    const int code = gut::checkName(name);
    if (code != gut::nameValid)
    {
        // Without a menu the reason goes unreported, but the name is refused all the same.
        if (getMenu() != nullptr)
            getMenu()->showError(gut::getNameErrorMessage(code));
        return;
    }
    // Stored before saving, so that the save includes the new name.
    settings().playerName = name;
    client->saveSettings();
    close();
}
