/*
 * Checks the functions that only client scripts have. Chat lines leave the script through an
 * installed display function; the one used here accepts a single scene and records what it was
 * given. Chat tests use the fixture's script, because its scene decides whether a line is shown,
 * while the other tests run their code in a new script each. Wrong arguments fail the call, but a
 * line that cannot be shown only leaves a trace in the log.
 */
#include "ApiScripting.h"
#include "ScriptValueTesting.h"
#include "ScriptableTesting.h"

#include "Persistence/tests/LogCapture.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/ClientScriptFunctions.h"
#include "Scripting/GameScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using Results = std::vector<ScriptValue>;

struct ChatLine
{
    std::string text;
    std::string sender;
    int kind;

    bool operator==(const ChatLine&) const = default;
};

// The one scene that shows chat in these tests, and what it showed.
Scene* clientScene = nullptr;
std::vector<ChatLine> shownLines;

// The result tells the caller whether the line was shown; false for a foreign scene is what leads
// to the traced error.
bool showInTestScene(Scene& scene, const std::string& text, const std::string& sender, int kind)
{
    if (&scene != clientScene)
        return false;
    shownLines.push_back({text, sender, kind});
    return true;
}

// A client script of a game scene, whose chat lines go to the test display.
class ClientScriptTest : public ::testing::Test
{
protected:
    // The display is a plain function without access to the fixture, so it works through the
    // globals set here.
    ClientScriptTest()
    {
        clientScene = &scene;
        shownLines.clear();
        Scripting::installChatLineDisplay(showInTestScene);
        script.initFromString("function run(code) return load(code)() end", api);
    }
    // This body runs before the members are destroyed, so the display and the global are reset
    // while the scene still exists.
    ~ClientScriptTest() override
    {
        Scripting::installChatLineDisplay(nullptr);
        clientScene = nullptr;
    }

    std::vector<std::string> traceLinesOf(GameScript& caller, const std::string& code)
    {
        // The capture must exist before the call, as it collects what is traced while it lives.
        // The script has to stay valid: a missing scene is no script error.
        LogCapture log(folder / "trace.log", {"scripting"});
        caller.call("run", {ScriptValue(code)});
        EXPECT_TRUE(caller.valid) << code;
        return log.lines();
    }

    TemporaryFolder folder;
    ClientScriptAPI api;
    Scene scene{1, 2};
    GameScript script;
};

TEST_F(ClientScriptTest, OnServerAndOnClientAreNumbers)
{
    // The results are numbers, and Lua treats 0 as true, so a script has to compare them and
    // cannot write "if onServer()". Extra arguments are ignored.
    EXPECT_EQ(runWith(api, "return onServer(), onClient(), onServer(1, 'x'), onClient({})"),
              (Results{0.0, 1.0, 0.0, 1.0}));
}

TEST_F(ClientScriptTest, ChatLinesOfAClientSceneScriptAreShown)
{
    script.scene = &scene;
    // The numbers 5 and 6 are accepted as text and arrive as "5" and "6".
    script.call("run", {ScriptValue("displayChatMessage('Hello', 'Station', 0); displayChatMessage(5, 6, 1)")});

    EXPECT_EQ(shownLines, (std::vector<ChatLine>{{"Hello", "Station", 0}, {"5", "6", 1}}));
}

TEST_F(ClientScriptTest, ChatLinesWithoutAClientSceneOnlyTraceAnError)
{
    // A scene that exists but is not the client's is refused by the display; a script without a
    // scene must give the very same trace.
    Scene preview(3, 4);
    script.scene = &preview;
    const std::string expected = "Error: displayChatMessage of script \"\" has no client scene to show \"Hello\" "
                                 "from \"Station\"";
    EXPECT_THAT(traceLinesOf(script, "displayChatMessage('Hello', 'Station', 0)"), ::testing::Contains(expected));

    script.scene = nullptr;
    EXPECT_THAT(traceLinesOf(script, "displayChatMessage('Hello', 'Station', 0)"), ::testing::Contains(expected));
    EXPECT_TRUE(shownLines.empty());
}

TEST_F(ClientScriptTest, BadArgumentsFailTheCall)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"displayChatMessage('Hello', 'Station')", "not enough arguments, expected a value of type 'int' at stack "
                                                   "position 3"},
        {"displayChatMessage({}, 'Station', 0)", "invalid type 'table' at stack position 1, expected string"},
        {"invokeServerFunction()", "not enough arguments, expected a value of type 'string' at stack position 1"},
        {"invokeServerFunction('f', print)", "invalid type 'function' at stack position 2"},
    };
    // The console shows more than the message, so each case looks for its text inside the output.
    for (const auto& [call, expected] : cases)
        EXPECT_NE(failureWith(api, call).find(expected), std::string::npos) << call;
}

TEST_F(ClientScriptTest, InvokeServerFunctionReadsItsArgumentsAndDoesNothing)
{
    // select('#', ...) counts results, so 0 means that nothing at all came back; a returned nil
    // would count as 1. The nested table shows that valid arguments are accepted.
    EXPECT_THAT(runWith(api, "return select('#', invokeServerFunction('f', 1, 'a', {x = {1, 2}}))"),
                ElementsAre(expectScriptValue(2, 0.0)));
}

} // namespace
