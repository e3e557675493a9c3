// The post-processing chain that takes a frame from a texture to its target.
// Later work fills in the bloom and gamma passes; for now apply copies the
// source upright into the target.
//
// apply keeps the bracket every pass runs in: the z buffer off, the current
// render target pushed, the target bound and drawn, the z buffer on again
// (Rendering::enableZBuffer) and the saved target popped. It needs a
// reachable Rendering (std::runtime_error "PostProcessor::apply: no Rendering
// object to draw with" otherwise).
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

class RenderTarget;
class Texture;

class PostProcessor
{
public:
    void apply(Texture* source, const RenderTarget& target);
};
