// The four sliders of the sound settings window. Each applies its value at
// once and saves "settings.ini": master, music and effect volume (shown in
// percent, applied through the client's volume setters, which reach the
// sound system and the music) and the silence between music tracks (seconds,
// stored for the music selection's next pause).
//
// A save that cannot write the file is logged in one line (Client::
// saveSettings) and shown as the menu's error; the values stay in memory and
// the game goes on. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UISlider.h"

#include <glm/vec2.hpp>

class Client;
class UIMenu;

class SoundSettingsSlider : public UISlider
{
public:
    // Neither menu nor client is owned; the menu may be null (no error shown).
    SoundSettingsSlider(UIMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper, float min,
                        float max, int segments, const char* unit);

    static constexpr const char* saveErrorText = "Could not save the settings.";

protected:
    Client* client;

    // Writes the settings; a failure becomes the menu's error.
    void save() const;

private:
    UIMenu* menu;
};

// 0 to 100 "%": the master volume x 100.
class SoundMasterVolumeSlider final : public SoundSettingsSlider
{
public:
    SoundMasterVolumeSlider(UIMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper);
    void onValueChanged(float value) override;
};

// 0 to 100 "%": the music volume x 100.
class SoundMusicVolumeSlider final : public SoundSettingsSlider
{
public:
    SoundMusicVolumeSlider(UIMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper);
    void onValueChanged(float value) override;
};

// 0 to 100 "%": the effect volume x 100.
class SoundEffectVolumeSlider final : public SoundSettingsSlider
{
public:
    SoundEffectVolumeSlider(UIMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper);
    void onValueChanged(float value) override;
};

// 1 to 300 "s" in whole seconds: the silence between music tracks.
class SilenceDurationSlider final : public SoundSettingsSlider
{
public:
    SilenceDurationSlider(UIMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper);
    void onValueChanged(float value) override;
};
