/*
 * Checks how GameInput lays controls.xml over its default bindings and how it writes the file
 * back, also when the file is damaged, too large or not a regular file. The load tests put an
 * entry in a temporary folder, load it into a layer with the defaults and compare the result with
 * an expected layer by way of controlsFileStylesText. Where a load fails, the save that follows on
 * the same layer matters as much: it must not destroy what could not be read.
 */
#include "GameInputTesting.h"
#include "Ildermoor/Settings/tests/SettingsTesting.h"
#include "Persistence/tests/HostileEntries.h"
#include "Persistence/tests/SetAsideTesting.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL_keycode.h>
#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Every style and binding, a line each, for comparisons that show what differs.
std::string controlsFileStylesText(const GameInput& input)
{
    std::ostringstream text;
    text << "current " << input.getControlStyle().type << "\n";
    for (const auto& [type, style] : input.getControlStyles())
    {
        // The key of the map and the type inside the style are both printed, so a style filed
        // under the wrong type shows up. The binding lines do the same with the action.
        text << "style " << type << " of type " << style.type << "\n";
        for (const auto& [action, binding] : style.bindings)
        {
            text << action << " \"" << binding.name << "\" " << binding.action << " " << binding.primaryKey << "/"
                 << binding.primaryDevice << " " << binding.secondaryKey << "/" << binding.secondaryDevice << "\n";
        }
    }
    return text.str();
}

void writeControlsFile(const boost::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and a load right after it sees the whole text. Earlier content is replaced, and binary mode
    // keeps the bytes as given, which the comparisons with set-aside copies need.
    std::ofstream(path.string(), std::ios::binary) << text;
}

// Writes the text as the file and loads it; what the load printed.
std::string loadControlsFileText(GameInput& input, const boost::filesystem::path& path, const std::string& text)
{
    writeControlsFile(path, text);
    testing::internal::CaptureStdout();
    input.load(path.string());
    return testing::internal::GetCapturedStdout();
}

// "<Controls" with the attributes of this program's version and the rest.
std::string controlsOfThisVersion(const std::string& usedStyle, const std::string& content)
{
    // The numbers must follow the program's version: a file with another minor version is passed
    // over without a message, and the cases that expect a change would fail. usedStyle is a string
    // that goes in unescaped, so a case can also pass "zero".
    return "<Controls usedStyle=\"" + usedStyle + "\" major=\"0\" minor=\"8\" patch=\"6\">" + content +
           "</Controls>";
}

// Action 83 is PauseGame and key 112 is SDLK_p. The keyboard style's default is 27, so it shows
// whether the binding was applied. As a plain pointer it has to become a std::string before + can
// join it to a literal.
const char* const controlsFilePauseOnP = "<binding name=\"Pause Game\" action=\"83\" primaryKey=\"112\" primaryDevice=\"0\" "
                             "secondaryKey=\"-1\" secondaryDevice=\"0\"/>";

} // namespace

// Each case loads a text into one default layer and applies change to another; the two must then
// print the same. Bindings that the file does not name therefore have to keep their defaults.
TEST(GameInputControlsFile, LoadingAppliesWhatTheFileHoldsAndSkipsWhatItCannotUse)
{
    struct Case
    {
        const char* description;
        std::string text;
        // What loading changes of the defaults with the mouse style current.
        void (*change)(GameInput&);
        // A part of the one line logged; empty when nothing is.
        std::string logged;
    };
    const auto nothing = [](GameInput&) {};
    const Case cases[] = {
        {"another minor version: nothing",
         "<Controls usedStyle=\"0\" major=\"0\" minor=\"9\" patch=\"6\"><style type=\"0\"><controls>" +
             std::string(controlsFilePauseOnP) + "</controls></style></Controls>",
         nothing, ""},
        {"no version reads as 0.0.0: nothing",
         "<Controls usedStyle=\"0\"><style type=\"0\"><controls>" + std::string(controlsFilePauseOnP) +
             "</controls></style></Controls>",
         nothing, ""},
        {"one binding of the keyboard style",
         controlsOfThisVersion("1", "<style type=\"0\"><controls>" + std::string(controlsFilePauseOnP) + "</controls></style>"),
         [](GameInput& input) {
             // setPrimaryKey changes the current style only, so the expected layer switches to the
             // keyboard style and back; the file's usedStyle of 1 keeps the mouse style current.
             input.setControlStyle(GameInputStyle::KeyboardSteering);
             input.setPrimaryKey(GameInput::PauseGame, SDLK_p, GameInput::keyboard);
             input.setControlStyle(GameInputStyle::MouseSteering);
         },
         ""},
        {"the used style", controlsOfThisVersion("0", ""),
         [](GameInput& input) { input.setControlStyle(GameInputStyle::KeyboardSteering); }, ""},
        {"a binding without attributes is action 0 with zeros",
         controlsOfThisVersion("1", "<style type=\"1\"><controls><binding/></controls></style>"),
         [](GameInput& input) { input.getControlStyle().addBinding("", GameInput::Action(0), 0, 0, 0, 0); }, ""},
        {"a style without type is the mouse style",
         controlsOfThisVersion("1", "<style><controls><binding name=\"Forward\" action=\"7\" primaryKey=\"105\" "
                                    "primaryDevice=\"0\" secondaryKey=\"-1\" secondaryDevice=\"0\"/>"
                                    "</controls></style>"),
         [](GameInput& input) { input.setPrimaryKey(GameInput::Accelerate, SDLK_i, GameInput::keyboard); }, ""},
        {"a style of type 5 is skipped, a used style 7 is the mouse style",
         controlsOfThisVersion("7", "<style type=\"5\"><controls>" + std::string(controlsFilePauseOnP) + "</controls></style>"),
         nothing, ""},
        {"unreadable numbers read as 0, an unreadable used style as 1",
         controlsOfThisVersion("zero", "<style type=\"0\"><controls><binding name=\"Brake\" action=\"8\" "
                                       "primaryKey=\"x\" primaryDevice=\"0.5\" secondaryKey=\"99999999999\" "
                                       "secondaryDevice=\"\"/></controls></style>"),
         [](GameInput& input) {
             input.setControlStyle(GameInputStyle::KeyboardSteering);
             // The values in the file are "x", "0.5", "99999999999", which is beyond a 32-bit int,
             // and an empty text. Each becomes 0 and replaces the default, so Brake loses its keys
             // 120 and 122 instead of keeping them.
             input.getKeyBinding(GameInput::Brake) = GameInput::KeyBinding("Brake", GameInput::Brake, 0, 0, 0, 0);
             input.setControlStyle(GameInputStyle::MouseSteering);
         },
         ""},
        {"unknown elements and attributes are ignored",
         "<Controls usedStyle=\"0\" colour=\"red\" major=\"0\" minor=\"8\" patch=\"6\"><options/>"
         "<style type=\"0\" extra=\"1\"><keys>" +
             std::string(controlsFilePauseOnP) +
             "</keys><controls><unknown/><binding name=\"Brake\" action=\"8\" primaryKey=\"98\" primaryDevice=\"0\" "
             "secondaryKey=\"-1\" secondaryDevice=\"0\" hint=\"b\"/></controls></style></Controls>",
         [](GameInput& input) {
             input.setControlStyle(GameInputStyle::KeyboardSteering);
             input.setPrimaryKey(GameInput::Brake, SDLK_b, GameInput::keyboard);
             // Brake has 122 as its default secondary key in this style, and the file's -1 clears
             // it. The Pause Game binding stands in a keys element instead of controls and is not
             // applied, so no change is made for it here.
             input.setSecondaryKey(GameInput::Brake, GameInput::noKey, GameInput::keyboard);
         },
         ""},
        {"an element of another version stops the loading",
         controlsOfThisVersion("0", "") + "<Controls usedStyle=\"1\" major=\"0\" minor=\"7\" patch=\"6\"/>" +
             controlsOfThisVersion("1", ""),
         [](GameInput& input) { input.setControlStyle(GameInputStyle::KeyboardSteering); }, ""},
        {"a file cut in the middle changes nothing",
         "<Controls usedStyle=\"0\" major=\"0\" minor=\"8\" patch=\"6\">\n<style type=\"0\">\n<controls>\n"
         "<binding name=\"Brake\" action=\"8\" primaryKey=\"98\" primaryDevice=\"0\" secondaryKey=\"-1\" "
         "secondaryDevice=\"0\"/>\n<binding name=\"Br",
         nothing, "controls.xml(5): "},
    };
    const TemporaryFolder folder;
    const boost::filesystem::path path = folder / "controls.xml";
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.description);
        GameInput input = gameInputWithDefaults();
        const std::string log = loadControlsFileText(input, path, test.text);

        GameInput expected = gameInputWithDefaults();
        test.change(expected);
        EXPECT_EQ(controlsFileStylesText(input), controlsFileStylesText(expected));
        if (test.logged.empty())
        {
            EXPECT_EQ(log, "");
        }
        else
        {
            // The cut text breaks off in its fifth line, hence "controls.xml(5): ". Its fourth
            // line holds a complete Brake binding on 98, and the comparison above shows that not
            // even this was applied.
            EXPECT_NE(log.find(test.logged), std::string::npos) << log;
            EXPECT_NE(log.find(path.string()), std::string::npos) << log;
            // The first newline is the last character, so exactly one line was logged. An empty
            // log would pass this check, as npos equals size() - 1 there; the searches above rule
            // that out.
            EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
        }
    }
}

TEST(GameInputControlsFile, AnUnreadableFileIsSetAsideBeforeTheDefaultsAreSaved)
{
    // One typo was logged, and the save at exit wrote the defaults over the
    // player's bindings.
    GameInput players = gameInputWithDefaults();
    players.setControlStyle(GameInputStyle::KeyboardSteering);
    players.setPrimaryKey(GameInput::PauseGame, SDLK_p, GameInput::keyboard);
    const TemporaryFolder folder;
    const boost::filesystem::path path = folder / "controls.xml";
    players.save(path.string());
    const std::string whole = readWholeFile(path);
    const size_t pause = whole.find("<binding name=\"Pause Game\"");
    // With npos here, lineEnd would be npos too and whole.substr(lineEnd) would throw. The first
    // match is in the keyboard style, which is written first and holds the changed key.
    ASSERT_NE(pause, std::string::npos);
    const size_t lineEnd = whole.find('\n', pause);

    struct Case
    {
        const char* description;
        std::string text;
        const char* copy; // the earlier cases' copies stay
    };
    // The order matters: the first copy takes controls.xml.broken, so the second goes to
    // controls.xml.broken2. The cut comes 20 characters into the tag, right after the word Pause
    // and so inside the name attribute.
    const Case cases[] = {
        // After the player's own binding, at the end of its line.
        {"a stray \"<\"", whole.substr(0, lineEnd) + "<" + whole.substr(lineEnd), "controls.xml.broken"},
        {"a cut file", whole.substr(0, pause + 20), "controls.xml.broken2"},
    };
    std::vector<std::pair<boost::filesystem::path, std::string>> copies;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.description);
        GameInput input = gameInputWithDefaults();
        const std::string log = loadControlsFileText(input, path, test.text);

        // The defaults for the run, and one line that names the copy.
        EXPECT_EQ(controlsFileStylesText(input), controlsFileStylesText(gameInputWithDefaults()));
        const boost::filesystem::path copy = folder / test.copy;
        EXPECT_EQ(log.rfind("Could not read the key bindings, the defaults stay: ", 0), 0u) << log;
        EXPECT_NE(log.find("; the file is kept as \"" + copy.string() + "\"\n"), std::string::npos) << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
        copies.emplace_back(copy, test.text);
        for (const auto& [kept, bytes] : copies)
            EXPECT_EQ(readWholeFile(kept), bytes) << kept;

        input.save(path.string());
        GameInput saved = gameInputWithDefaults();
        saved.load(path.string());
        EXPECT_EQ(controlsFileStylesText(saved), controlsFileStylesText(gameInputWithDefaults()));
    }
}

TEST(GameInputControlsFile, AnUnreadableFileThatCannotBeSetAsideIsNotSavedOver)
{
    // The failed set-aside was logged, and the save at exit wrote the
    // defaults over the player's bindings all the same.
    struct Case
    {
        const char* description;
        bool nameFreedBeforeTheSave;
        const char* savesLogged; // after the quoted path; {copy} for the copy's, {taken} for the line of no name
    };
    // In this order: the second case frees the name that the first kept taken.
    const Case cases[] = {
        {"every name stays taken: nothing is written", false,
         " could not be read and are not written over; the file could not be set aside: {taken}\n"},
        {"a name is free by the save: the file is set aside first", true,
         " could not be read and are not written over; the file is kept as {copy}\n"},
    };
    // controlsOfThisVersion still adds its end tag, but that lands inside the open name attribute,
    // so the text stays unreadable.
    const std::string cut = controlsOfThisVersion("0", "<style type=\"0\"><controls><binding name=\"Br");
    const TemporaryFolder folder(folderInMemory());
    const boost::filesystem::path path = folder / "controls.xml";
    const boost::filesystem::path copy = setAsideName(path, 1);
    // The names have to be taken before the first load, which would otherwise set the file aside
    // at once.
    takeEverySetAsideName(path);
    const std::string noNameTaken =
        "the folder " + quotedPath(folder.getPath()) + " has no free name up to controls.xml.broken99999";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        GameInput input = gameInputWithDefaults();
        const std::string loaded = loadControlsFileText(input, path, cut);
        EXPECT_EQ(loaded.rfind("Could not read the key bindings, the defaults stay: ", 0), 0u) << loaded;
        EXPECT_TRUE(loaded.ends_with("; the file could not be set aside: " + noNameTaken + "\n")) << loaded;
        EXPECT_EQ(loaded.find('\n'), loaded.size() - 1) << loaded;
        // The load above has already failed to set the file aside. Freeing the name only now shows
        // that save tries again by itself.
        if (c.nameFreedBeforeTheSave)
            boost::filesystem::remove(copy);

        // Twice, as when the key layout window closes and at exit: a file
        // that stands costs a line each time, one set aside is gone.
        std::string expected = "The key bindings in " + quotedPath(path) + c.savesLogged;
        if (const size_t at = expected.find("{copy}"); at != std::string::npos)
            expected.replace(at, 6, quotedPath(copy));
        if (const size_t at = expected.find("{taken}"); at != std::string::npos)
            expected.replace(at, 7, noNameTaken);
        // In the freed case the first save logs that it set the file aside, and the second prints
        // nothing. In the other case both saves print the same line.
        for (const std::string& logged : {expected, c.nameFreedBeforeTheSave ? std::string() : expected})
        {
            testing::internal::CaptureStdout();
            input.save(path.string());
            EXPECT_EQ(testing::internal::GetCapturedStdout(), logged);
        }
        if (c.nameFreedBeforeTheSave)
        {
            EXPECT_EQ(readWholeFile(copy), cut);
            GameInput reloaded = gameInputWithDefaults();
            reloaded.load(path.string());
            EXPECT_EQ(controlsFileStylesText(reloaded), controlsFileStylesText(gameInputWithDefaults()));
        }
        else
            EXPECT_EQ(readWholeFile(path), cut);
    }
}

TEST(GameInputControlsFile, AFifoADeviceOrAHugeFileIsNotReadAndOnlyAFileIsSetAside)
{
    // controls.xml a FIFO, a link to "/dev/zero" or a file of 3 GiB: the
    // defaults stay, nothing waits or fills the memory, and the saves write
    // over neither the FIFO nor the device.
    for (const HostileEntry& entry : hostileEntries())
    {
        SCOPED_TRACE(entry.name);
        const TemporaryFolder folder(folderInMemory());
        const boost::filesystem::path path = folder / "controls.xml";
        entry.make(path);
        const std::string before = describeEntry(path);
        // Opening a FIFO that has no writer blocks, and reading "/dev/zero" has no end, so a load
        // that tried either could hang the test run. The watchdog is made before the load and
        // lives to the end of the round, so the save and the reload come under it too.
        const Watchdog watchdog(std::string("the key bindings in ") + entry.name, std::chrono::seconds(10));
        GameInput input = gameInputWithDefaults();
        testing::internal::CaptureStdout();
        input.load(path.string());
        const std::string loaded = testing::internal::GetCapturedStdout();
        EXPECT_EQ(controlsFileStylesText(input), controlsFileStylesText(gameInputWithDefaults()));
        // The kind of entry decides the reason: a regular file is refused for its size, 3 GiB
        // against the limit of 256 MiB, and the others for not being regular files.
        const std::string refusal =
            "Could not read the key bindings, the defaults stay: " +
            std::string(entry.isRegularFile ? "XML file larger than 256 MiB: " : "Not a regular file: ") +
            quotedPath(path);
        EXPECT_EQ(loaded.rfind(refusal, 0), 0u) << loaded;

        testing::internal::CaptureStdout();
        input.save(path.string());
        const std::string saved = testing::internal::GetCapturedStdout();
        if (entry.isRegularFile)
        {
            // A regular file ends up under the first set-aside name, where its description must
            // equal the one taken before the load. That leaves controls.xml free for the defaults.
            EXPECT_EQ(describeEntry(setAsideName(path, 1)), before);
            GameInput reloaded = gameInputWithDefaults();
            reloaded.load(path.string());
            EXPECT_EQ(controlsFileStylesText(reloaded), controlsFileStylesText(gameInputWithDefaults()));
        }
        else
        {
            // A FIFO or device stays where it is: save refuses to write, and its line names no
            // copy.
            EXPECT_EQ(describeEntry(path), before);
            EXPECT_EQ(saved,
                      "The key bindings in " + quotedPath(path) + " could not be read and are not written over\n");
        }
    }
}

TEST(GameInputControlsFile, IsWrittenAsTheControlsElementWithOneStylePerType)
{
    const TemporaryFolder folder;
    const boost::filesystem::path path = folder / "controls.xml";
    gameInputWithDefaults().save(path.string());

    const std::string text = readWholeFile(path);
    // This fixes the order of the attributes, the tabs and the version as well as the values.
    // usedStyle is 1 because the mouse style is current by default.
    const std::string beginning = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<Controls usedStyle=\"1\" major=\"0\" minor=\"8\" patch=\"6\">\n"
                                  "\t<style type=\"0\">\n"
                                  "\t\t<controls>\n"
                                  "\t\t\t<binding name=\"Turn Up\" action=\"1\" primaryKey=\"115\" primaryDevice=\"0\" "
                                  "secondaryKey=\"-1\" secondaryDevice=\"0\"/>\n";
    EXPECT_EQ(text.substr(0, beginning.size()), beginning);
    EXPECT_NE(text.find("\t<style type=\"1\">\n\t\t<controls>\n\t\t\t<binding name=\"Up\" action=\"1\" "
                        "primaryKey=\"101\""),
              std::string::npos);
    EXPECT_NE(text.find("<binding name=\"Primary Fire\" action=\"10\" primaryKey=\"1\" primaryDevice=\"1\" "
                        "secondaryKey=\"-1\" secondaryDevice=\"0\"/>"),
              std::string::npos);
}

TEST(GameInputControlsFile, SavingAndLoadingGiveTheSameStylesAndCurrentStyle)
{
    GameInput saved = gameInputWithDefaults();
    saved.setControlStyle(GameInputStyle::KeyboardSteering);
    saved.setPrimaryKey(GameInput::Brake, 4, GameInput::mouse);
    saved.setSecondaryKey(GameInput::FreeMouse, SDLK_F9, GameInput::keyboard);
    // The name has characters with a meaning in XML, so saving has to escape them and loading has
    // to restore them.
    saved.getControlStyle().bindings.at(GameInput::Interact).name = "Use <\"this\"> & 'that'";
    // addBinding refuses an action that exists, so 200 is one the defaults lack, and load has to
    // add it instead of changing an entry. Device 5 is neither keyboard nor mouse and must still
    // come back as 5.
    saved.getControlStyle().addBinding("Extra", GameInput::Action(200), SDLK_F10, 5, -1, 0);
    const TemporaryFolder folder;
    const boost::filesystem::path path = folder / "controls.xml";
    saved.save(path.string());

    GameInput loaded = gameInputWithDefaults();
    loaded.load(path.string());
    EXPECT_EQ(controlsFileStylesText(loaded), controlsFileStylesText(saved));
    EXPECT_EQ(loaded.getControlStyle().type, GameInputStyle::KeyboardSteering);
}

TEST(GameInputControlsFile, AFileOfAnotherVersionIsReplacedByTheNextSave)
{
    const TemporaryFolder folder;
    const boost::filesystem::path path = folder / "controls.xml";
    writeControlsFile(path, "<Controls usedStyle=\"0\" major=\"0\" minor=\"9\" patch=\"6\"/>");
    GameInput input = gameInputWithDefaults();
    input.load(path.string());
    // The load took nothing from the file but did not find it unreadable either, so this save
    // writes over it.
    input.save(path.string());

    GameInput reloaded = gameInputWithDefaults();
    // Starting in the keyboard style means that the mouse style can only come from the saved file.
    // Had the file of version 0.9.6 stayed, the load would pass over it and the keyboard style
    // would remain.
    reloaded.setControlStyle(GameInputStyle::KeyboardSteering);
    reloaded.load(path.string());
    EXPECT_EQ(controlsFileStylesText(reloaded), controlsFileStylesText(gameInputWithDefaults()));
}

TEST(GameInputControlsFile, InitializeReadsTheSettingsFoldersFileOrKeepsTheDefaults)
{
    const boost::filesystem::path path = GameInput::getControlsFilePath();
    // This test writes and deletes the file at the path that GameInput itself uses, not in a
    // temporary folder. Stopping here keeps it from touching a file that already exists.
    ASSERT_FALSE(boost::filesystem::exists(path));
    GameInput withoutFile;
    withoutFile.initialize(nullptr, 800, 600);
    EXPECT_EQ(controlsFileStylesText(withoutFile), controlsFileStylesText(gameInputWithDefaults()));
    EXPECT_FALSE(boost::filesystem::exists(path));

    writeControlsFile(path, controlsOfThisVersion("0", ""));
    GameInput withFile;
    withFile.initialize(nullptr, 800, 600);
    // The file goes as soon as it has been read, so that a later run in the same folder does not
    // stop at the assertion above.
    boost::filesystem::remove(path);
    EXPECT_EQ(withFile.getControlStyle().type, GameInputStyle::KeyboardSteering);
}
