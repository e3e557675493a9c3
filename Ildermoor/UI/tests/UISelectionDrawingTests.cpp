// The selection grid's drawing: what it adds to its menu's batches, and the
// frames read back from the test frame buffer.

#include "MenuTesting.h"
#include "UISelectionTesting.h"
#include "WidgetTesting.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/UI/UIPalette.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_surface.h>
#include <cstdint>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

const Color selectionWhite(255, 255, 255);
const Color selectionRed(255, 0, 0);
const Color selectionGreen(0, 255, 0);

// Three columns of 50-pixel cells: cell (c, r) runs from
// (25 + 55c, 25 + 55r) over 50 x 50; rows show from y 25 to 135.
UISelection* addDrawnSelectionGrid(WidgetMenu& drawn)
{
    // The width of 170 is three cells of 50 and four gaps of 5, so the columns start at x 25, 80
    // and 135.
    return drawn.add(new UISelection(glm::vec2(20.0f, 20.0f), glm::vec2(190.0f, 140.0f), 3));
}

// A set drops order and repeats, so a test can ask whether a colour occurs without knowing where
// its triangles lie in the batch.
std::set<uint32_t> selectionTriangleColors(const UIMenu::LayerBatch& batch)
{
    std::set<uint32_t> colors;
    for (const Vertex2D& vertex : batch.triangles)
        colors.insert(Color(vertex.color).toInt());
    return colors;
}

// For a person to look at: the picture upright, set VANTREL_PICTURE_FOLDER.
void saveSelectionPicture(const MenuPicture& picture, const std::string& name)
{
    const char* folder = std::getenv("VANTREL_PICTURE_FOLDER");
    if (folder == nullptr)
        return;
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any platform, which the
    // four writes below rely on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.getWidth(), picture.getHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const Color color = picture.at(x, y);
            // Rows are pitch bytes apart, which can be more than 4 * width, so the row start must
            // come from pitch.
            auto* target = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch + 4 * x;
            target[0] = color.r;
            target[1] = color.g;
            target[2] = color.b;
            // Full alpha whatever the frame buffer holds, or parts of the saved picture could look
            // transparent in a viewer.
            target[3] = 255;
        }
    IMG_SavePNG(surface, (std::string(folder) + "/" + name).c_str());
    SDL_FreeSurface(surface);
}

// A 32 x 32 texture rendered into, red in its upper half and green in its
// lower one as a picture shows it.
class RedOverGreenSelectionPicture
{
public:
    // Keeps only a reference, so the rendering has to outlive this object.
    RedOverGreenSelectionPicture(Rendering& rendering) : rendering(rendering) {}

    // Inside a frame: the target is the test's frame buffer around it.
    void paint()
    {
        sampleWithoutAnisotropy(texture);
        // Repeating, the bottom row would blend with the top one.
        texture.setWrapMode(Texture::WrapMode::ClampToEdge);
        // The whole texture turns green first; the red rectangle then covers rows 0 to 16 and
        // leaves the lower half.
        texture.clear(selectionGreen);
        // Push and pop bracket the change of target, so that what is drawn after paint() lands in
        // the test's frame buffer again.
        rendering.pushRenderTarget();
        rendering.setRenderTarget(&texture);
        QuadRenderer::renderRect(glm::vec2(0.0f), glm::vec2(32.0f, 16.0f), selectionRed, 0);
        rendering.popRenderTarget();
    }

    Texture texture{32, 32, GL_RGBA};

private:
    Rendering& rendering;
};

} // namespace

TEST_F(MenuDrawingTest, AGridDrawsItsPanelCellsMarksPicturesAndColourFrames)
{
    UILog log;
    WidgetMenu drawn;
    UISelection* grid = addDrawnSelectionGrid(drawn);
    // Drawing is batched by layer, hence the index 2 in the batchOf calls below.
    grid->setLayer(2);
    Texture texture(8, 8, GL_RGBA);
    auto* pictured = new RecordingSelectionItem(log, "pictured");
    pictured->texture = &texture;
    pictured->color = selectionRed;
    grid->insertItem(pictured, glm::ivec2(0, 0));
    grid->insertItem(new RecordingSelectionItem(log, "hovered"), glm::ivec2(1, 0));
    grid->addEmptyCell(glm::ivec2(2, 0));
    grid->select(glm::ivec2(2, 0));
    // (105, 50) is the middle of cell (1, 0), which spans x 80 to 130 and y 25 to 75.
    MouseInputEvent motion(-1, -1, 105.0f, 50.0f, 1.0f, 0.0f, 0.0f);
    grid->receive(motion);
    // The picture is not needed here; drawing the frame fills the batches that the checks read.
    frameOf(drawn.menu);

    const UIMenu::LayerBatch& batch = batchOf(drawn.menu, 2);
    const std::vector<Vertex2D>& triangles = batch.triangles;
    // Two fills share the grid's full rectangle: the plain panel first, the gradient on top of it.
    const std::vector<size_t> panel = filledRectStarts(batch, grid->lower, grid->upper);
    ASSERT_EQ(panel.size(), 2u);
    EXPECT_EQ(Color(triangles[panel[0]].color), ui::panelColor());
    const std::vector<Color> sheen = ui::windowGradientColors();
    EXPECT_EQ(Color(triangles[panel[1]].color), sheen[0]);
    // A filled rectangle is two triangles, six vertices, so + 5 is its last one, at the corner
    // opposite the first.
    EXPECT_EQ(Color(triangles[panel[1] + 5].color), sheen[3]);

    struct Case
    {
        const char* name;
        glm::vec2 lower;
        std::vector<Color> fills;
    };
    // Fills are listed in drawing order: the panel colour under each cell, then the colour of its
    // state. The pictured cell is neither hovered nor selected and so has one fill; its texture
    // goes into a separate list.
    const Case cases[] = {
        {"pictured", {25.0f, 25.0f}, {ui::panelColor()}},
        {"hovered", {80.0f, 25.0f}, {ui::panelColor(), ui::buttonHoverColor()}},
        {"selected", {135.0f, 25.0f}, {ui::panelColor(), ui::buttonPressedColor()}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<size_t> starts = filledRectStarts(batch, c.lower, c.lower + glm::vec2(50.0f));
        ASSERT_EQ(starts.size(), c.fills.size());
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_EQ(Color(triangles[starts[i]].color), c.fills[i]);
    }

    // The picture covers its cell upright: v from 1 at the top to 0.
    const std::optional<PictureExtent> picture = plainPictureOf(batch);
    // Stops the test here if no picture was found, since the lines below read through the
    // optional.
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->lower, glm::vec2(25.0f));
    EXPECT_EQ(picture->upper, glm::vec2(75.0f));
    const std::vector<Vertex2D>& quad = batch.pictures.at(&texture);
    EXPECT_EQ(quad.front().texcoord, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(quad.back().texcoord, glm::vec2(1.0f, 0.0f));

    // The colour frame's corners, and the lines: the panel's border and the
    // white outline of the selected cell.
    const std::set<uint32_t> colors = selectionTriangleColors(batch);
    // White minus red leaves 0 in alpha and red and 255 in green and blue; 255 * 0.75 is 191.25,
    // cut to 191. Color takes alpha first, so the expected value is opaque.
    const Color lightest = selectionRed + (selectionWhite - selectionRed) * 0.75f;
    EXPECT_EQ(lightest, Color(255, 255, 191, 191));
    for (const Color& corner : {lightest, selectionRed * 0.9f, selectionRed * 0.7f})
        EXPECT_EQ(colors.count(corner.toInt()), 1u) << corner;
    // The sets must be equal, so the item's colour frame may not add lines of its own: it is made
    // of triangles.
    EXPECT_EQ(lineColorsOf(batch), (std::set<uint32_t>{ui::borderColor().toInt(), selectionWhite.toInt()}));

    grid->setBackgroundHidden(true);
    frameOf(drawn.menu);
    EXPECT_TRUE(filledRectStarts(batchOf(drawn.menu, 2), grid->lower, grid->upper).empty());
    // Hiding the background removed only the two large fills; hiding the grid must leave no
    // triangles at all.
    grid->hide();
    frameOf(drawn.menu);
    EXPECT_TRUE(batchOf(drawn.menu, 2).triangles.empty());
}

// Reads the marks back as pixels: the outline around cell (0, 0) and the frame inside cell (1, 0).
TEST_F(MenuDrawingTest, ASelectedCellIsOutlinedInWhiteAndAColouredItemFramed)
{
    setSize(200, 160);
    UILog log;
    WidgetMenu drawn;
    UISelection* grid = addDrawnSelectionGrid(drawn);
    grid->setBackgroundHidden(true);
    auto* coloured = new RecordingSelectionItem(log, "coloured");
    coloured->color = selectionRed;
    grid->insertItem(coloured, glm::ivec2(1, 0));
    grid->addEmptyCell(glm::ivec2(0, 0));
    grid->select(glm::ivec2(0, 0));
    // On black, neither the bare background nor a dark cell can pass for the white outline or the
    // red frame.
    const MenuPicture screen = frameOf(drawn.menu, Color(0, 0, 0));
    saveSelectionPicture(screen, "selection-grid-marks.png");

    // The limit of 250 also keeps out the lightest part of the red frame, whose green and blue are
    // 191.
    auto isWhite = [](const Color& c) { return c.r > 250 && c.g > 250 && c.b > 250; };
    // The outline from (24, 24) to (76, 76), one pixel outside the cell.
    expectBounds(boundsWhere(screen, isWhite), drawnBox(24.0f, 24.0f, 76.0f, 76.0f));

    // Two pixels of frame, lightest at the top left, darkest at the bottom right.
    EXPECT_TRUE(menuColorNear(screen.at(80, 25), Color(255, 191, 191)));
    EXPECT_TRUE(menuColorNear(screen.at(81, 26), Color(255, 191, 191)));
    // Cell (1, 0) ends at (130, 75), so (128, 73) lies in the two-pixel frame at its far corner.
    // The limits are loose: they ask for a clear red without any white mixed in.
    const Color bottomRight = screen.at(128, 73);
    EXPECT_GT(bottomRight.r, 100);
    EXPECT_LT(bottomRight.g, 10);
    // Three pixels in from the cell's corner at (80, 25), just past the frame.
    const Color inside = screen.at(83, 28);
    EXPECT_LT(inside.r, 80) << "the frame is two pixels wide";
}

TEST_F(MenuDrawingTest, ACellScrolledHalfOutAtTheTopShowsTheLowerPartOfItsPictureUpright)
{
    setSize(200, 160);
    UILog log;
    WidgetMenu drawn;
    UISelection* grid = addDrawnSelectionGrid(drawn);
    grid->setBackgroundHidden(true);
    RedOverGreenSelectionPicture picture(*rendering);
    auto* pictured = new RecordingSelectionItem(log, "pictured");
    pictured->texture = &picture.texture;
    grid->insertItem(pictured, glm::ivec2(0, 0));
    // With the pictured item this makes nine cells, three rows of 160 pixels in all with their
    // gaps. Only 110 pixels show, so the grid has room to scroll.
    for (int i = 0; i < 8; ++i)
        grid->addEmptyCell(UISelection::noCell);
    grid->scroll(1);
    // The offset nears its target of 1 step by step: 0.2, 0.36 and 0.488 if each update covers a
    // fifth of the way left.
    for (int i = 0; i < 3; ++i)
        grid->update();
    // 0.488 rows up: the cell's top at 25 - 26.84, only 46 % of it shows.
    ASSERT_NEAR(grid->getScrollOffset(), 0.488f, 1e-5f);

    // The texture is painted inside the frame and before the menu is drawn, because the menu
    // samples it.
    const MenuPicture screen = pictureOf(
        [&]
        {
            picture.paint();
            drawn.menu.renderOverlay();
        });
    saveSelectionPicture(screen, "selection-grid-scrolled.png");
    const PixelBounds green =
        boundsWhere(screen, [](const Color& c) { return menuColorNear(c, selectionGreen, 8); });
    // At 55 pixels a row the cell spans y -1.84 to 48.16. Its red half ends at 23.16, above the
    // visible area, so all that shows from 25 on is green.
    EXPECT_EQ(green.top, 25) << "drawn from L.y + spacing";
    // Row 47 is the last whose middle, 47.5, lies above the cell's end at 48.16.
    EXPECT_EQ(green.bottom, 47);
    EXPECT_EQ(green.left, 25);
    EXPECT_EQ(green.right, 74);
    const PixelBounds red = boundsWhere(screen, [](const Color& c) { return c.r > 128 && c.g < 128; });
    // A right edge of -1 means that no pixel matched.
    EXPECT_EQ(red.right, -1) << "the upper part stays hidden";
}

TEST_F(MenuDrawingTest, TheDraggedPictureFollowsTheMouseAndTheHoveredItemShowsItsTooltip)
{
    setSize(300, 200);
    sampleMenuFontsTexelForTexel();
    UILog log;
    WidgetMenu drawn;
    UISelection* grid = addDrawnSelectionGrid(drawn);
    RedOverGreenSelectionPicture picture(*rendering);
    auto* pictured = new RecordingSelectionItem(log, "pictured");
    pictured->texture = &picture.texture;
    pictured->tooltipLines.push_back(UITooltipLine{false, false, selectionWhite, "Hull"});
    grid->insertItem(pictured, glm::ivec2(0, 0));
    auto* other = new RecordingSelectionItem(log, "other");
    // The same lines as the first item, so that a missing tooltip later can only come from the
    // drag.
    other->tooltipLines = pictured->tooltipLines;
    grid->insertItem(other, glm::ivec2(1, 0));

    MouseInputEvent onCell(-1, -1, 50.0f, 50.0f, 1.0f, 0.0f, 0.0f);
    grid->receive(onCell);
    const MenuPicture hovered = pictureOf(
        [&]
        {
            picture.paint();
            drawn.menu.renderOverlay();
        });
    // The tooltip's opaque black box starts 25 pixels below the mouse.
    EXPECT_TRUE(menuColorNear(hovered.at(53, 78), Color(0, 0, 0)));

    // The press lands on the pictured item; moving away with the button held and then updating
    // turns it into a drag.
    deliver(*grid, mousePress(1, 50.0f, 50.0f));
    // x 245 is well right of the grid, which ends at 190, so the dragged picture lies on the bare
    // white background.
    MouseInputEvent away(-1, -1, 245.0f, 100.0f, 195.0f, 50.0f, 0.0f);
    grid->receive(away);
    grid->update();
    ASSERT_TRUE(grid->isDragging());
    const MenuPicture dragged = pictureOf(
        [&]
        {
            picture.paint();
            drawn.menu.renderOverlay();
        });
    saveSelectionPicture(dragged, "selection-grid-dragged.png");
    // One cell's size around the mouse, upright.
    EXPECT_TRUE(menuColorNear(dragged.at(245, 85), selectionRed, 8));
    // The picture spans (220, 75) to (270, 125) around the mouse and changes from red to green at
    // y 100. The white checks at x 218 and 272 lie two pixels outside it.
    EXPECT_TRUE(menuColorNear(dragged.at(245, 115), selectionGreen, 8));
    EXPECT_TRUE(menuColorNear(dragged.at(218, 100), selectionWhite));
    EXPECT_TRUE(menuColorNear(dragged.at(272, 100), selectionWhite));

    // Over another item with lines: no tooltip while dragging.
    MouseInputEvent overOther(-1, -1, 105.0f, 50.0f, -140.0f, -50.0f, 0.0f);
    grid->receive(overOther);
    grid->update();
    // Shows that the grid does see the other item under the mouse, so the tooltip is not missing
    // for want of a hovered cell.
    ASSERT_EQ(grid->getHoveredCell(), glm::ivec2(1, 0));
    ASSERT_TRUE(grid->isDragging());
    const MenuPicture overItem = pictureOf(
        [&]
        {
            picture.paint();
            drawn.menu.renderOverlay();
        });
    // The dragged picture now spans y 25 to 75 around (105, 50), with y 35 in its red half.
    EXPECT_TRUE(menuColorNear(overItem.at(105, 35), selectionRed, 8));
    // The same offset from the mouse, 3 right and 28 down, at which the first picture showed the
    // box. It lies below the dragged picture's end at 75, so that cannot cover a tooltip.
    EXPECT_FALSE(menuColorNear(overItem.at(108, 78), Color(0, 0, 0), 20)) << "no tooltip box";
}
