/*
 * Checks the script functions that load block plans from XML or generate them from craft styles.
 * Small Lua snippets with fixture paths pasted in run against the common script API, and the tests
 * compare either the returned text or the log that a failing script leaves. Generation is checked
 * by comparing plans with each other instead of with stored results, so a changed generator passes
 * as long as equal inputs still give equal plans.
 */
#include "PlanScripting.h"
#include "ScriptApiTesting.h"

#include "Persistence/tests/LogCapture.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

std::string fixture(const std::string& name)
{
    return std::string(VANTREL_SOURCE_DIR) + "/Common/ScriptApi/tests/" + name;
}

// Returns the path already wrapped in Lua quotes, so callers paste it in bare; fixture() gives the
// path without quotes.
std::string styleFile()
{
    return "'" + fixture("styles/hull-and-wings.xml") + "'";
}

} // namespace

TEST(ScriptPlanFunctions, LoadsPlansFromXmlFiles)
{
    const std::string load = "local p = LoadPlanFromFile('" + fixture("plans/three-blocks.xml") + "') ";
    // The c_str() pointers refer to temporaries that live until this whole call ends, so the cases
    // must not be stored for later use. Block 9 reports a blockIndex of 8, which shows that the
    // lookup index and blockIndex are different numbers.
    expectPlanCases({
        {(load + "return list(p:getBlockIndices())").c_str(), "string 4,7,9"},
        {(load + "return p.rootIndex .. ' ' .. list(p.root:getChildren())").c_str(), "string 4 7,9"},
        {(load + "return p:getBlock(9).blockIndex .. ' ' .. p:getBlock(9).material.value").c_str(), "string 8 2"},
        {(load + "return tostring(p:getBlock(7).box.center)").c_str(), "string (0, 0, -1.5)"},
    });
    // A missing file is no script error: the script still gets a plan, an empty one, and the only
    // trace of the problem is a log line.
    const std::string missing = "return LoadPlanFromFile('" + fixture("plans/no-such-plan.xml") + "'):empty()";
    const TemporaryFolder folder;
    // Declared after the folder, so it is destroyed first, while the folder object still exists.
    const LogCapture log(folder / "test.log");
    const std::vector<ScriptValue> results = runWith(CommonScriptAPI::shared(), missing);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ScriptValue(1));
    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("Xml file not found: "); }));
}

TEST(ScriptPlanFunctions, RefusesBrokenPlanFiles)
{
    struct Case
    {
        const char* file;
        const char* message;
    };
    // Only a fragment of each message is compared, because the full log also holds text that
    // depends on where the sources lie.
    const Case cases[] = {
        {"plans/cyclic.xml", "there are no root items, the graph is not a tree"},
        {"plans/unclosed.xml", "unclosed.xml"}, // the XML reader names the file
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string log = failureWith(CommonScriptAPI::shared(), "LoadPlanFromFile('" + fixture(c.file) + "')");
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
    // Read whole, it would never end.
    for (const char* call :
         {"LoadPlanFromFile('/dev/zero')", "GeneratePlanFromFile('/dev/zero', 1, 100, 30, 0, Material())"})
    {
        SCOPED_TRACE(call);
        const std::string log = failureWith(CommonScriptAPI::shared(), call);
        EXPECT_NE(log.find("Not a regular file: \"/dev/zero\""), std::string::npos) << log;
    }
}

TEST(ScriptPlanFunctions, GeneratesPlansFromStyleFiles)
{
    // Only the seed and the scale vary between calls, so a difference between two plans can come
    // from nothing else. The fixed Material(2) is what the last case finds again on the root
    // block.
    const std::string generate = "local function make(seed, scale) return GeneratePlanFromFile(" + styleFile() +
                                 ", seed, 300, 40, scale, Material(2)) end ";
    expectCases({
        {(generate + "return make(5, 0).numBlocks > 0").c_str(), "boolean true"},
        {(generate + "return make(5, 0):propertiesEqual(make(5, 0))").c_str(), "number 1"},
        {(generate + "return make(5, 0):propertiesEqual(make(6, 0))").c_str(), "number 0"},
        // A Lua boolean reads 0: true does not scale; 1 does.
        {(generate + "return make(5, true):propertiesEqual(make(5, 0))").c_str(), "number 1"},
        {(generate + "return make(5, 1):propertiesEqual(make(5, 0))").c_str(), "number 0"},
        {(generate + "return make(-5, 0):propertiesEqual(make(-5, 0))").c_str(), "number 1"},
        {(generate + "return make(5, 0).root.material.value").c_str(), "number 2"},
    });
}

TEST(ScriptPlanFunctions, RefusesStylesWithoutARoot)
{
    // The first two calls both pass an empty style, yet the second reports the missing Material:
    // the arguments are read before the style is searched for its root.
    expectCases({
        {"GeneratePlanFromStyle(CraftStyle(), 1, 100, 30, 0, Material())", "",
         "craft style has no node named \"root\" to generate from"},
        {"GeneratePlanFromStyle(CraftStyle(), 1, 100, 30, 0)", "",
         "not enough arguments, expected a value of type 'Material' at stack position 6"},
        {"GeneratePlanFromFile(nil, 1, 100, 30, 0, Material())", "",
         "invalid type 'nil' at stack position 1, expected string"},
    });
    const std::string log =
        failureWith(CommonScriptAPI::shared(),
                    "GeneratePlanFromFile('" + fixture("styles/rootless.xml") + "', 1, 100, 30, 0, Material())");
    EXPECT_NE(log.find("root"), std::string::npos) << log;
}

TEST(ScriptPlanFunctions, CommonScriptsHaveThePlanBindings)
{
    // A binding that is absent would add "nil" to the joined text, so one comparison covers the
    // whole group.
    expectCases({
        {"return type(BlockPlan) .. type(BlockPlanBlock) .. type(BlockType) .. type(CraftStyle)",
         "string tabletabletabletable"},
        {"return type(GeneratePlanFromStyle) .. type(GeneratePlanFromFile) .. type(LoadPlanFromFile) .. "
         "type(ColorPalette) .. type(getSectorSeed)",
         "string functionfunctionfunctionfunctionfunction"},
    });
}
