/*
 * Turns slider movements into sound settings. A subclass fixes the range and unit, and its
 * onValueChanged applies the value first and then calls the shared save(), so the file is written
 * with the new value already in place.
 */
#include "SoundSettingsSliders.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/UIMenu.h"

namespace
{

// The sliders count in percent and the client's setters take a fraction: 75 becomes 0.75.
constexpr float soundPercentToVolume = 0.01f;

} // namespace

SoundSettingsSlider::SoundSettingsSlider(UIMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper,
                                         float min, float max, int segments, const char* unit)
    : UISlider(lower, upper, min, max, segments, ""), client(client), menu(menu)
{
    setUnit(unit);
}

void SoundSettingsSlider::save() const
{
    // The save comes first in the condition, so it runs even without a menu; a null menu only
    // drops the message.
    if (!client->saveSettings() && menu != nullptr)
        menu->showError(saveErrorText);
}

SoundMasterVolumeSlider::SoundMasterVolumeSlider(UIMenu* menu, Client* client, const glm::vec2& lower,
                                                 const glm::vec2& upper)
    : SoundSettingsSlider(menu, client, lower, upper, 0.0f, 100.0f, 100, "%")
{
}

void SoundMasterVolumeSlider::onValueChanged(float value)
{
    client->setMasterVolume(value * soundPercentToVolume);
    save();
}

SoundMusicVolumeSlider::SoundMusicVolumeSlider(UIMenu* menu, Client* client, const glm::vec2& lower,
                                               const glm::vec2& upper)
    : SoundSettingsSlider(menu, client, lower, upper, 0.0f, 100.0f, 100, "%")
{
}

void SoundMusicVolumeSlider::onValueChanged(float value)
{
    client->setMusicVolume(value * soundPercentToVolume);
    save();
}

SoundEffectVolumeSlider::SoundEffectVolumeSlider(UIMenu* menu, Client* client, const glm::vec2& lower,
                                                 const glm::vec2& upper)
    : SoundSettingsSlider(menu, client, lower, upper, 0.0f, 100.0f, 100, "%")
{
}

void SoundEffectVolumeSlider::onValueChanged(float value)
{
    client->setEffectVolume(value * soundPercentToVolume);
    save();
}

// 299 segments over 1 to 300 make each step exactly (300 - 1) / 299 = 1 second.
SilenceDurationSlider::SilenceDurationSlider(UIMenu* menu, Client* client, const glm::vec2& lower,
                                             const glm::vec2& upper)
    : SoundSettingsSlider(menu, client, lower, upper, 1.0f, 300.0f, 299, "s")
{
}

void SilenceDurationSlider::onValueChanged(float value)
{
    // Unlike the volumes this goes through no client setter: the number is stored in the settings
    // as it is, in seconds.
    client->getSettings()->silenceDuration = double(value);
    save();
}
