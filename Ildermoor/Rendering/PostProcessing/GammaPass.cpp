#include "GammaPass.h"

#include "Rendering.h"
#include "RequireRendering.h"
#include "Shader.h"
#include "Texture.h"

#include "Ildermoor/Settings/GraphicsTuning.h"

void GammaPass::apply(const RenderTarget& target)
{
    Rendering& rendering = requireRendering("GammaPass::apply");
    const Texture& picture = requireSource(source, "GammaPass::apply");
    rendering.setBlendMode(Rendering::BlendMode::None);
    rendering.disableZBuffer();

    Shader shader("basic2D", "PostProcessing/gamma");
    shader.setTexture("source", &picture);
    shader.setFloat("gamma", GraphicsTuning::instance().Gamma);
    rendering.setRenderTarget(target);
    renderQuad(shader);
}
