// The window "Game Settings" (600 x 300, closes on Escape, with a close
// box): the player's name with "Save", four switches (the loading screen's
// space key, hints, building hints, the driver warning) and the camera's
// four offsets for the current control style: the "1st" set of the user
// settings for the mouse style, the "3rd" set for the keyboard style, chosen
// anew at every change and every showing. The absolute offsets show ten
// times the stored value.
//
// Every switch and slider change is stored in the client's UserSettings and
// saved at once; showing the window fills every control from the settings
// (the sliders' handlers save again). "Save" checks the name: a refused one
// shows its reason as the menu's error and the window stays; an accepted one
// is stored and saved, and the window closes. Without the name field (the
// pause menu's) "Save" checks and stores the name the settings hold.
// "Close" stores nothing.
//
// A save that cannot write "settings.ini" is logged (Client::saveSettings)
// and the values stay in memory. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>

class Client;
class Rect;
class UICheckBox;
class UILabel;
class UIMenu;
class UISlider;
class UITextBox;
class UIVerticalLister;
class UserSettings;

class GameSettingsWindow : public UIWindow
{
public:
    // From position to position + (600, 300). Neither menu nor client is owned.
    GameSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position, bool showNameField);

    // Every control from the settings.
    void onShow() override;

    // What "Save" does.
    void saveName();

    UITextBox* getNameBox() const { return nameBox; }
    UICheckBox* getSpaceInLoadingScreenBox() const { return spaceInLoadingScreen; }
    UICheckBox* getShowHintsBox() const { return showHints; }
    UICheckBox* getShowBuildingHintsBox() const { return showBuildingHints; }
    UICheckBox* getShowDriverWarningBox() const { return showDriverWarning; }
    UISlider* getAbsoluteUpSlider() const { return absoluteUp; }
    UISlider* getRelativeUpSlider() const { return relativeUp; }
    UISlider* getAbsoluteRightSlider() const { return absoluteRight; }
    UISlider* getRelativeRightSlider() const { return relativeRight; }

private:
    UILabel* nameLabel = nullptr;
    UITextBox* nameBox = nullptr;
    UICheckBox* spaceInLoadingScreen = nullptr;
    UICheckBox* showHints = nullptr;
    UICheckBox* showBuildingHints = nullptr;
    UICheckBox* showDriverWarning = nullptr;
    UISlider* absoluteUp = nullptr;
    UISlider* relativeUp = nullptr;
    UISlider* absoluteRight = nullptr;
    UISlider* relativeRight = nullptr;
    Client* client;

    // The camera offsets of the current control style, in the settings.
    struct CameraOffsets
    {
        float* absoluteUp;
        float* relativeUp;
        float* absoluteRight;
        float* relativeRight;
    };
    using CameraOffset = float* CameraOffsets::*;

    UserSettings& settings() const;
    CameraOffsets currentOffsets() const;
    void addNameField(UIVerticalLister& lister);
    UICheckBox* addSwitch(UIVerticalLister& lister, const char* caption, bool UserSettings::*setting);
    void addCameraSliders(const Rect& column);
    // A slider of -range to range whose value, times the factor, is stored
    // in the offset of the current style.
    UISlider* addCameraSlider(UIVerticalLister& lister, const char* caption, float range, CameraOffset offset,
                              float storedPerShown);
    void addButtons(const Rect& area);
};
