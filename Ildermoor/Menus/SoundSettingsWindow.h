// The window "Sound Settings" (300 x 300, close box, closes on Escape): the
// labels "Master", "Music", "SFX" and "Silence Between Tracks" beside their
// sliders (SoundSettingsSliders.h), and "Close". Its children are placed in
// screen coordinates from the window's own corner.
//
// Showing it sets every slider from the user settings, which through the
// sliders' reports applies the three volumes again, brings a silence outside
// 1 to 300 s into that range and saves "settings.ini" four times. Closing it
// (box, Escape or "Close") runs the close action its menu gave it.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>

class Client;
class SilenceDurationSlider;
class SoundEffectVolumeSlider;
class SoundMasterVolumeSlider;
class SoundMusicVolumeSlider;
class UIButton;
class UIMenu;

class SoundSettingsWindow : public UIWindow
{
public:
    // From position to position + (300, 300). Neither menu nor client is owned.
    SoundSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position);

    // The sliders from the settings.
    void onShow() override;

    SoundMasterVolumeSlider* getMasterSlider() const { return masterVolume; }
    SoundMusicVolumeSlider* getMusicSlider() const { return musicVolume; }
    SoundEffectVolumeSlider* getEffectSlider() const { return effectVolume; }
    SilenceDurationSlider* getSilenceSlider() const { return silenceDuration; }
    UIButton* getCloseButton() const { return closeButton; }

private:
    SoundMasterVolumeSlider* masterVolume = nullptr;
    SoundMusicVolumeSlider* musicVolume = nullptr;
    SoundEffectVolumeSlider* effectVolume = nullptr;
    SilenceDurationSlider* silenceDuration = nullptr;
    Client* client;
    UIButton* closeButton = nullptr;

    void addLabels();
    void addSliders(UIMenu* menu);
    void addCloseButton();
};
