// The client's sound system: its effect volume and the interface sounds of
// the widgets, which reach it through the input device's UI environment.

#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UIButton.h"

#include <boost/filesystem/path.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

TEST(ClientSound, TheEffectVolumeIsEffectTimesMaster)
{
    Client& client = testClient();
    const UserSettings& settings = *client.getSettings();
    const SoundManager& sound = *SoundManager::instance();
    client.setEffectVolume(0.5f);
    client.setMusicVolume(0.75f);
    client.setMasterVolume(0.0f);
    EXPECT_EQ(sound.effectVolume, 0.0f);
    EXPECT_EQ(settings.effectVolume, 0.5f);
    EXPECT_EQ(settings.musicVolume, 0.75f);

    client.setMasterVolume(1.0f);
    EXPECT_EQ(sound.effectVolume, 0.5f);
    client.setMasterVolume(0.5f);
    client.setEffectVolume(0.25f);
    EXPECT_EQ(sound.effectVolume, 0.125f);

    client.setMasterVolume(1.0f);
    client.setEffectVolume(1.0f);
    client.setMusicVolume(1.0f);
    EXPECT_EQ(sound.effectVolume, 1.0f);
}

TEST(ClientSound, AButtonPressPlaysTheClickThroughTheSoundSystem)
{
    testClient();
    SoundManager& sound = *SoundManager::instance();
    UIButton button("Go", glm::vec2(10.0f, 10.0f), glm::vec2(110.0f, 45.0f));
    MouseInputEvent press(1, 1, 50.0f, 20.0f);
    button.receive(press);
    ASSERT_FALSE(sound.getSounds().empty());
    EXPECT_EQ(sound.getSounds().back()->getPath(), boost::filesystem::path("data/sfx/interface/button_click.wav"));
    EXPECT_TRUE(sound.getSounds().back()->isPlaying());
}
