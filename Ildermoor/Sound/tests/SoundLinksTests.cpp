/*
 * Checks what a SoundManager takes over while it exists: the current UIEnvironment and the sink
 * for impact sounds. Calls go in through UIEnvironment::get() and playImpactSound, and the sounds
 * they start are read back from getSounds(). Two tests put a recorder in place first, which shows
 * that calls pass it by during the manager's life and that it is back in charge once the manager's
 * block ends.
 */
#include "SoundTesting.h"

#include "Ildermoor/SceneRendering/Effects/ImpactSounds.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/UI/UIEnvironment.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Answers as a recording environment under the sound system would: what it
// was asked, with a mouse that is hidden.
class SoundLinksRecordingEnvironment final : public UIEnvironment
{
public:
    bool isMouseVisible() const override { return false; }
    void drawTooltip(const std::vector<UITooltipLine>&, int x, int y) override { tooltips.push_back({x, y}); }
    void playSound(const std::string& name, float) override { sounds.push_back(name); }

    std::vector<glm::ivec2> tooltips;
    std::vector<std::string> sounds;
};

} // namespace

TEST(SoundLinks, InterfaceSoundsPlayAtTheListenerWhileTheSoundSystemLives)
{
    SoundLinksRecordingEnvironment before;
    // Installed outside the manager's block, so the manager is built on top of the recorder and is
    // gone before the recorder is taken out again.
    const ScopedUIEnvironment installed(before);
    {
        SoundManager sound(nullptr);
        sound.effectVolume = 0.5f;
        sound.setListener(glm::vec3(4.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        UIEnvironment::get().playSound("interface/button_click", 0.8f);
        ASSERT_EQ(sound.getSounds().size(), 1u);
        const Sound& click = *sound.getSounds()[0];
        EXPECT_EQ(click.getPath(), boost::filesystem::path("data/sfx/interface/button_click.wav"));
        EXPECT_EQ(click.getPosition(), glm::vec3(4.0f));
        // 0.8 x 0.5 x 0.5 = 0.2: the effect volume is applied twice to an interface sound.
        EXPECT_FLOAT_EQ(sourceFloat(click.getSource(), AL_GAIN), 0.2f);

        // Every other answer comes from the environment before.
        EXPECT_FALSE(UIEnvironment::get().isMouseVisible());
        // The recorder does not override isCursorShown, so true is expected although its mouse is
        // hidden.
        EXPECT_TRUE(UIEnvironment::get().isCursorShown());
        UIEnvironment::get().drawTooltip({}, 3, 5);
        EXPECT_EQ(before.tooltips, std::vector<glm::ivec2>{glm::ivec2(3, 5)});
        // The click was played by the manager and not handed on to the recorder as well.
        EXPECT_TRUE(before.sounds.empty());
    }
    EXPECT_EQ(&UIEnvironment::get(), &before);
}

TEST(SoundLinks, OverTheDefaultEnvironmentTheDefaultAnswersTheRest)
{
    const SoundManager sound(nullptr);
    EXPECT_TRUE(UIEnvironment::get().isMouseVisible());
    EXPECT_TRUE(UIEnvironment::get().isCursorShown());
    // There is no result to compare; the call only has to return with no lines to draw.
    UIEnvironment::get().drawTooltip({}, 0, 0);
}

TEST_F(SoundSystemTest, ImpactsPlayAMemberOfTheirGroupBoundToTheHitEntity)
{
    // The entity sits one unit beside the hit point, so the offset expected below is (1, 0, 10) -
    // (0, 0, 10) = (1, 0, 0).
    entityAt(6, glm::vec3(0.0f, 0.0f, 10.0f));
    playImpactSound(metalImpactSounds, glm::vec3(1.0f, 0.0f, 10.0f), 6);
    playImpactSound(shieldImpactSounds, glm::vec3(2.0f, 0.0f, 0.0f), -1);
    playImpactSound(stoneImpactSounds, glm::vec3(1.0f, 0.0f, 10.0f), 8); // no such entity

    ASSERT_EQ(sound.getSounds().size(), 2u);
    const Sound& onHull = *sound.getSounds()[0];
    const std::string hull = onHull.getPath().string();
    EXPECT_TRUE(hull.starts_with("data/sfx/impact_metal")) << hull;
    // The prefix above would also accept names that go on with an underscore, so those are ruled
    // out separately.
    EXPECT_FALSE(hull.starts_with("data/sfx/impact_metal_")) << hull;
    EXPECT_EQ(onHull.getEntity(), 6);
    EXPECT_EQ(onHull.getOffset(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(onHull.getSource(), AL_GAIN), 0.75f);
    EXPECT_FLOAT_EQ(sourceFloat(onHull.getSource(), AL_MAX_DISTANCE), 100.0f);

    const Sound& onShield = *sound.getSounds()[1];
    EXPECT_TRUE(onShield.getPath().string().starts_with("data/sfx/impact_shield")) << onShield.getPath();
    EXPECT_EQ(onShield.getEntity(), -1);
    EXPECT_EQ(onShield.getPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(onShield.getSource(), AL_GAIN), 1.0f);
}

TEST(SoundLinks, TheImpactSinkBeforeComesBackAtTheEnd)
{
    std::vector<std::string> recorded;
    setImpactSoundSink([&recorded](const ImpactSoundGroup& group, const glm::vec3&, int)
                       { recorded.push_back(group.pattern); });
    {
        const SoundManager sound(nullptr);
        playImpactSound(metalImpactSounds, glm::vec3(0.0f), -1);
        EXPECT_EQ(sound.getSounds().size(), 1u);
    }
    // With the manager gone this goes to the recorder. The metal impact must not be in the list,
    // as the manager took that one.
    playImpactSound(stoneImpactSounds, glm::vec3(0.0f), -1);
    EXPECT_EQ(recorded, std::vector<std::string>{"impact_stone%i"});
    // The sink holds a reference to the local vector, so it has to be cleared before the test
    // returns.
    setImpactSoundSink({});
}
