// The plain last step of a frame: the source picture gamma-corrected into the
// target, one draw ("basic2D" with "PostProcessing/gamma"; sampler "source",
// float "gamma" = Graphics.Gamma of the graphics tuning, read on every apply).
// Blending is off and the z buffer stays off afterwards; the target stays
// bound.
//
// Errors: apply without a source, or without a reachable Rendering, throws
// std::runtime_error before any GL call.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "PostProcessingPass.h"

class Texture;

class GammaPass final : public PostProcessingPass
{
public:
    // The picture to process, not owned; the post-processor sets it before each apply.
    void setSource(Texture* texture) { source = texture; }

    void apply(const RenderTarget& target) override;

private:
    Texture* source = nullptr;
};
