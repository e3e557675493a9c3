// The client's sound system and music: their volumes, the interface sounds
// of the widgets, which reach the sound system through the input device's UI
// environment, and the music that the frame selects.

#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientState.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Sound/MusicPlayer.h"
#include "Ildermoor/Sound/MusicSelector.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Widgets/UIButton.h"

#include <boost/filesystem/path.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

// The setters are called on the one Client that other tests use too. Each step changes a stored
// volume and then reads the product from the sound manager, not from the settings.
TEST(ClientSound, TheEffectVolumeIsEffectTimesMaster)
{
    Client& client = testClient();
    const UserSettings& settings = *client.getSettings();
    const SoundManager& sound = *SoundManager::instance();
    client.setEffectVolume(0.5f);
    client.setMusicVolume(0.75f);
    // Master at zero silences the product, 0.5 x 0 = 0, but the stored effect volume stays 0.5.
    // That is why raising master again below brings back 0.5 without setting the effect volume
    // anew.
    client.setMasterVolume(0.0f);
    EXPECT_EQ(sound.effectVolume, 0.0f);
    EXPECT_EQ(settings.effectVolume, 0.5f);
    EXPECT_EQ(settings.musicVolume, 0.75f);

    client.setMasterVolume(1.0f);
    EXPECT_EQ(sound.effectVolume, 0.5f);
    client.setMasterVolume(0.5f);
    // 0.25 x 0.5 = 0.125. All these values are exact in binary, so EXPECT_EQ can compare the
    // floats.
    client.setEffectVolume(0.25f);
    EXPECT_EQ(sound.effectVolume, 0.125f);

    // The client outlives this test, so all three volumes go to full for those that follow.
    client.setMasterVolume(1.0f);
    client.setEffectVolume(1.0f);
    client.setMusicVolume(1.0f);
    EXPECT_EQ(sound.effectVolume, 1.0f);
}

TEST(ClientSound, AButtonPressPlaysTheClickThroughTheSoundSystem)
{
    // Called for its effect alone: the client has to exist before its sound system is used.
    testClient();
    SoundManager& sound = *SoundManager::instance();
    UIButton button("Go", glm::vec2(10.0f, 10.0f), glm::vec2(110.0f, 45.0f));
    MouseInputEvent press(1, 1, 50.0f, 20.0f);
    button.receive(press);
    // An assertion that ends the test, because back() on an empty container is undefined. The list
    // may hold earlier sounds, so the last one is looked at.
    ASSERT_FALSE(sound.getSounds().empty());
    EXPECT_EQ(sound.getSounds().back()->getPath(), boost::filesystem::path("data/sfx/interface/button_click.wav"));
    EXPECT_TRUE(sound.getSounds().back()->isPlaying());
}

TEST(ClientSound, TheMusicVolumeIsMusicTimesMaster)
{
    Client& client = testClient();
    // A copy, because the setters below overwrite the settings field it comes from.
    const float musicVolume = client.getSettings()->musicVolume;
    const MusicPlayer& player = client.getMusicSelector()->getPlayer();
    client.setMusicVolume(0.7f);
    client.setMasterVolume(0.5f);
    // 0.7 and 0.35 have no exact binary form, so the comparison allows for rounding; the zero
    // below is exact.
    EXPECT_FLOAT_EQ(player.getVolume(), 0.35f);
    client.setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(player.getVolume(), 0.25f);
    client.setMasterVolume(0.0f);
    EXPECT_EQ(player.getVolume(), 0.0f);

    // With master at 1 the product is the music volume alone, so the player must end at the value
    // kept above.
    client.setMasterVolume(1.0f);
    client.setMusicVolume(musicVolume);
    EXPECT_FLOAT_EQ(player.getVolume(), musicVolume);
}

TEST(ClientSound, TheFramesOfTheMainMenuPlayItsMusic)
{
    Client& client = testClient();
    ASSERT_EQ(client.getState()->stateId(), int(ClientStateId::MainMenu));
    // Long enough for the fade-out of music that a state of an earlier test left.
    for (int frame = 0; frame < 6; ++frame)
        client.frame(0.5f);
    // The six frames of 0.5 passed 3 seconds of game time to the client without waiting for them.
    const MusicSelector& music = *client.getMusicSelector();
    EXPECT_EQ(music.getCurrent(), "menu");
    EXPECT_TRUE(music.getPlayer().isPlaying());
}
