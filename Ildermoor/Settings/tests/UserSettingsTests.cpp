/*
 * Drives UserSettings through a real settings.ini in a temporary folder. A typical test writes the
 * file by hand or saves a record, loads it into a new object, and compares members, file text or
 * log lines with what is expected. The text of defaultFile() is the yardstick for saves: tests
 * derive their expected file from it by replacing single lines. Loading, saving and applyTo() also
 * write into GraphicsTuning::instance(), which all tests of the process share, so a test that
 * needs a certain value there must set it first.
 */
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Persistence/tests/LogCapture.h"
#include "SettingsTesting.h"
#include "Utilities/Platform.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

// The one display mode most tests pass in. Its size is also spelled out as resolutionX and
// resolutionY in defaultFile(), so the two must change together.
const glm::ivec2 desktop(1920, 1080);

// The whole file a save writes for a default record on the desktop above.
std::string defaultFile()
{
    // Compared as a whole, so the order of sections and keys counts as much as the values. Floats
    // carry up to nine significant digits, enough to read back the same float: 0.7f becomes
    // 0.699999988. The player name defaults to the account's user name and so cannot be a literal.
    return "[Game]\n"
           "playerName=" +
           getUserName() +
           "\n"
           "pressSpaceInLoadingScreen=true\n"
           "showHints=true\n"
           "showBuildingHints=true\n"
           "autoAssignCrews=true\n"
           "autoPayCrews=false\n"
           "playedTutorial=false\n"
           "showDriverWarning=true\n"
           "cameraAbsoluteDisplacementUp1st=0.25\n"
           "cameraRelativeDisplacementUp1st=0.75\n"
           "cameraAbsoluteDisplacementRight1st=0\n"
           "cameraRelativeDisplacementRight1st=0\n"
           "cameraAbsoluteDisplacementUp3rd=0\n"
           "cameraRelativeDisplacementUp3rd=0\n"
           "cameraAbsoluteDisplacementRight3rd=0\n"
           "cameraRelativeDisplacementRight3rd=0\n"
           "[Graphics]\n"
           "uir=113\n"
           "uig=167\n"
           "uib=201\n"
           "resolutionX=1920\n"
           "resolutionY=1080\n"
           "windowMode=2\n"
           "shaderLevel=0\n"
           "fogIntensity=1\n"
           "superSampling=1\n"
           "fogQuality=0.5\n"
           "bloom=true\n"
           "vsync=true\n"
           "backgroundResolutionFactor=1\n"
           "planetResolutionFactor=1\n"
           "playerShadows=true\n"
           "largeObjectShadows=true\n"
           "instancedShadows=false\n"
           "shadowRange=500\n"
           "ownShadowMapSize=1024\n"
           "complexSelfShadows=true\n"
           "softShadows=false\n"
           "globalShadowMapSize=2048\n"
           "gamma=1\n"
           "ambientOcclusion=true\n"
           "[Sound]\n"
           "masterVolume=1\n"
           "musicVolume=0.699999988\n"
           "effectVolume=0.5\n"
           "silenceDuration=30\n"
           "[Controls]\n"
           "mouseSensitivity=1\n";
}

// Changes the first occurrence only. The text to replace must occur: otherwise find gives npos and
// std::string::replace throws std::out_of_range, so a key that was renamed in defaultFile() fails
// the test instead of leaving the text unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

class UserSettingsTest : public ::testing::Test
{
protected:
    // Constructed before the test body and destroyed after it, anew for each test, so no test
    // finds a settings.ini that another one left.
    SettingsFolderForTest folder;
};

} // namespace

TEST_F(UserSettingsTest, FirstStartCreatesTheFileWithEveryDefaultAtOnce)
{
    // There is no file yet and save() is not called, so the text read below can only come from
    // load() itself.
    UserSettings settings({desktop});
    settings.load();

    EXPECT_EQ(folder.read("settings.ini"), defaultFile());
}

TEST_F(UserSettingsTest, ReadsOnlyKeysWhoseWholeTextConvertsAndNeverRewritesTheFile)
{
    struct Case
    {
        const char* file;
        // Receives the record after load(). Besides the values that were read, it can check that a
        // refused key kept its default.
        std::function<void(const UserSettings&)> expect;
    };
    const Case cases[] = {
        {"[Graphics]\nbloom=0\ninstancedShadows=1\n",
         [](const UserSettings& s)
         {
             // Both values are the opposite of their defaults, bloom=true and
             // instancedShadows=false, so a key that was not read would show.
             EXPECT_FALSE(s.bloom);
             EXPECT_TRUE(s.instancedShadows);
         }},
        {"[Graphics]\nbloom=false\ninstancedShadows=true\n",
         [](const UserSettings& s)
         {
             EXPECT_FALSE(s.bloom);
             EXPECT_TRUE(s.instancedShadows);
         }},
        // Only the library's bool texts count; the defaults stay.
        {"[Graphics]\nbloom=no\ninstancedShadows=yes\n",
         [](const UserSettings& s)
         {
             EXPECT_TRUE(s.bloom);
             EXPECT_FALSE(s.instancedShadows);
         }},
        {"[Graphics]\nresolutionX=1280.5\nresolutionY= 720 \n",
         [](const UserSettings& s)
         {
             // The text 1280.5 is not an integer as a whole, so the desktop's width stays instead
             // of a cut-off 1280. Blanks around a number do no harm: " 720 " reads as 720.
             EXPECT_EQ(s.resolutionX, 1920);
             EXPECT_EQ(s.resolutionY, 720);
         }},
        // Low eight bits of 300; the missing green takes the default's.
        {"[Graphics]\nuir=300\nuib=0\n", [](const UserSettings& s) { EXPECT_EQ(s.uiColor, Color(255, 44, 167, 0)); }},
        {"[Graphics]\nuir=red\n", [](const UserSettings& s) { EXPECT_EQ(s.uiColor, Color(255, 113, 167, 201)); }},
        // Values outside the named ones stay as they are.
        {"[Graphics]\nwindowMode=7\nshaderLevel=2\n",
         [](const UserSettings& s)
         {
             EXPECT_EQ(static_cast<int>(s.windowMode), 7);
             EXPECT_EQ(static_cast<int>(s.shaderLevel), 2);
         }},
        {"[Graphics]\nfogQuality=high\nsuperSampling=2\nownShadowMapSize=512\n",
         [](const UserSettings& s)
         {
             // A text that does not convert costs only its own key: fogQuality keeps its default
             // 0.5 while the two keys after it are read.
             EXPECT_EQ(s.fogQuality, 0.5f);
             EXPECT_EQ(s.superSampling, 2.0f);
             EXPECT_EQ(s.ownShadowMapSize, 512);
         }},
        // The volumes alone are kept to 0..1: the sound system refuses others.
        {"[Sound]\nmasterVolume=3\nmusicVolume=0.25\neffectVolume=-2\nsilenceDuration=12.5\n",
         [](const UserSettings& s)
         {
             // Out-of-range volumes go to the nearer bound, not to the default: 3 becomes 1 and -2
             // becomes 0, while 0.25 passes. The silence duration is no volume, so 12.5 stays.
             EXPECT_EQ(s.masterVolume, 1.0f);
             EXPECT_EQ(s.musicVolume, 0.25f);
             EXPECT_EQ(s.effectVolume, 0.0f);
             EXPECT_EQ(s.silenceDuration, 12.5);
         }},
        {"[Game]\nplayerName=  Ace of Spades \nautoPayCrews=1\ncameraRelativeDisplacementUp3rd=-0.5\n"
         "[Controls]\nmouseSensitivity=2.5\n",
         [](const UserSettings& s)
         {
             // Blanks at both ends of an unquoted name are dropped, those between its words are
             // kept.
             EXPECT_EQ(s.playerName, "Ace of Spades");
             EXPECT_TRUE(s.autoPayCrews);
             EXPECT_EQ(s.cameraRelativeDisplacementUp3rd, -0.5f);
             EXPECT_EQ(s.mouseSensitivity, 2.5f);
         }},
        // Quotes of another form than a save writes are part of the name.
        {"[Game]\nplayerName=\"Ace\n", [](const UserSettings& s) { EXPECT_EQ(s.playerName, "\"Ace"); }},
        {"[Game]\nplayerName=\"A\\qB\"\n", [](const UserSettings& s) { EXPECT_EQ(s.playerName, "\"A\\qB\""); }},
        // Some editors start a file with a UTF-8 byte-order mark.
        {"\xEF\xBB\xBF[Sound]\nmasterVolume=0.3\n", [](const UserSettings& s) { EXPECT_EQ(s.masterVolume, 0.3f); }},
        // A key in the wrong section is another key.
        {"[Game]\nbloom=false\n", [](const UserSettings& s) { EXPECT_TRUE(s.bloom); }},
        // A line without "=" costs only itself (DamagedSettingsFileTests.cpp).
        {"[Sound]\nmasterVolume=0.3\nthis line has no equals sign\n",
         [](const UserSettings& s) { EXPECT_EQ(s.masterVolume, 0.3f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        folder.write("settings.ini", c.file);
        // A new record for each case, since a key missing from the file would otherwise keep the
        // value the case before had loaded.
        UserSettings settings({desktop});
        settings.load();
        c.expect(settings);
        // Even a file with refused, clamped or missing keys must keep its exact text; load()
        // writes only when there is no file.
        EXPECT_EQ(folder.read("settings.ini"), c.file);
    }
}

TEST_F(UserSettingsTest, ASingleKeyChangesOneMemberAndTheNextSaveWritesEveryKnownKey)
{
    // Holds one known key, an unknown key in a known section and a whole unknown section. Loading
    // must tolerate the unknown ones and leave them in the file.
    const std::string file = "[Sound]\nmasterVolume=0.3\n[Graphics]\nfoo=1\n[Foreign]\nkey=value\n";
    folder.write("settings.ini", file);
    UserSettings settings({desktop});
    settings.load();
    EXPECT_EQ(folder.read("settings.ini"), file);

    settings.save();

    // A save builds the file from the record alone: foo and [Foreign] are gone and every other
    // known key appears with its default. The 0.3 that was read is stored as a float, hence the
    // digits 0.300000012.
    EXPECT_EQ(folder.read("settings.ini"), replaced(defaultFile(), "masterVolume=1\n", "masterVolume=0.300000012\n"));
}

TEST_F(UserSettingsTest, ASavedRecordLoadsBackUnchanged)
{
    UserSettings saved({desktop});
    // The name contains the separator itself, so only the first "=" of the line may end the key.
    saved.playerName = "Wing = Leader";
    saved.autoPayCrews = true;
    saved.cameraAbsoluteDisplacementRight3rd = 0.1f;
    saved.uiColor = Color(255, 1, 2, 3);
    saved.windowMode = WindowMode::FullScreen;
    saved.shaderLevel = ShaderLevel::High;
    saved.gamma = 1.3f;
    saved.globalShadowMapSize = 4096;
    saved.musicVolume = 0.1f;
    saved.silenceDuration = 0.1;
    saved.mouseSensitivity = 0.3f;
    saved.save();

    // Another desktop than the saving record's, so that the 1920 checked below must come from the
    // file and not from the default. It is also wider, because a saved width beyond the desktop's
    // would read as the desktop's.
    UserSettings loaded({{2560, 1440}});
    loaded.load();

    EXPECT_EQ(loaded.playerName, "Wing = Leader");
    EXPECT_TRUE(loaded.autoPayCrews);
    EXPECT_EQ(loaded.cameraAbsoluteDisplacementRight3rd, 0.1f);
    EXPECT_EQ(loaded.uiColor, Color(255, 1, 2, 3));
    EXPECT_EQ(loaded.resolutionX, 1920);
    EXPECT_EQ(loaded.windowMode, WindowMode::FullScreen);
    EXPECT_EQ(loaded.shaderLevel, ShaderLevel::High);
    EXPECT_EQ(loaded.gamma, 1.3f);
    EXPECT_EQ(loaded.globalShadowMapSize, 4096);
    EXPECT_EQ(loaded.musicVolume, 0.1f);
    // Compared exactly with the double 0.1. A detour through float on either way would give about
    // 0.1000000015 and fail.
    EXPECT_EQ(loaded.silenceDuration, 0.1);
    EXPECT_EQ(loaded.mouseSensitivity, 0.3f);
}

TEST_F(UserSettingsTest, ANameWithLineBreaksTabsAndBlanksLoadsBackWithEveryOtherValue)
{
    // Each name holds something a bare line would lose or misread: a line break ends the value,
    // outer blanks are trimmed, and quotes or backslashes could be taken for the escaped form. In
    // "back\\slash \\n" the last two characters are a backslash and an n, which must not come back
    // as a line break.
    const std::string names[] = {
        "Wing\nLeader",  "\tTabbed\t", "  padded  ", "\"Quoted\"", "back\\slash \\n", "bell\x07\x7f", "\r\n", "",
        "\xc3\xa9toile", // UTF-8 stays as it is
    };
    for (const std::string& name : names)
    {
        SCOPED_TRACE(::testing::PrintToString(name));
        UserSettings saved({desktop});
        saved.playerName = name;
        // Stands in a later section than the name and differs from its default 0.7, so a name that
        // spilled over its line and upset the rest of the file would show here.
        saved.musicVolume = 0.1f;
        saved.save();

        UserSettings loaded({desktop});
        loaded.load();
        EXPECT_EQ(loaded.playerName, name);
        EXPECT_EQ(loaded.musicVolume, 0.1f);
    }
}

TEST_F(UserSettingsTest, NegativeSizesAndNumbersThatAreNotFiniteReadAsTheDefaultWithALogLine)
{
    // One log serves all cases and keeps growing, so each case has to remember where its own lines
    // begin.
    LogCapture log(folder.temporary() / "test.log");
    struct Case
    {
        const char* file;
        std::function<void(const UserSettings&)> expect;
        const char* logged; // "" for none
    };
    // Overflow depends on the member's type. 1e39 exceeds the largest float, about 3.4e38, but
    // would fit a double, so the double silenceDuration needs 1e400, beyond about 1.8e308. For a
    // colour part, -1 is refused, whereas a value too large, such as 300, is cut to its low eight
    // bits without being refused.
    const Case cases[] = {
        {"[Graphics]\ngamma=nan\n", [](const UserSettings& s) { EXPECT_EQ(s.gamma, 1.0f); },
         "Ignoring Graphics.gamma=nan in settings.ini: not a finite number"},
        {"[Graphics]\ngamma=-inf\n", [](const UserSettings& s) { EXPECT_EQ(s.gamma, 1.0f); },
         "Ignoring Graphics.gamma=-inf in settings.ini: not a finite number"},
        // Beyond the largest float.
        {"[Controls]\nmouseSensitivity=1e39\n", [](const UserSettings& s) { EXPECT_EQ(s.mouseSensitivity, 1.0f); },
         "Ignoring Controls.mouseSensitivity=1e39 in settings.ini: not a finite number"},
        {"[Sound]\nsilenceDuration=1e400\n", [](const UserSettings& s) { EXPECT_EQ(s.silenceDuration, 30.0); },
         "Ignoring Sound.silenceDuration=1e400 in settings.ini: not a finite number"},
        {"[Graphics]\nownShadowMapSize=-1\n", [](const UserSettings& s) { EXPECT_EQ(s.ownShadowMapSize, 1024); },
         "Ignoring Graphics.ownShadowMapSize=-1 in settings.ini: a count cannot be negative"},
        {"[Graphics]\nglobalShadowMapSize=-2048\n",
         [](const UserSettings& s) { EXPECT_EQ(s.globalShadowMapSize, 2048); },
         "Ignoring Graphics.globalShadowMapSize=-2048 in settings.ini: a count cannot be negative"},
        {"[Graphics]\nuir=-1\n", [](const UserSettings& s) { EXPECT_EQ(s.uiColor, Color(255, 113, 167, 201)); },
         "Ignoring Graphics.uir=-1 in settings.ini: a count cannot be negative"},
        // Other texts that do not convert stay silent, as they always were.
        {"[Graphics]\ngamma=bright\nownShadowMapSize=big\n",
         [](const UserSettings& s)
         {
             EXPECT_EQ(s.gamma, 1.0f);
             EXPECT_EQ(s.ownShadowMapSize, 1024);
         },
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        folder.write("settings.ini", c.file);
        const std::size_t linesBefore = log.lines().size();
        UserSettings settings({desktop});
        settings.load();
        c.expect(settings);
        const std::vector<std::string> lines = log.lines();
        std::vector<std::string> ignored;
        // Keeps only this case's lines about ignored keys; whatever else loading logs does not
        // matter to the comparison.
        for (auto line = lines.begin() + static_cast<std::ptrdiff_t>(linesBefore); line != lines.end(); ++line)
            if (line->starts_with("Ignoring"))
                ignored.push_back(*line);
        // An empty expectation demands that no key was reported. Otherwise exactly one line must
        // match in full, so a second report for the same key fails too.
        if (*c.logged == '\0')
            EXPECT_THAT(ignored, ::testing::IsEmpty());
        else
            EXPECT_THAT(ignored, ::testing::ElementsAre(c.logged));
    }
}

TEST_F(UserSettingsTest, ANumberThatIsNotFiniteIsLeftOutOfTheFileSoTheDefaultLoads)
{
    LogCapture log(folder.temporary() / "test.log");
    UserSettings saved({desktop});
    // Neither value could be loaded back, since load() refuses numbers that are not finite; the
    // save must leave them out and still write the rest.
    saved.gamma = NAN;
    saved.silenceDuration = -INFINITY;
    saved.save();

    const std::string file = folder.read("settings.ini");
    // Replacing a line together with its line break by nothing removes it whole. All other lines
    // must be there unchanged, so a refused number does not stop the save.
    EXPECT_EQ(file, replaced(replaced(defaultFile(), "gamma=1\n", ""), "silenceDuration=30\n", ""));
    // The order of the two messages and any other log lines are left open.
    EXPECT_THAT(log.lines(), ::testing::IsSupersetOf({"Not writing Graphics.gamma=nan: not a finite number",
                                                      "Not writing Sound.silenceDuration=-inf: not a finite number"}));
    UserSettings loaded({desktop});
    loaded.load();
    EXPECT_EQ(loaded.gamma, 1.0f);
    EXPECT_EQ(loaded.silenceDuration, 30.0);
}

TEST_F(UserSettingsTest, TheResolutionIsTheFirstOfTheWidestDisplayModes)
{
    struct Case
    {
        std::vector<glm::ivec2> modes;
        glm::ivec2 expected;
    };
    // The widest mode stands in the middle of the first list, so taking simply the first or the
    // last would fail. In the second, both are 1920 wide and the earlier one wins. Modes whose
    // width is zero or negative count as none, which leads to 1024 x 768 just as an empty list
    // does.
    const Case cases[] = {
        {{{800, 600}, {2560, 1440}, {1280, 1024}}, {2560, 1440}},
        {{{1920, 1200}, {1920, 1080}}, {1920, 1200}},
        // Without a usable mode the window still gets a size.
        {{}, {1024, 768}},
        {{{0, 600}, {-1280, 720}}, {1024, 768}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.modes.size()) + " modes");
        // The constructor alone chooses the resolution; no file is read or written here.
        const UserSettings settings(c.modes);
        EXPECT_EQ(settings.resolutionX, c.expected.x);
        EXPECT_EQ(settings.resolutionY, c.expected.y);
    }
}

TEST_F(UserSettingsTest, ApplyToCopiesTheGraphicsChoicesOnly)
{
    UserSettings settings({desktop});
    settings.gamma = 1.5f;
    settings.backgroundResolutionFactor = 0.5f;
    settings.planetResolutionFactor = 0.25f;
    settings.bloom = false;
    settings.playerShadows = false;
    settings.largeObjectShadows = false;
    settings.instancedShadows = true;
    settings.shadowRange = 250.0f;
    settings.ownShadowMapSize = 512;
    settings.complexSelfShadows = false;
    settings.softShadows = true;
    settings.globalShadowMapSize = 4096;
    settings.ambientOcclusion = false;
    // Eight different numbers, so that two camera offsets copied into each other's place are
    // noticed.
    const float offsets[] = {1, 2, 3, 4, 5, 6, 7, 8};
    settings.cameraAbsoluteDisplacementUp1st = offsets[0];
    settings.cameraRelativeDisplacementUp1st = offsets[1];
    settings.cameraAbsoluteDisplacementRight1st = offsets[2];
    settings.cameraRelativeDisplacementRight1st = offsets[3];
    settings.cameraAbsoluteDisplacementUp3rd = offsets[4];
    settings.cameraRelativeDisplacementUp3rd = offsets[5];
    settings.cameraAbsoluteDisplacementRight3rd = offsets[6];
    settings.cameraRelativeDisplacementRight3rd = offsets[7];
    settings.mouseSensitivity = 3.0f;
    GraphicsTuning& tuning = GraphicsTuning::instance();
    // These two have no counterpart in the user's settings. They get known values before applyTo()
    // because the shared instance may still hold those of another test, and must come through
    // untouched. The 500 also differs from the shadowRange of 250 set above, which belongs in
    // ShadowRange.
    tuning.ShadowCastRange = 500.0f;
    tuning.BloomThreshold = 0.7f;

    settings.applyTo();

    EXPECT_EQ(tuning.Gamma, 1.5f);
    EXPECT_EQ(tuning.BackgroundResolutionFactor, 0.5f);
    EXPECT_EQ(tuning.PlanetResolutionFactor, 0.25f);
    EXPECT_FALSE(tuning.Bloom);
    // The shader level was not set above, so this is the version for the default level 0,
    // Compatibility.
    EXPECT_EQ(tuning.ShaderVersion, 120);
    EXPECT_FALSE(tuning.PlayerShadows);
    EXPECT_FALSE(tuning.LargeObjectShadows);
    EXPECT_TRUE(tuning.InstancedObjectShadows);
    EXPECT_EQ(tuning.ShadowRange, 250.0f);
    EXPECT_EQ(tuning.OwnShadowMapSize, 512u);
    EXPECT_FALSE(tuning.ComplexSelfShadows);
    EXPECT_TRUE(tuning.SoftShadows);
    EXPECT_EQ(tuning.CascadedShadowMapSize, 4096u);
    EXPECT_FALSE(tuning.AmbientOcclusionEnabled);
    const float copied[] = {
        tuning.CameraAbsoluteDisplacementUp1st,    tuning.CameraRelativeDisplacementUp1st,
        tuning.CameraAbsoluteDisplacementRight1st, tuning.CameraRelativeDisplacementRight1st,
        tuning.CameraAbsoluteDisplacementUp3rd,    tuning.CameraRelativeDisplacementUp3rd,
        tuning.CameraAbsoluteDisplacementRight3rd, tuning.CameraRelativeDisplacementRight3rd,
    };
    // Lists the members in the order in which the offsets were assigned. This form of std::equal
    // takes its length from the first range, so both arrays must keep the same number of entries.
    EXPECT_TRUE(std::equal(std::begin(copied), std::end(copied), std::begin(offsets)));
    EXPECT_EQ(tuning.MouseSensitivity, 3.0f);
    EXPECT_EQ(tuning.ShadowCastRange, 500.0f);
    EXPECT_EQ(tuning.BloomThreshold, 0.7f);
}

TEST_F(UserSettingsTest, EveryShaderLevelButCompatibilityGetsTheNewerShaders)
{
    // Pairs of level and expected version. 2 and -1 are no named levels, yet they get 330 as High
    // does: only 0 selects 120.
    const std::pair<int, int> cases[] = {{0, 120}, {1, 330}, {2, 330}, {-1, 330}};
    for (const auto& [level, version] : cases)
    {
        SCOPED_TRACE(level);
        UserSettings settings({desktop});
        settings.shaderLevel = static_cast<ShaderLevel>(level);
        settings.applyTo();
        EXPECT_EQ(GraphicsTuning::instance().ShaderVersion, version);
    }
}

TEST_F(UserSettingsTest, LoadAndSaveApplyTheGraphicsChoices)
{
    folder.write("settings.ini", "[Graphics]\ngamma=2\n");
    UserSettings settings({desktop});
    settings.load();
    // applyTo() is not called in this test, so load() must have passed the value on. The same
    // holds for save() below, whose 0.5 differs from the 2 loaded here.
    EXPECT_EQ(GraphicsTuning::instance().Gamma, 2.0f);

    settings.gamma = 0.5f;
    settings.save();
    EXPECT_EQ(GraphicsTuning::instance().Gamma, 0.5f);
}

TEST_F(UserSettingsTest, ASaveIntoAReadOnlyFolderThrowsAnErrorNamingTheFileAndKeepsIt)
{
    folder.write("settings.ini", "[Sound]\nmasterVolume=0.3\n");
    UserSettings settings({desktop});
    settings.load();

    // The save runs in a child process, so the read-only view ends with it and the error comes
    // back as text instead of as an exception.
    const std::optional<std::string> error = errorInReadOnlyFolder(folder, [&] { settings.save(); });

    if (!error)
        GTEST_SKIP() << "needs root and a mount namespace of its own";
    // Asks only for the full path somewhere in the message. Had the save not thrown, the text
    // would be "no error" and this would fail.
    EXPECT_NE(error->find(folder.file("settings.ini").string()), std::string::npos) << *error;
    // The file still has its one hand-written key; a save that got through would have replaced it
    // with the full list.
    EXPECT_EQ(folder.read("settings.ini"), "[Sound]\nmasterVolume=0.3\n");
}
