// The sound settings window in a menu of its own on the test program's
// client: its sliders read the settings when shown, apply and save every
// change, and a save that cannot write the file leaves the game running.

#include "MenusTesting.h"

#include "Ildermoor/Menus/SoundSettingsSliders.h"
#include "Ildermoor/Menus/SoundSettingsWindow.h"
#include "Ildermoor/Sound/MusicPlayer.h"
#include "Ildermoor/Sound/MusicSelector.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UISlider.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The window at (20, 40), hidden as its menus leave it.
struct SoundSettingsHarness
{
    // Made before the menu and the window, which use the client, and ended after them, when the
    // settings are put back.
    MenusTestClient testClient;
    MenusTestMenu menu;
    SoundSettingsWindow* window = nullptr;

    SoundSettingsHarness()
    {
        // The window is handed to the menu as its child; the harness keeps a plain pointer and
        // never deletes it.
        window = new SoundSettingsWindow(&menu, &testClient.client, glm::vec2(20.0f, 40.0f));
        menu.addChild(window);
        // Starting hidden makes a test's later show() a real opening, the moment at which the
        // sliders read the settings.
        window->hide();
    }

    UserSettings& settings() const { return testClient.settings(); }
};

// The number after "key=" in the settings file; NaN when the key is missing.
double soundSettingsFileValue(const std::string& key)
{
    // A file that cannot be opened gives an empty text, which ends as NaN like a missing key. NaN
    // fails both the equal and the near checks, so callers need no check of their own.
    const std::string file = MenusTestClient::fileText(MenusTestClient::settingsFile());
    // The leading line break ties the key to the start of a line, so a longer key with the same
    // ending is not taken for it.
    const size_t at = file.find("\n" + key + "=");
    // The 2 skips the line break and the equals sign: for "musicVolume", 11 characters long, the
    // number begins 13 after the match. Reading stops at the first character that is not part of
    // the number.
    return at == std::string::npos ? std::nan("") : std::stod(file.substr(at + key.size() + 2));
}

} // namespace

TEST(SoundSettingsWindow, LaysOutItsLabelsSlidersAndCloseButtonFromItsCorner)
{
    SoundSettingsHarness sound;
    SoundSettingsWindow& window = *sound.window;
    EXPECT_EQ(window.getCaption(), "Sound Settings");
    EXPECT_TRUE(window.isCloseable());
    EXPECT_TRUE(window.closeOnEscape);
    EXPECT_EQ(window.lower, glm::vec2(20.0f, 40.0f));
    EXPECT_EQ(window.upper, glm::vec2(320.0f, 340.0f));

    // Collected in child order, so the comparison below checks the order of the labels along with
    // their texts.
    std::vector<std::string> labels;
    for (UIElement* child : window.getChildren())
        if (const auto* label = dynamic_cast<const UILabel*>(child))
        {
            labels.push_back(label->getText());
            EXPECT_EQ(label->getFontSize(), 15);
            // The corner's 20 plus 10; the labels end at 140, which leaves 10 before the sliders
            // at 150.
            EXPECT_EQ(label->lower.x, 30.0f);
            EXPECT_EQ(label->upper.x, 140.0f);
        }
    EXPECT_EQ(labels, (std::vector<std::string>{"Master", "Music", "SFX", "Silence Between Tracks"}));

    struct Row
    {
        const UISlider* slider;
        float min;
        float max;
        int segments;
        const char* unit;
        float top;
    };
    // The rows are 30 high and 40 apart. Each slider has one segment per unit: 100 for 0 to 100
    // percent, and 299 for 1 to 300 seconds, as the silence starts at 1 and not at 0.
    const Row rows[] = {{window.getMasterSlider(), 0.0f, 100.0f, 100, "%", 50.0f},
                        {window.getMusicSlider(), 0.0f, 100.0f, 100, "%", 90.0f},
                        {window.getEffectSlider(), 0.0f, 100.0f, 100, "%", 130.0f},
                        {window.getSilenceSlider(), 1.0f, 300.0f, 299, "s", 170.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.top);
        EXPECT_EQ(row.slider->lower, glm::vec2(150.0f, row.top));
        EXPECT_EQ(row.slider->upper, glm::vec2(310.0f, row.top + 30.0f));
        EXPECT_EQ(row.slider->getMin(), row.min);
        EXPECT_EQ(row.slider->getMax(), row.max);
        EXPECT_EQ(row.slider->getSegments(), row.segments);
        // The space is part of the search, so the unit must stand apart from the number.
        EXPECT_NE(row.slider->getValueText().find(std::string(" ") + row.unit), std::string::npos)
            << row.slider->getValueText();
    }
    const UIButton& close = *window.getCloseButton();
    EXPECT_EQ(close.getCaption(), "Close");
    EXPECT_EQ(close.lower, glm::vec2(30.0f, 290.0f));
    EXPECT_EQ(close.upper, glm::vec2(310.0f, 330.0f));
}

TEST(SoundSettingsWindow, ShowingSetsTheSlidersFromTheSettingsAndSavesThemInRange)
{
    SoundSettingsHarness sound;
    UserSettings& settings = sound.settings();
    // The settings hold volumes as fractions and the sliders show percent: 0.5 becomes 50. The
    // effect volume and the silence lie outside their ranges on purpose, one above and one below.
    settings.masterVolume = 0.5f;
    settings.musicVolume = 0.25f;
    settings.effectVolume = 1.5f;
    settings.silenceDuration = 0.5;
    // Removed first, so that finding the file afterwards proves that showing the window wrote it.
    boost::filesystem::remove(MenusTestClient::settingsFile());

    sound.window->show();
    EXPECT_FLOAT_EQ(sound.window->getMasterSlider()->getValue(), 50.0f);
    EXPECT_FLOAT_EQ(sound.window->getMusicSlider()->getValue(), 25.0f);
    EXPECT_FLOAT_EQ(sound.window->getEffectSlider()->getValue(), 100.0f);
    EXPECT_FLOAT_EQ(sound.window->getSilenceSlider()->getValue(), 1.0f);
    // Written although the player changed nothing; what lay outside its
    // range is brought in and stored.
    ASSERT_TRUE(boost::filesystem::exists(MenusTestClient::settingsFile()));
    EXPECT_EQ(settings.silenceDuration, 1.0);
    EXPECT_FLOAT_EQ(settings.effectVolume, 1.0f);
    // The sound manager holds the product with the master volume: 1.0 x 0.5, with the effect
    // volume already brought down from 1.5.
    EXPECT_FLOAT_EQ(SoundManager::instance()->effectVolume, 0.5f);
    EXPECT_EQ(soundSettingsFileValue("silenceDuration"), 1.0);
    EXPECT_EQ(soundSettingsFileValue("masterVolume"), 0.5);
    EXPECT_TRUE(sound.menu.errors.empty());

    // The upper end of the range. The window is already open, so it is hidden and shown again to
    // make the sliders read the changed setting.
    settings.silenceDuration = 1000.0;
    sound.window->hide();
    sound.window->show();
    EXPECT_EQ(settings.silenceDuration, 300.0);
}

TEST(SoundSettingsWindow, DraggingASliderAppliesAndSavesItsValue)
{
    SoundSettingsHarness sound;
    UserSettings& settings = sound.settings();
    // A known master volume, set before the window reads it, since the music check inside the loop
    // multiplies by it.
    settings.masterVolume = 0.5f;
    sound.window->show();
    const MusicPlayer& player = sound.testClient.client.getMusicSelector()->getPlayer();

    struct Drag
    {
        UISlider* slider;
        float fraction;
        // A function, because the table is built before any drag: a plain value would still be the
        // one from before.
        std::function<double()> stored;
        double expected;
        std::string key;
    };
    // The master slider comes last, so the music is checked at the old master volume of 0.5 first.
    // The middle of the silence slider would be 1 + 299 x 0.5 = 150.5 s, between two segments, and
    // 151 is the whole step expected.
    const Drag drags[] = {
        {sound.window->getMusicSlider(), 0.4f, [&] { return double(settings.musicVolume); }, 0.4, "musicVolume"},
        {sound.window->getEffectSlider(), 0.8f, [&] { return double(settings.effectVolume); }, 0.8, "effectVolume"},
        {sound.window->getSilenceSlider(), 0.5f, [&] { return settings.silenceDuration; }, 151.0, "silenceDuration"},
        {sound.window->getMasterSlider(), 0.3f, [&] { return double(settings.masterVolume); }, 0.3, "masterVolume"},
    };
    for (const Drag& drag : drags)
    {
        SCOPED_TRACE(drag.key);
        // Removed before each drag, so the value read below can only come from a save made by this
        // one.
        boost::filesystem::remove(MenusTestClient::settingsFile());
        UISlider& slider = *drag.slider;
        // The fraction is taken along the slider's width: for the music, 150 + 160 x 0.4 = 214.
        const glm::vec2 at(slider.lower.x + (slider.upper.x - slider.lower.x) * drag.fraction,
                           (slider.lower.y + slider.upper.y) * 0.5f);
        // No mouse move is sent: the press already lands on the wanted value, and the menu gets
        // one update while the button is down.
        sound.menu.send(mousePress(1, at.x, at.y));
        sound.menu.update();
        sound.menu.send(mouseRelease(1, at.x, at.y));
        EXPECT_NEAR(drag.stored(), drag.expected, 1e-4);
        EXPECT_NEAR(soundSettingsFileValue(drag.key), drag.expected, 1e-4) << "saved";
        if (drag.slider == sound.window->getMusicSlider())
        {
            EXPECT_FLOAT_EQ(player.getVolume(), 0.2f) << "music 0.4 at master 0.5";
        }
    }
    // Neither the music nor the effect slider was touched after its own drag, so moving the master
    // must have applied both volumes anew: 0.12 and 0.24.
    EXPECT_FLOAT_EQ(player.getVolume(), 0.4f * 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::instance()->effectVolume, 0.8f * 0.3f);
}

TEST(SoundSettingsWindow, ASaveThatCannotWriteTheFileIsLoggedAndShownAndTheGameGoesOn)
{
    SoundSettingsHarness sound;
    // Inside the range, so showing the window has no reason to change it.
    sound.settings().silenceDuration = 30.0;
    {
        // The block lasts until the end of this scope, so the slider change below also meets a
        // file that cannot be written.
        const UnwritableMenusFile blocked(MenusTestClient::settingsFile());
        // Captures only the output of show(); the later slider change is not part of the count.
        testing::internal::CaptureStdout();
        sound.window->show();
        const std::string logged = testing::internal::GetCapturedStdout();
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the log begins with the text.
        EXPECT_EQ(logged.rfind("Could not save the settings: ", 0), 0u) << logged;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 4) << "one line per slider: " << logged;
        // Showing sets four sliders and each one saves, so a single opening reports the failure
        // four times.
        EXPECT_EQ(sound.menu.errors, std::vector<std::string>(4, "Could not save the settings."));

        sound.window->getSilenceSlider()->setValue(45.0f);
    }
    // Checked once the folder is back: the failed save must not have undone the new value or
    // closed the window.
    EXPECT_EQ(sound.settings().silenceDuration, 45.0) << "kept in memory";
    EXPECT_FALSE(sound.window->hidden);
}
