/*
 * Lays out four rows of label and slider above a close button and fills the sliders each time the
 * window is shown. The constructor creates all children, so onShow can use the slider pointers
 * without checks. Labels and sliders share soundRowTop, which keeps each pair level.
 */
#include "SoundSettingsWindow.h"

#include "SoundSettingsSliders.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"

namespace
{

const glm::vec2 soundSettingsSize(300.0f, 300.0f);
constexpr int soundSettingsLabelSize = 15;
// A row is 30 high in a pitch of 40, which leaves a gap of 10.
constexpr float soundRowHeight = 30.0f;
constexpr float soundRowPitch = 40.0f;
// Labels from x + 10 to x + 120, sliders from x + 130 to the right edge - 10.
constexpr float soundLabelLeft = 10.0f;
constexpr float soundLabelRight = 120.0f;
constexpr float soundSliderLeft = 130.0f;
constexpr float soundEdgeMargin = 10.0f;

// Offset from the window's top, not a screen position: row 3 starts at 10 + 3 * 40 = 130.
float soundRowTop(int row)
{
    return soundEdgeMargin + soundRowPitch * float(row);
}

} // namespace

SoundSettingsWindow::SoundSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position)
    : UIWindow(menu, position, position + soundSettingsSize), client(client)
{
    setCaption("Sound Settings");
    setCloseable(true);
    closeOnEscape = true;
    addLabels();
    addSliders(menu);
    addCloseButton();
}

void SoundSettingsWindow::addLabels()
{
    // The order must match the rows in addSliders, since only the row number ties a caption to its
    // slider.
    const char* captions[] = {"Master", "Music", "SFX", "Silence Between Tracks"};
    for (int row = 0; row < 4; ++row)
        appendChild(new UILabel(captions[row], soundSettingsLabelSize,
                                lower + glm::vec2(soundLabelLeft, soundRowTop(row)),
                                lower + glm::vec2(soundLabelRight, soundRowTop(row) + soundRowHeight)));
}

void SoundSettingsWindow::addSliders(UIMenu* menu)
{
    // The left edge is measured from lower.x and the right from upper.x, so in a window 300 wide a
    // slider gets 300 - 130 - 10 = 160.
    const auto rowLower = [this](int row) { return glm::vec2(lower.x + soundSliderLeft, lower.y + soundRowTop(row)); };
    const auto rowUpper = [this](int row)
    { return glm::vec2(upper.x - soundEdgeMargin, lower.y + soundRowTop(row) + soundRowHeight); };
    masterVolume = new SoundMasterVolumeSlider(menu, client, rowLower(0), rowUpper(0));
    musicVolume = new SoundMusicVolumeSlider(menu, client, rowLower(1), rowUpper(1));
    effectVolume = new SoundEffectVolumeSlider(menu, client, rowLower(2), rowUpper(2));
    silenceDuration = new SilenceDurationSlider(menu, client, rowLower(3), rowUpper(3));
    // The casts give the list's elements one common type, without which the loop could not deduce
    // it from four different slider classes.
    for (UIElement* slider : {static_cast<UIElement*>(masterVolume), static_cast<UIElement*>(musicVolume),
                              static_cast<UIElement*>(effectVolume), static_cast<UIElement*>(silenceDuration)})
        appendChild(slider);
}

void SoundSettingsWindow::addCloseButton()
{
    // Anchored to the bottom edge: from 50 to 10 above it, so 40 high.
    closeButton = new UIButton("Close", glm::vec2(lower.x + soundEdgeMargin, upper.y - 50.0f),
                               upper - glm::vec2(soundEdgeMargin));
    closeButton->setCallback([this](UIButton*) { close(); });
    appendChild(closeButton);
}

void SoundSettingsWindow::onShow()
{
    UIWindow::onShow();
    const UserSettings& settings = *client->getSettings();
    // The settings hold volumes as fractions, so 0.4 is shown as 40; the sliders' handlers divide
    // by 100 again.
    masterVolume->setValue(settings.masterVolume * 100.0f);
    musicVolume->setValue(settings.musicVolume * 100.0f);
    effectVolume->setValue(settings.effectVolume * 100.0f);
    silenceDuration->setValue(float(settings.silenceDuration));
}
