/*
 * Checks from the outside which texture a UIPicture holds, when it becomes dirty and what it
 * draws. A path leads to the shared texture that rendering->getTexture returns, so tests compare
 * pointers with that one, while a size or an empty path gives the picture a texture of its own.
 * State tests call setters and fill directly and clear the dirty flag before the step they judge.
 * Drawing tests put the picture in a WidgetMenu, then either run a frame and read the layer
 * batches it filled, or capture the screen and sample pixels.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIPicture.h"
#include "Utilities/Rect.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const char* const pictureTestImage = "data/textures/plates0_windows.png";

// The texture coordinates of the layer's plain or highlighted picture
// vertex at the point, or none.
std::optional<glm::vec2> pictureTexcoordAt(const UIMenu::TextureVertices& pictures, const glm::vec2& point)
{
    // The vertices are grouped by texture, so each group is searched and the first match wins.
    // Exact comparison works because the callers pass the very corner the picture was built with.
    for (const auto& [texture, vertices] : pictures)
        for (const Vertex2D& vertex : vertices)
            if (glm::vec2(vertex.position) == point)
                return vertex.texcoord;
    // An empty optional never equals a coordinate, so a missing vertex fails the caller's
    // EXPECT_EQ instead of passing as (0, 0).
    return std::nullopt;
}

// The first texel of the texture, as RGBA bytes.
std::vector<uint8_t> firstTexelOf(const Texture& texture)
{
    const std::vector<uint8_t> texels = texelsOf(texture);
    // The texture must hold at least one texel of four bytes, or begin() + 4 runs past the end.
    return std::vector<uint8_t>(texels.begin(), texels.begin() + 4);
}

} // namespace

// Ownership shows in two ways: by pointer identity with the cached texture, and by that texture
// still answering after the pictures are destroyed at the end of the inner block.
TEST_F(MenuDrawingTest, APictureOwnsOnlyATextureOfItsOwn)
{
    // The area is 64 by 32, twice the 32 by 16 texture built below, so a size taken from the wrong
    // one of the two would show.
    const Rect rect = rectFrom(10, 10, 74, 42);
    Texture* const cached = rendering->getTexture(pictureTestImage);
    // The baseline for the same question after the block, when the pictures that shared this
    // pointer are gone.
    ASSERT_EQ(cached->getWidth(), 256);
    {
        const UIPicture own(32, 16, rect);
        ASSERT_NE(own.getTexture(), nullptr);
        EXPECT_NE(own.getTexture(), cached);
        EXPECT_EQ(own.getTexture()->getSize(), glm::vec2(32.0f, 16.0f));
        EXPECT_EQ(own.getPath(), "");
        EXPECT_EQ(own.getColor(), Color(255, 255, 255));
        // The picture asks for the whole area it is offered, 300 by 500, and neither its texture's
        // 32 by 16 nor its own 64 by 32.
        EXPECT_EQ(own.getPreferredSize(rectFrom(0, 0, 300, 500)), glm::vec2(300.0f, 500.0f));

        const UIPicture file(pictureTestImage, rect);
        EXPECT_EQ(file.getTexture(), cached);
        EXPECT_EQ(file.getTextureWidth(), 256);
        EXPECT_EQ(file.getTextureHeight(), 256);
        // A size given along with a path does not resize the image: the pointer is still the 256
        // wide cached texture, while getTextureWidth answers 10.
        const UIPicture sizedFile(pictureTestImage, 10, 20, rect.lower, rect.upper);
        EXPECT_EQ(sizedFile.getTexture(), cached);
        EXPECT_EQ(sizedFile.getTextureWidth(), 10) << "only stored";
        // With an empty path the same constructor uses the size, here to make an 8 by 4 texture.
        const UIPicture sizedOwn("", 8, 4, rect);
        EXPECT_EQ(sizedOwn.getTexture()->getSize(), glm::vec2(8.0f, 4.0f));
    }
    // The cache's texture outlived the pictures that showed it.
    EXPECT_EQ(cached->getWidth(), 256);
    // An empty path calls for an own texture, but this constructor is given no size to make one
    // with, so it throws.
    EXPECT_THROW(UIPicture("", rect), std::invalid_argument);
}

// The dirty flag follows the path, not the texture: setPicture with an unchanged path still
// fetches a texture but leaves the flag alone. fill changes pixels and flag for an own texture and
// does nothing for a cached one, which other pictures may be showing.
TEST_F(MenuDrawingTest, SetPictureFetchesAgainAndFillTouchesOnlyAnOwnTexture)
{
    const Rect rect = rectFrom(0, 0, 64, 64);
    const Color red(255, 0, 0);
    const std::vector<uint8_t> redTexel = {255, 0, 0, 255};
    Texture* const cached = rendering->getTexture(pictureTestImage);
    // Copied before anything is filled, so that the cached texture can be compared with its
    // original state later.
    const std::vector<uint8_t> imageTexel = firstTexelOf(*cached);
    // If the image began with a red texel, the later check that fill left it alone could not tell
    // the two apart.
    ASSERT_NE(imageTexel, redTexel);

    UIPicture own(4, 4, rect);
    own.fill(red);
    EXPECT_EQ(firstTexelOf(*own.getTexture()), redTexel);
    EXPECT_TRUE(own.isDirty());
    // The GL name is kept because the pointer may repeat when the allocator reuses an address. Two
    // different names prove that there are two textures.
    const unsigned int filledName = own.getTexture()->getName();
    own.setDirty(false);
    // The path is already empty, yet the 4 by 4 texture is replaced by a new one of the same size,
    // and the red filling is lost with the old one.
    own.setPicture("");
    EXPECT_FALSE(own.isDirty()) << "the same path";
    EXPECT_NE(own.getTexture()->getName(), filledName) << "a new texture";
    EXPECT_NE(firstTexelOf(*own.getTexture()), redTexel) << "the filled one is gone";
    EXPECT_EQ(own.getTexture()->getSize(), glm::vec2(4.0f));

    own.setPicture(pictureTestImage);
    EXPECT_TRUE(own.isDirty());
    EXPECT_EQ(own.getTexture(), cached);

    UIPicture file(pictureTestImage, rect);
    file.setDirty(false);
    file.fill(red);
    EXPECT_FALSE(file.isDirty());
    EXPECT_EQ(firstTexelOf(*cached), imageTexel) << "the cache's texture is left alone";
    file.setPicture(pictureTestImage);
    EXPECT_FALSE(file.isDirty());
    EXPECT_EQ(file.getTexture(), cached);
    // Going from the file to an empty path is a change, so the picture turns dirty. The size for
    // the new own texture is the one remembered from the image, 256 by 256.
    file.setPicture("");
    EXPECT_TRUE(file.isDirty());
    EXPECT_EQ(file.getTexture()->getSize(), glm::vec2(256.0f)) << "an own texture of the image's size";

    // Setters mark dirty only on a change.
    const std::vector<std::function<void(bool)>> setters = {
        [&](bool on) { file.setColor(on ? red : Color(255, 255, 255)); },
        [&](bool on) { file.setFramed(on); },
        [&](bool on) { file.setFlipped(on); },
        [&](bool on) { file.setHighlighted(on); },
    };
    // Called with false, each setter repeats the state the picture already has (white, no frame,
    // not flipped, not highlighted) and must leave it clean. Called with true, it changes that
    // state.
    for (size_t i = 0; i < setters.size(); ++i)
    {
        SCOPED_TRACE(i);
        file.setDirty(false);
        setters[i](false);
        EXPECT_FALSE(file.isDirty());
        setters[i](true);
        EXPECT_TRUE(file.isDirty());
    }
}

// Highlighting decides before flipping: a highlighted picture goes into its own list with v 0 at
// the top even when flipped is set as well. The frame's lines are found in the layer above the
// picture's, 4 for a picture on 3.
TEST_F(MenuDrawingTest, APictureDrawsHighlightedBeforeFlippedAndItsFrameOneLayerUp)
{
    struct Case
    {
        const char* name;
        bool highlighted;
        bool flipped;
        bool framed;
        bool hidden;
        // Where the picture goes, and its v at the top-left corner.
        bool inHighlighted;
        // 0 is the upright picture; flipping swaps v, so the top-left corner then gets 1.
        float topV;
    };
    const Case cases[] = {
        {"plain", false, false, false, false, false, 0.0f},
        {"flipped", false, true, false, false, false, 1.0f},
        {"highlighted", true, false, false, false, true, 0.0f},
        {"highlighted and flipped", true, true, false, false, true, 0.0f},
        {"framed", false, false, true, false, false, 0.0f},
        {"hidden", false, false, true, true, false, 0.0f},
    };
    const glm::vec2 lower(10.0f, 20.0f);
    const glm::vec2 upper(50.0f, 60.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new menu for each case, so the batches hold nothing from the case before.
        WidgetMenu drawn;
        UIPicture* picture = drawn.add(new UIPicture(8, 8, lower, upper));
        picture->setLayer(3);
        picture->setColor(Color(255, 0, 0));
        picture->setHighlighted(c.highlighted);
        picture->setFlipped(c.flipped);
        picture->setFramed(c.framed);
        if (c.hidden)
            picture->hide();
        // The returned screen picture is not needed here; running the frame is what fills the
        // batches read below.
        frameOf(drawn.menu);
        const UIMenu::LayerBatch& pictureLayer = batchOf(drawn.menu, 3);
        const UIMenu::LayerBatch& frameLayer = batchOf(drawn.menu, 4);
        EXPECT_TRUE(pictureLayer.lines.empty());
        EXPECT_EQ(lineColorsOf(frameLayer),
                  c.framed && !c.hidden ? std::set<uint32_t>{ui::borderColor().toInt()} : std::set<uint32_t>{});
        // The hidden case is framed too, so it also proves that the frame disappears. It stops
        // here because there is no extent to look up.
        if (c.hidden)
        {
            EXPECT_TRUE(pictureLayer.pictures.empty());
            EXPECT_TRUE(pictureLayer.highlightedPictures.empty());
            continue;
        }
        // Eight vertices are four lines of two, one for each side.
        EXPECT_EQ(frameLayer.lines.size(), c.framed ? 8u : 0u);
        const UIMenu::TextureVertices& used =
            c.inHighlighted ? pictureLayer.highlightedPictures : pictureLayer.pictures;
        const UIMenu::TextureVertices& unused =
            c.inHighlighted ? pictureLayer.pictures : pictureLayer.highlightedPictures;
        EXPECT_TRUE(unused.empty());
        const std::optional<PictureExtent> extent = pictureExtentOf(used);
        ASSERT_TRUE(extent.has_value());
        EXPECT_EQ(extent->lower, lower);
        EXPECT_EQ(extent->upper, upper);
        EXPECT_EQ(extent->tint, Color(255, 0, 0));
        // One picture was added, so the first key of the map is its texture.
        EXPECT_EQ(used.begin()->first, picture->getTexture());
        EXPECT_EQ(pictureTexcoordAt(used, lower), glm::vec2(0.0f, c.topV));
    }
}

// Content rendered into a texture has its first row at the bottom, the reverse of the UI's
// downward y. Red drawn into the upper half therefore shows at the top when the picture is
// flipped, and at the bottom otherwise.
TEST_F(MenuDrawingTest, RedDrawnIntoTheUpperHalfOfAnOwnTextureShowsOnTopWhenFlipped)
{
    struct Case
    {
        const char* name;
        bool flipped;
        bool redOnTop;
    };
    const Case cases[] = {
        {"flipped", true, true},
        {"not flipped: the texture's first row is its bottom", false, false},
    };
    const Color red(255, 0, 0);
    const Color blue(0, 0, 255);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WidgetMenu drawn;
        UIPicture* picture = drawn.add(new UIPicture(32, 32, rectFrom(20, 20, 84, 84)));
        picture->setFlipped(c.flipped);
        Texture& texture = *picture->getTexture();
        sampleWithoutAnisotropy(texture);
        const MenuPicture screen = pictureOf(
            [&]
            {
                // Blue covers the whole texture first; drawn after the red, it would wipe it out.
                picture->fill(blue);
                // The upper half in the UI's pixels, y downward.
                rendering->pushRenderTarget();
                // The push before and the pop after put back the target that pictureOf reads, so
                // renderOverlay draws to the screen and not into the texture it is showing.
                rendering->setRenderTarget(&texture);
                QuadRenderer::renderRect(glm::vec2(0.0f), glm::vec2(32.0f, 16.0f), red, 0);
                rendering->popRenderTarget();
                drawn.menu.renderOverlay();
            });
        // Rows well inside each half of the picture on screen.
        const Color top = screen.at(52, 28);
        // The picture spans y 20 to 84 and its halves meet at 52. Rows 28 and 76 lie 8 pixels
        // inside the outer edges, far from that seam, and x 52 is the middle column.
        const Color bottom = screen.at(52, 76);
        EXPECT_TRUE(menuColorNear(top, c.redOnTop ? red : blue));
        EXPECT_TRUE(menuColorNear(bottom, c.redOnTop ? blue : red));
    }
}
