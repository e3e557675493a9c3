// Tools of the menu tests: an element that draws what the test gives it and
// counts its overlays, a fixture that draws a menu's frames into a frame
// buffer of its own and reads them back, and where a picture shows what.
#pragma once

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/UI/UIElement.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// Draws through the menu what paint says while the menu rebuilds, and what
// overlay says every frame.
class PaintingElement : public UIElement
{
public:
    explicit PaintingElement(std::function<void(UIMenu&, const PaintingElement&)> paint = {},
                             std::function<void()> overlay = {})
        : UIElement(glm::vec2(0.0f), glm::vec2(100.0f, 50.0f)), paint(std::move(paint)), overlay(std::move(overlay))
    {
    }

    int renders = 0;
    int overlays = 0;

    void render(UIMenu& menu) override
    {
        ++renders;
        if (!hidden && paint)
            paint(menu, *this);
    }
    void renderOverlay() override
    {
        ++overlays;
        if (overlay)
            overlay();
    }

private:
    std::function<void(UIMenu&, const PaintingElement&)> paint;
    std::function<void()> overlay;
};

// A picture read back from a frame buffer, addressed from the top left as
// the UI counts pixels (GL rows run from the bottom up).
class MenuPicture
{
public:
    MenuPicture(std::vector<Color> colors, int width, int height)
        : colors(std::move(colors)), width(width), height(height)
    {
    }

    Color at(int x, int y) const { return colors[size_t(height - 1 - y) * size_t(width) + size_t(x)]; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const std::vector<Color>& getColors() const { return colors; }

private:
    std::vector<Color> colors;
    int width;
    int height;
};

// Red, green and blue each within the tolerance.
inline testing::AssertionResult menuColorNear(const Color& found, const Color& expected, int tolerance = 3)
{
    if (std::abs(found.r - expected.r) <= tolerance && std::abs(found.g - expected.g) <= tolerance &&
        std::abs(found.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "found " << found << ", expected " << expected;
}

// The smallest rectangle (first and last column and row, inclusive) of the
// pixels that differ from the background.
struct PixelBounds
{
    int left;
    int top;
    int right;
    int bottom;
};

inline PixelBounds boundsWhere(const MenuPicture& picture, const std::function<bool(const Color&)>& counts)
{
    PixelBounds bounds{picture.getWidth(), picture.getHeight(), -1, -1};
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (counts(picture.at(x, y)))
            {
                bounds.left = std::min(bounds.left, x);
                bounds.top = std::min(bounds.top, y);
                bounds.right = std::max(bounds.right, x);
                bounds.bottom = std::max(bounds.bottom, y);
            }
    return bounds;
}

// Where the box from (left, top) to (right, bottom) shows, frame included:
// the rasteriser puts a vertical line in the column left of its x and a
// horizontal one in the row of its y.
inline PixelBounds drawnBox(float left, float top, float right, float bottom)
{
    return PixelBounds{int(left) - 1, int(top), int(right) - 1, int(bottom)};
}

inline void expectBounds(const PixelBounds& found, const PixelBounds& expected)
{
    EXPECT_EQ(found.left, expected.left);
    EXPECT_EQ(found.top, expected.top);
    EXPECT_EQ(found.right, expected.right);
    EXPECT_EQ(found.bottom, expected.bottom);
}

// The first column holding a pixel of the colour, or -1.
inline int firstColumnOf(const MenuPicture& picture, const Color& color)
{
    for (int x = 0; x < picture.getWidth(); ++x)
        for (int y = 0; y < picture.getHeight(); ++y)
            if (menuColorNear(picture.at(x, y), color, 0))
                return x;
    return -1;
}

// Each test draws with a renderer of its own whose window and target are
// width x height pixels (200 x 120 unless set otherwise), with empty shader
// and text caches. Mesa's software renderer blends atlas texels far apart
// under the anisotropic filtering that every atlas upload sets: the fonts
// the tests draw with are sampled texel for texel.
class MenuDrawingTest : public ShaderObjectTest
{
protected:
    ScopedRendering rendering;
    int width = 200;
    int height = 120;

    MenuDrawingTest()
    {
        TextRenderer::clearMeshCache();
        RenderingTestAccess::setResolution(*rendering, glm::vec2(float(width), float(height)));
    }

    ~MenuDrawingTest() override { TextRenderer::clearMeshCache(); }

    void setSize(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
        RenderingTestAccess::setResolution(*rendering, glm::vec2(float(width), float(height)));
    }

    // Uploads what is pending of the font's atlas, which its nearest
    // filtering samples texel for texel.
    static Font& sampledTexelForTexel(const std::string& name, int size, bool bold)
    {
        Font& font = *FontCache::getFont(name, size, bold);
        font.getTexture();
        return font;
    }

    // The menu's text font at 15 pixels and the status line's font.
    static void sampleMenuFontsTexelForTexel()
    {
        sampledTexelForTexel("Xolonium", 15, false);
        sampledTexelForTexel("Xolonium", 25, true);
    }

    // The frame buffer bound as the target with everything the caches know
    // turned off, cleared to the background.
    std::unique_ptr<TestFrameBuffer> beginFrame(const Color& background)
    {
        auto target = std::make_unique<TestFrameBuffer>(width, height);
        target->beginFlatDrawing(*rendering, background);
        // The cached blend mode is forgotten with GL_BLEND turned off behind it.
        rendering->setBlendMode(Rendering::BlendMode::None);
        return target;
    }

    // Runs the steps (renderOverlay of a menu, typically) on the target
    // cleared to the background and reads it back.
    MenuPicture pictureOf(const std::function<void()>& steps, const Color& background = Color(255, 255, 255))
    {
        const std::unique_ptr<TestFrameBuffer> target = beginFrame(background);
        steps();
        return MenuPicture(target->readColors(), width, height);
    }

    MenuPicture frameOf(UIMenu& menu, const Color& background = Color(255, 255, 255))
    {
        return pictureOf([&menu] { menu.renderOverlay(); }, background);
    }
};
