#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontAtlasPool.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/FontTesting.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"

#include <algorithm>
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

} // namespace

TEST_F(FontAtlasPoolTest, AFontMadeAfterAnotherOfItsEdgeWentDrawsFromItsTextureWithItsOwnGlyphsOnly)
{
    std::optional<Font> regular(std::in_place, fontTestFile, pooledFontSize, false, pooledFontEdge);
    ASSERT_EQ(regular->getAtlas().width, pooledFontEdge);
    const Texture* texture = regular->getTexture().get();
    regular.reset();
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 1u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 1u);

    // Bold glyphs lie elsewhere in the atlas than the regular ones did.
    Font bold(fontTestFile, pooledFontSize, true, pooledFontEdge);

    ASSERT_EQ(bold.getAtlas().width, pooledFontEdge);
    EXPECT_EQ(bold.getTexture().get(), texture);
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 0u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 0u);
    EXPECT_EQ(readTexels(*bold.getTexture(), GL_RGBA, 4), bold.getAtlas().pixels);
    EXPECT_EQ(getTextureParameter(*bold.getTexture(), GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(FontAtlasPoolTest, KeepsLargeAtlasesAndUnsharedTexturesUpToTheLimitPerEdge)
{
    // Small ones, made again at little cost, go.
    FontAtlasPool::giveImage(AtlasImage(512, 512));
    FontAtlasPool::giveTexture(std::make_shared<Texture>(512, 512, GL_RGBA8));
    // A texture without storage, and one that another holder still draws.
    FontAtlasPool::giveTexture(std::make_shared<Texture>());
    const auto shared = std::make_shared<Texture>(1024, 1024, GL_RGBA8);
    FontAtlasPool::giveTexture(shared);
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 0u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 0u);
    EXPECT_NE(shared->getName(), 0u);

    for (size_t given = 0; given <= FontAtlasPool::sparesPerEdge; ++given)
    {
        AtlasImage used(1024, 1024);
        std::fill(used.pixels.begin(), used.pixels.end(), 255);
        FontAtlasPool::giveImage(std::move(used));
        FontAtlasPool::giveImage(AtlasImage(2048, 2048));
        FontAtlasPool::giveTexture(std::make_shared<Texture>(1024, 1024, GL_RGBA8));
    }
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 2 * FontAtlasPool::sparesPerEdge);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), FontAtlasPool::sparesPerEdge);

    // A spare image is handed out all zero, as a new one.
    const AtlasImage taken = FontAtlasPool::takeImage(1024, 1024);
    EXPECT_EQ(taken.width, 1024);
    EXPECT_EQ(taken.height, 1024);
    EXPECT_EQ(taken.pixels, std::vector<unsigned char>(size_t(1024) * 1024 * 4));
    EXPECT_EQ(FontAtlasPool::takeTexture(1024, 1024)->getWidth(), 1024);
    // No spare of the size: a new texture without storage.
    EXPECT_EQ(FontAtlasPool::takeTexture(2048, 2048)->getWidth(), 0);
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 2 * FontAtlasPool::sparesPerEdge - 1);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), FontAtlasPool::sparesPerEdge - 1);

    FontAtlasPool::clear();
    EXPECT_EQ(FontAtlasPool::getSpareImageCount(), 0u);
    EXPECT_EQ(FontAtlasPool::getSpareTextureCount(), 0u);
}
