// The building windows' items: a box shape, whose copy carries an icon and
// which picks the block brush in building mode, and a colour, whose copy
// names it.

#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/ColorSelectionItem.h"
#include "Ildermoor/Building/Windows/UIBoxSelectionItem.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/UISelection.h"
#include "Plans/Box.h"
#include "Plans/NamedColors.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_surface.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The prototype and its clone are compared side by side: the clone must keep the session, the icon
// distance and the box size, and must add a texture of 128 by 128 texels that the prototype lacks.
TEST(UIBoxSelectionItem, OnlyTheCopyCarriesAnIconOfTheBox)
{
    // The test client's renderer draws the icon; the session is only carried along.
    testClient();
    // The address is all that counts here. It is compared with the copy's session below, so
    // nothing on this path may read through it.
    alignas(8) char sessionStandIn[8] = {};
    auto* session = reinterpret_cast<Session*>(sessionStandIn);
    const Box box(glm::vec3(0.0f), glm::vec3(2.0f, 2.0f, 2.0f));
    const UIBoxSelectionItem prototype(session, box, 4.0f);
    EXPECT_EQ(prototype.getTexture(), nullptr);

    const std::unique_ptr<UISelectionItem> copy(prototype.clone());
    // A cast to a reference throws std::bad_cast when clone() yields another type, so the test
    // fails here instead of reading wrong members.
    const auto& boxCopy = dynamic_cast<const UIBoxSelectionItem&>(*copy);
    EXPECT_EQ(boxCopy.session, session);
    EXPECT_EQ(boxCopy.iconDistance, 4.0f);
    EXPECT_EQ(boxCopy.box.size, box.size);
    const Texture* icon = copy->getTexture();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getWidth(), 128);
    EXPECT_EQ(icon->getHeight(), 128);

    // The box's faces fill the middle of the icon in green.
    const std::vector<uint8_t> texels = texelsOf(*icon);
    // The window runs from 54 to 73 on both axes, 20 by 20 texels around the centre at 64, which
    // gives the 400 texels counted.
    int green = 0;
    for (int y = 54; y < 74; ++y)
        for (int x = 54; x < 74; ++x)
        {
            // Rows lie one after another, four bytes to a texel: x 54, y 54 starts at (54 * 128 +
            // 54) * 4 = 27864.
            const uint8_t* texel = &texels[(size_t(y) * 128 + size_t(x)) * 4];
            // The bytes are promoted to int, so adding 100 cannot wrap around. Green 160 over red
            // and blue 40 counts, green 180 over 100 does not.
            green += texel[1] > texel[0] + 100 && texel[1] > texel[2] + 100 ? 1 : 0;
        }
    EXPECT_GT(green, 200) << "of 400 middle texels";

    // For a person to look at, upright (texture rows run from the bottom).
    if (const char* folder = std::getenv("VANTREL_PICTURE_FOLDER"))
    {
        // RGBA32 means the byte order red, green, blue, alpha on any platform, so whole rows can
        // be copied as they are.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        // Surface row 0 takes texel row 127. The target advances by the pitch, because SDL may pad
        // rows beyond 128 * 4 bytes.
        for (int y = 0; y < 128; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch,
                        &texels[size_t(127 - y) * 128 * 4], 128 * 4);
        IMG_SavePNG(surface, (std::string(folder) + "/box-icon.png").c_str());
        SDL_FreeSurface(surface);
    }
}

TEST(UIBoxSelectionItem, SelectingItInBuildingModeTakesTheBlockBrushWithTheBoxSize)
{
    SessionOnTestClient session;
    PlayerBuildingState& building = enterBuildingMode(*session);
    // Starting from the turret brush makes the check below prove a switch to the block brush.
    building.selectTurretBrush();
    UISelection grid(glm::vec2(0.0f), glm::vec2(400.0f, 200.0f), 7);
    grid.insertItem(new UIBoxSelectionItem(&*session, Box(glm::vec3(0.0f), glm::vec3(3.0f, 1.0f, 2.0f)), 15.0f),
                    glm::ivec2(0, 0));
    // Selecting the cell, not calling onSelected() directly, also tests the way from the grid to
    // its item.
    grid.select(glm::ivec2(0, 0));
    EXPECT_EQ(building.getActiveBrush(), &building.getBlockBrush());
    // Three different edge lengths would show up swapped axes.
    EXPECT_EQ(building.getBlockBrush().getSize(), glm::vec3(3.0f, 1.0f, 2.0f));

    // Flying, the selection changes nothing.
    session->getPlayer()->requestState(PlayerState::flying);
    session->getPlayer()->update(0.016f);
    ASSERT_EQ(session->getPlayer()->getStateKind(), PlayerState::flying);
    grid.select(glm::ivec2(0, 0));
    EXPECT_EQ(session->getPlayer()->getStateKind(), PlayerState::flying);

    // Without a session neither.
    UIBoxSelectionItem(nullptr, Box(), 15.0f).onSelected();
}

TEST(ColorSelectionItem, TheCopyNamesItsColourInOnePlainWhiteLine)
{
    struct Case
    {
        const char* name;
        Color color;
        std::string line;
    };
    const Color unnamed(255, 1, 2, 3);
    // If this colour ever got a name, the third case would no longer test what it says, so the
    // test stops here.
    ASSERT_EQ(gut::getColorName(unnamed), "");
    // The colour without a name still expects a tooltip line, only with an empty text.
    const Case cases[] = {
        {"the colour 0", Color(0u), "No color"},
        {"a named colour", Color(255, 0, 0), "Red"},
        {"a colour without a name", unnamed, ""},
    };
    // The session and the window are only carried along, never reached.
    alignas(8) char standIns[2][8] = {};
    auto* session = reinterpret_cast<Session*>(standIns[0]);
    auto* window = reinterpret_cast<BuildingColorsWindow*>(standIns[1]);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ColorSelectionItem prototype(session, window, c.color);
        // The prototype has no tooltip, so the line found below comes from cloning.
        EXPECT_TRUE(prototype.getTooltipLines().empty());
        const std::unique_ptr<UISelectionItem> copy(prototype.clone());
        const auto& colorCopy = dynamic_cast<const ColorSelectionItem&>(*copy);
        EXPECT_EQ(colorCopy.session, session);
        EXPECT_EQ(colorCopy.window, window);
        EXPECT_EQ(colorCopy.color, c.color);
        // front() on an empty vector is undefined, so a wrong count has to end the test.
        ASSERT_EQ(copy->getTooltipLines().size(), 1u);
        const UITooltipLine& line = copy->getTooltipLines().front();
        EXPECT_EQ(line.text, c.line);
        EXPECT_FALSE(line.bold);
        EXPECT_FALSE(line.italic);
        EXPECT_EQ(line.color, Color(255, 255, 255));
    }
}
