// The HUD's notification column: what each adder shows and merges, ages and
// fading on the steady clock, the column's rows, and the drawn column read
// back from a 1920 x 1080 screen.

#include "Game/IInventoryItem.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Hud/NotificationKinds.h"
#include "HudPictureTesting.h"
#include "Ildermoor/Session/tests/InventoryItemTesting.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/TradingGood.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace notificationTesting
{

// Drives a NotificationDisplayer through its adders and compares the entries it then holds, or the
// pixels it paints, with expected values. Entry lists are read through shownEntries without any
// drawing. The timing tests move a ManualTimeSource by hand, and expired entries leave the list
// when update() is called. Layout and picture tests set the screen size before they construct a
// displayer, because its position is already fixed after construction. Each test calls
// testClient() before it touches the renderer or a displayer.
const char* const infoIcon = "data/textures/icons/info.png";

// Per entry, oldest first: a text entry as "text:" and its text (its lines
// come with its first draw), any other as its lines joined.
std::vector<std::string> shownEntries(const NotificationDisplayer& displayer)
{
    std::vector<std::string> shown;
    for (const auto& entry : displayer.getNotifications())
    {
        // The cast picks out text entries because their lines are still empty before a draw;
        // joining those lines would give "" instead of the text.
        if (const auto* text = dynamic_cast<const NotificationDisplayer::TextNotification*>(entry.get()))
        {
            shown.push_back("text:" + text->text);
            continue;
        }
        std::string joined;
        for (const UITooltipLine& line : entry->lines)
            joined += line.text;
        // An entry without text still adds an empty string, so it counts in the comparison: two
        // colour entries read as {"", ""}, not as an empty list.
        shown.push_back(joined);
    }
    return shown;
}

// The screen size of the client's renderer for one scope.
class ScreenSizeForNotifications
{
public:
    // The old size is saved before the body sets the new one. Members initialise in declaration
    // order, so rendering must stay declared ahead of saved, which reads from it.
    explicit ScreenSizeForNotifications(const glm::vec2& size)
        : rendering(*Rendering::getInstance()), saved(rendering.getResolution())
    {
        RenderingTestAccess::setResolution(rendering, size);
    }
    // Guards may nest: the later one is destroyed first and puts back the earlier one's size, then
    // the earlier one puts back the size from before both.
    ~ScreenSizeForNotifications() { RenderingTestAccess::setResolution(rendering, saved); }
    // A copy would restore the size a second time at the end of its own life, so copying and
    // assigning are ruled out.
    ScreenSizeForNotifications(const ScreenSizeForNotifications&) = delete;
    ScreenSizeForNotifications& operator=(const ScreenSizeForNotifications&) = delete;

private:
    Rendering& rendering;
    glm::vec2 saved;
};

} // namespace notificationTesting

using namespace notificationTesting;

TEST(NotificationDisplayer, AddersAppendMergeOrIgnoreAsTheirKindDoes)
{
    testClient();
    const TradingGood ore("Ore", "Ores", "", "data/textures/icons/cargo-crane.png", 10.0f, 1.0f);
    const auto railgun = std::make_shared<TurretTemplate>(rareRailgunTurret());
    const Color red(0xffff0000);
    using Displayer = NotificationDisplayer;
    // One row of the table: the calls to make and the complete list expected afterwards, oldest
    // first. A surplus, missing or misplaced entry therefore fails the row.
    struct Case
    {
        const char* name;
        std::function<void(Displayer&)> add;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"an empty text", [&](Displayer& d) { d.addTextNotification("", red, infoIcon); }, {}},
        {"a text inside a shown text refreshes it",
         [&](Displayer& d)
         {
             d.addTextNotification("Storm ahead", red, infoIcon);
             d.addMoneyNotification(5);
             // "Storm" is contained in the shown "Storm ahead", so no entry is added; the longer
             // text stays and moves behind the money.
             d.addTextNotification("Storm", red, infoIcon);
         },
         {"5", "text:Storm ahead"}},
        {"a text holding a shown one adds an entry",
         [&](Displayer& d)
         {
             d.addTextNotification("Storm", red, infoIcon);
             // Containment counts in one direction only: the shown "Storm" does not contain the
             // new text, so both stay.
             d.addTextNotification("Storm ahead", red, infoIcon);
         },
         {"text:Storm", "text:Storm ahead"}},
        {"money adds up at the newest place",
         [&](Displayer& d)
         {
             d.addMoneyNotification(100);
             d.addTextNotification("x", red, infoIcon);
             // The sum 100 + 100 = 200 moves behind "x", since a merge also renews the entry's
             // place.
             d.addMoneyNotification(100);
         },
         {"text:x", "200"}},
        {"money falling below zero shows until the update",
         [&](Displayer& d)
         {
             d.addMoneyNotification(100);
             // 100 - 150 = -50. The adder itself removes nothing, so the negative sum can be seen
             // until update() runs.
             d.addMoneyNotification(-150);
         },
         {"-50"}},
        {"a gain after the spent entry went is new",
         [&](Displayer& d)
         {
             d.addMoneyNotification(100);
             d.addMoneyNotification(-150);
             d.update();
             // The -50 entry went in the update above, so this starts at 30; had it stayed, the
             // sum would be -20.
             d.addMoneyNotification(30);
         },
         {"30"}},
        {"resources add up per material",
         [&](Displayer& d)
         {
             d.addResourceNotification(5, Material(1));
             d.addResourceNotification(2, Material(2));
             // Material 1 merges to 5 + 3 = 8 and moves behind the 2 of material 2, which keeps
             // its own entry.
             d.addResourceNotification(3, Material(1));
         },
         {"2", "8"}},
        {"crew of one profession summing to 0 goes at the update",
         [&](Displayer& d)
         {
             d.addCrewNotification(2, 3);
             d.addCrewNotification(2, -3);
             // 3 - 3 leaves a sum of 0, and this call drops the entry. A lone loss, as in the next
             // case, stays visible.
             d.update();
         },
         {}},
        {"a crew loss alone shows", [&](Displayer& d) { d.addCrewNotification(0, -2); }, {"Lost 2 Crewman"}},
        {"a crew gain", [&](Displayer& d) { d.addCrewNotification(1, 3); }, {"Gained 3 Engineer"}},
        {"no crew change", [&](Displayer& d) { d.addCrewNotification(1, 0); }, {}},
        {"one unit of cargo by its name", [&](Displayer& d) { d.addCargoNotification(ore, 1); }, {"1 Ore"}},
        {"cargo adding up to two units by the plural",
         [&](Displayer& d)
         {
             d.addCargoNotification(ore, 1);
             d.addCargoNotification(ore, 1);
         },
         {"2 Ores"}},
        {"one inventory item shows no text", [&](Displayer& d) { d.addInventoryNotification(railgun); }, {""}},
        {"a second equal item shows 2",
         [&](Displayer& d)
         {
             d.addInventoryNotification(railgun);
             // A separate object with equal contents, so the merge has to compare items by value
             // and not by pointer.
             d.addInventoryNotification(std::make_shared<TurretTemplate>(rareRailgunTurret()));
         },
         {"2"}},
        {"every colour call appends",
         [&](Displayer& d)
         {
             d.addColorNotification(Color(0xff123456));
             d.addColorNotification(Color(0xff123456));
         },
         {"", ""}},
        {"relations of one faction keep the first old level",
         [&](Displayer& d)
         {
             d.addRelationsNotification(20, 10, "Traders");
             // The arguments are the new level, then the old one. The first call's old level 10 is
             // kept and the 20 given here is ignored: 5 - 10 = -5, a worsening by 5.
             d.addRelationsNotification(5, 20, "Traders");
         },
         {"Relations to Traders  worsened by 5"}},
        {"relations improving", [&](Displayer& d) { d.addRelationsNotification(10, -5, "Traders"); },
         {"Relations to Traders  improved by 15"}},
        {"equal relation levels", [&](Displayer& d) { d.addRelationsNotification(7, 7, "Traders"); }, {}},
        {"clearing keeps the texts in order",
         [&](Displayer& d)
         {
             d.addTextNotification("a", red, infoIcon);
             d.addMoneyNotification(1);
             d.addTextNotification("b", red, infoIcon);
             d.addColorNotification(red);
             d.addCrewNotification(0, 1);
             // Money, colour and crew entries go, while "a" and "b" keep their order although
             // other entries stood between them.
             d.removeNonTextNotifications();
         },
         {"text:a", "text:b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh displayer for each case, since entries left by an earlier one would merge with
        // or precede the new ones.
        NotificationDisplayer displayer;
        c.add(displayer);
        EXPECT_EQ(shownEntries(displayer), c.shown);
    }
}

// Adds one entry of four kinds that do not merge with each other, so the indices 0 to 3 below
// follow the order of the calls.
TEST(NotificationDisplayer, KeepsItsOwnCopyOfAnItemAndTheColoursOfItsLines)
{
    testClient();
    NotificationDisplayer displayer;
    const auto railgun = std::make_shared<TurretTemplate>(rareRailgunTurret());
    displayer.addInventoryNotification(railgun);
    displayer.addMoneyNotification(7);
    displayer.addResourceNotification(3, Material(4));
    displayer.addRelationsNotification(-3, 1, "Pirates");
    const auto& entries = displayer.getNotifications();
    ASSERT_EQ(entries.size(), 4u);

    // A reference cast throws when the entry is of another type, so a wrong kind fails here
    // instead of being misread.
    const auto& item = dynamic_cast<const NotificationDisplayer::InventoryNotification&>(*entries[0]);
    // A different pointer with equal contents shows that the entry holds a copy; later changes to
    // the caller's item cannot reach it.
    EXPECT_NE(item.item.get(), railgun.get());
    EXPECT_TRUE(item.item->equals(*railgun));
    EXPECT_EQ(item.duration, NotificationDisplayer::longDuration);
    EXPECT_EQ(entries[1]->duration, NotificationDisplayer::shortDuration);
    EXPECT_EQ(entries[1]->lines.at(0).color, Color(0.0f, 0.4f, 0.0f));
    EXPECT_EQ(entries[2]->lines.at(0).color, Material(4).getColor());
    ASSERT_EQ(entries[3]->lines.size(), 6u);
    EXPECT_EQ(entries[3]->lines[3].color, Color(1.0f, 0.0f, 0.0f));
    for (const size_t white : {0u, 1u, 2u, 4u, 5u})
        EXPECT_EQ(entries[3]->lines[white].color, Color(0xffffffff)) << white;
}

// Ages run on the steady clock: a day and more of running, the time of day
// wrapping at midnight meanwhile, neither keeps an entry nor drops it early.
TEST(NotificationDisplayer, EntriesFadeOverTheirLastSecondAndExpireOnTheSteadyClock)
{
    testClient();
    ManualTimeSource clock;
    NotificationDisplayer displayer;
    // Just before a whole day on the displayer's clock; the start is rounded up to it.
    clock.advance(86399.6);
    displayer.addMoneyNotification(10);
    displayer.addTextNotification("Storm", Color(0xffff5555), infoIcon);
    // Keeps its own hold on the entry, so getAlpha can still be asked about it after update() has
    // taken it out of the list.
    const auto money = displayer.getNotifications()[0];
    const auto text = displayer.getNotifications()[1];
    // 86399.6 is rounded up to 86400, so an entry's life is counted from the next whole second
    // after it was appended.
    EXPECT_EQ(money->startTime, 86400.0);

    struct Step
    {
        double to; // seconds after the append's rounded start
        float moneyAlpha;
        bool moneyShown;
        bool textShown;
    };
    // Money lives 10 seconds and text 20. In the last second alpha equals the time left: at 9.5 it
    // is 10 - 9.5 = 0.5. An entry exactly at its limit is still kept, with alpha 0, and goes just
    // after it.
    const Step steps[] = {
        {0.0, 1.0f, true, true},   {9.0, 1.0f, true, true},   {9.5, 0.5f, true, true},
        {10.0, 0.0f, true, true},  {10.01, 0.0f, false, true}, {20.0, 0.0f, false, true},
        {20.01, 0.0f, false, false},
    };
    // The clock stands 0.4 seconds before the rounded start, so the first step advances by 0 -
    // (-0.4) = 0.4 and each later one by the difference to its predecessor.
    double at = -0.4;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.to);
        clock.advance(step.to - at);
        at = step.to;
        // Alpha is read before the update, and also for steps at which the entry has already left
        // the list; it then stays at 0.
        EXPECT_NEAR(displayer.getAlpha(*money), step.moneyAlpha, 1e-4f);
        displayer.update();
        const auto& shown = displayer.getNotifications();
        EXPECT_EQ(std::find(shown.begin(), shown.end(), money) != shown.end(), step.moneyShown);
        EXPECT_EQ(std::find(shown.begin(), shown.end(), text) != shown.end(), step.textShown);
    }
}

TEST(NotificationDisplayer, ARefreshRestartsTheTimeUnroundedAndMovesTheEntryToTheBack)
{
    testClient();
    ManualTimeSource clock;
    NotificationDisplayer displayer;
    displayer.addTextNotification("Storm ahead", Color(0xffff5555), infoIcon);
    displayer.addMoneyNotification(1);
    clock.advance(18.3);
    displayer.addTextNotification("Storm", Color(0xffff5555), infoIcon);
    const auto& entries = displayer.getNotifications();
    // The money is 18.3 seconds old, past its 10, yet still listed because no update() has run
    // since.
    ASSERT_EQ(entries.size(), 2u);
    // A new entry would start at 19, the next whole second; a refreshed one takes the time as it
    // is.
    EXPECT_NEAR(entries[1]->startTime, 18.3, 1e-6);
    EXPECT_EQ(shownEntries(displayer), (std::vector<std::string>{"1", "text:Storm ahead"}));
    clock.advance(3.0);
    // The clock is at 21.3. Counted from its refresh the text is 3 seconds old and stays; without
    // the restart it would be past its 20 seconds and go with the money.
    displayer.update();
    EXPECT_EQ(shownEntries(displayer), std::vector<std::string>{"text:Storm ahead"});
}

TEST(NotificationDisplayer, OnA1080PixelScreenTheColumnShowsNineEntries)
{
    testClient();
    const ScreenSizeForNotifications screen(glm::vec2(1920.0f, 1080.0f));
    NotificationDisplayer displayer;
    // The column's bottom right corner: the full screen width, and 250 pixels up from the bottom,
    // 1080 - 250 = 830.
    EXPECT_EQ(displayer.upper, glm::vec2(1920.0f, 830.0f));
    EXPECT_TRUE(displayer.getColumnRows().empty());
    for (int entry = 0; entry < 12; ++entry)
        displayer.addColorNotification(Color(0xff000000u + uint32_t(entry)));
    const std::vector<glm::vec2> rows = displayer.getColumnRows();
    ASSERT_EQ(rows.size(), 9u);
    // Rows are 69 pixels apart and climb from the corner: 1920 - 69 = 1851 and 830 - 69 = 761 for
    // the first, 761 - 8 * 69 = 209 for the ninth. A tenth would start at 140 and is left out.
    for (size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row], glm::vec2(1851.0f, 761.0f - 69.0f * float(row))) << row;
    // The row limit affects only what is shown; the three entries without a row stay in the list.
    EXPECT_EQ(displayer.getNotifications().size(), 12u);

    // A screen too low for a second row still shows the front entry.
    const ScreenSizeForNotifications low(glm::vec2(800.0f, 400.0f));
    NotificationDisplayer lowDisplayer;
    lowDisplayer.addMoneyNotification(1);
    // Merges with the line above, so the displayer holds two entries, money and colour, of which
    // one gets a row.
    lowDisplayer.addMoneyNotification(1);
    lowDisplayer.addColorNotification(Color(0xff102030));
    // 800 - 69 = 731 and 400 - 250 - 69 = 81. A second row would start at 12.
    EXPECT_EQ(lowDisplayer.getColumnRows(), std::vector<glm::vec2>{glm::vec2(731.0f, 81.0f)});
}

namespace notificationTesting
{

constexpr int readBackWidth = 1920;
constexpr int readBackHeight = 1080;

// Pictures are drawn on a white ground, so a pixel that fails this test counts as painted.
bool isNearlyWhite(const Color& c)
{
    return hudPixelAbove(c, 245);
}

// The black outline round the text; the grey icons stay far lighter.
bool isOutline(const Color& c)
{
    return hudPixelBelow(c, 100);
}

} // namespace notificationTesting

TEST(NotificationDisplayer, DrawsTheIconInTheCornerAndItsTextToTheLeft)
{
    testClient();
    const ScreenSizeForNotifications screen{glm::vec2(float(readBackWidth), float(readBackHeight))};
    // Past the text entry's pulses.
    ManualTimeSource clock;
    NotificationDisplayer displayer;
    displayer.addCrewNotification(1, 4);
    displayer.addTextNotification("Docking permitted", Color(0xff55ffff), infoIcon);
    clock.advance(1.0);
    // A text entry's lines come with its first draw.
    const auto draw = [&] { displayer.renderOverlay(); };
    // This picture is thrown away: it only gives the text entry its lines, and the next draw is
    // the one examined.
    drawnHudPicture(readBackWidth, readBackHeight, Color(0xffffffff), draw, "notifications-first");
    const std::vector<Color> picture =
        drawnHudPicture(readBackWidth, readBackHeight, Color(0xffffffff), draw, "notifications");
    // The picture is one vector, row after row, with y growing downwards.
    const auto pixel = [&](int x, int y) { return picture[size_t(y * readBackWidth + x)]; };

    // The first entry: its grey icon within (1851, 761)-(1915, 825), its
    // black-outlined text to the left; nothing right of or below the box.
    int iconPixels = 0;
    int outside = 0;
    int textRight = 0;
    for (int y = 761; y < 825; ++y)
        for (int x = 1500; x < readBackWidth; ++x)
        {
            const Color c = pixel(x, y);
            if (isNearlyWhite(c))
                continue;
            // Asked before the icon box, so a dark pixel inside the box raises textRight and fails
            // the limit of 1851 below instead of passing as icon.
            if (isOutline(c))
                textRight = std::max(textRight, x);
            else if (x >= 1851 && x < 1915)
                ++iconPixels;
            else if (x >= 1851)
                ++outside;
        }
    EXPECT_GT(iconPixels, 300);
    EXPECT_EQ(outside, 0);
    // The text block ends at the icon's left edge; its one-pixel outline
    // may just touch the box's first column.
    EXPECT_GT(textRight, 1700);
    EXPECT_LE(textRight, 1851);
    int below = 0;
    for (int y = 825; y < readBackHeight; ++y)
        for (int x = 1700; x < readBackWidth; ++x)
            below += isNearlyWhite(pixel(x, y)) ? 0 : 1;
    EXPECT_EQ(below, 0);

    // The text entry one row up: its icon in the middle 60 % of the box, in
    // its colour; its text's outline may touch the box's left column.
    int cyan = 0;
    int outsideMiddle = 0;
    for (int y = 692; y < 761; ++y)
        for (int x = 1852; x < readBackWidth; ++x)
        {
            const Color c = pixel(x, y);
            // The box is 64 pixels wide, so 20 % is 12.8 on each side: 1863.8 to 1902.2 across and
            // 704.8 to 743.2 down, widened here to whole pixels.
            const bool middle = x >= 1863 && x < 1903 && y >= 704 && y < 744;
            outsideMiddle += !middle && !isNearlyWhite(c) ? 1 : 0;
            // The entry's colour is (85, 255, 255). The limits leave room for blending at the
            // edges, while white fails on its red.
            cyan += c.r < 160 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    EXPECT_EQ(outsideMiddle, 0);
    EXPECT_GT(cyan, 50);
}

TEST(NotificationDisplayer, AnItemsTooltipShowsWhileTheMouseIsStrictlyInsideItsIcon)
{
    testClient();
    const ScreenSizeForNotifications screen{glm::vec2(float(readBackWidth), float(readBackHeight))};
    NotificationDisplayer displayer;
    displayer.addInventoryNotification(std::make_shared<TurretTemplate>(rareRailgunTurret()));
    struct Case
    {
        const char* name;
        glm::vec2 mouse;
        bool tooltip;
    };
    // The first row's icon box runs from (1851, 761) to (1915, 825). The last two points lie
    // exactly on an edge, and coming after the inside case they also show that the tooltip goes
    // away again.
    const Case cases[] = {
        {"inside", {1880.0f, 790.0f}, true},
        {"on the left edge", {1851.0f, 790.0f}, false},
        {"on the bottom edge", {1880.0f, 825.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        displayer.mousePosition = c.mouse;
        const std::vector<Color> picture = drawnHudPicture(
            readBackWidth, readBackHeight, Color(0xffffffff), [&] { displayer.renderOverlay(); },
            std::string("notification-item-") + (c.tooltip ? "tooltip" : "plain"));
        // The tooltip's dark box hangs below the mouse, kept on the screen.
        int dark = 0;
        // Counting starts below the icon box, which ends at 825, so the icon's own dark pixels
        // cannot be taken for the tooltip.
        for (int y = 830; y < readBackHeight; ++y)
            for (int x = 1400; x < readBackWidth; ++x)
                dark += hudPixelBelow(picture[size_t(y * readBackWidth + x)], 60) ? 1 : 0;
        EXPECT_EQ(dark > 1000, c.tooltip) << dark;
    }
}
