/*
 * Builds two columns of controls over the client's UserSettings and keeps both sides in step. A
 * user's choice runs a handler that stores the value and saves; some handlers then pass it on to
 * the scene, the renderer or the client, while mode, resolution and vsync ask for a restart
 * instead. In the other direction refresh copies the settings into the controls, quietly except
 * for gamma, whose handler stores and saves again. It runs at every showing and after a change of
 * mode. Combo boxes find their entry by exact comparison, so entry values and stored values must
 * be equal to the last bit.
 */
#include "GraphicsSettingsWindow.h"

#include "GUIColorSelection.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogGroup.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Layout/UIVerticalLister.h"
#include "Ildermoor/UI/Layout/UIVerticalSplitter.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UIShowButton.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "Scene/IClientScene.h"
#include "Utilities/Color.h"
#include "Utilities/Rect.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

const glm::vec2 graphicsSettingsSize(600.0f, 400.0f);
constexpr int graphicsSettingsFontSize = 14;
constexpr int graphicsSettingsLabelFlags = 0x14;  // left, vertically centred
constexpr int graphicsSettingsNoticeFlags = 0x11; // top, horizontally centred
constexpr float graphicsSettingsRowHeight = 25.0f;
constexpr float graphicsSettingsSpacer = 5.0f;
constexpr float graphicsSettingsButtonHeight = 35.0f;
const char* const graphicsSettingsRestartNotice = "Please restart the game to apply the changes.";

// The shadow flags of the "Shadows" entries "Off", "Player", "Big Objects"
// and "Everything".
struct GraphicsSettingsShadowFlags
{
    bool player;
    bool largeObjects;
    bool instanced;
};
// Indexed by the value of the "Shadows" entries, so the order here and the numbers 0 to 3 given in
// addRightColumn belong together. shadowsEntryOf maps the flags back and has to agree with both.
constexpr GraphicsSettingsShadowFlags graphicsSettingsShadowFlags[] = {
    {false, false, false},
    {true, false, false},
    {true, true, false},
    {true, true, true},
};

// The first entry whose value equals the setting, selected without report;
// none equal: the selection stays.
template <typename T> void selectGraphicsSetting(UIValueComboBox<T>& box, const T& setting)
{
    // Compares with ==, also for floats: a setting of 0.35 does not find an entry of 0.3536, and
    // the box then keeps showing its earlier selection while the setting stays as it is.
    const std::vector<T>& values = box.getValues();
    for (size_t index = 0; index < values.size(); ++index)
    {
        if (values[index] == setting)
        {
            // Quiet, because a report would run the box's handler and so store and save during a
            // mere refresh.
            box.setSelectedIndexQuietly(int(index));
            return;
        }
    }
}

// The button along the bottom of the column, 35 pixels high.
Rect graphicsSettingsBottomButton(const Rect& column)
{
    Rect button;
    button.setBounds(glm::vec2(column.lower.x, column.upper.y - graphicsSettingsButtonHeight), column.upper);
    return button;
}

} // namespace

// Both menu and client are used at once, so neither may be null. The controls get their values
// later, from refresh; only the colour picker is given its colour here.
GraphicsSettingsWindow::GraphicsSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position)
    : UIWindow(menu, position, position + graphicsSettingsSize), client(client),
      colorSelection(new GUIColorSelection(menu, client, glm::vec2(0.0f)))
{
    setCaption("Graphics Settings");
    closeOnEscape = true;
    setCloseable(true);

    addNotice();
    // The picker becomes a child of the menu, not of this window, and starts hidden. It has to
    // exist before addLeftColumn, which hands it to the "UI Color" button.
    menu->addChild(colorSelection);
    colorSelection->setLayer(2);
    colorSelection->hide();
    colorSelection->setColor(settings().uiColor);

    const UIVerticalSplitter columns(glm::vec2(0.0f), graphicsSettingsSize, 20, 10, 0.5f);
    addLeftColumn(columns.left());
    addRightColumn(columns.right());
}

UserSettings& GraphicsSettingsWindow::settings() const
{
    return *client->getSettings();
}

void GraphicsSettingsWindow::save() const
{
    client->saveSettings();
}

IClientScene* GraphicsSettingsWindow::getSessionScene() const
{
    // The result may be null, and the fog handlers test it before use. It is asked for at each
    // change instead of being kept, so no pointer to a scene outlives the call.
    return client->getScene();
}

void GraphicsSettingsWindow::addNotice()
{
    // Under the window's lower edge, outside its rectangle.
    noticeFrame = new UIFrame(glm::vec2(0.0f, 400.0f), glm::vec2(600.0f, 480.0f));
    noticeFrame->setBackgroundColor(Color(0.75f, 0.0f, 0.0f, 0.0f));
    addChild(noticeFrame);
    noticeLabel = new UILabel("", graphicsSettingsNoticeFlags, graphicsSettingsFontSize, glm::vec2(30.0f, 430.0f),
                              glm::vec2(570.0f, 450.0f));
    noticeLabel->setColor(Color(1.0f, 1.0f, 0.0f));
    addChild(noticeLabel);
    // Both parts exist by now, which setNotice needs; the empty text hides them.
    setNotice("");
}

// The text also decides visibility: an empty one hides frame and label together, so no red bar is
// left without words.
void GraphicsSettingsWindow::setNotice(const std::string& text)
{
    noticeLabel->setText(text);
    noticeFrame->setVisible(!text.empty());
    noticeLabel->setVisible(!text.empty());
}

void GraphicsSettingsWindow::showRestartNotice()
{
    setNotice(graphicsSettingsRestartNotice);
}

// Uses up one row of the lister: the caption goes into the left half, and the right half is
// returned for the caller's control.
Rect GraphicsSettingsWindow::addLabelledRow(UIVerticalLister& lister, const char* caption)
{
    const UIVerticalSplitter halves(lister.nextRow(graphicsSettingsRowHeight), 10, 0, 0.5f);
    const Rect label = halves.left();
    addChild(new UILabel(caption, graphicsSettingsLabelFlags, graphicsSettingsFontSize, label.lower, label.upper));
    return halves.right();
}

template <typename T>
UIValueComboBox<T>* GraphicsSettingsWindow::addComboRow(UIVerticalLister& lister, const char* caption)
{
    auto* box = new UIValueComboBox<T>(getMenu(), addLabelledRow(lister, caption));
    addChild(box);
    return box;
}

// For settings that need nothing beyond storing and saving. Settings that must also reach the
// scene, the renderer or the client, or call for a restart, have handlers of their own.
template <typename T> void GraphicsSettingsWindow::storeOnChange(UIValueComboBox<T>& box, T UserSettings::*setting)
{
    // The box is captured by reference, so it must be the lasting widget and not a copy; the
    // handler asks it for the selected value at the time of the change.
    box.setCallback(
        [this, &box, setting](UIComboBox&, int)
        {
            settings().*setting = box.getSelectedValue();
            save();
        });
}

UICheckBox* GraphicsSettingsWindow::addCheckBox(UIVerticalLister& lister, const char* caption,
                                                bool UserSettings::*setting)
{
    auto* box = new UICheckBox(caption, glm::vec2(0.0f), glm::vec2(0.0f));
    box->setCallback(
        [this, setting](UICheckBox&, bool checked)
        {
            settings().*setting = checked;
            save();
        });
    lister.placeTopLeft(box);
    addChild(box);
    return box;
}

void GraphicsSettingsWindow::addLeftColumn(const Rect& column)
{
    UIVerticalLister lister(column, 10, 0);
    mode = addComboRow<WindowMode>(lister, "Mode");
    mode->addEntry("Fullscreen", WindowMode::FullScreen);
    mode->addEntry("Windowed", WindowMode::Windowed);
    mode->addEntry("Borderless", WindowMode::WindowedSeamless);
    mode->setCallback([this](UIComboBox&, int) { onModeChanged(); });

    resolution = addComboRow<glm::ivec2>(lister, "Resolution");
    // The entries are the display modes reported when the window is built. A stored resolution
    // that is not among them matches no entry in refresh.
    for (const glm::ivec2& size : Rendering::getDisplayModes())
    {
        // Large enough for any two ints: at most 11 characters each, 3 for the separator and 1 for
        // the terminator make 26.
        char text[32];
        std::snprintf(text, sizeof(text), "%i x %i", size.x, size.y);
        resolution->addEntry(text, size);
    }
    resolution->setCallback([this](UIComboBox&, int) { onResolutionChanged(); });
    lister.nextRow(graphicsSettingsSpacer);

    fogAmount = addComboRow<float>(lister, "Fog Amount");
    fogAmount->addEntry("Off", 0.0f);
    fogAmount->addEntry("Few", 0.5f);
    fogAmount->addEntry("Normal", 1.0f);
    fogAmount->addEntry("Lots", 2.0f);
    fogAmount->addEntry("Intense", 3.0f);
    fogAmount->setCallback([this](UIComboBox&, int) { onFogAmountChanged(); });

    fogQuality = addComboRow<float>(lister, "Fog Quality");
    // The square of each value is the fraction under the root: "Low" is the root of 1/8, rounded
    // to 0.3536, and 0.3536 squared is about 0.125. Changing the rounding would change the entry
    // values, and settings stored with the old ones would no longer match.
    fogQuality->addEntry("Low", roundedToFourDecimals(std::sqrt(1.0f / 8.0f)));
    fogQuality->addEntry("Medium", roundedToFourDecimals(std::sqrt(1.0f / 4.0f)));
    fogQuality->addEntry("High", roundedToFourDecimals(std::sqrt(1.0f / 2.0f)));
    fogQuality->addEntry("Very High", roundedToFourDecimals(std::sqrt(1.0f)));
    fogQuality->setCallback([this](UIComboBox&, int) { onFogQualityChanged(); });
    lister.nextRow(graphicsSettingsSpacer);

    shaders = addComboRow<ShaderLevel>(lister, "Shaders");
    addShaderEntries(*shaders, Shader::getMaxShaderVersion());
    shaders->setCallback([this](UIComboBox&, int) { onShadersChanged(); });

    superSampling = addComboRow<float>(lister, "Super Sampling");
    // Roots again, so "SS x4" stores 2 and "SS x2" stores 1.4142, while "Subsampling" stores
    // 0.7071. The number in a caption is therefore the square of the stored factor.
    superSampling->addEntry("Subsampling", roundedToFourDecimals(std::sqrt(1.0f / 2.0f)));
    superSampling->addEntry("None", roundedToFourDecimals(std::sqrt(1.0f)));
    superSampling->addEntry("SS x1.5", roundedToFourDecimals(std::sqrt(1.5f)));
    superSampling->addEntry("SS x2", roundedToFourDecimals(std::sqrt(2.0f)));
    superSampling->addEntry("SS x4", roundedToFourDecimals(std::sqrt(4.0f)));
    superSampling->addEntry("SS x8", roundedToFourDecimals(std::sqrt(8.0f)));
    superSampling->setCallback([this](UIComboBox&, int) { onSuperSamplingChanged(); });

    bloom = addCheckBox(lister, "Bloom", &UserSettings::bloom);
    ambientOcclusion = addCheckBox(lister, "Ambient Occlusion", &UserSettings::ambientOcclusion);
    vsync = addCheckBox(lister, "VSync", &UserSettings::vsync);
    // Takes the place of the handler set by addCheckBox, so storing and saving are repeated here
    // before the notice is shown.
    vsync->setCallback(
        [this](UICheckBox&, bool checked)
        {
            settings().vsync = checked;
            save();
            showRestartNotice();
        });
    lister.nextRow(graphicsSettingsSpacer);

    const Rect colorButton = graphicsSettingsBottomButton(column);
    // The button only shows the picker; storing the colour is the picker's own work when it is
    // accepted.
    addChild(new UIShowButton(colorSelection, "UI Color", colorButton.lower, colorButton.upper));
}

void GraphicsSettingsWindow::addRightColumn(const Rect& column)
{
    UIVerticalLister lister(column, 10, 0);
    const float rootOfTwo = std::sqrt(2.0f);

    backgrounds = addComboRow<float>(lister, "Backgrounds");
    backgrounds->addEntry("Low", 0.5f);
    backgrounds->addEntry("High", 1.0f);
    backgrounds->addEntry("Very High", rootOfTwo);
    backgrounds->addEntry("Ultra", 2.0f);
    storeOnChange(*backgrounds, &UserSettings::backgroundResolutionFactor);

    planets = addComboRow<float>(lister, "Planets");
    planets->addEntry("Very Low", 0.25f);
    planets->addEntry("Low", 0.5f);
    planets->addEntry("High", 1.0f);
    planets->addEntry("Very High", rootOfTwo);
    planets->addEntry("Ultra", 2.0f);
    storeOnChange(*planets, &UserSettings::planetResolutionFactor);
    lister.nextRow(graphicsSettingsSpacer);

    // The values are indices into graphicsSettingsShadowFlags, not settings: onShadowsChanged
    // turns one into three flags, which is why storeOnChange does not fit here.
    shadows = addComboRow<int>(lister, "Shadows");
    shadows->addEntry("Off", 0);
    shadows->addEntry("Player", 1);
    shadows->addEntry("Big Objects", 2);
    shadows->addEntry("Everything", 3);
    shadows->setCallback([this](UIComboBox&, int) { onShadowsChanged(); });
    complexPlayerShadows = addCheckBox(lister, "Complex Player Shadows", &UserSettings::complexSelfShadows);
    softShadows = addCheckBox(lister, "Soft Shadows", &UserSettings::softShadows);

    shadowRange = addComboRow<float>(lister, "Shadow Range");
    shadowRange->addEntry("Very Low", 100.0f);
    shadowRange->addEntry("Low", 250.0f);
    shadowRange->addEntry("Normal", 500.0f);
    shadowRange->addEntry("High", 750.0f);
    shadowRange->addEntry("Very High", 1000.0f);
    storeOnChange(*shadowRange, &UserSettings::shadowRange);

    // In the list below only the first pair names its type. The loop deduces the type of the whole
    // list from it, so whichever entry comes first must be written out as a std::pair.
    playerShadows = addComboRow<int>(lister, "Player Shadows");
    for (const auto& [text, size] : {std::pair{"Very Low", 256},
                                     {"Low", 512},
                                     {"Normal", 1024},
                                     {"High", 2048},
                                     {"Very High", 3072},
                                     {"Ultra", 4096}})
        playerShadows->addEntry(text, size);
    storeOnChange(*playerShadows, &UserSettings::ownShadowMapSize);

    globalShadows = addComboRow<int>(lister, "Global Shadows");
    for (const auto& [text, size] : {std::pair{"Very Low", 512},
                                     {"Low", 1024},
                                     {"Normal", 1536},
                                     {"High", 2048},
                                     {"Very High", 3072},
                                     {"Ultra", 4096}})
        globalShadows->addEntry(text, size);
    storeOnChange(*globalShadows, &UserSettings::globalShadowMapSize);
    lister.nextRow(10.0f);

    // The slider shows its own caption over the whole row.
    gamma = new UISlider(lister.nextRow(graphicsSettingsRowHeight), 0.5f, 2.5f, 100, "Gamma",
                         [this](float value)
                         {
                             settings().gamma = value;
                             this->save();
                         });
    // The handler above also runs when refresh sets the slider, so showing the window saves once
    // even if nothing was changed.
    gamma->setShowTicks(false);
    addChild(gamma);

    addChild(new UIButton("Close", graphicsSettingsBottomButton(column), [this](UIButton*) { close(); }));
}

void GraphicsSettingsWindow::addShaderEntries(UIValueComboBox<ShaderLevel>& box, int maxShaderVersion)
{
    box.addEntry("Compatibility", ShaderLevel::Compatibility);
    // "High" is offered from version 330 on. Below that a stored ShaderLevel::High has no entry to
    // match, and refresh leaves the selection alone.
    if (maxShaderVersion > 329)
        box.addEntry("High", ShaderLevel::High);
}

// Gives entry values a fixed short form: 0.353553 becomes 3535.53, is rounded to 3536 and ends as
// 0.3536. The same input gives the same float each time, which the exact comparison in
// selectGraphicsSetting relies on.
float GraphicsSettingsWindow::roundedToFourDecimals(float x)
{
    return std::round(x * 10000.0f) * 0.0001f;
}

// Turns the three flags back into an entry. The four rows of the table return their own index;
// other combinations also get an entry. Player and instanced without large objects gives 3, and so
// does large objects alone, since without the player's shadows either of the other flags counts as
// "Everything". The flags themselves stay unchanged until the user picks an entry.
int GraphicsSettingsWindow::shadowsEntryOf(bool playerShadows, bool largeObjectShadows, bool instancedShadows)
{
    if (playerShadows)
        return instancedShadows ? 3 : (largeObjectShadows ? 2 : 1);
    return largeObjectShadows || instancedShadows ? 3 : 0;
}

void GraphicsSettingsWindow::onModeChanged()
{
    UserSettings& s = settings();
    const WindowMode value = mode->getSelectedValue();
    // Borderless takes the desktop's size, written into the settings before the save so that mode
    // and resolution are saved together. Switching back to another mode keeps that size until a
    // resolution is picked.
    if (value == WindowMode::WindowedSeamless)
    {
        const glm::ivec2 desktop = client->getDesktopSize();
        s.resolutionX = desktop.x;
        s.resolutionY = desktop.y;
    }
    s.windowMode = value;
    save();
    // Shows the new resolution and enables or disables its box. It has to come before the restart
    // notice, because refresh clears the notice.
    refresh();
    showRestartNotice();
}

void GraphicsSettingsWindow::onResolutionChanged()
{
    const glm::ivec2 size = resolution->getSelectedValue();
    settings().resolutionX = size.x;
    settings().resolutionY = size.y;
    save();
    showRestartNotice();
}

void GraphicsSettingsWindow::onFogAmountChanged()
{
    // Stored before the fog groups are created: createFogGroups is given no amount, so the new one
    // has to be in the settings by then.
    settings().fogIntensity = fogAmount->getSelectedValue();
    save();
    if (IClientScene* scene = getSessionScene())
        scene->createFogGroups();
}

void GraphicsSettingsWindow::onFogQualityChanged()
{
    const float quality = fogQuality->getSelectedValue();
    settings().fogQuality = quality;
    save();
    IClientScene* scene = getSessionScene();
    // Either the scene or its fog group may be absent; the quality is then just stored. Unlike the
    // amount, it is passed directly to the existing group.
    if (SpaceFogGroup* fog = scene != nullptr ? scene->getFogGroup() : nullptr)
        fog->setResolution(quality);
}

void GraphicsSettingsWindow::onShadersChanged()
{
    settings().shaderLevel = shaders->getSelectedValue();
    save();
    // Called without the level, so it comes after the new one has been stored.
    client->initShaderLevel();
}

void GraphicsSettingsWindow::onSuperSamplingChanged()
{
    const float factor = superSampling->getSelectedValue();
    settings().superSampling = factor;
    save();
    // Without a renderer the factor is only stored and saved.
    if (Rendering* rendering = Rendering::getInstance())
        rendering->setSuperSampling(factor);
}

void GraphicsSettingsWindow::onShadowsChanged()
{
    const int entry = shadows->getSelectedValue();
    // Guards the table access. A value outside 0 to 3 leaves the flags as they were, though the
    // save still follows. "Big Objects", for instance, is 2 and sets player and large objects but
    // not instanced.
    if (entry >= 0 && entry < int(std::size(graphicsSettingsShadowFlags)))
    {
        UserSettings& s = settings();
        s.playerShadows = graphicsSettingsShadowFlags[entry].player;
        s.largeObjectShadows = graphicsSettingsShadowFlags[entry].largeObjects;
        s.instancedShadows = graphicsSettingsShadowFlags[entry].instanced;
    }
    save();
}

void GraphicsSettingsWindow::onShow()
{
    UIWindow::onShow();
    refresh();
}

// Also called by onModeChanged, so it must not report a selection of the mode box: that would call
// onModeChanged, which would call this again without end.
void GraphicsSettingsWindow::refresh()
{
    const UserSettings& s = settings();
    // Drops an earlier restart notice, so a window that is shown again starts without one.
    setNotice("");
    bloom->setCheckedQuietly(s.bloom);
    colorSelection->setColor(s.uiColor);
    selectGraphicsSetting(*fogAmount, s.fogIntensity);
    selectGraphicsSetting(*fogQuality, s.fogQuality);
    selectGraphicsSetting(*superSampling, s.superSampling);
    // Both numbers must match one entry; width and height are compared together as one vector.
    selectGraphicsSetting(*resolution, glm::ivec2(s.resolutionX, s.resolutionY));
    selectGraphicsSetting(*mode, s.windowMode);
    selectGraphicsSetting(*backgrounds, s.backgroundResolutionFactor);
    selectGraphicsSetting(*planets, s.planetResolutionFactor);
    selectGraphicsSetting(*shadows, shadowsEntryOf(s.playerShadows, s.largeObjectShadows, s.instancedShadows));
    complexPlayerShadows->setCheckedQuietly(s.complexSelfShadows);
    selectGraphicsSetting(*shadowRange, s.shadowRange);
    selectGraphicsSetting(*playerShadows, s.ownShadowMapSize);
    selectGraphicsSetting(*globalShadows, s.globalShadowMapSize);
    softShadows->setCheckedQuietly(s.softShadows);
    selectGraphicsSetting(*shaders, s.shaderLevel);
    // The slider's handler stores the same value and saves.
    gamma->setValue(s.gamma);
    // In borderless mode the resolution follows the desktop, so the box is disabled; each refresh
    // sets this anew, which enables it again after a change to another mode.
    resolution->setEnabled(s.windowMode != WindowMode::WindowedSeamless);
    ambientOcclusion->setCheckedQuietly(s.ambientOcclusion);
    vsync->setCheckedQuietly(s.vsync);
}
