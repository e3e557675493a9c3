/*
 * Checks the Lua side of Tooltip and TooltipLine: which script layers offer the types, how fields
 * convert and reject values, and whether a script's tooltip matches one built in C++. Script code
 * runs in an ApiScript on the client API. Its outcome is compared as a result string or error
 * text, or the C++ object behind a Lua value is fetched and its fields are read directly. The
 * drawing test goes further and compares pixels of two frames, one drawn by native calls and one
 * by the script.
 */
#include "MenuTesting.h"

#include "Ildermoor/UI/Tooltip.h"
#include "Ildermoor/UI/TooltipBinding.h"
#include "Ildermoor/UI/TooltipLine.h"
#include "ScriptApi/tests/RegistrationTesting.h"
#include "ScriptApi/tests/ScriptApiTesting.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/LocalScriptAPI.h"
#include "Utilities/Rarity.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using enum Construction;

// The types of the client layer; the game layers' rows are checked by the
// script API's own test program, which links no client folder.
const std::vector<TypeRow> tooltipTypeRows = {
    {"Tooltip",
     "Vantrel.Tooltip",
     "",
     DefaultOnly,
     {"draw", "drawMouseTooltip", "addLine"},
     true,
     ScriptAPILayer::Client,
     1,
     "'x', 2",
     "'[' .. o.icon .. ']'",
     "[]"},
    {"TooltipLine", "Vantrel.TooltipLine", "", Argument, {}, true, ScriptAPILayer::Client, 2},
};

// The object that a client script's code returns, read while the script still holds it.
template <typename T> const T* returnedObject(ApiScript& script, const std::string& code)
{
    // The code is wrapped in a function so that it may use its own locals and return. The global
    // "kept" holds the object against Lua's garbage collector after the run ends. The pointer
    // handed out is therefore good only while the script lives and until the next call on the same
    // script, which overwrites "kept".
    const std::vector<ScriptValue> results = script.run("kept = (function() " + code + " end)() return kept");
    EXPECT_TRUE(script.valid) << code;
    // The expectation above does not stop the test, so a failed run gets here too. A wrong number
    // of results, a plain Lua value or an object of another type ends in nullptr, which callers
    // must assert against before they read a field.
    if (results.size() != 1 || !std::holds_alternative<UserObject*>(results[0]))
        return nullptr;
    return dynamic_cast<const T*>(std::get<UserObject*>(results[0]));
}

// Tooltips drawn by client scripts on a 400 x 300 screen.
class TooltipScriptDrawingTest : public MenuDrawingTest
{
protected:
    TooltipScriptDrawingTest()
    {
        // The size must be set before a picture is taken, because each frame's target is made from
        // the width and height of that moment.
        setSize(400, 300);
        // Size 15 without bold is what the lines of the drawing test below use.
        sampledTexelForTexel("Xolonium", 15, false);
    }
};

} // namespace

TEST(TooltipBinding, OnlyClientSideScriptsHaveTheTooltipTypes)
{
    registration::expectLayerTypes(ScriptAPILayer::Client, tooltipTypeRows);
    ApiScript gameScript(CommonScriptAPI::shared());
    {
        SCOPED_TRACE("game script");
        // The same rows go to all three scripts and only the layer passed along differs: Common
        // here, Client for the client and the local script.
        registration::expectScriptContents(gameScript, ScriptAPILayer::Common, tooltipTypeRows, {});
    }
    ApiScript clientScript(ClientScriptAPI::shared());
    {
        SCOPED_TRACE("client script");
        registration::expectScriptContents(clientScript, ScriptAPILayer::Client, tooltipTypeRows, {});
    }
    // Declared before its script, so that it is destroyed after it.
    LocalScriptAPI localAPI;
    ApiScript localScript(localAPI);
    {
        SCOPED_TRACE("local script");
        registration::expectScriptContents(localScript, ScriptAPILayer::Client, tooltipTypeRows, {});
    }
    // The default-only Tooltip ignores its arguments.
    EXPECT_EQ(resultOf("return Tooltip('x', 2).icon .. '|' .. Tooltip.new().icon", ClientScriptAPI::shared()),
              "string |");
}

TEST(TooltipBinding, ALineReadsAndWritesItsFields)
{
    // Each case gives the code, the expected result as the Lua type followed by the value, and the
    // expected error. Colours come back as signed numbers: -1 is 0xFFFFFFFF, -16777216 is
    // 0xFF000000 (opaque black) and -65536 is 0xFFFF0000, the red that was assigned before the
    // script changed its own copy to another hue. In errors of an assignment the value is at stack
    // position 3, after the object and the key.
    expectCases(
        {
            {"local l = TooltipLine() return table.concat({l.leftColor:toInt(), l.rightColor:toInt(), "
             "l.centerColor:toInt(), l.iconColor:toInt(), l.extraColor:toInt(), l.height, l.fontSize, l.leftBold, "
             "l.rightItalic, '[' .. l.leftText .. l.icon .. ']'}, ' ')",
             "string -1 -1 -1 -16777216 -16777216 0 0 0 0 []"},
            {"local l = TooltipLine(25, 15) return l.height .. ' ' .. l.fontSize", "string 25 15"},
            {"local l = TooltipLine('7', '9') return l.height .. ' ' .. l.fontSize", "string 7 9"},
            // Two reads give two colours of one value; neither is the line's own.
            {"local l = TooltipLine() local a, b = l.leftColor, l.leftColor a:setHSV(120, 1, 1) "
             "return tostring(rawequal(a, b)) .. ' ' .. b:toInt() .. ' ' .. l.leftColor:toInt()",
             "string false -1 -1"},
            {"local l = TooltipLine() local c = ColorRGB(1, 0, 0) l.iconColor = c c:setHSV(120, 1, 1) "
             "return l.iconColor:toInt()",
             "number -65536"},
            {"local l = TooltipLine() l.leftText = 5 l.height = '3' l.fontSize = '12' "
             "return l.leftText .. ' ' .. l.height .. ' ' .. l.fontSize",
             "string 5 3 12"},
            {"local l = TooltipLine() l.leftColor = 5", "",
             "invalid type 'number' at stack position 3, expected 'Color'"},
            {"local l = TooltipLine() l.extraColor = vec2()", "",
             "error: std::bad_cast invalid type 'vec2' at stack position 3, expected 'Color'"},
            {"local l = TooltipLine() l.leftBold = {}", "",
             "invalid type 'table' at stack position 3, expected boolean"},
            {"local l = TooltipLine() l.centerText = nil", "",
             "invalid type 'nil' at stack position 3, expected string"},
            {"local l = TooltipLine() l.title = 'x'", "", "property not found or not writable: TooltipLine.title"},
            {"return TooltipLine().title", "", "property not found or not readable: TooltipLine.title"},
        },
        ClientScriptAPI::shared());

    struct FlagCase
    {
        const char* value;
        int reading;
    };
    // The flags do not follow Lua's own truth, where 0 and 0.5 both count as true: here both read
    // back as 0, while 5 reads back as 1. Unlike a text field, a flag accepts nil and is cleared
    // by it.
    const FlagCase flags[] = {{"true", 1}, {"1", 1}, {"5", 1}, {"nil", 0}, {"0", 0}, {"false", 0}, {"0.5", 0}};
    for (const FlagCase& c : flags)
    {
        SCOPED_TRACE(c.value);
        // The flag is set to 1 first, since it starts at 0: a write that did nothing would
        // otherwise pass for the cases that expect 0.
        const std::string code =
            std::string("local l = TooltipLine() l.leftBold = 1 l.leftBold = ") + c.value + " return l.leftBold";
        EXPECT_EQ(resultOf(code, ClientScriptAPI::shared()), "number " + std::to_string(c.reading));
    }

    // The two numbers sit at stack positions 2 and 3, so leaving out the second is reported for
    // position 3.
    expectFailedConstruction("TooltipLine(20)",
                             "error constructing TooltipLine: not enough arguments, expected a value of type 'int' at "
                             "stack position 3",
                             ClientScriptAPI::shared());
}

TEST(TooltipBinding, EachKeyReachesItsOwnField)
{
    ApiScript script(ClientScriptAPI::shared());
    // Every field gets a value that tells it from its neighbours: texts hold their own key,
    // colours the integers 1 to 5, and of each bold and italic pair just one is set. A key bound
    // to the wrong member of such a group shows up in the checks below.
    const TooltipLine* line = returnedObject<TooltipLine>(script, R"lua(
        local l = TooltipLine()
        for i, key in ipairs({"leftText", "rightText", "centerText", "icon"}) do l[key] = key end
        for i, key in ipairs({"leftColor", "rightColor", "centerColor", "iconColor", "extraColor"}) do
            l[key] = ColorInt(i)
        end
        for i, key in ipairs({"leftItalic", "rightBold", "centerItalic"}) do l[key] = true end
        l.height = 11
        l.fontSize = 12
        return l
    )lua");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->leftText, "leftText");
    EXPECT_EQ(line->rightText, "rightText");
    EXPECT_EQ(line->centerText, "centerText");
    EXPECT_EQ(line->icon, "icon");
    EXPECT_EQ(line->leftColor.toInt(), 1u);
    EXPECT_EQ(line->rightColor.toInt(), 2u);
    EXPECT_EQ(line->centerColor.toInt(), 3u);
    EXPECT_EQ(line->iconColor.toInt(), 4u);
    EXPECT_EQ(line->extraColor.toInt(), 5u);
    EXPECT_FALSE(line->leftBold);
    EXPECT_TRUE(line->leftItalic);
    EXPECT_TRUE(line->rightBold);
    EXPECT_FALSE(line->rightItalic);
    EXPECT_FALSE(line->centerBold);
    EXPECT_TRUE(line->centerItalic);
    EXPECT_EQ(line->height, 11);
    EXPECT_EQ(line->fontSize, 12);
}

TEST(TooltipBinding, ATooltipKeepsCopiesOfItsLines)
{
    ApiScript script(ClientScriptAPI::shared());
    // One line object is added twice and changed afterwards. Had the tooltip kept references, both
    // entries would read "b"; as copies taken by addLine they stay "a".
    const Tooltip* tooltip = returnedObject<Tooltip>(script, R"lua(
        local t = Tooltip()
        t.icon = "data/textures/icons/cargo-crane.png"
        local l = TooltipLine(20, 14)
        l.leftText = "a"
        t:addLine(l)
        t:addLine(l)
        l.leftText = "b"
        return t
    )lua");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->icon, "data/textures/icons/cargo-crane.png");
    ASSERT_EQ(tooltip->getLines().size(), 2u);
    for (const TooltipLine& line : tooltip->getLines())
    {
        EXPECT_EQ(line.leftText, "a");
        EXPECT_EQ(line.height, 20);
    }

    // Called with a colon, the tooltip itself is at stack position 1 and the first argument at 2.
    // The call with a dot passes a TooltipLine in the tooltip's place, hence the error at position
    // 1.
    expectCases(
        {
            {"local t = Tooltip() t.icon = 3 return t.icon", "string 3"},
            {"Tooltip():draw()", "", "not enough arguments, expected a value of type 'vec2' at stack position 2"},
            {"Tooltip():drawMouseTooltip(vec3())", "",
             "error: std::bad_cast invalid type 'vec3' at stack position 2, expected 'vec2'"},
            {"Tooltip():addLine(5)", "", "invalid type 'number' at stack position 2, expected 'TooltipLine'"},
            {"Tooltip().addLine(TooltipLine(), TooltipLine())", "",
             "error: std::bad_cast invalid type 'TooltipLine' at stack position 1, expected 'Tooltip'"},
            {"local t = Tooltip() t.title = 'x'", "", "property not found or not writable: Tooltip.title"},
            {"local t = Tooltip() t.icon = {}", "", "invalid type 'table' at stack position 3, expected string"},
        },
        ClientScriptAPI::shared());
}

TEST(TooltipBinding, CargoExtensionsDescribeThemselvesForEveryRarity)
{
    ApiScript script(ClientScriptAPI::shared());
    // Run once, this leaves makeTooltip as a global that each round of the loop calls. The path is
    // relative, so the test has to start in the folder that holds "data".
    script.run(readWholeFile("data/scripts/systems/cargoextension.lua"));
    ASSERT_TRUE(script.valid);
    for (int level = -1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        // Each round replaces the object kept by the script, so this pointer must not be used
        // beyond its round.
        const Tooltip* tooltip =
            returnedObject<Tooltip>(script, "return makeTooltip(1, Rarity(" + std::to_string(level) + "))");
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->icon, "data/textures/icons/cargo-crane.png");
        ASSERT_EQ(tooltip->getLines().size(), 3u);
        const TooltipLine& title = tooltip->getLines()[0];
        // Name and colour are taken from Rarity rather than written out, so the check follows
        // changes made there.
        EXPECT_EQ(title.centerText, Rarity(level).name() + " Cargo Extension");
        EXPECT_EQ(title.centerColor.toInt(), Rarity(level).color().toInt());
        EXPECT_EQ(title.height, 25);
        EXPECT_EQ(tooltip->getLines()[1].leftText, "Cargo Hold");
    }
}

TEST_F(TooltipScriptDrawingTest, AScriptDrawsTheTooltipAsNativeCodeDoes)
{
    Tooltip native;
    TooltipLine line(20, 15);
    line.leftText = "Cargo Hold";
    line.rightColor = Color(0, 255, 0);
    line.rightText = "+20%";
    native.addLine(line);

    ApiScript script(ClientScriptAPI::shared());
    // The tooltip is a global without "local" because the later runs draw it again. Its colour
    // matches the native one although the scales differ: ColorRGB counts channels from 0 to 1,
    // Color from 0 to 255.
    script.run(R"lua(
        t = Tooltip()
        local l = TooltipLine(20, 15)
        l.leftText = "Cargo Hold"
        l.rightColor = ColorRGB(0, 1, 0)
        l.rightText = "+20%"
        t:addLine(l)
    )lua");
    ASSERT_TRUE(script.valid);

    // Both pictures start from a fresh target cleared to the same white, so whatever differs comes
    // from the drawing itself.
    const MenuPicture expected = pictureOf([&] { native.draw(glm::vec2(50.0f, 40.0f)); });
    const MenuPicture drawn = pictureOf([&] { script.run("t:draw(vec2(50, 40))"); });
    EXPECT_TRUE(script.valid);
    // The match is exact, pixel for pixel. Two blank pictures would match as well, which is why
    // the pure green of the right text is looked for next.
    EXPECT_EQ(drawn.getColors(), expected.getColors());
    // The right text shows in the colour that the script gave it.
    EXPECT_TRUE(std::any_of(drawn.getColors().begin(), drawn.getColors().end(),
                            [](const Color& color) { return menuColorNear(color, Color(0, 255, 0), 0); }));

    const MenuPicture expectedBesideMouse = pictureOf([&] { native.drawMouseTooltip(glm::vec2(100.0f, 100.0f)); });
    const MenuPicture drawnBesideMouse = pictureOf([&] { script.run("t:drawMouseTooltip(vec2(100, 100))"); });
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(drawnBesideMouse.getColors(), expectedBesideMouse.getColors());
    // Shows that the mouse variant at (100, 100) gives a picture of its own and not the one that
    // draw made at (50, 40).
    EXPECT_NE(drawnBesideMouse.getColors(), drawn.getColors());
}
