// The credits state on the test program's client: the list's layout, the
// supporter lines, the keys, the wheel and the end, and what a frame leaves
// in the back buffer.

#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/States/ClientCreditsState.h"
#include "Ildermoor/States/CreditsData.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"

#include <SDL2/SDL_keycode.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// The size expected of the test client's window. The list's starting position and the pixel
// positions below are worked out from it, so another window size changes those numbers too.
constexpr int creditsTestWidth = 640;
constexpr int creditsTestHeight = 480;

// A data set whose every text tells where it belongs.
CreditsData creditsTestData()
{
    CreditsData data;
    data.design = "design";
    data.engine = {"engine 1", "engine 2"};
    data.music = {"music", {"music address"}};
    data.icons = {"icons", {"icons address"}};
    data.furtherGraphics = {"graphics", {"graphics address"}};
    // The second effect has two addresses, to show that each address gets a line of its own while
    // the single spacer follows the last one.
    data.soundEffects = {{
        {"sound 1", {"sound 1 address"}},
        {"sound 2", {"sound 2 address a", "sound 2 address b"}},
        {"sound 3", {"sound 3 address"}},
        {"sound 4", {"sound 4 address"}},
        {"sound 5", {"sound 5 address"}},
    }};
    // Out of order and four in number: the layout must sort them and break the line after three,
    // giving "a - b - c" and "d".
    data.backers = {"b", "a", "c", "d"};
    data.supporters = {"x"};
    data.specialThanks = {"thanks 1", "thanks 2"};
    data.closingLine = "closing";
    data.smallClosingLines = {"small 1", "small 2"};
    return data;
}

// The height the list takes when drawn, as the state draws it.
float creditsListHeight(const std::vector<CreditsLine>& lines)
{
    float height = 0.0f;
    // Every line is measured at its own font size, spacers included. The test of the credits' end
    // aims by this sum, so the font and the width given here must stay those the state draws with.
    for (const CreditsLine& line : lines)
        height += TextRenderer("Xolonium", line.fontSize, false, false).measureText(line.text, 1000.0f).y;
    return height;
}

} // namespace

TEST(ClientCreditsState, BuildsTheSevenSectionsWithTheirSizesAndSpacers)
{
    // The spacers are not uniform. Two 25-pixel ones follow the design, sound effects and
    // supporters sections, three follow engine, music and graphics, and a single one parts backers
    // from supporters. Between sound effects the spacer has size 15.
    const std::vector<CreditsLine> expected = {
        {35, "Design & Development"},
        {25, "design"},
        {25, ""},
        {25, ""},
        {35, "Engine Development"},
        {25, "engine 1"},
        {25, "engine 2"},
        {25, ""},
        {25, ""},
        {25, ""},
        {35, "Music By"},
        {25, "music"},
        {15, "music address"},
        {25, ""},
        {25, ""},
        {25, ""},
        {35, "Graphics"},
        {25, "Icons By"},
        {25, "icons"},
        {15, "icons address"},
        {25, ""},
        {25, "graphics"},
        {15, "graphics address"},
        {25, ""},
        {25, ""},
        {25, ""},
        {35, "Sound Effects"},
        {25, "sound 1"},
        {15, "sound 1 address"},
        {15, ""},
        {25, "sound 2"},
        {15, "sound 2 address a"},
        {15, "sound 2 address b"},
        {15, ""},
        {25, "sound 3"},
        {15, "sound 3 address"},
        {15, ""},
        {25, "sound 4"},
        {15, "sound 4 address"},
        {15, ""},
        {25, "sound 5"},
        {15, "sound 5 address"},
        {25, ""},
        {25, ""},
        {35, "Backers:"},
        {25, "a - b - c"},
        {25, "d"},
        {25, ""},
        {20, "x"},
        {25, ""},
        {25, ""},
        {35, "Special Thanks To:"},
        {25, "thanks 1"},
        {25, "thanks 2"},
        {25, "closing"},
        {20, "small 1"},
        {20, "small 2"},
    };
    EXPECT_EQ(ClientCreditsState::buildLines(creditsTestData()), expected);
}

TEST(ClientCreditsState, TheGameNamesEverySourceAndNoEmptyEntry)
{
    const CreditsData& data = CreditsData::builtIn();
    // Both sets are empty in the game itself, so the joined lines of names are covered only by the
    // made-up data of the other tests.
    EXPECT_TRUE(data.backers.empty());
    EXPECT_TRUE(data.supporters.empty());
    EXPECT_EQ(data.icons.name, "GameIcons");
    ASSERT_FALSE(data.icons.addresses.empty());
    EXPECT_NE(data.icons.addresses.front().find("https://github.com/game-icons/icons"), std::string::npos);
    EXPECT_NE(data.furtherGraphics.name.find("DejaVu Sans"), std::string::npos);
    EXPECT_NE(data.furtherGraphics.name.find("Liberation Sans"), std::string::npos);
    // Spacers are the layout's; every credited entry has a text.
    std::vector<std::string> texts = {data.design, data.engine[0], data.engine[1], data.closingLine};
    // The names are gathered first and checked in one loop below. A new field of the data has to
    // be added to this gathering by hand, or its text goes unchecked.
    for (const CreditsData::Entry* entry : {&data.music, &data.icons, &data.furtherGraphics})
        texts.push_back(entry->name);
    for (const CreditsData::Entry& entry : data.soundEffects)
    {
        texts.push_back(entry.name);
        EXPECT_FALSE(entry.addresses.empty()) << entry.name;
    }
    for (const std::string& text : texts)
        EXPECT_FALSE(text.empty());
}

TEST(ClientCreditsState, JoinsSupportersThreeToALineInTheSetsOrder)
{
    struct Case
    {
        std::set<std::string> names;
        std::vector<std::string> lines;
    };
    // The set sorts the names, so the order written here has no effect. Seven names fill two lines
    // of three and leave "g" on a third, without a trailing separator; no names give no line at
    // all, not an empty one.
    const Case cases[] = {
        {{}, {}},
        {{"solo"}, {"solo"}},
        {{"b", "a"}, {"a - b"}},
        {{"c", "a", "b"}, {"a - b - c"}},
        {{"g", "f", "e", "d", "c", "b", "a"}, {"a - b - c", "d - e - f", "g"}},
        // Byte-wise order: capitals first.
        {{"bob", "Zed", "al", "Al", "cy", "Bo"}, {"Al - Bo - Zed", "al - bob - cy"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines.size());
        std::vector<CreditsLine> expected;
        for (const std::string& line : c.lines)
            expected.push_back({20, line});
        // The size passed in must come back on every line: the layout uses 20 for supporters but
        // 25 for backers.
        EXPECT_EQ(ClientCreditsState::supporterLines(c.names, 20), expected);
    }
}

TEST(ClientCreditsState, AnyKeyEndsTheCreditsAndTheWheelScrollsWithoutLimit)
{
    Client& client = testClient();
    {
        ClientCreditsState state(&client);
        EXPECT_EQ(state.stateId(), int(ClientStateId::Credits));
        // The list starts 200 pixels above the window's bottom edge: 480 - 200 = 280.
        EXPECT_EQ(state.getScrollY(), float(creditsTestHeight - 200));
        EXPECT_EQ(state.getLines(), ClientCreditsState::buildLines(CreditsData::builtIn()));

        // The list rises 50 pixels a second; a text event changes nothing.
        state.update(0.5f);
        // Half a second moves it by 25 pixels: 280 - 25 = 255. The wheel steps below count on from
        // here.
        EXPECT_FLOAT_EQ(state.getScrollY(), 255.0f);
        TextInputEvent text("x");
        EXPECT_TRUE(state.receive(text));

        struct Wheel
        {
            float wheel;
            float scrollY;
        };
        // Each wheel unit moves the list 100 pixels, and the steps add up: 255 + 100 = 355, 355 -
        // 250 = 105, 105 - 4000 = -3895, -3895 + 6000 = 2105. Neither end is clamped.
        const Wheel wheels[] = {{1.0f, 355.0f}, {-2.5f, 105.0f}, {0.0f, 105.0f}, {-40.0f, -3895.0f}, {60.0f, 2105.0f}};
        for (const Wheel& step : wheels)
        {
            // The middle numbers are not zero either, yet only the last one may move the list.
            MouseInputEvent event(-1, -1, 5.0f, 5.0f, 3.0f, 4.0f, step.wheel);
            EXPECT_TRUE(state.receive(event));
            EXPECT_FLOAT_EQ(state.getScrollY(), step.scrollY);
        }
        // A button counts as a mouse event too.
        MouseInputEvent button(1, 1, 5.0f, 5.0f, 0.0f, 0.0f, -1.0f);
        EXPECT_TRUE(state.receive(button));
        EXPECT_FLOAT_EQ(state.getScrollY(), 2005.0f);
        // A change of resolution must not send the list back to its start.
        state.onResolutionChanged();
        EXPECT_FLOAT_EQ(state.getScrollY(), 2005.0f);
        EXPECT_EQ(state.nextState(), int(ClientStateId::Credits));
    }
    // A release ends the credits just as a press does, even when this state never saw the press.
    // Each round needs a new state, since the first key already finishes one.
    for (const int keyState : {1, 0})
    {
        SCOPED_TRACE(keyState);
        ClientCreditsState state(&client);
        KeyboardInputEvent key(SDLK_a, keyState);
        EXPECT_TRUE(state.receive(key));
        EXPECT_TRUE(state.isFinished());
        EXPECT_EQ(state.nextState(), int(ClientStateId::MainMenu));
    }
}

TEST(ClientCreditsState, EndsOnlyInAFrameDrawnWithTheListsEnd350PixelsAboveTheTop)
{
    Client& client = testClient();
    ClientCreditsState state(&client);
    const float height = creditsListHeight(state.getLines());
    // Guards the measurement: a height near zero would make the positions below meaningless.
    ASSERT_GT(height, 1000.0f);
    // Each position is that of the list's end.
    const float ends[] = {-340.0f, -360.0f};
    // The two ends lie on either side of the limit of -350, so the first frame must leave the
    // state running and the second must finish it.
    for (const float end : ends)
    {
        SCOPED_TRACE(end);
        // The list's end lies at the scroll position plus the height, and a wheel unit is 100
        // pixels. With a height of 2000 and the start at 280, an end at -340 takes (-340 - 2000 -
        // 280) / 100 = -26.2 units; the second round then takes -0.2.
        MouseInputEvent wheel(-1, -1, 0.0f, 0.0f, 0.0f, 0.0f, (end - height - state.getScrollY()) / 100.0f);
        state.receive(wheel);
        // Scrolling past the limit is not enough by itself: until a frame is drawn the state still
        // names itself as the next one.
        EXPECT_EQ(state.nextState(), int(ClientStateId::Credits));
        state.render();
        Rendering::getInstance()->present(false);
        EXPECT_EQ(state.isFinished(), end < -350.0f);
    }
    EXPECT_EQ(state.nextState(), int(ClientStateId::MainMenu));
}

TEST(ClientCreditsState, DrawsTheHeadingWhiteInTheMiddleOnBlack)
{
    Client& client = testClient();
    ClientCreditsState state(&client);
    // Three units up bring the heading into view. From the starting position of 280 it would lie
    // some 530 pixels down, below the window's 480.
    MouseInputEvent wheel(-1, -1, 0.0f, 0.0f, 0.0f, 0.0f, -3.0f);
    state.receive(wheel);
    state.render();
    std::vector<uint8_t> pixels(size_t(creditsTestWidth) * creditsTestHeight * 4);
    // Read before the frame is presented, because a buffer swap leaves the back buffer's contents
    // undefined. Four bytes a pixel keep the rows free of padding under OpenGL's default
    // alignment.
    glReadPixels(0, 0, creditsTestWidth, creditsTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Rendering::getInstance()->present(false);
    saveClientPicture(pixels, creditsTestWidth, creditsTestHeight, "credits");

    // The first box starts at 480 - 200 - 300 = -20; the heading is centred
    // in its 500 pixels, about 230 pixels down.
    int left = creditsTestWidth;
    // The limits start reversed, so the first white pixel sets them. With no white pixel at all,
    // the top stays at 480 and fails the check below.
    int right = 0;
    int top = creditsTestHeight;
    // At 640 pixels the 35-pixel heading is some 400 wide and starts near
    // column 117, so the black margin checked is the left sixth.
    int leftMarginLit = 0;
    for (int row = 0; row < creditsTestHeight; ++row)
        for (int column = 0; column < creditsTestWidth; ++column)
        {
            // OpenGL returns the bottom row first, so the picture's row 0 is row 479 of the
            // buffer.
            const uint8_t* pixel = &pixels[(size_t(creditsTestHeight - 1 - row) * creditsTestWidth + column) * 4];
            const bool white = pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
            const bool dark = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
            // Columns 0 to 105. This comes before the skip of pixels that are not white, since
            // even a faint one counts against the margin.
            if (column < creditsTestWidth / 6 && !dark)
                ++leftMarginLit;
            if (!white)
                continue;
            top = std::min(top, row);
            // Only the heading's rows count towards its width; lines further down would otherwise
            // shift the middle measured here.
            if (row < 260)
            {
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    EXPECT_EQ(leftMarginLit, 0);
    EXPECT_GT(top, 200);
    EXPECT_LT(top, 240);
    // "Design & Development" at 35 pixels, centred on column 320.
    EXPECT_NEAR((left + right) / 2.0f, creditsTestWidth / 2.0f, 12.0f);
    EXPECT_GT(right - left, 200);
}
