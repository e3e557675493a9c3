/*
 * Draws the source over the whole target with blending and the z buffer off, then returns to the
 * render target that was current on entry. The blend mode stays None.
 */
#include "PostProcessor.h"

#include "QuadRenderer.h"
#include "RenderTarget.h"
#include "Rendering.h"
#include "RequireRendering.h"
#include "Texture.h"
#include "Utilities/Color.h"

#include <glm/vec2.hpp>

void PostProcessor::apply(Texture* source, const RenderTarget& target)
{
    Rendering& rendering = requireRendering("PostProcessor::apply");
    rendering.disableZBuffer();
    rendering.pushRenderTarget();
    rendering.setRenderTarget(target);
    // A copy: what the source holds replaces what the target held.
    rendering.setBlendMode(Rendering::BlendMode::None);
    // The corners are in pixels: an 800 by 600 target gives (0, 0) and (800, 600).
    QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), glm::vec2(float(target.width), float(target.height)),
                                        Color(255, 255, 255), source, 0);
    rendering.enableZBuffer();
    rendering.popRenderTarget();
}
