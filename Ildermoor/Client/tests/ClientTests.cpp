/*
 * Checks the client's start, its way from the main menu into a session and back, its shader level,
 * driver warning and stored volumes, and the removal of a galaxy folder. The tests that need a
 * running client take the shared one of testClient(), so a state, setting or define line that one
 * leaves behind is what the next one finds. The shader tests that run in this process therefore
 * hold a guard that puts the level and the lines back. Message boxes are turned into text on
 * standard error, which a test can compare.
 */
#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientState.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/DriverWarning.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/IGameInputView.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/tests/BoxesOnStandardError.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Compared in full with both the log and the box, so a change to the client's wording has to be
// made here and in the DriverWarning test below.
const std::string clientMesaWarning =
    "Mesa open-source drivers detected.These drivers can cause trouble with Vantrel, since it's still in an early "
    "stage.\nIf you run into graphics issues, please report them as a bug so we can fix them.\nVantrel will still try "
    "to run and do its best.";

// Puts the shader level back after a test that changes it.
class ClientShaderLevelGuard
{
public:
    // Copies the level and the define lines before the test changes them, so the guard has to be
    // made ahead of the first change. It holds a reference to the client's settings, which must
    // outlive it.
    explicit ClientShaderLevelGuard(Client& client)
        : settings(*client.getSettings()), level(settings.shaderLevel), defines(Shader::getGlobalDefines())
    {
    }
    // Runs also when a failed assertion leaves the test early.
    ~ClientShaderLevelGuard()
    {
        settings.shaderLevel = level;
        // onShaderError writes the lowered level to settings.ini, so putting back the field alone
        // would leave the file at the low level.
        settings.save();
        // Set directly and not through initShaderLevel(), so that the very lines found at the
        // start return, whatever level they belong to.
        Shader::setGlobalDefines(defines);
    }
    // A copy would put the settings back a second time, at the end of its own life.
    ClientShaderLevelGuard(const ClientShaderLevelGuard&) = delete;
    ClientShaderLevelGuard& operator=(const ClientShaderLevelGuard&) = delete;

private:
    // Declared before the level because members are initialised in this order, and the level is
    // read through this reference.
    UserSettings& settings;
    ShaderLevel level;
    std::vector<std::string> defines;
};

// Reads the file from disk, so that a test sees what was saved and not what the settings hold in
// memory.
std::string settingsFileText()
{
    return readWholeFile(gut::getSettingsFolder() / "settings.ini");
}

} // namespace

TEST(Client, IsInitializedOnlyOnceInAProcess)
{
    // The shared client takes the one initialisation first. Making a second object is allowed; its
    // initialize() is what throws.
    testClient();
    Client second;
    // Caught by hand because the message is compared as well; a call that returns reaches FAIL,
    // which ends the test.
    try
    {
        second.initialize(nullptr);
        FAIL() << "a second client was initialised";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Client must not be initialized twice.");
    }
    // The client that is already running refuses a second call too.
    EXPECT_THROW(testClient().initialize(nullptr), std::runtime_error);
}

TEST(Client, StartsInTheMainMenuWhichTheSessionRequestGoesTo)
{
    Client& client = testClient();
    ASSERT_NE(client.getState(), nullptr);
    EXPECT_EQ(client.getState()->stateId(), int(ClientStateId::MainMenu));
    EXPECT_EQ(client.getState()->nextState(), int(ClientStateId::MainMenu));
    EXPECT_EQ(client.getSession(), nullptr);
    EXPECT_EQ(client.getScene(), nullptr);
    EXPECT_GT(client.getDesktopSize().x, 0);

    // The main menu asks its frame for the session, which then runs.
    auto* mainMenu = dynamic_cast<ClientMainMenuState*>(client.getState());
    // The pointer is used below, so a different state has to end the test here.
    ASSERT_NE(mainMenu, nullptr);
    // The call only leaves a request: the main menu is still the state and there is no scene, but
    // its next state is now the session. The false is the choice of building a station, which is
    // checked in the menu and again in the session.
    client.startSession(false);
    EXPECT_EQ(client.getState(), mainMenu);
    EXPECT_EQ(mainMenu->nextState(), int(ClientStateId::Session));
    EXPECT_FALSE(mainMenu->getBuildStation());
    EXPECT_EQ(client.getScene(), nullptr);
    // One frame carries out the request. The main menu's pointer is not used after it, since
    // another state has taken its place.
    client.frame(0.016f);
    auto* sessionState = dynamic_cast<ClientSessionState*>(client.getState());
    ASSERT_NE(sessionState, nullptr);
    ASSERT_NE(client.getSession(), nullptr);
    EXPECT_EQ(client.getSession(), sessionState->getSession());
    EXPECT_FALSE(client.getSession()->buildsStation());
    EXPECT_EQ(client.getScene(), client.getSession()->getScene());
    // Leaves the shared client in the main menu, the state that other tests expect to find, and
    // shows that the session goes with its state.
    client.switchState(int(ClientStateId::MainMenu));
    EXPECT_EQ(client.getSession(), nullptr);
}

// Without a controls file, and outside a session, which shows the mouse.
TEST(Client, StartsTheGameInputInTheMouseStyle)
{
    testClient();
    EXPECT_EQ(IGameInputView::current().getControlStyleType(), IGameInputView::mouseSteering);
    EXPECT_TRUE(GameInput::instance().getShowMouse());
    EXPECT_TRUE(GameInput::instance().isPauseMenuHidden());
    EXPECT_TRUE(UIEnvironment::get().isCursorShown());
}

TEST(Client, TheShaderLevelChoosesTheGlobalDefineLines)
{
    struct Case
    {
        // A plain int, so that the table can hold 7 beside the known levels.
        int level;
        std::vector<std::string> defines;
    };
    const Case cases[] = {
        {1, {"#version 330 core", "#define HIGH"}},
        {0, {"#version 120", "#define LOW"}},
        {7, {"#define EARLIER"}}, // an unknown level leaves the lines as they were
    };
    Client& client = testClient();
    const ClientShaderLevelGuard guard(client);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.level);
        // Laid down anew for each case. Without it the level 7 would find the "#define LOW" lines
        // of the case before, and lines left over could pass for a result.
        Shader::setGlobalDefines({"#define EARLIER"});
        client.getSettings()->shaderLevel = ShaderLevel(test.level);
        client.initShaderLevel();
        EXPECT_EQ(Shader::getGlobalDefines(), test.defines);
    }
}

TEST(Client, ABrokenShaderAtHighLowersTheLevelAndSavesIt)
{
    Client& client = testClient();
    const ClientShaderLevelGuard guard(client);
    client.getSettings()->shaderLevel = ShaderLevel::High;
    // Brings in the HIGH lines first, so that the LOW lines at the end can only come from the
    // error handling.
    client.initShaderLevel();

    testing::internal::CaptureStdout();
    EXPECT_TRUE(client.onShaderError("0:1: syntax error"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Broken shader detected, reverting to low shaders.\n"),
              std::string::npos);
    EXPECT_EQ(client.getSettings()->shaderLevel, ShaderLevel::Compatibility);
    // The file holds the level as a number; 0 is the level that gave the LOW lines in the table
    // above.
    EXPECT_NE(settingsFileText().find("shaderLevel=0"), std::string::npos);
    EXPECT_EQ(Shader::getGlobalDefines(), (std::vector<std::string>{"#version 120", "#define LOW"}));
}

TEST(Client, ABrokenShaderAtHighGoesOnWithTheLowerLevelWhenTheSettingsCannotBeSaved)
{
    // The save threw out of the shader's failure handler and ended the game.
    // Here a killed save through a link waits for the share it leads into.
    Client& client = testClient();
    // Its destructor saves the settings, so it must run after settings.ini is a plain file again.
    // The end of the test comes after the rename below, which keeps that order.
    const ClientShaderLevelGuard guard(client);
    client.getSettings()->shaderLevel = ShaderLevel::High;
    client.initShaderLevel();
    const boost::filesystem::path file = gut::getSettingsFolder() / "settings.ini";
    const boost::filesystem::path saved = file.string() + ".kept";
    const boost::filesystem::path copy = file.string() + "._sec_";
    const boost::filesystem::path status = file.string() + "._st_";
    // The real file moves aside first, because the link needs its name. The link then leads into a
    // folder that this test does not create.
    boost::filesystem::rename(file, saved);
    boost::filesystem::create_symlink(gut::getSettingsFolder() / "unmounted" / "settings.ini", file);
    boost::filesystem::copy_file(saved, copy);
    // The length is given because the bytes contain zeros: without it the string would end at the
    // first one, after a single byte.
    std::ofstream(status.string(), std::ios::binary) << std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8);

    testing::internal::CaptureStdout();
    // Starts as false, so that a throw cannot look like a handled error.
    bool handled = false;
    EXPECT_NO_THROW(handled = client.onShaderError("0:1: syntax error"));
    const std::string logged = testing::internal::GetCapturedStdout();
    // Removing the link does not touch what it points to. The loop has to come before the rename,
    // or it would delete the real settings.ini that has just come back.
    for (const boost::filesystem::path& made : {file, copy, status})
        boost::filesystem::remove(made);
    boost::filesystem::rename(saved, file);

    EXPECT_TRUE(handled);
    EXPECT_NE(logged.find("Could not save the settings: FileSecurer: not written while its restore waits"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("Broken shader detected, reverting to low shaders.\n"), std::string::npos) << logged;
    EXPECT_EQ(client.getSettings()->shaderLevel, ShaderLevel::Compatibility);
    EXPECT_EQ(Shader::getGlobalDefines(), (std::vector<std::string>{"#version 120", "#define LOW"}));
}

TEST(ClientDeathTest, ABrokenShaderAtCompatibilityEndsTheProgram)
{
    // The child starts a client of its own rather than sharing this one's window.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the level and the presenter it sets need no putting
    // back here. The presenter matters because the pattern is matched against standard error,
    // where it writes the box. The brackets are escaped since they would otherwise form a
    // character set.
    EXPECT_EXIT(
        {
            Client& client = testClient();
            client.getSettings()->shaderLevel = ShaderLevel::Compatibility;
            MessageBoxPresenter::set(std::make_shared<BoxesOnStandardError>());
            client.onShaderError("0:1: syntax error");
        },
        testing::ExitedWithCode(1),
        "box error \\[Error\\] Error creating shader: 0:1: syntax error\nYour hardware might not meet the minimum "
        "requirements for the game.\nYou need a graphics device that supports OpenGL 3.0.\nIf you have such a "
        "device, try updating your graphics drivers.");
}

TEST(Client, WarnsAboutTheDriverInABoxOnlyWhenTheSettingsAskForIt)
{
    Client& client = testClient();
    UserSettings& settings = *client.getSettings();
    MessageBoxPresenter::set(std::make_shared<BoxesOnStandardError>());

    // With the setting off the text goes to standard output, and the empty standard error shows
    // that no box came up.
    settings.showDriverWarning = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    client.checkDrivers();
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The tests run on Mesa's software renderer.
    EXPECT_EQ(logged, clientMesaWarning + "\n");

    settings.showDriverWarning = true;
    testing::internal::CaptureStderr();
    client.checkDrivers();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "box warning [Error] " + clientMesaWarning + "\n");

    // The client and the presenter outlast this test: the setting returns to the false of the
    // run's settings.ini, and the presenter made here is taken out.
    settings.showDriverWarning = false;
    MessageBoxPresenter::set(nullptr);
}

TEST(Client, VolumeSettersStoreTheirOwnVolume)
{
    Client& client = testClient();
    const UserSettings& settings = *client.getSettings();
    // Three different values, so that a setter that wrote to another's field would show.
    client.setMasterVolume(0.25f);
    client.setMusicVolume(0.5f);
    client.setEffectVolume(0.75f);
    EXPECT_EQ(settings.masterVolume, 0.25f);
    EXPECT_EQ(settings.musicVolume, 0.5f);
    EXPECT_EQ(settings.effectVolume, 0.75f);
    // Raising master from 0.25 to 1 must not rescale the stored music volume, which stays 0.5.
    client.setMasterVolume(1.0f);
    EXPECT_EQ(settings.musicVolume, 0.5f);
}

TEST(Client, RemovesOneGalaxyFolderAndRefusesAnyOtherPath)
{
    const boost::filesystem::path galaxies = gut::getGalaxiesFolder();
    // A file two levels down, so that the removal has to take a whole tree, and so that
    // "old/sectors" below is a folder that exists.
    boost::filesystem::create_directories(galaxies / "old" / "sectors");
    std::ofstream((galaxies / "old" / "sectors" / "0_0").string()) << "sector";
    boost::filesystem::create_directories(galaxies / "kept");

    // Some of these lead to the galaxies folder itself ("." and "kept/..") or above it ("..").
    // "old/sectors" stays inside but is not a galaxy's own folder, and "old/" is refused for its
    // trailing slash although the galaxy exists.
    const char* refused[] = {"", ".", "..", "/", "/tmp", "kept/..", "../galaxies", "old/sectors", "old/"};
    for (const char* name : refused)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(Client::removeGalaxyFolder(name), std::invalid_argument);
    }
    // EXPECT_THROW would also pass if the folder were deleted before the throw, so the file itself
    // is looked for.
    EXPECT_TRUE(boost::filesystem::exists(galaxies / "old" / "sectors" / "0_0"));

    Client::removeGalaxyFolder("old");
    EXPECT_FALSE(boost::filesystem::exists(galaxies / "old"));
    EXPECT_TRUE(boost::filesystem::exists(galaxies / "kept"));
    // A folder that is not there is no failure.
    Client::removeGalaxyFolder("old");
}

TEST(DriverWarning, ChoosesTheTextByVendorAndRenderer)
{
    const std::string common = "If you run into graphics issues, please report them as a bug so we can fix them.\n"
                               "Vantrel will still try to run and do its best.";
    const std::string intel = "Intel onboard graphics detected.These devices' OpenGL drivers can cause trouble with "
                              "Vantrel, since it's still in an early stage.\n";
    const std::string mesa = "Mesa open-source drivers detected.These drivers can cause trouble with Vantrel, since "
                             "it's still in an early stage.\n";
    const std::string both = "Mesa open-source drivers and Intel OnBoard Graphics detected.These drivers and devices "
                             "can cause trouble with Vantrel, since it's still in an early stage.\n";
    struct Case
    {
        const char* vendor;
        const char* renderer;
        std::string message;
    };
    // The match ignores case and looks at the vendor and renderer joined together: "Me" and "sa"
    // give "Mesa", and "INTEL" with "mesa" finds both names. An empty message means that there is
    // nothing to warn about.
    const Case cases[] = {
        {"Mesa", "llvmpipe", mesa + common},
        {"INTEL", "mesa", both + common},
        {"Intel", "HD", intel + common},
        {"Unintelligible", "", intel + common}, // inside a longer word too
        {"Me", "sa", mesa + common},            // across the join
        {"NVIDIA Corporation", "GeForce", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.vendor) + " / " + test.renderer);
        EXPECT_EQ(problematicDriverMessage(test.vendor, test.renderer), test.message);
    }
}
