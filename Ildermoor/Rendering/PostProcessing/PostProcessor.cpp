/*
 * Runs a frame through either the bloom pass or the gamma pass, as the settings say at that
 * moment. The chosen pass is handed the source just before it draws.
 */
#include "PostProcessor.h"

#include "BloomPass.h"
#include "GammaPass.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"

#include "Ildermoor/Settings/GraphicsTuning.h"

#include <memory>
#include <stdexcept>

PostProcessor::PostProcessor() : bloomPass(std::make_shared<BloomPass>()), gammaPass(std::make_shared<GammaPass>())
{
}

PostProcessor::~PostProcessor() = default;

void PostProcessor::apply(Texture* source, const RenderTarget& target)
{
    Rendering& rendering = requireRendering("PostProcessor::apply");
    // Checked before the push, so a null source leaves the saved render targets untouched.
    if (source == nullptr)
        throw std::runtime_error("PostProcessor::apply: no source texture to process");
    rendering.disableZBuffer();
    // The passes bind targets of their own and do not restore them.
    rendering.pushRenderTarget();
    if (GraphicsTuning::instance().Bloom)
    {
        bloomPass->setSource(source);
        bloomPass->apply(target);
    }
    else
    {
        gammaPass->setSource(source);
        gammaPass->apply(target);
    }
    rendering.enableZBuffer();
    rendering.popRenderTarget();
}
