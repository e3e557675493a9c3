/*
 * Drives a graphics settings window through its own widgets and checks what reaches the user
 * settings, the settings file, the renderer and the drawn canvas. A harness builds a test client,
 * a menu and a hidden window; a test writes its starting settings first and then shows the window,
 * because showing copies the settings into the widgets. A choice then travels the other way, from
 * the widget into the settings and, the picker's colour aside, on to the file. Some choices act on
 * rendering at once, while others raise a notice that asks for a restart.
 */
#include "MenusTesting.h"

#include "Ildermoor/Menus/GUIColorSelection.h"
#include "Ildermoor/Menus/GraphicsSettingsWindow.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogGroup.h"
#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "Scene/IClientScene.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A session's scene as far as the graphics settings see it: it counts the
// fog made anew and holds the fog group the test gives it.
class GraphicsSettingsFogScene final : public IClientScene
{
public:
    // Counted over the scene's whole life, so a test can also see that showing the window and
    // changing other settings made no fog.
    int fogCreations = 0;
    // Borrowed, not deleted here. Null until a test points it at a group of its own, so the window
    // has to cope with a session that has no fog group yet.
    SpaceFogGroup* fog = nullptr;

    void createFogGroups() override { ++fogCreations; }
    SpaceFogGroup* getFogGroup() override { return fog; }

    void addExplosion(const glm::vec3&, float) override {}
    void addDustCloud(const glm::vec3&, float, const Color&) override {}
    void addGlow(const glm::vec3&, float, const Color&) override {}
    void addSpark(const glm::vec3&, const glm::vec3&, float, float, const Color&) override {}
    void addSparks(const glm::vec3&, const glm::vec3&, float, float, const Color&, float, int) override {}
    void addDust(const glm::vec3&, float, const Color&, float) override {}
    IClientPlayer* getPlayer() override { return nullptr; }
    // There is no Scene a reference could be bound to, so a call throws and the test fails instead
    // of running on with a made-up object.
    Scene& getScene() override { throw std::logic_error("the settings never ask for the scene itself"); }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return nullptr; }
    const LightSetup* getLighting() const override { return nullptr; }
};

// The window with a session scene of the test's.
class SessionGraphicsSettingsWindow : public GraphicsSettingsWindow
{
public:
    // The base constructor runs before the scene member is set, and a virtual call made during it
    // would reach the base's getSessionScene. The test's scene therefore counts only once
    // construction is complete.
    SessionGraphicsSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position,
                                  GraphicsSettingsFogScene* scene)
        : GraphicsSettingsWindow(menu, client, position), scene(scene)
    {
    }

protected:
    // Replaces the source of the session's scene, which is how createFogGroups and getFogGroup
    // calls from the window land in the test's counting object.
    IClientScene* getSessionScene() const override { return scene; }

private:
    // Borrowed from the test, so the scene must outlive the window. Tests ensure this by declaring
    // the scene before the harness, which makes it the last of the two to be destroyed.
    GraphicsSettingsFogScene* scene;
};

// The window at (20, 0) in a menu of its own, hidden as its creator leaves
// it: its title bar lies above the canvas, the notice band from y 400 to
// 480 at its bottom edge.
struct GraphicsSettingsHarness
{
    // Declared before the menu, so it is built first and destroyed last; the window is given
    // pointers to both the menu and the client.
    MenusTestClient testClient;
    MenusTestMenu menu;
    // The harness has no destructor that deletes this: the window is handed to the menu as a
    // child.
    GraphicsSettingsWindow* window;

    explicit GraphicsSettingsHarness(GraphicsSettingsFogScene* scene = nullptr)
    {
        // A null scene gives the plain window with its own session lookup; any other gives the
        // subclass that answers with the test's scene.
        window = scene != nullptr
                     ? new SessionGraphicsSettingsWindow(&menu, &testClient.client, glm::vec2(20.0f, 0.0f), scene)
                     : new GraphicsSettingsWindow(&menu, &testClient.client, glm::vec2(20.0f, 0.0f));
        menu.addChild(window);
        // Leaves the first show() to the test, which can write its settings before the widgets are
        // filled from them.
        window->hide();
    }

    // A live reference to the client's settings: what a test writes here is what the next show()
    // reads, and what a widget stores can be read back through it.
    UserSettings& settings() const { return testClient.settings(); }
    // The band and its text must both be visible; a frame without its label counts as no notice.
    bool noticeShown() const { return !window->getNoticeFrame()->hidden && !window->getNoticeLabel()->hidden; }
};

// Copies the entry texts in index order, whatever value type the box carries. Comparing whole
// vectors checks number, order and wording together, and a failure prints the complete list.
template <typename T> std::vector<std::string> graphicsSettingsEntries(const UIValueComboBox<T>& box)
{
    std::vector<std::string> texts;
    for (int index = 0; index < box.getEntryCount(); ++index)
        texts.push_back(box.getEntry(index));
    return texts;
}

const std::string graphicsSettingsRestart = "Please restart the game to apply the changes.";

} // namespace

// Reads every control without showing the window, so the entries must already be there after
// construction. Each table row pairs the texts with the values by index.
TEST(GraphicsSettingsWindow, OffersTheEntriesAndValuesOfEveryControl)
{
    GraphicsSettingsHarness graphics;
    GraphicsSettingsWindow& window = *graphics.window;
    EXPECT_EQ(window.getCaption(), "Graphics Settings");
    // The difference of the corners is the size, which holds wherever the harness places the
    // window.
    EXPECT_EQ(window.upper - window.lower, glm::vec2(600.0f, 400.0f));
    EXPECT_FALSE(window.movable);
    EXPECT_TRUE(window.closeOnEscape);

    struct FloatBox
    {
        const char* name;
        const UIValueComboBox<float>* box;
        std::vector<std::string> texts;
        std::vector<float> values;
    };
    // Kept in full single precision for Backgrounds and Planets, while Super Sampling and Fog
    // Quality use square roots cut to four decimals.
    const float rootOfTwo = std::sqrt(2.0f);
    // The super sampling factors apply to one side of the canvas, so each is the square root of
    // the number in its text: 1.2247 squared is about 1.5, 1.4142 squared about 2 and 2.8284
    // squared about 8. The low fog qualities are likewise the roots of 1/8, 1/4 and 1/2.
    const FloatBox floatBoxes[] = {
        {"Fog Amount", window.getFogAmountBox(), {"Off", "Few", "Normal", "Lots", "Intense"}, {0, 0.5f, 1, 2, 3}},
        {"Fog Quality", window.getFogQualityBox(), {"Low", "Medium", "High", "Very High"}, {0.3536f, 0.5f, 0.7071f, 1}},
        {"Super Sampling",
         window.getSuperSamplingBox(),
         {"Subsampling", "None", "SS x1.5", "SS x2", "SS x4", "SS x8"},
         {0.7071f, 1, 1.2247f, 1.4142f, 2, 2.8284f}},
        {"Backgrounds", window.getBackgroundsBox(), {"Low", "High", "Very High", "Ultra"}, {0.5f, 1, rootOfTwo, 2}},
        {"Planets",
         window.getPlanetsBox(),
         {"Very Low", "Low", "High", "Very High", "Ultra"},
         {0.25f, 0.5f, 1, rootOfTwo, 2}},
        {"Shadow Range",
         window.getShadowRangeBox(),
         {"Very Low", "Low", "Normal", "High", "Very High"},
         {100, 250, 500, 750, 1000}},
    };
    for (const FloatBox& c : floatBoxes)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphicsSettingsEntries(*c.box), c.texts);
        // Has to stop the test on a mismatch, because the loop below indexes both lists up to the
        // expected size and would read past the end of a shorter one.
        ASSERT_EQ(c.box->getValues().size(), c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_FLOAT_EQ(c.box->getValues()[i], c.values[i]) << c.texts[i];
    }
    // An exact comparison with the float nearest to the root; a value of 1.4142 would already
    // differ in the fifth decimal.
    EXPECT_EQ(window.getBackgroundsBox()->getValues()[2], 1.41421354f) << "the square root of 2, not rounded";

    struct IntBox
    {
        const char* name;
        const UIValueComboBox<int>* box;
        std::vector<std::string> texts;
        std::vector<int> values;
    };
    // Whole numbers compare exactly, so the value vectors can be checked in one step. The values
    // of "Shadows" are the same 0 to 3 that shadowsEntryOf returns.
    const IntBox intBoxes[] = {
        {"Shadows", window.getShadowsBox(), {"Off", "Player", "Big Objects", "Everything"}, {0, 1, 2, 3}},
        {"Player Shadows",
         window.getPlayerShadowsBox(),
         {"Very Low", "Low", "Normal", "High", "Very High", "Ultra"},
         {256, 512, 1024, 2048, 3072, 4096}},
        {"Global Shadows",
         window.getGlobalShadowsBox(),
         {"Very Low", "Low", "Normal", "High", "Very High", "Ultra"},
         {512, 1024, 1536, 2048, 3072, 4096}},
    };
    for (const IntBox& c : intBoxes)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphicsSettingsEntries(*c.box), c.texts);
        EXPECT_EQ(c.box->getValues(), c.values);
    }

    EXPECT_EQ(graphicsSettingsEntries(*window.getModeBox()),
              (std::vector<std::string>{"Fullscreen", "Windowed", "Borderless"}));
    EXPECT_EQ(window.getModeBox()->getValues(),
              (std::vector<WindowMode>{WindowMode::FullScreen, WindowMode::Windowed, WindowMode::WindowedSeamless}));
    // The modes depend on the machine, so the expected texts are built from the same list the
    // renderer reports: a size of 800 by 600 must read "800 x 600".
    std::vector<std::string> resolutions;
    for (const glm::ivec2& size : Rendering::getDisplayModes())
        resolutions.push_back(std::to_string(size.x) + " x " + std::to_string(size.y));
    EXPECT_EQ(graphicsSettingsEntries(*window.getResolutionBox()), resolutions);
    EXPECT_EQ(window.getResolutionBox()->getValues(), Rendering::getDisplayModes());

    // The shader levels follow the context's version.
    EXPECT_EQ(window.getShadersBox()->getEntryCount(), Shader::getMaxShaderVersion() > 329 ? 2 : 1);
    // The running context can show just one of the two outcomes, so the function that adds the
    // entries is also called directly with the versions on either side of the limit, 329 and 330.
    struct Version
    {
        int version;
        std::vector<std::string> texts;
    };
    for (const Version& c : {Version{329, {"Compatibility"}}, Version{330, {"Compatibility", "High"}}})
    {
        SCOPED_TRACE(c.version);
        // A new box for each version keeps the entries of one case out of the other. It needs no
        // parent, as nothing is drawn or clicked.
        UIValueComboBox<ShaderLevel> shaders(nullptr, glm::vec2(0.0f), glm::vec2(100.0f, 25.0f));
        GraphicsSettingsWindow::addShaderEntries(shaders, c.version);
        EXPECT_EQ(graphicsSettingsEntries(shaders), c.texts);
        EXPECT_EQ(shaders.getValues().front(), ShaderLevel::Compatibility);
        // With a single entry, front and back are the same element, hence Compatibility is
        // expected at both ends for 329.
        EXPECT_EQ(shaders.getValues().back(), c.texts.size() == 2 ? ShaderLevel::High : ShaderLevel::Compatibility);
    }

    // Four decimals in single precision.
    EXPECT_EQ(GraphicsSettingsWindow::roundedToFourDecimals(std::sqrt(0.125f)), 3536.0f * 0.0001f);
    // This is -7071.07 ten-thousandths. Rounding to the nearest gives -7071, where rounding down
    // would give -7072.
    EXPECT_EQ(GraphicsSettingsWindow::roundedToFourDecimals(-0.70710677f), -7071.0f * 0.0001f);
    // 20000 ten-thousandths make exactly 2 again, so a value with nothing to round comes back
    // unchanged.
    EXPECT_EQ(GraphicsSettingsWindow::roundedToFourDecimals(2.0f), 2.0f);

    // Until first shown each combo box shows its first entry and no box is ticked.
    EXPECT_EQ(window.getFogQualityBox()->getSelectedIndex(), 0);
    EXPECT_FALSE(window.getVSyncBox()->isChecked());
}

// Follows one mode change through everything it touches: the stored mode and resolution, the
// neighbouring box, the notice and the file. It then goes back to Windowed to see which of these
// are undone.
TEST(GraphicsSettingsWindow, BorderlessTakesTheDesktopResolutionDisablesResolutionAndAsksForARestart)
{
    GraphicsSettingsHarness graphics;
    GraphicsSettingsWindow& window = *graphics.window;
    // Windowed is entry 1, so picking entry 2 below is a real change, and the small stored
    // resolution gives way to the desktop's.
    graphics.settings().windowMode = WindowMode::Windowed;
    graphics.settings().resolutionX = 800;
    graphics.settings().resolutionY = 600;
    window.show();
    EXPECT_FALSE(graphics.noticeShown());
    EXPECT_TRUE(window.getResolutionBox()->isEnabled());
    EXPECT_EQ(window.getModeBox()->getSelectedIndex(), 1);

    // With the old file gone, the text found further down can come only from the save that the
    // mode change sets off.
    boost::filesystem::remove(MenusTestClient::settingsFile());
    window.getModeBox()->setSelectedIndex(2);
    const glm::ivec2 desktop = graphics.testClient.client.getDesktopSize();
    EXPECT_EQ(graphics.settings().windowMode, WindowMode::WindowedSeamless);
    EXPECT_EQ(glm::ivec2(graphics.settings().resolutionX, graphics.settings().resolutionY), desktop);
    EXPECT_FALSE(window.getResolutionBox()->isEnabled());
    EXPECT_TRUE(graphics.noticeShown());
    EXPECT_EQ(window.getNoticeLabel()->getText(), graphicsSettingsRestart);
    const std::string saved = MenusTestClient::fileText(MenusTestClient::settingsFile());
    // The mode is written as a number, not as its entry text.
    EXPECT_NE(saved.find("windowMode=2"), std::string::npos);
    EXPECT_NE(saved.find("resolutionX=" + std::to_string(desktop.x)), std::string::npos);

    // Leaving Borderless frees the resolution box again but does not take back the request to
    // restart.
    window.getModeBox()->setSelectedIndex(1);
    EXPECT_TRUE(window.getResolutionBox()->isEnabled());
    EXPECT_TRUE(graphics.noticeShown());

    // Showing hides the notice, though the restart is still pending.
    window.hide();
    window.show();
    EXPECT_FALSE(graphics.noticeShown());
}

// Stores one value per control, shows the window and reads the selections back. A second showing
// with values no entry has then tells how a box treats a setting it cannot display.
TEST(GraphicsSettingsWindow, ShowingSelectsTheStoredValuesAndLeavesAHandEditedOneAsItWas)
{
    GraphicsSettingsHarness graphics;
    GraphicsSettingsWindow& window = *graphics.window;
    UserSettings& s = graphics.settings();
    s.fogIntensity = 2.0f;
    // Stored in the same four-decimal form the boxes offer, here the root of 1/8 and on the next
    // line the root of 2. The backgrounds factor after them needs the unrounded root.
    s.fogQuality = 0.3536f;
    s.superSampling = 1.4142f;
    s.backgroundResolutionFactor = std::sqrt(2.0f);
    s.planetResolutionFactor = 0.25f;
    s.shadowRange = 750.0f;
    s.ownShadowMapSize = 4096;
    // A size that the global shadows offer but the player shadows do not, so the two lists cannot
    // be mixed up unnoticed.
    s.globalShadowMapSize = 1536;
    s.shaderLevel = ShaderLevel::Compatibility;
    s.bloom = false;
    s.vsync = true;
    s.ambientOcclusion = false;
    s.complexSelfShadows = true;
    s.softShadows = true;
    s.gamma = 1.5f;
    // Large shadows without player shadows is a combination that no entry writes; it has to appear
    // as "Everything".
    s.playerShadows = false;
    s.largeObjectShadows = true;
    s.instancedShadows = false;
    window.show();
    EXPECT_EQ(window.getFogAmountBox()->getSelectedEntry(), "Lots");
    EXPECT_EQ(window.getFogQualityBox()->getSelectedEntry(), "Low");
    EXPECT_EQ(window.getSuperSamplingBox()->getSelectedEntry(), "SS x2");
    EXPECT_EQ(window.getBackgroundsBox()->getSelectedEntry(), "Very High");
    EXPECT_EQ(window.getPlanetsBox()->getSelectedEntry(), "Very Low");
    EXPECT_EQ(window.getShadowRangeBox()->getSelectedEntry(), "High");
    EXPECT_EQ(window.getPlayerShadowsBox()->getSelectedEntry(), "Ultra");
    EXPECT_EQ(window.getGlobalShadowsBox()->getSelectedEntry(), "Normal");
    EXPECT_EQ(window.getShadersBox()->getSelectedEntry(), "Compatibility");
    EXPECT_EQ(window.getShadowsBox()->getSelectedEntry(), "Everything") << "player shadows off, large ones on";
    EXPECT_FALSE(window.getBloomBox()->isChecked());
    EXPECT_TRUE(window.getVSyncBox()->isChecked());
    EXPECT_FALSE(window.getAmbientOcclusionBox()->isChecked());
    EXPECT_TRUE(window.getComplexPlayerShadowsBox()->isChecked());
    EXPECT_TRUE(window.getSoftShadowsBox()->isChecked());
    EXPECT_FLOAT_EQ(window.getGammaSlider()->getValue(), 1.5f);

    // Values edited by hand into "settings.ini" match no entry.
    window.hide();
    // 1.5 lies between the entries for 1.4142 and 2. The box neither clears itself nor moves to a
    // neighbour but keeps the "SS x2" of the first showing; in the same way 0.25 leaves "Lots" and
    // 100 leaves "Ultra".
    s.superSampling = 1.5f;
    s.fogIntensity = 0.25f;
    s.ownShadowMapSize = 100;
    window.show();
    EXPECT_EQ(window.getSuperSamplingBox()->getSelectedEntry(), "SS x2");
    EXPECT_EQ(window.getFogAmountBox()->getSelectedEntry(), "Lots");
    EXPECT_EQ(window.getPlayerShadowsBox()->getSelectedEntry(), "Ultra");
    EXPECT_EQ(s.superSampling, 1.5f) << "the setting stays until an entry is chosen";

    struct Flags
    {
        bool player;
        bool large;
        bool instanced;
        int entry;
    };
    // All eight combinations of the three flags. Four of them are what the entries 0 to 3 store,
    // and the other four, such as player and instanced without large, fall to entry 3.
    const Flags flags[] = {
        {false, false, false, 0}, {true, false, false, 1}, {true, true, false, 2},  {true, true, true, 3},
        {true, false, true, 3},   {false, true, false, 3}, {false, false, true, 3}, {false, true, true, 3},
    };
    for (const Flags& c : flags)
        EXPECT_EQ(GraphicsSettingsWindow::shadowsEntryOf(c.player, c.large, c.instanced), c.entry)
            << c.player << c.large << c.instanced;
}

// Runs the settings that need no restart through one table, then looks closer at those with a
// visible effect on fog, canvas and shaders, and ends with the two that raise the notice.
TEST(GraphicsSettingsWindow, EveryChangeIsStoredAndSavedAndSomeTakeEffectAtOnce)
{
    // Declared ahead of the harness so that it is still alive when the window holding a pointer to
    // it is destroyed.
    GraphicsSettingsFogScene scene;
    GraphicsSettingsHarness graphics(&scene);
    GraphicsSettingsWindow& window = *graphics.window;
    UserSettings& s = graphics.settings();
    // Starting unticked makes the later click on VSync turn it on.
    s.vsync = false;
    // Keeps the resolution box enabled, which the last step of the test needs.
    s.windowMode = WindowMode::Windowed;
    // The test client's small skies match no entry, which leaves a box at its
    // first entry; from the "High" entries, every choice below is a change.
    s.backgroundResolutionFactor = 1.0f;
    s.planetResolutionFactor = 1.0f;
    window.show();

    // One row of the table: the act on the widget, a check of the setting in memory, and the text
    // the saved file must contain. The lambdas capture by reference and are run while the window
    // and settings they refer to still exist.
    struct Change
    {
        const char* name;
        std::function<void()> change;
        std::function<bool()> stored;
        const char* savedKey;
    };
    // The order matters for the four shadow rows: each selects another entry than the row before,
    // so each is a change. Bloom and Soft Shadows start from whatever the client has, so their
    // rows compare the setting with the tick and look for the key without a value.
    const Change changes[] = {
        {"Fog Amount", [&] { window.getFogAmountBox()->setSelectedIndex(4); }, [&] { return s.fogIntensity == 3.0f; },
         "fogIntensity=3"},
        {"Backgrounds", [&] { window.getBackgroundsBox()->setSelectedIndex(0); },
         [&] { return s.backgroundResolutionFactor == 0.5f; }, "backgroundResolutionFactor=0.5"},
        {"Planets", [&] { window.getPlanetsBox()->setSelectedIndex(4); },
         [&] { return s.planetResolutionFactor == 2.0f; }, "planetResolutionFactor=2"},
        {"Shadow Range", [&] { window.getShadowRangeBox()->setSelectedIndex(0); },
         [&] { return s.shadowRange == 100.0f; }, "shadowRange=100"},
        {"Player Shadows", [&] { window.getPlayerShadowsBox()->setSelectedIndex(0); },
         [&] { return s.ownShadowMapSize == 256; }, "ownShadowMapSize=256"},
        {"Global Shadows", [&] { window.getGlobalShadowsBox()->setSelectedIndex(5); },
         [&] { return s.globalShadowMapSize == 4096; }, "globalShadowMapSize=4096"},
        {"Shadows Off", [&] { window.getShadowsBox()->setSelectedIndex(0); },
         [&] { return !s.playerShadows && !s.largeObjectShadows && !s.instancedShadows; }, "playerShadows=false"},
        {"Shadows Player", [&] { window.getShadowsBox()->setSelectedIndex(1); },
         [&] { return s.playerShadows && !s.largeObjectShadows && !s.instancedShadows; }, "largeObjectShadows=false"},
        {"Shadows Big Objects", [&] { window.getShadowsBox()->setSelectedIndex(2); },
         [&] { return s.playerShadows && s.largeObjectShadows && !s.instancedShadows; }, "largeObjectShadows=true"},
        {"Shadows Everything", [&] { window.getShadowsBox()->setSelectedIndex(3); },
         [&] { return s.playerShadows && s.largeObjectShadows && s.instancedShadows; }, "instancedShadows=true"},
        {"Bloom", [&] { graphics.menu.clickOn(*window.getBloomBox()); },
         [&] { return s.bloom == window.getBloomBox()->isChecked(); }, "bloom="},
        {"Soft Shadows", [&] { graphics.menu.clickOn(*window.getSoftShadowsBox()); },
         [&] { return s.softShadows == window.getSoftShadowsBox()->isChecked(); }, "softShadows="},
        {"Gamma", [&] { window.getGammaSlider()->setValue(2.0f); }, [&] { return std::abs(s.gamma - 2.0f) < 1e-5f; },
         "gamma=2"},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        // Removed before every row, so a key found afterwards was written by that row's change and
        // not by an earlier one.
        boost::filesystem::remove(MenusTestClient::settingsFile());
        c.change();
        EXPECT_TRUE(c.stored());
        EXPECT_NE(MenusTestClient::fileText(MenusTestClient::settingsFile()).find(c.savedKey), std::string::npos);
        EXPECT_FALSE(graphics.noticeShown());
    }
    // The count is read after the whole table, so it also rules out that another change in it, or
    // showing the window, made the fog again.
    EXPECT_EQ(scene.fogCreations, 1) << "the fog amount made the session's fog anew";

    // The fog quality reaches the session's fog group.
    SpaceFogGroup fog(1.0f, 1.0f, Color(255, 255, 255), nullptr, 0.5f);
    // Set after the table, which means that the changes above ran with no fog group present.
    scene.fog = &fog;
    // Entry 3 has the value 1, so the fog's texture must end up exactly as wide as the rendering
    // resolution.
    window.getFogQualityBox()->setSelectedIndex(3);
    EXPECT_EQ(s.fogQuality, 1.0f);
    EXPECT_EQ(fog.getTexture()->getWidth(), int(Rendering::getInstance()->getResolution().x));

    // Super sampling recreates the canvas.
    window.getSuperSamplingBox()->setSelectedIndex(3);
    EXPECT_FLOAT_EQ(s.superSampling, 1.4142f);
    // The product is cut to a whole number: a resolution 1920 wide gives 1920 * 1.4142 = 2715.26
    // and so a canvas of 2715.
    EXPECT_EQ(Rendering::getInstance()->getCanvas()->getWidth(),
              int(Rendering::getInstance()->getResolution().x * s.superSampling));

    // The shader level is chosen again.
    if (window.getShadersBox()->getEntryCount() == 2)
    {
        graphics.menu.choose(*window.getShadersBox(), 1);
        EXPECT_EQ(s.shaderLevel, ShaderLevel::High);
        // GLSL wants the version directive ahead of all other code, so it has to be the first of
        // the defines.
        EXPECT_EQ(Shader::getGlobalDefines().front(), "#version 330 core");
    }
    // Where the box has two entries it stands at the second by now, so this is a change back; with
    // one entry it is the sole choice, and the outcome must be the same.
    graphics.menu.choose(*window.getShadersBox(), 0);
    EXPECT_EQ(s.shaderLevel, ShaderLevel::Compatibility);
    EXPECT_EQ(Shader::getGlobalDefines().front(), "#version 120");

    // VSync and Resolution need a restart.
    graphics.menu.clickOn(*window.getVSyncBox());
    EXPECT_TRUE(s.vsync);
    EXPECT_TRUE(graphics.noticeShown());
    // Showing the window again clears the notice that VSync raised, so the one expected below has
    // to come from the resolution.
    window.hide();
    window.show();
    graphics.menu.choose(*window.getResolutionBox(), 0);
    // The expected size is taken from the box itself, since the first display mode differs between
    // machines.
    const glm::ivec2 first = window.getResolutionBox()->getValue(0);
    EXPECT_EQ(glm::ivec2(s.resolutionX, s.resolutionY), first);
    EXPECT_TRUE(graphics.noticeShown());
}

// Goes through the picker twice, once cancelled and once accepted. The interface colour follows
// every colour tried, while the stored setting moves only on accept.
TEST(GraphicsSettingsWindow, ThePickerTintsTheInterfaceLiveCancelRestoresAndAcceptStoresWithoutSaving)
{
    GraphicsSettingsHarness graphics;
    GraphicsSettingsWindow& window = *graphics.window;
    GUIColorSelection& picker = *window.getColorSelection();
    EXPECT_EQ(picker.lower, glm::vec2(0.0f)) << "at the menu's origin";
    // The picker is a child of the menu and not of the window, so its origin is the menu's.
    EXPECT_EQ(graphics.menu.getParentOf(&picker), &graphics.menu);
    EXPECT_TRUE(picker.hidden);
    const Color stored(113, 167, 201);
    graphics.settings().uiColor = stored;
    window.show();
    // Compared with the picker's own colour and not with the stored one, so the check does not
    // depend on the picker returning exactly the colour it was given.
    EXPECT_EQ(ui::getBaseColor(), picker.getColor()) << "the refresh set the picker, which tints";

    picker.show();
    // Taken after show(), as this is the colour that cancelling must bring back.
    const Color whenShown = ui::getBaseColor();
    // Several colours in a row make sure that cancelling returns to the colour at showing and not
    // to the one tried before the last.
    for (const Color& tried : {Color(255, 0, 0), Color(0, 255, 0), Color(10, 20, 30)})
    {
        picker.setColor(tried);
        EXPECT_EQ(ui::getBaseColor(), picker.getColor()) << "live";
    }
    picker.cancel();
    EXPECT_EQ(ui::getBaseColor(), whenShown);
    EXPECT_EQ(graphics.settings().uiColor, stored);

    picker.show();
    picker.setColor(Color(0, 0, 255));
    const Color accepted = picker.getColor();
    // Cleared first so that the file's absence after accepting proves that nothing was saved.
    boost::filesystem::remove(MenusTestClient::settingsFile());
    picker.accept();
    EXPECT_TRUE(picker.hidden);
    EXPECT_EQ(ui::getBaseColor(), accepted);
    EXPECT_EQ(graphics.settings().uiColor, accepted);
    EXPECT_FALSE(boost::filesystem::exists(MenusTestClient::settingsFile())) << "written with the next save";
}

// Checks drawn pixels instead of widget states, with the notice and the picker both open over a
// plain grey background.
TEST(GraphicsSettingsWindow, TheCanvasShowsTheNoticeBandUnderTheWindowAndThePickersHues)
{
    GraphicsSettingsHarness graphics;
    GraphicsSettingsWindow& window = *graphics.window;
    // Makes the click below switch VSync on, which raises the notice.
    graphics.settings().vsync = false;
    window.show();
    graphics.menu.clickOn(*window.getVSyncBox());
    // Without the notice the pixel checks further down would have nothing to look at, so the test
    // stops here.
    ASSERT_TRUE(graphics.noticeShown());
    window.getColorSelection()->show();

    const MenusCanvas canvas(graphics.menu, Color(128, 128, 128), {14});
    // The picture is an aid for looking at the result by eye: it is written when the variable
    // names a folder, and the checks do not depend on it.
    if (const char* folder = std::getenv("VANTREL_PICTURE_FOLDER"))
        canvas.savePng(std::string(folder) + "/graphics-settings.png");
    // The band: black at 75 % over the grey, below the window's shadow.
    EXPECT_TRUE(menusColorNear(canvas.at(30, 460), Color(32, 32, 32), 3));
    // The band runs from y 400 to 480, so these 24 rows lie around its middle at 440, where the
    // text is expected.
    int yellow = 0;
    for (int y = 428; y < 452; ++y)
        for (int x = 50; x < 590; ++x)
        {
            const Color pixel = canvas.at(x, y);
            // Counts strongly yellow pixels only. The grey background and the darkened band have
            // too little red and green, and faint edges of the letters drop out as well.
            yellow += pixel.r > 200 && pixel.g > 200 && pixel.b < 80 ? 1 : 0;
        }
    // A low bar against the 24 * 540 = 12960 pixels searched: it shows that text is there without
    // depending on the exact shape of the letters.
    EXPECT_GT(yellow, 100) << "the notice's yellow text";

    // The picker at the origin: its disc's centre at (120, 120); just inside
    // the rim red on the right and hue 90 below.
    EXPECT_TRUE(menusColorNear(canvas.at(217, 120), Color(255, 0, 0), 12));
    // Canvas y grows downwards, so the hue runs clockwise from the right. Hue 90 is halfway from
    // yellow to green, which leaves red at half, 128. The point is 97 pixels from the centre, and
    // the tolerance of 12 allows for a colour that is not quite full there.
    EXPECT_TRUE(menusColorNear(canvas.at(120, 217), Color(128, 255, 0), 12));
}
