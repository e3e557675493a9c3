// The post-processing chain that takes a frame from a texture to its target:
// the bloom pass or, with Graphics.Bloom off, the plain gamma pass (both read
// from the graphics tuning on every apply, so a reloaded client.ini counts
// from the next frame). Both passes are made by the constructor, the bloom
// pass first with its textures of the window size that Rendering holds then,
// and live as long as the post-processor.
//
// apply keeps the bracket every pass runs in: the z buffer off, the current
// render target pushed, the pass drawn into the target, the z buffer on again
// with less-or-equal (Rendering::enableZBuffer, whatever it was before) and
// the saved target popped. Afterwards the blend mode is None. The source is
// only read; the target may be any render target, the back buffer included.
//
// GL names owned: those of the passes. Destroy the post-processor while the
// context lives.
//
// Errors: the constructor and apply need a reachable Rendering
// (std::runtime_error "<operation>: no Rendering object to draw with"); apply
// with a null source throws std::runtime_error. Both throw before any GL call.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include <memory>

class BloomPass;
class GammaPass;
class RenderTarget;
class Texture;

class PostProcessor
{
public:
    PostProcessor();
    virtual ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    void apply(Texture* source, const RenderTarget& target);

    const BloomPass& getBloomPass() const { return *bloomPass; }

private:
    std::shared_ptr<BloomPass> bloomPass;
    std::shared_ptr<GammaPass> gammaPass;
};
