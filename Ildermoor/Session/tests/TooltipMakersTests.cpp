/*
 * Runs the tooltip makers against Lua scripts and compares the native tooltips that come back. A
 * maker takes its script from the calling thread's cache, calls the function in it and turns the
 * returned object into lines and an icon; trouble on the way yields an empty tooltip. Some tests
 * use the program's own turret script, others write scripts into a temporary working folder.
 * Because the cache outlives a single test, each test that depends on a fresh script clears it
 * first, directly or through the folder helper.
 */
#include "InventoryItemTesting.h"

#include "Components/Crew.h"
#include "Components/Weapons.h"
#include "Game/InventoryTurret.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Ildermoor/Session/InventoryItemDisplay.h"
#include "Ildermoor/Session/TooltipMakers.h"
#include "Ildermoor/Session/TooltipScriptCache.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptValue.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/WorkingFolder.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// The texts of each line, left | centre | right.
std::vector<std::string> tooltipTexts(const Tooltip& tooltip)
{
    std::vector<std::string> texts;
    for (const TooltipLine& line : tooltip.getLines())
        texts.push_back(line.leftText + "|" + line.centerText + "|" + line.rightText);
    return texts;
}

// Takes the same printf formats as the expected lines need; snprintf cuts the text at 63
// characters, far more than these numbers fill.
std::string formattedNumber(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

void expectEmptyTooltip(const Tooltip& tooltip)
{
    EXPECT_TRUE(tooltip.getLines().empty());
    EXPECT_EQ(tooltip.icon, "");
}

// Whether the global is set in the calling thread's turret tooltip script.
bool turretScriptHasGlobal(const std::string& name)
{
    // Goes through the same cache as the makers, so it looks into the very Lua state that the last
    // tooltip of this thread used.
    return !Scripting::isNil(getTooltipScript(turretTooltipScriptPath).getGlobal(name));
}

// Tooltip scripts of a test's own in a working folder of its own; the
// calling thread's cache is cleared before and after, since the same
// relative paths name other files there.
class TooltipScriptFolder
{
public:
    // The folder member is built before this body and destroyed after the destructor's body, so
    // both clearings happen while the temporary folder exists, and no script loaded from it stays
    // cached.
    TooltipScriptFolder() { clearTooltipScriptCache(); }
    ~TooltipScriptFolder() { clearTooltipScriptCache(); }
    TooltipScriptFolder(const TooltipScriptFolder&) = delete;
    TooltipScriptFolder& operator=(const TooltipScriptFolder&) = delete;

    std::string write(const std::string& relativePath, const std::string& code) const
    {
        return folder.write(relativePath, code);
    }

private:
    WorkingFolder folder;
};

} // namespace

TEST(TooltipMakers, TheTurretScriptDescribesTheTurret)
{
    // Without this, a turret script cached earlier on this thread could answer instead of a newly
    // loaded one.
    clearTooltipScriptCache();
    const TurretTemplate turret = rareRailgunTurret();
    const cp::Weapons& weapons = turret.getWeapons();
    const Tooltip tooltip = makeTurretTooltip(turret);

    // The range is rounded to a whole unit before it is scaled to kilometres: a reach of 1234.6
    // becomes 1235 and shows as "12.35 km". The name, DPS, range and crew come from the turret
    // itself, so the test holds whatever weapons the helper generates.
    const std::vector<std::string> expected = {
        "|" + weapons.getFirstWeaponName() + " Turret|",
        "|Rare|",
        "||",
        "DPS||" + formattedNumber("%.1f", weapons.getDps()),
        "Range||" + formattedNumber("%.2f km", std::floor(double(weapons.getReach()) + 0.5) * 0.01),
        "Material||Devoriv",
        "Crew||" + std::to_string(turret.getCrew().getSize()),
    };
    EXPECT_EQ(tooltipTexts(tooltip), expected);
    // An assertion rather than an expectation, since the lines are indexed up to 5 below.
    ASSERT_EQ(tooltip.getLines().size(), expected.size());
    const TooltipLine& title = tooltip.getLines()[0];
    EXPECT_EQ(title.centerColor, Rarity(2).color());
    EXPECT_TRUE(title.centerBold);
    EXPECT_EQ(tooltip.getLines()[5].rightColor, Material(2).getColor());
    // An empty name would make the expected title " Turret" and let a script that lost the name
    // pass unnoticed.
    EXPECT_NE(weapons.getFirstWeaponName(), "");

    // A turret of the inventory is described alike, through its kind.
    EXPECT_EQ(tooltipTexts(makeInventoryItemTooltip(InventoryTurret(turret))), expected);
    EXPECT_EQ(tooltipTexts(makeTooltip(turret)), expected);
    // A default turret has no weapon to name, so the script must fall back to its own word.
    EXPECT_EQ(tooltipTexts(makeTurretTooltip(TurretTemplate())).front(), "|Unarmed Turret|");
}

TEST(TooltipMakers, TheTooltipIsACopyOfEveryFieldTheScriptSet)
{
    const TooltipScriptFolder folder;
    // Nearly every field gets a value of its own, so that two swapped fields would show. The line
    // is changed after it was added, and a second, untouched line follows it.
    folder.write(turretTooltipScriptPath, R"(
function makeTurretTooltip(turret)
    local tooltip = Tooltip()
    tooltip.icon = "data/textures/icons/turret.png"
    local line = TooltipLine(21, 13)
    line.leftText, line.centerText, line.rightText = "left", "centre", "right"
    line.leftColor, line.centerColor = ColorARGB(1, 1, 0, 0), ColorRGB(0, 1, 0)
    line.rightColor, line.iconColor = ColorInt(0x800000FF), ColorRGB(1, 1, 0)
    line.extraColor = ColorRGB(0, 1, 1)
    line.leftBold, line.centerItalic, line.rightBold, line.rightItalic = true, true, true, true
    line.icon = "data/textures/icons/crew.png"
    tooltip:addLine(line)
    line.leftText = "changed after adding"
    tooltip:addLine(TooltipLine())
    return tooltip
end)");
    const Tooltip tooltip = makeTurretTooltip(TurretTemplate());
    EXPECT_EQ(tooltip.icon, "data/textures/icons/turret.png");
    ASSERT_EQ(tooltip.getLines().size(), 2u);
    const TooltipLine& line = tooltip.getLines()[0];
    EXPECT_EQ(line.height, 21);
    EXPECT_EQ(line.fontSize, 13);
    // Still "left": addLine took a copy, so the later change in the script does not reach the
    // tooltip.
    EXPECT_EQ(tooltipTexts(tooltip).front(), "left|centre|right");
    EXPECT_EQ(line.leftColor, Color(0xFFFF0000u));
    EXPECT_EQ(line.centerColor, Color(0xFF00FF00u));
    // ColorInt takes the packed value as it is, alpha 0x80 included, while the colours made by
    // ColorRGB come out with alpha 0xFF.
    EXPECT_EQ(line.rightColor, Color(0x800000FFu));
    EXPECT_EQ(line.iconColor, Color(0xFFFFFF00u));
    EXPECT_EQ(line.extraColor, Color(0xFF00FFFFu));
    EXPECT_EQ(line.icon, "data/textures/icons/crew.png");
    EXPECT_TRUE(line.leftBold && line.centerItalic && line.rightBold && line.rightItalic);
    // Flags the script left alone stay false, which would fail if a bold flag were copied into its
    // italic neighbour.
    EXPECT_FALSE(line.leftItalic || line.centerBold);
    EXPECT_EQ(tooltip.getLines()[1].leftText, "");
}

TEST(TooltipMakers, TheTurretScriptLoadsOnceUntilTheCacheIsCleared)
{
    clearTooltipScriptCache();
    const TurretTemplate turret = rareRailgunTurret();
    makeTurretTooltip(turret);
    // A global set now stays as long as the same Lua state is used.
    getTooltipScript(turretTooltipScriptPath).setGlobal("loadMarker", ScriptValue(1));
    EXPECT_EQ(makeTurretTooltip(turret).getLines().size(), 7u);
    EXPECT_TRUE(turretScriptHasGlobal("loadMarker"));

    // Clearing drops the Lua state along with the marker; the next tooltip loads the file into a
    // new one and still has its seven lines.
    clearTooltipScriptCache();
    EXPECT_EQ(makeTurretTooltip(turret).getLines().size(), 7u);
    EXPECT_FALSE(turretScriptHasGlobal("loadMarker"));
}

TEST(TooltipMakers, UpgradesOfOneScriptShareItsState)
{
    const TooltipScriptFolder folder;
    // Each tooltip tells how often its script was asked, and what it was given.
    const std::string counting = R"(
calls = 0
function makeTooltip(seed, rarity)
    calls = calls + 1
    local line = TooltipLine(15, 13)
    line.leftText = string.format("%d %d %s", calls, seed, rarity.name)
    local tooltip = Tooltip()
    tooltip:addLine(line)
    return tooltip
end)";
    // Both files hold the same code, so a differing call count can only come from separate states.
    const std::string first = folder.write("data/scripts/systems/first.lua", counting);
    const std::string second = folder.write("data/scripts/systems/second.lua", counting);
    // The seed's 64 bits folded to 32 (0x80000000 ^ 0x1), passed as a signed integer.
    const Seed seed(uint64_t(0x0000000180000000ull));

    // The fold gives 0x80000001, which read as a signed 32-bit integer is 2147483649 - 4294967296
    // = -2147483647.
    EXPECT_EQ(tooltipTexts(makeSystemUpgradeTooltip(SystemUpgradeTemplate(first, Rarity(2), seed))).front(),
              "1 -2147483647 Rare||");
    // The count goes on to 2 although rarity and seed differ and the call comes through the
    // inventory item: the state belongs to the script path. Seed 7 has an empty upper half and
    // folds to itself.
    EXPECT_EQ(
        tooltipTexts(makeInventoryItemTooltip(SystemUpgradeTemplate(first, Rarity(-1), Seed(uint64_t(7))))).front(),
        "2 7 Petty||");
    // The second path starts again at 1.
    EXPECT_EQ(tooltipTexts(makeSystemUpgradeTooltip(SystemUpgradeTemplate(second, Rarity(0), seed))).front(),
              "1 -2147483647 Common||");

    // Only the script folder's files are run.
    folder.write("upgrade.lua", counting);
    // All three paths lead to an existing script, so an empty tooltip means the path was refused,
    // not that the file was missing. They are a path outside the folder, one that leaves it
    // through "..", and an absolute path to a script that is accepted when given relatively.
    for (const std::string& refused : {std::string("upgrade.lua"), std::string("data/scripts/../upgrade.lua"),
                                       (boost::filesystem::current_path() / first).string()})
    {
        SCOPED_TRACE(refused);
        expectEmptyTooltip(makeSystemUpgradeTooltip(SystemUpgradeTemplate(refused, Rarity(0), seed)));
    }
}

TEST(TooltipMakers, ScriptTroubleGivesTheEmptyTooltip)
{
    struct Case
    {
        const char* name;
        const char* code;   // null: no file
        std::string logged; // "" when nothing is logged
        // Of two tooltips: a script that failed stays failed and is not
        // asked again, one that gave an unusable value is.
        int timesLogged;
    };
    const std::string path = turretTooltipScriptPath;
    const std::string unusable = "returned a value without native form: invalid type '";
    // Only the first returned value can become the tooltip, so nil before a Tooltip gives nothing.
    // Nil, numbers, texts and other objects are dropped silently, but a table or function has no
    // native form and is logged, even when it follows a good Tooltip.
    const Case cases[] = {
        {"missing file", nullptr, "could not load script \"" + path + "\"", 1},
        {"broken file", "function (", "could not load script \"" + path + "\"", 1},
        {"no function", "x = 1", "could not execute function 'makeTurretTooltip' in '\"" + path + "\"'", 1},
        {"Lua error", "function makeTurretTooltip(t) error('no turret today') end", "no turret today", 1},
        {"returns nothing", "function makeTurretTooltip(t) end", "", 0},
        {"returns nil", "function makeTurretTooltip(t) return nil, Tooltip() end", "", 0},
        {"returns a number", "function makeTurretTooltip(t) return 5 end", "", 0},
        {"returns a text", "function makeTurretTooltip(t) return 'tooltip' end", "", 0},
        {"returns another object", "function makeTurretTooltip(t) return TooltipLine() end", "", 0},
        {"returns a table", "function makeTurretTooltip(t) return {} end", unusable + "table'", 2},
        {"returns a function too", "function makeTurretTooltip(t) return Tooltip(), print end", unusable + "function'",
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each case also clears the cache; otherwise the failed script of one
        // case would be remembered in the next.
        const TooltipScriptFolder folder;
        if (c.code != nullptr)
            folder.write(path, c.code);
        CoutCapture log;
        // Two calls in a row tell a remembered failure, logged once, from a bad value, logged each
        // time.
        expectEmptyTooltip(makeTurretTooltip(rareRailgunTurret()));
        expectEmptyTooltip(makeTurretTooltip(rareRailgunTurret()));
        const std::string text = log.str();
        // Handled apart because searching for an empty text would match at every position; here
        // the whole log must be empty.
        if (c.logged.empty())
        {
            EXPECT_EQ(text, "");
            continue;
        }
        int times = 0;
        for (std::size_t at = text.find(c.logged); at != std::string::npos; at = text.find(c.logged, at + 1))
            ++times;
        EXPECT_EQ(times, c.timesLogged) << text;
    }
}

TEST(TooltipMakers, OtherKindsGiveTheEmptyTooltipWithoutAScriptAndMismatchesThrow)
{
    // No tooltip script in this folder: loading one would be logged.
    const TooltipScriptFolder folder;
    CoutCapture log;
    // Neither number has a maker. The silent log proves that no script was even tried, as the
    // missing file would have left a line.
    for (const int kind : {3, -1})
    {
        SCOPED_TRACE(kind);
        expectEmptyTooltip(makeInventoryItemTooltip(KindOnlyItem(kind)));
    }
    EXPECT_EQ(log.str(), "");

    // These kinds each stand for a concrete item type. An item that reports one without being of
    // that type is a programming error and throws, unlike script trouble, which only empties the
    // tooltip.
    for (const int kind : {0, 1, 2})
    {
        SCOPED_TRACE(kind);
        EXPECT_THROW(makeInventoryItemTooltip(KindOnlyItem(kind)), std::bad_cast);
    }
}
