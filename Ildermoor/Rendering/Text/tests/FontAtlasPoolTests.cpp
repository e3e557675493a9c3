#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontAtlasPool.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/FontTesting.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace
{

// Every test starts and ends with an empty pool, so that its textures go
// while the GL context lives and no test sees another's spares.
class FontAtlasPoolTest : public testing::Test
{
protected:
    void SetUp() override { FontAtlasPool::clear(); }
    void TearDown() override { FontAtlasPool::clear(); }
};

// Printable ASCII at size 100 fills an atlas of edge 1024, the limit here.
const int pooledFontSize = 100;
const int pooledFontEdge = 1024;

// The pixel bytes of an atlas image of the largest edge: 16 MiB.
const size_t largestAtlasBytes = size_t(Font::maximumAtlasEdge) * size_t(Font::maximumAtlasEdge) * 4;

} // namespace

TEST_F(FontAtlasPoolTest, AFontMadeAfterAnotherOfItsEdgeWentDrawsFromItsTextureWithItsOwnGlyphsOnly)
{
    std::optional<Font> regular(std::in_place, fontTestFile, pooledFontSize, false, pooledFontEdge);
    ASSERT_EQ(regular->getAtlas().width, pooledFontEdge);
    const Texture* texture = regular->getTexture().get();
    // The preload grew the atlas from 256 through 512: those images wait too.
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 2u);
    regular.reset();
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 3u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 1u);

    // Bold glyphs lie elsewhere in the atlas than the regular ones did.
    Font bold(fontTestFile, pooledFontSize, true, pooledFontEdge);

    ASSERT_EQ(bold.getAtlas().width, pooledFontEdge);
    EXPECT_EQ(bold.getTexture().get(), texture);
    // Its preload took the images of 256 and 512 and gave them back.
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 2u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 0u);
    EXPECT_EQ(readTexels(*bold.getTexture(), GL_RGBA, 4), bold.getAtlas().pixels);
    EXPECT_EQ(getTextureParameter(*bold.getTexture(), GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(FontAtlasPoolTest, AGrowingAtlasTakesTheStorageOfASpareOfItsNewEdgeAndLeavesItsOwn)
{
    // Printable ASCII at 40 pixels needs an atlas of 512, at 20 one of 256.
    std::optional<Font> gone(std::in_place, fontTestFile, 40, false);
    ASSERT_EQ(gone->getAtlas().width, 512);
    const GLuint spareStorage = gone->getTexture()->getName();
    gone.reset();
    Font font(fontTestFile, 20, false);
    ASSERT_EQ(font.getAtlas().width, 256);
    const Texture* texture = font.getTexture().get();
    const GLuint ownStorage = texture->getName();

    // Latin letters with accents until the atlas grows.
    for (int character = 0xc0; character < 0x250 && font.getAtlas().width == 256; ++character)
        font.getGlyph(character);

    ASSERT_EQ(font.getAtlas().width, 512);
    // Holders of the texture keep drawing through the same object.
    EXPECT_EQ(font.getTexture().get(), texture);
    EXPECT_EQ(texture->getName(), spareStorage);
    EXPECT_EQ(texture->getWidth(), 512);
    // The glyphs of the font that went are written over.
    EXPECT_EQ(readTexels(*texture, GL_RGBA, 4), font.getAtlas().pixels);
    EXPECT_EQ(getTextureParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    // The storage of 256 waits for the next font of that edge.
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 1u);
    EXPECT_EQ(FontAtlasPool::takeTexture(256, 256)->getName(), ownStorage);
}

TEST_F(FontAtlasPoolTest, KeepsAtlasesAndUnsharedTexturesOfEveryFontEdgeUpToTheLimitPerEdge)
{
    // Sizes that no atlas has go: below the first edge, above the largest,
    // not square, not a power of two.
    struct Size
    {
        int width;
        int height;
    };
    const Size others[] = {{128, 128}, {4096, 4096}, {1024, 512}, {768, 768}};
    for (const Size& size : others)
    {
        FontAtlasPool::giveImage(AtlasImage(size.width, size.height));
        FontAtlasPool::giveTexture(std::make_shared<Texture>(size.width, size.height, GL_RGBA8));
    }
    // A texture without storage, and one that another holder still draws.
    FontAtlasPool::giveTexture(std::make_shared<Texture>());
    const auto shared = std::make_shared<Texture>(1024, 1024, GL_RGBA8);
    FontAtlasPool::giveTexture(shared);
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 0u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 0u);
    EXPECT_NE(shared->getName(), 0u);

    // One more of every edge than the pool keeps.
    const int edges[] = {256, 512, 1024, 2048};
    for (size_t given = 0; given <= FontAtlasPool::sparesPerEdge; ++given)
        for (const int edge : edges)
        {
            AtlasImage used(edge, edge);
            std::fill(used.pixels.begin(), used.pixels.end(), 255);
            FontAtlasPool::giveImage(std::move(used));
            FontAtlasPool::giveTexture(std::make_shared<Texture>(edge, edge, GL_RGBA8));
        }
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 4 * FontAtlasPool::sparesPerEdge);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 4 * FontAtlasPool::sparesPerEdge);
    EXPECT_EQ(FontAtlasPool::getSpareImageBytes(), FontAtlasPool::maximumSpareImageBytes);
    EXPECT_EQ(FontAtlasPool::maximumSpareImageBytes, size_t(85) << 19); // 42.5 MiB

    // A spare image is handed out all zero, as a new one.
    const AtlasImage taken = FontAtlasPool::takeImage(256, 256);
    EXPECT_EQ(taken.width, 256);
    EXPECT_EQ(taken.height, 256);
    EXPECT_EQ(taken.pixels, std::vector<unsigned char>(size_t(256) * 256 * 4));
    EXPECT_EQ(FontAtlasPool::takeTexture(512, 512)->getWidth(), 512);
    // No spare of the size: a new texture without storage.
    EXPECT_EQ(FontAtlasPool::takeTexture(768, 768)->getWidth(), 0);
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 4 * FontAtlasPool::sparesPerEdge - 1);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 4 * FontAtlasPool::sparesPerEdge - 1);

    FontAtlasPool::clear();
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 0u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 0u);
    EXPECT_EQ(FontAtlasPool::getSpareImageBytes(), 0u);
}

TEST_F(FontAtlasPoolTest, HandsTheHeapsFreePagesBackEachTimeItFreedTheReturnAmount)
{
    ASSERT_EQ(FontAtlasPool::heapReturnBytes, 4 * largestAtlasBytes);
    const uint64_t returns = FontAtlasPool::getHeapReturnCount();
    // Kept, and still drawn by another holder: nothing is freed.
    for (size_t kept = 0; kept < FontAtlasPool::sparesPerEdge; ++kept)
        FontAtlasPool::giveImage(AtlasImage(Font::maximumAtlasEdge, Font::maximumAtlasEdge));
    const auto shared = std::make_shared<Texture>(Font::maximumAtlasEdge, Font::maximumAtlasEdge, GL_RGBA8);
    FontAtlasPool::giveTexture(shared);
    FontAtlasPool::giveTexture(shared);
    EXPECT_EQ(FontAtlasPool::getHeapReturnCount(), returns);

    // Images and textures that the pool does not keep count their pixel
    // bytes, textures those of level 0.
    size_t freed = 0;
    for (int given = 0; given < 9; ++given)
    {
        SCOPED_TRACE(given);
        if (given % 3 == 2)
            FontAtlasPool::giveTexture(
                std::make_shared<Texture>(Font::maximumAtlasEdge, Font::maximumAtlasEdge, GL_RGBA8));
        else
            FontAtlasPool::giveImage(AtlasImage(Font::maximumAtlasEdge, Font::maximumAtlasEdge));
        // The first two textures are kept.
        freed += given == 2 || given == 5 ? 0 : largestAtlasBytes;
        EXPECT_EQ(FontAtlasPool::getHeapReturnCount() - returns, freed / FontAtlasPool::heapReturnBytes);
    }
    EXPECT_EQ(FontAtlasPool::getHeapReturnCount() - returns, 1u);

    // A clear starts the count anew: 48 MiB freed before it and 16 after.
    FontAtlasPool::clear();
    FontAtlasPool::giveImage(AtlasImage(4096, 1024));
    EXPECT_EQ(FontAtlasPool::getHeapReturnCount() - returns, 1u);
}
