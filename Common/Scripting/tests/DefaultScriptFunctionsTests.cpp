/*
 * Runs the default script functions from Lua snippets and checks their return values, their
 * failure texts and what they leave in the console, the log and the global table. The fixture owns
 * one API object, and its two helpers hand that object with the code to shared runners that give
 * back either results or an error text. Tests that need a script's flags, a native object as a
 * global or captured output build an ApiScript themselves. Values set by scripts go through the
 * Globals singleton, which outlives a single script.
 */
#include "ApiScripting.h"
#include "ScriptValueTesting.h"

#include "Persistence/tests/LogCapture.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/Globals.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using Results = std::vector<ScriptValue>;

class DefaultFunctionsTest : public ::testing::Test
{
protected:
    Results run(const std::string& code) { return runWith(api, code); }
    std::string failure(const std::string& code) { return failureWith(api, code); }

    DefaultScriptAPI api;
};

TEST_F(DefaultFunctionsTest, CopyMakesAnIndependentUserObjectAndNilOtherwise)
{
    EXPECT_EQ(run("local p = Probe(5); local c = copy(p); c:setValue(9); return p:getValue(), c:getValue()"),
              (Results{5.0, 9.0}));
    // Lua turns a call without results into nil inside a comparison, so copy() passes whether it
    // returns nil or nothing. The comparisons are booleans in Lua and arrive here as the int 1.
    EXPECT_EQ(run("return copy(5) == nil, copy('x') == nil, copy(nil) == nil, copy() == nil"), (Results{1, 1, 1, 1}));
    // A table is refused with an error, unlike the number, string and nil above, which quietly
    // give nil.
    EXPECT_NE(failure("copy({})").find("invalid type 'table' at stack position 1"), std::string::npos);
}

TEST_F(DefaultFunctionsTest, ValidGivesOneOrZero)
{
    // Validity is not truthiness: 0, '' and false count as valid, while a missing argument, nil
    // and an object that reports itself dead do not.
    const std::vector<std::pair<std::string, double>> cases = {
        {"valid()", 0},      {"valid(nil)", 0},      {"valid(0)", 1},       {"valid('')", 1},
        {"valid(false)", 1}, {"valid(Probe(1))", 1}, {"valid(fragile)", 0},
    };
    // Declared outside the loop because the scripts receive only its address, so it has to outlive
    // each of them.
    FragileProbe gone;
    gone.alive = false;
    for (const auto& [call, expected] : cases)
    {
        ApiScript script(api);
        script.setGlobal("fragile", static_cast<UserObject*>(&gone));
        EXPECT_THAT(script.run("return " + call), ElementsAre(expectScriptValue(2, expected))) << call;
    }
}

TEST_F(DefaultFunctionsTest, TerminateMarksTheCallingScript)
{
    ApiScript script(api);
    script.run("terminate(1, 2)");
    // Termination is a separate flag from failure: the script is marked as terminated yet stays
    // valid, and the surplus arguments do no harm.
    EXPECT_TRUE(script.terminated);
    EXPECT_TRUE(script.valid);
}

TEST_F(DefaultFunctionsTest, GetReadableValueScalesToTheSIPrefix)
{
    struct Case
    {
        double value;
        double scaled;
        std::string prefix;
    };
    // Scaled values have two decimals: 123456 is 0.123456 M and gives 0.12, while 99999 is 99.999
    // k and gives 100.0 without moving on to M. Negative numbers come back unscaled with an empty
    // prefix.
    const Case cases[] = {
        {1500, 1.5, "k"}, {123456, 0.12, "M"}, {99999, 100.0, "k"}, {100, 100.0, ""}, {-5000, -5000.0, ""},
    };
    for (const Case& c : cases)
        EXPECT_THAT(run("return getReadableValue(" + std::to_string(c.value) + ")"),
                    ElementsAre(expectScriptValue(2, c.scaled), expectScriptValue(3, c.prefix)))
            << c.value;

    EXPECT_NE(failure("getReadableValue()")
                  .find("not enough arguments, expected a value of type 'double' at stack position 1"),
              std::string::npos);
}

TEST_F(DefaultFunctionsTest, GlobalsSetInOneScriptAreReadInAnother)
{
    // The last call passes an object, which the table does not store, so 'kept' must still read
    // 'k' afterwards.
    run("setGlobal('shared', 3); setGlobal('kept', 'k'); setGlobal('kept', Probe(1))");
    EXPECT_THAT(run("return getGlobal('shared'), type(getGlobal('shared')), getGlobal('kept')"),
                ElementsAre(expectScriptValue(2, 3.0), expectScriptValue(3, std::string("number")),
                            expectScriptValue(3, std::string("k"))));

    run("setGlobal('shared', nil)");
    EXPECT_EQ(run("return getGlobal('shared') == nil"), (Results{1}));
    // Asks the singleton directly, so the removal is checked on the native side as well as through
    // getGlobal.
    EXPECT_TRUE(Scripting::isNil(Globals::instance().get("shared")));

    EXPECT_NE(
        failure("setGlobal()").find("not enough arguments, expected a value of type 'string' at stack position 1"),
        std::string::npos);
    EXPECT_NE(failure("getGlobal({})").find("invalid type 'table' at stack position 1, expected string"),
              std::string::npos);
}

TEST_F(DefaultFunctionsTest, PrintWritesOneLineToTheConsole)
{
    // A boolean is printed as a number, so true becomes 1. Each expected text ends in exactly one
    // newline.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"print('hi')", "hi\n"}, {"print(true)", "1\n"}, {"print(0.1)", "0.1\n"}, {"writeConsole(12)", "12\n"}};
    for (const auto& [call, expected] : cases)
    {
        ApiScript script(api);
        CoutCapture console;
        script.run(call);
        EXPECT_EQ(console.str(), expected) << call;
    }
}

TEST_F(DefaultFunctionsTest, OutputFunctionsRefuseAnythingButOneValue)
{
    // The short names report the long ones: print fails as writeConsole and printlog as writeLog.
    // The last two cases pass the count check and fail later, while the value is converted; "stoi"
    // is the text of the standard library's exception.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"print('a', 'b')", "Script function 'writeConsole' expected 1 arguments but received 2."},
        {"print()", "Script function 'writeConsole' expected 1 arguments but received 0."},
        {"printlog()", "Script function 'writeLog' expected 1 arguments but received 0."},
        {"writeTrace(1, 2)", "Script function 'writeTrace' expected 1 arguments but received 2."},
        {"createMonetaryString()", "Script function 'createMonetaryString' expected 1 arguments but received 0."},
        {"print(nil)", "tried converting user data to string"},
        {"createMonetaryString('none')", "stoi"},
    };
    for (const auto& [call, expected] : cases)
        EXPECT_NE(failure(call).find(expected), std::string::npos) << call;
}

TEST_F(DefaultFunctionsTest, LogFunctionsWriteToTheLogFileAndTheUserChannel)
{
    // Declared before the captures so that the folder is destroyed after the log files inside it
    // are done with.
    TemporaryFolder folder;
    {
        LogCapture log(folder / "user.log", {"user"});
        ApiScript script(api);
        script.run("writeLog('to the log'); printlog(2); writeTrace('traced')");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"to the log", "2", "traced"}));
    }
    // With no channel enabled, writeTrace drops its text and still counts as a success. The block
    // above ends the first capture before this one starts.
    LogCapture log(folder / "quiet.log", {});
    ApiScript script(api);
    script.run("writeTrace('dropped')");
    EXPECT_TRUE(script.valid);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DefaultFunctionsTest, CreateMonetaryStringGroupsDigitsByThree)
{
    // The sign takes no part in the grouping, a fraction is cut off rather than rounded (12.9
    // gives 12), and a numeric string is accepted like a number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1234567", "1.234.567"}, {"-1000", "-1.000"}, {"999", "999"}, {"12.9", "12"}, {"'2500'", "2.500"}};
    for (const auto& [argument, expected] : cases)
        EXPECT_THAT(run("return createMonetaryString(" + argument + ")"), ElementsAre(expectScriptValue(3, expected)))
            << argument;
}

TEST(ExitGameDeathTest, EndsTheProcessWithStatusMinusOne)
{
    DefaultScriptAPI api;
    // The statement runs in a child process, so the exit does not end the test run. The system
    // keeps the low eight bits of the status, which turns -1 into 255.
    EXPECT_EXIT(
        {
            ApiScript script(api);
            script.run("exitGame(); writeConsole('after')");
        },
        ::testing::ExitedWithCode(255), "");
}

} // namespace
