/*
 * Holds the current colour together with its swatch and tooltip; fill changes all three at once,
 * so they cannot drift apart.
 */
#include "CurrentColorPicture.h"

#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Plans/NamedColors.h"
#include "Utilities/Rect.h"

#include <string>

namespace
{

constexpr int currentColorTextureSide = 30;

} // namespace

CurrentColorPicture::CurrentColorPicture(Session* session, const Rect& rect)
    : UIPicture(currentColorTextureSide, currentColorTextureSide, rect), session(session)
{
    setFramed(true);
    setTooltip("Click to paint your ship [No color selected]", Color(255, 255, 255), true, false);
}

void CurrentColorPicture::fill(const Color& value)
{
    currentColor = value;
    const std::string name = value == Color(0u) ? "No color selected" : gut::getColorName(value);
    setTooltip("Paint Blocks [" + name + "]");
    // Painted into the existing texture, so the picture keeps the same texture object; the frame
    // buffer is given up once the drawing is done.
    ui::renderColorToTexture(*getTexture(), value);
    getTexture()->discardFrameBuffer();
    dirty = true;
}

bool CurrentColorPicture::onMouseDown(int)
{
    if (!isMouseOver())
        return false;
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->selectColorBrush();
    // Reported as handled even without a building state: the click landed on the picture either
    // way.
    return true;
}
