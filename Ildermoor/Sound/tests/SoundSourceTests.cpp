#include "SoundTesting.h"

#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundSource.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

class SoundSourceTest : public SoundSystemTest
{
protected:
    // A source of the long sound at the origin, heard within 100 units.
    SoundSource source{longSound, glm::vec3(0.0f), 100.0f};

    // The fade after each of that many updates of the sound system.
    std::vector<float> fadesOver(int updates)
    {
        std::vector<float> fades;
        for (int update = 0; update < updates; ++update)
        {
            sound.update();
            fades.push_back(source.getFade());
        }
        return fades;
    }

    float gain() const { return sourceFloat(source.getSound()->getSource(), AL_GAIN); }
};

void expectFades(const std::vector<float>& fades, const std::vector<float>& expected)
{
    ASSERT_EQ(fades.size(), expected.size());
    for (size_t index = 0; index < fades.size(); ++index)
        EXPECT_NEAR(fades[index], expected[index], 1e-6f) << "update " << index;
}

} // namespace

TEST_F(SoundSourceTest, StartingFadesInOverFourUpdatesAndStoppingOut)
{
    sound.effectVolume = 0.5f;
    source.volume = 0.8f;
    source.start();
    // The first update has no sound yet to fade: the sound system gives it one.
    sound.update();
    ASSERT_NE(source.getSound(), nullptr);
    EXPECT_EQ(source.getFade(), 0.0f);
    EXPECT_EQ(sound.getSounds().size(), 1u);
    EXPECT_EQ(sourceInt(source.getSound()->getSource(), AL_LOOPING), AL_TRUE);
    EXPECT_TRUE(source.getSound()->isPlaying());
    EXPECT_EQ(sourceFloat(source.getSound()->getSource(), AL_MAX_DISTANCE), 100.0f);

    expectFades(fadesOver(4), {0.3f, 0.6f, 0.9f, 1.0f});
    // The gain follows one update behind: volume x fade x effect volume.
    EXPECT_NEAR(gain(), 0.8f * 0.9f * 0.5f, 1e-6f);

    source.stop();
    expectFades(fadesOver(3), {0.7f, 0.4f, 0.1f});
    EXPECT_TRUE(source.isPlaying());
    const std::shared_ptr<Sound> fading = source.getSound();
    sound.update();
    EXPECT_EQ(source.getFade(), 0.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isFadingOut());
    EXPECT_FALSE(fading->isPlaying());
    // Idle within range, the source has a silent sound again at once.
    ASSERT_EQ(sound.getSounds().size(), 1u);
    EXPECT_NE(sound.getSounds()[0], fading);
    EXPECT_EQ(sound.getSounds()[0], source.getSound());
    EXPECT_EQ(gain(), 0.0f);
}

TEST_F(SoundSourceTest, StartingAgainWhileFadingOutKeepsTheFade)
{
    source.start();
    fadesOver(5);
    source.stop();
    fadesOver(2);
    source.start();
    EXPECT_NEAR(source.getFade(), 0.4f, 1e-6f);
    expectFades(fadesOver(2), {0.7f, 1.0f});
    EXPECT_FALSE(source.isFadingOut());
}

TEST_F(SoundSourceTest, TheSoundIsGivenUpAtOnceBeyondTheRange)
{
    source.start();
    fadesOver(5);
    // Exactly at the range the sound stays.
    sound.setListener(glm::vec3(100.0f, 0.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    sound.update();
    ASSERT_NE(source.getSound(), nullptr);

    const std::shared_ptr<Sound> given = source.getSound();
    source.position = glm::vec3(-0.5f, 0.0f, 0.0f);
    sound.update();
    EXPECT_EQ(source.getSound(), nullptr);
    EXPECT_FALSE(given->isPlaying());
    EXPECT_TRUE(sound.getSounds().empty());
    // Out of range the source keeps its state: a stop asked for now goes on
    // only once it has a sound again.
    source.stop();
    fadesOver(3);
    EXPECT_EQ(source.getFade(), 1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.isFadingOut());

    source.position = glm::vec3(1.0f, 0.0f, 0.0f);
    expectFades(fadesOver(2), {1.0f, 0.7f});
}

TEST_F(SoundSourceTest, ANeverStartedSourceGetsASilentSoundItsNextUpdateReleases)
{
    sound.update();
    ASSERT_NE(source.getSound(), nullptr);
    const std::shared_ptr<Sound> silent = source.getSound();
    EXPECT_EQ(gain(), 0.0f);
    sound.update();
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_EQ(std::count(sound.getSounds().begin(), sound.getSounds().end(), silent), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, SourcesReceiveTheirSoundsNearestFirst)
{
    SoundSource far("hum", glm::vec3(0.0f, 0.0f, 30.0f), 100.0f);
    SoundSource near("hum", glm::vec3(0.0f, 0.0f, 6.0f), 100.0f);
    SoundSource outOfRange("hum", glm::vec3(0.0f, 0.0f, 90.0f), 50.0f);
    sound.setListener(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    sound.update();

    const std::vector<std::shared_ptr<Sound>> expected = {near.getSound(), source.getSound(), far.getSound()};
    EXPECT_EQ(sound.getSounds(), expected);
    EXPECT_EQ(outOfRange.getSound(), nullptr);
    EXPECT_EQ(sourceVector(far.getSound()->getSource(), AL_POSITION), glm::vec3(0.0f, 0.0f, 30.0f));
}

TEST_F(SoundSourceTest, IsRegisteredWhileItLivesAndStopsItsSoundAtTheEnd)
{
    std::shared_ptr<Sound> kept;
    {
        SoundSource passing("hum", glm::vec3(1.0f), 100.0f);
        EXPECT_EQ(sound.getSources().count(&passing), 1u);
        passing.start();
        sound.update();
        kept = passing.getSound();
        ASSERT_TRUE(kept->isPlaying());
    }
    EXPECT_EQ(sound.getSources().size(), 1u);
    EXPECT_FALSE(kept->isPlaying());
}
