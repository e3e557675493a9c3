// HUD elements drawn on the test program's GL context and read back: a
// screen of 1024 x 768 for the time of a test (the resolution the elements
// take their places from, put back afterwards), and a frame buffer of that
// size that a menu holding the element draws into.
#pragma once

#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

// The rendering's resolution is 1024 x 768 (or the size given) while it lives.
class HudTestScreen
{
public:
    static constexpr int width = 1024;
    static constexpr int height = 768;

    HudTestScreen() : HudTestScreen(glm::vec2(width, height)) {}
    // Another size, for pictures of their own size (drawnHudPicture).
    explicit HudTestScreen(const glm::vec2& size) : previous(Rendering::getInstance()->getResolution())
    {
        Rendering::getInstance()->setResolution(size);
    }
    // The bound target goes back to the back buffer of the restored size: a
    // copy of the larger one would outlive the test and size the next test's
    // pictures and picking.
    ~HudTestScreen()
    {
        Rendering& rendering = *Rendering::getInstance();
        rendering.setResolution(previous);
        rendering.setRenderTarget(rendering.getBackBuffer());
    }
    HudTestScreen(const HudTestScreen&) = delete;
    HudTestScreen& operator=(const HudTestScreen&) = delete;

private:
    glm::vec2 previous;
};

// A picture of the screen, rows from the top.
class HudPicture
{
public:
    std::vector<Color> pixels;

    const Color& at(int x, int y) const { return pixels[size_t(y) * HudTestScreen::width + size_t(x)]; }
};

// Draws into a black frame buffer of the test screen as the frame's overlay
// does (alpha blending, no depth test); saved as <name>.png when
// VANTREL_PICTURE_FOLDER is set.
inline HudPicture drawHudPicture(const std::function<void()>& draw, const std::string& name = "")
{
    Rendering& rendering = *Rendering::getInstance();
    HudPicture picture;
    {
        TestFrameBuffer buffer(HudTestScreen::width, HudTestScreen::height);
        buffer.beginFlatDrawing(rendering, Color(255, 0, 0, 0));
        rendering.glEnable(GL_BLEND);
        rendering.setBlendMode(Rendering::BlendMode::Alpha);
        draw();
        picture.pixels = rowsFromTheTop(buffer.readColors(), HudTestScreen::width, HudTestScreen::height, name);
    }
    rendering.setRenderTarget(rendering.getBackBuffer());
    return picture;
}

// A menu of its own without status bar, holding the element as it is.
class HudTestMenu
{
public:
    HudTestMenu() { menu.setStatusBarShown(false); }

    template <typename Element> Element& hold(Element* element)
    {
        menu.appendChild(element);
        return *element;
    }

    // The batched drawing and every overlay, as a frame draws the HUD.
    void drawFrame() { menu.renderOverlay(); }

    UIMenu menu;
};
