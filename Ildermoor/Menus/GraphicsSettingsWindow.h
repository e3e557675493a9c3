// The window "Graphics Settings" (600 x 400, closes on Escape, with a close
// box, not movable): two columns of labelled controls for the graphics part
// of the client's UserSettings, "UI Color", which shows and hides the colour
// picker of the interface's tint, "Close", and a notice band right under the
// window (black at 75 %, yellow text) that asks for a restart after a change
// of display mode, resolution or vertical sync.
//
// Every change is stored in the settings and saved at once; a few also take
// effect at once: the shader level (Client::initShaderLevel), the super
// sampling (the renderer's canvas), the fog amount (the session scene's fog
// made anew) and the fog quality (the session scene's fog resolution).
// Choosing "Borderless" takes the desktop's resolution and disables the
// resolution box. Showing the window hides the notice and fills every
// control from the settings: a combo box selects, without report, the first
// entry whose value equals the setting exactly and keeps its selection when
// none does (a value edited by hand); the gamma slider's handler saves again.
//
// The Fog Quality and Super Sampling values are square roots rounded to four
// decimals (0.3536, 0.7071, 1.2247, 1.4142, 2.8284); "Very High" of
// Backgrounds and Planets is the unrounded square root of 2. "High" shaders
// are offered only when the context's shading language goes beyond 3.29.
//
// A save that cannot write "settings.ini" is logged (Client::saveSettings)
// and the values stay in memory. Threads: the main thread only.
#pragma once

#include "Ildermoor/Settings/ShaderLevel.h"
#include "Ildermoor/Settings/WindowMode.h"
#include "Ildermoor/UI/UIWindow.h"
#include "Ildermoor/UI/Widgets/UIValueComboBox.h"

#include <glm/vec2.hpp>
#include <string>

class Client;
class GUIColorSelection;
class IClientScene;
class Rect;
class UICheckBox;
class UIFrame;
class UILabel;
class UIMenu;
class UISlider;
class UIVerticalLister;
class UserSettings;

class GraphicsSettingsWindow : public UIWindow
{
public:
    // From position to position + (600, 400); the colour picker at the
    // menu's origin in the menu, hidden, showing the settings' UI colour
    // (which thus becomes the interface's tint). Neither menu nor client is
    // owned.
    GraphicsSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position);

    // The notice, hidden while empty.
    void setNotice(const std::string& text);
    // The refresh.
    void onShow() override;

    // "Compatibility", and "High" beyond version 329 (major x 100 + minor).
    static void addShaderEntries(UIValueComboBox<ShaderLevel>& box, int maxShaderVersion);
    // round(x x 10000) x 0.0001 in single precision, halves away from zero.
    static float roundedToFourDecimals(float x);
    // The "Shadows" entry that shows the three flags.
    static int shadowsEntryOf(bool playerShadows, bool largeObjectShadows, bool instancedShadows);

    GUIColorSelection* getColorSelection() const { return colorSelection; }
    UIFrame* getNoticeFrame() const { return noticeFrame; }
    UILabel* getNoticeLabel() const { return noticeLabel; }
    UIValueComboBox<glm::ivec2>* getResolutionBox() const { return resolution; }
    UIValueComboBox<WindowMode>* getModeBox() const { return mode; }
    UIValueComboBox<float>* getFogAmountBox() const { return fogAmount; }
    UIValueComboBox<float>* getFogQualityBox() const { return fogQuality; }
    UIValueComboBox<float>* getSuperSamplingBox() const { return superSampling; }
    UICheckBox* getBloomBox() const { return bloom; }
    UIValueComboBox<float>* getBackgroundsBox() const { return backgrounds; }
    UIValueComboBox<float>* getPlanetsBox() const { return planets; }
    UIValueComboBox<int>* getShadowsBox() const { return shadows; }
    UICheckBox* getComplexPlayerShadowsBox() const { return complexPlayerShadows; }
    UICheckBox* getSoftShadowsBox() const { return softShadows; }
    UIValueComboBox<float>* getShadowRangeBox() const { return shadowRange; }
    UIValueComboBox<int>* getPlayerShadowsBox() const { return playerShadows; }
    UIValueComboBox<int>* getGlobalShadowsBox() const { return globalShadows; }
    UIValueComboBox<ShaderLevel>* getShadersBox() const { return shaders; }
    UISlider* getGammaSlider() const { return gamma; }
    UICheckBox* getAmbientOcclusionBox() const { return ambientOcclusion; }
    UICheckBox* getVSyncBox() const { return vsync; }

protected:
    // The running session's scene, null outside a session.
    virtual IClientScene* getSessionScene() const;

private:
    Client* client;
    GUIColorSelection* colorSelection;
    UIFrame* noticeFrame = nullptr;
    UILabel* noticeLabel = nullptr;
    UIValueComboBox<glm::ivec2>* resolution = nullptr;
    UIValueComboBox<WindowMode>* mode = nullptr;
    UIValueComboBox<float>* fogAmount = nullptr;
    UIValueComboBox<float>* fogQuality = nullptr;
    UIValueComboBox<float>* superSampling = nullptr;
    UICheckBox* bloom = nullptr;
    UIValueComboBox<float>* backgrounds = nullptr;
    UIValueComboBox<float>* planets = nullptr;
    UIValueComboBox<int>* shadows = nullptr;
    UICheckBox* complexPlayerShadows = nullptr;
    UICheckBox* softShadows = nullptr;
    UIValueComboBox<float>* shadowRange = nullptr;
    UIValueComboBox<int>* playerShadows = nullptr;
    UIValueComboBox<int>* globalShadows = nullptr;
    UIValueComboBox<ShaderLevel>* shaders = nullptr;
    UISlider* gamma = nullptr;
    UICheckBox* ambientOcclusion = nullptr;
    UICheckBox* vsync = nullptr;

    UserSettings& settings() const;
    void save() const;
    void showRestartNotice();
    void refresh();

    void addNotice();
    void addLeftColumn(const Rect& column);
    void addRightColumn(const Rect& column);
    // The label of a 25-pixel row; returns the control's half of the row.
    Rect addLabelledRow(UIVerticalLister& lister, const char* caption);
    template <typename T> UIValueComboBox<T>* addComboRow(UIVerticalLister& lister, const char* caption);
    // A change stores the selected value in the setting and saves.
    template <typename T> void storeOnChange(UIValueComboBox<T>& box, T UserSettings::*setting);
    UICheckBox* addCheckBox(UIVerticalLister& lister, const char* caption, bool UserSettings::*setting);

    void onModeChanged();
    void onResolutionChanged();
    void onFogAmountChanged();
    void onFogQualityChanged();
    void onShadersChanged();
    void onSuperSamplingChanged();
    void onShadowsChanged();
};
