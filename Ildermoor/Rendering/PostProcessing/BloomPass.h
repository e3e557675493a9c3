// The bloom step of a frame: what is bright in the source is blurred at a
// reduced size and added back onto the source, then the sum is
// gamma-corrected into the target.
//
// The three bloom textures (RGBA 32-bit float, linear, clamped to the edge)
// have the window size that Rendering holds at construction times
// Graphics.BloomDownSampleFactor, each side truncated and at least 1 texel;
// they keep that size for the pass's life. Texture 0 receives the bright
// parts, the horizontal blur reads it into texture 1, the vertical blur reads
// texture 1 back into texture 0 (into texture 2 in the last iteration), and
// the combination reads texture 2. Every apply reads Graphics.BloomPasses,
// BloomRatio, BloomThreshold, BloomAmplification and Gamma again, so a
// reloaded client.ini counts from the next frame. The blur radius is
// trunc(height of texture 0 x BloomRatio x 0.5) texels; the blur shaders take
// it and the texel size as define lines, which stay the same from frame to
// frame, so their programs are compiled once.
//
// A frame makes 2 x BloomPasses + 2 draws; with BloomPasses below 1 there is
// no blur and texture 2 is cleared to transparent black, so the frame shows
// the source with gamma only (two draws).
//
// GL names owned: the three textures (made by the constructor) and the quad
// of the base. Destroy the pass while the context lives.
//
// Errors: the constructor and apply throw std::runtime_error without a
// reachable Rendering, apply also without a source, both before any GL call.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "PostProcessingPass.h"

#include <memory>
#include <string>
#include <vector>

class Rendering;
class Texture;

class BloomPass final : public PostProcessingPass
{
public:
    BloomPass();

    // The picture to process, not owned; the post-processor sets it before each apply.
    void setSource(Texture* texture) { source = texture; }

    // Afterwards blending is off, the z buffer is off and the target is bound.
    void apply(const RenderTarget& target) override;

    // Texture 0, 1 and 2.
    const std::vector<std::shared_ptr<Texture>>& getTextures() const { return textures; }
    // The define lines of the horizontal and the vertical blur as apply gives
    // them with the current Graphics.BloomRatio: "#define STEPSIZE_X %f" (or
    // STEPSIZE_Y) with one texel of texture 0 in texture coordinates, then
    // "#define RADIUS %i".
    std::vector<std::string> getHorizontalBlurDefines() const;
    std::vector<std::string> getVerticalBlurDefines() const;

private:
    std::vector<std::shared_ptr<Texture>> textures;
    Texture* source = nullptr;

    int getBlurRadius() const;
    void drawBrightParts(Rendering& rendering, const Texture& picture, float threshold);
    void drawBlur(Rendering& rendering, const char* fragmentName, std::vector<std::string> defines,
                  const Texture& input, Texture& output);
    void drawCombination(Rendering& rendering, const Texture& picture, const RenderTarget& target, float amplification,
                         float gamma);
};
