// What a hostile client script can hand the tooltip types and the client
// functions: sizes and positions beyond any screen, texts of a megabyte,
// icons that lead out of the data folder or ask for gigabytes. Each ends in a
// Lua error or a logged refusal, soon (a step that hangs ends the program),
// with nothing undefined on the way; the sanitizers watch the whole program.
#include "MenuTesting.h"

#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/UI/Tooltip.h"
#include "ScriptApi/tests/ScriptApiTesting.h"
#include "Scripting/ClientScriptAPI.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <climits>
#include <ctime>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

double processorSecondsSoFar()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The processor time a step takes, the least of a few runs. It counts the
// work of every thread of the program (the software renderer draws on
// threads of its own) and only while they run: a machine busy with other
// programs makes the step wait longer, not work longer, so that two steps
// compare alike on a fast, a slow or a loaded machine.
double leastProcessorSecondsOf(const std::function<void()>& step, int runs = 3)
{
    double least = 0.0;
    for (int run = 0; run < runs; ++run)
    {
        const double start = processorSecondsSoFar();
        step();
        const double seconds = processorSecondsSoFar() - start;
        least = run == 0 ? seconds : std::min(least, seconds);
    }
    return least;
}

// One run of code in a new client script: whether the script stayed valid,
// and what it wrote to the console. A run that hangs ends the program.
struct HostileRun
{
    bool valid = false;
    std::string console;
};

HostileRun runHostile(const std::string& code)
{
    HostileRun result;
    ApiScript script(ClientScriptAPI::shared());
    CoutCapture console;
    {
        const Watchdog watchdog("the hostile script " + code, std::chrono::seconds(30));
        script.run(code);
    }
    result.valid = script.valid;
    result.console = console.str();
    return result;
}

// A client script's tooltips drawn on a 400 x 300 screen.
class TooltipHostileValuesTest : public MenuDrawingTest
{
protected:
    TooltipHostileValuesTest()
    {
        setSize(400, 300);
        sampledTexelForTexel("Xolonium", 15, false);
    }

    // What the script draws, and what it wrote meanwhile.
    std::pair<MenuPicture, std::string> drawnBy(ApiScript& script, const std::string& code)
    {
        CoutCapture console;
        MenuPicture picture = pictureOf([&] { script.run(code); });
        return {std::move(picture), console.str()};
    }

    bool showsOnlyTheBackground(const MenuPicture& picture) const
    {
        return std::all_of(picture.getColors().begin(), picture.getColors().end(),
                           [](const Color& color) { return menuColorNear(color, Color(255, 255, 255), 0); });
    }
};

} // namespace

TEST(TooltipHostileValues, FontSizesOutsideOneTo256AreRefusedBeforeAnythingIsRasterised)
{
    // A size of 1,000 rasterises for tens of seconds; INT_MAX overflowed the
    // line height's conversion. Nothing rasterised leaves the font atlases
    // as they were: no font made, no glyph added.
    const size_t atlasBytes = FontCache::getAtlasBytes();
    for (const long long size : {(long long)INT_MAX, (long long)INT_MIN, 0LL, 1000LL, 4000LL, 257LL})
    {
        const std::string number = std::to_string(size);
        SCOPED_TRACE(number);
        const std::string range = "font size " + number + " at stack position 3 is out of range 1 to 256";

        expectFailedConstruction("TooltipLine(20, " + number + ")",
                                 "error constructing TooltipLine: TooltipLine: " + range, ClientScriptAPI::shared());
        EXPECT_EQ(FontCache::getAtlasBytes(), atlasBytes);

        const HostileRun written = runHostile("local l = TooltipLine(20, 15) l.fontSize = " + number);
        EXPECT_FALSE(written.valid);
        EXPECT_NE(written.console.find("TooltipLine.fontSize: " + range + "\n"), std::string::npos) << written.console;
        EXPECT_EQ(FontCache::getAtlasBytes(), atlasBytes);
    }
    // The ends of the range pass.
    EXPECT_EQ(resultOf("local l = TooltipLine(20, 1) l.fontSize = 256 return l.fontSize", ClientScriptAPI::shared()),
              "number 256");
}

TEST_F(TooltipHostileValuesTest, HeightsAndPositionsBeyondTheIntRangeReachNoUndefinedConversion)
{
    ApiScript script(ClientScriptAPI::shared());
    struct HeightCase
    {
        const char* height;
        float total; // the sum, held within the int range
    };
    const HeightCase heights[] = {{"2147483647", float(INT_MAX)}, {"-2147483648", float(INT_MIN)}};
    for (const HeightCase& c : heights)
    {
        SCOPED_TRACE(c.height);
        script.run(std::string("t = Tooltip() for i = 1, 2 do local l = TooltipLine(") + c.height +
                   ", 15) l.leftText = 'Cargo' t:addLine(l) end kept = t");
        ASSERT_TRUE(script.valid);
        const auto kept = script.run("return kept");
        ASSERT_EQ(kept.size(), 1u);
        auto* tooltip = dynamic_cast<Tooltip*>(std::get<UserObject*>(kept[0]));
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->getSize().y, c.total);
        drawnBy(script, "t:draw(vec2(50, 40)) t:drawMouseTooltip(vec2(100, 100))");
        EXPECT_TRUE(script.valid);
    }

    // Far off screen but finite: drawn, and nothing of it shows.
    script.run("t = Tooltip() local l = TooltipLine(20, 15) l.leftText = 'Cargo' l.rightText = '+20%' t:addLine(l)");
    for (const char* position : {"vec2(1e30, 1e30)", "vec2(-1e30, -1e30)", "vec2(1e30, -1e30)"})
    {
        SCOPED_TRACE(position);
        const auto [picture, console] = drawnBy(script, std::string("t:draw(") + position + ")");
        EXPECT_TRUE(script.valid);
        EXPECT_TRUE(showsOnlyTheBackground(picture));
    }

    // Not finite: refused where it enters, nothing drawn.
    for (const char* method : {"draw", "drawMouseTooltip"})
    {
        for (const char* position : {"vec2(1/0, 0)", "vec2(0, -1/0)", "vec2(0/0, 5)"})
        {
            SCOPED_TRACE(std::string(method) + position);
            ApiScript refused(ClientScriptAPI::shared());
            refused.run("t = Tooltip() t:addLine(TooltipLine(20, 15))");
            const auto [picture, console] = drawnBy(refused, std::string("t:") + method + "(" + position + ")");
            EXPECT_FALSE(refused.valid);
            EXPECT_NE(console.find(std::string("Tooltip:") + method + ": position at stack position 2 is not finite\n"),
                      std::string::npos)
                << console;
            EXPECT_TRUE(showsOnlyTheBackground(picture));
        }
    }
}

TEST_F(TooltipHostileValuesTest, LongTextsCostTimeInProportionToTheirLength)
{
    // A line of one text repeated to the length: one word, or words of five
    // letters. Drawing it whole took tens of seconds for a megabyte; only
    // what reaches the screen is drawn now, and what remains (measuring and
    // laying it out) grows with the length.
    struct Growth
    {
        const char* piece;
        double seconds[2];
    };
    Growth growths[] = {{"a", {}}, {"abcd ", {}}};
    const int lengths[] = {100000, 1000000};
    for (Growth& growth : growths)
    {
        for (int i = 0; i < 2; ++i)
        {
            ApiScript script(ClientScriptAPI::shared());
            const size_t repeats = size_t(lengths[i]) / std::string(growth.piece).size();
            script.run(std::string("text = string.rep('") + growth.piece + "', " + std::to_string(repeats) + ")");
            const std::string draw = "local t = Tooltip() local l = TooltipLine(20, 15) "
                                     "l.leftText, l.centerText, l.rightText = text, text, text "
                                     "t:addLine(l) t:draw(vec2(50, 40))";
            // Wrapped into lines of the screen's width as well: a thousand
            // screens of lines, of which one shows.
            const std::u16string wide(size_t(lengths[i]), u'a');
            const TextRenderer wrapping("Xolonium", 15, false, false);
            const auto drawBoth = [&]
            {
                script.run(draw);
                wrapping.render(wide, glm::vec2(0.0f), glm::vec2(400.0f, 300.0f),
                                TextAlignment::WordWrap | TextAlignment::Top | TextAlignment::Left, Color(0, 0, 0), 0);
            };
            growth.seconds[i] = leastProcessorSecondsOf([&] { pictureOf(drawBoth); });
            ASSERT_TRUE(script.valid);
        }
        // Ten times the text may cost up to thirty times the processor time:
        // a megabyte under the sanitizers strains the caches and the
        // allocator. Drawing it whole grew a hundredfold.
        SCOPED_TRACE(growth.piece);
        EXPECT_LE(growth.seconds[1], 30.0 * growth.seconds[0])
            << growth.seconds[0] << " s for 100 kB, " << growth.seconds[1] << " s for 1 MB";
    }
}

TEST_F(TooltipHostileValuesTest, IconsOutsideTheDataFolderOrOfHugeImagesAreNotDrawn)
{
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
    const TemporaryFolder outside;
    const TemporaryFolder inside("data/textures");
    const boost::filesystem::path relativeInside = boost::filesystem::relative(inside.getPath());
    // A small picture, in and out of the data folder.
    for (const boost::filesystem::path& path : {outside / "icon.png", inside / "icon.png"})
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 0, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
        SDL_FreeSurface(surface);
    }
    boost::filesystem::create_symlink(outside / "icon.png", inside / "linked.png");
    ASSERT_EQ(mkfifo((inside / "fifo.png").c_str(), 0600), 0);
    // Only a header, which claims 65535 x 65535 pixels of 32 bits.
    const unsigned char tgaHeader[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 8};
    std::ofstream((inside / "huge.tga").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(tgaHeader), sizeof tgaHeader);

    const std::string outsideFolder = "outside \"data/\"";
    struct Case
    {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(outside / "icon.png").string(), outsideFolder},
        {"data/../" + boost::filesystem::relative(outside / "icon.png").string(), outsideFolder},
        {(relativeInside / "linked.png").string(), outsideFolder},
        {(relativeInside / "fifo.png").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(relativeInside / "huge.tga").string(), "65535 x 65535 pixels claimed, more than 16384 on a side"},
    };

    // The tooltip's own icon and a line's icon, on a line without texts: a
    // refused icon leaves the bare box.
    const auto drawIcons = [&](const std::string& path, std::string& console)
    {
        ApiScript script(ClientScriptAPI::shared());
        const std::string code = "local t = Tooltip() t.icon = '" + path +
                                 "' local l = TooltipLine(40, 15) l.icon = t.icon t:addLine(l) "
                                 "t:draw(vec2(50, 40)) t:draw(vec2(50, 40))";
        auto [picture, output] = drawnBy(script, code);
        EXPECT_TRUE(script.valid) << output;
        console = output;
        return picture;
    };
    std::string console;
    const MenuPicture bare = pictureOf(
        [&]
        {
            Tooltip tooltip;
            tooltip.addLine(TooltipLine(40, 15));
            tooltip.draw(glm::vec2(50.0f, 40.0f));
        });
    EXPECT_NE(drawIcons((relativeInside / "icon.png").string(), console).getColors(), bare.getColors());
    EXPECT_EQ(console, "");

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A FIFO opened would wait for a writer and "/dev/zero" read would
        // never end: either ends the program here.
        const Watchdog watchdog("an icon of " + c.path, std::chrono::seconds(30));
        const MenuPicture drawn = drawIcons(c.path, console);
        EXPECT_EQ(drawn.getColors(), bare.getColors());
        // Once for the path, however often it is drawn.
        EXPECT_EQ(console, "texture '" + c.path + "' refused: " + c.reason + "\n");
    }
    IMG_Quit();
}

TEST(TooltipHostileValues, ChatLinesOfHostileArgumentsFailCleanly)
{
    // No client scene shows chat in these scripts: a line that passes the
    // checks goes to the scripting channel as unshown. A call that fails
    // leaves nothing behind (the leak check of the test program watches).
    struct Case
    {
        const char* code;
        const char* error; // "" when the call passes
    };
    const Case cases[] = {
        {"displayChatMessage('a', 'b', 0/0)", ""},
        {"displayChatMessage('a', 'b', 1e300)", ""},
        {"displayChatMessage('a', 'b', -99)", ""},
        {"displayChatMessage('a', 'b', ColorRGB(0/0, 1, 1))", ""},
        {"displayChatMessage(ColorRGB(0/0, 0/0, 0/0), 'b', 1)",
         "invalid type 'userdata' at stack position 1, expected string"},
        {"displayChatMessage('a', ColorHSV(0/0, 1, 1), 3)",
         "invalid type 'userdata' at stack position 2, expected string"},
        {"local c = ColorRGB(0/0, 1, 1) displayChatMessage(c.hue, c, 2)",
         "invalid type 'userdata' at stack position 2, expected string"},
        {"displayChatMessage('a', 'b')", "not enough arguments, expected a value of type 'int' at stack position 3"},
        {"invokeServerFunction('f', {ColorRGB(0/0, 1, 1), {ColorRGB(1, 1, 1)}}, print)",
         "invalid type 'function' at stack position 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const HostileRun run = runHostile(c.code);
        EXPECT_EQ(run.valid, *c.error == '\0');
        EXPECT_NE(run.console.find(c.error), std::string::npos) << run.console;
    }
}
