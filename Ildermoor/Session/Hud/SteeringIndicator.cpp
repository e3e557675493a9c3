/*
 * Draws the marker afresh in each overlay pass, once it is clear that the element is visible, a
 * craft exists and the mouse steers.
 */
#include "SteeringIndicator.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/IndicatorRenderer.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Utilities/Color.h"

void SteeringIndicator::renderOverlay()
{
    if (hidden || session->getCraft() == nullptr)
        return;
    if (GameInput::instance().getControlStyle().type != GameInput::ControlStyle::MouseSteering)
        return;
    // Worked out on every draw rather than kept, so the marker follows the resolution.
    const glm::vec2 centre = requireRendering("SteeringIndicator::renderOverlay").getResolution() * 0.5f;
    IndicatorRenderer indicators;
    indicators.drawBrackets(centre, bracketSize, Color(255, 255, 255), layer);
    indicators.render();
}
