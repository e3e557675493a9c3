// One step of the post-processing chain: it draws a picture into a render
// target with full-screen quads, one draw per shader pair.
//
// GL names owned: the quad's vertex array and buffers, made on the first
// renderQuad and freed with the pass (only while a Rendering is reachable);
// destroy a pass while the context lives. Not copyable: the quad is the
// pass's own.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include <memory>

class Mesh;
class RenderTarget;
class Shader;
class Texture;

class PostProcessingPass
{
public:
    virtual ~PostProcessingPass();
    PostProcessingPass(const PostProcessingPass&) = delete;
    PostProcessingPass& operator=(const PostProcessingPass&) = delete;

    // Writes the processed picture into the target.
    virtual void apply(const RenderTarget& target) = 0;

    // Binds the shader, draws the quad from -1 to 1 in x and y (device
    // coordinates, texture coordinates (0, 0) at the lower left, so a
    // rendered texture comes out as it stands) and unbinds. The quad covers
    // the viewport of the current render target.
    void renderQuad(Shader& shader);

protected:
    PostProcessingPass();

    // The picture a pass was given; std::runtime_error "<user>: no source
    // texture to process" for none.
    static const Texture& requireSource(const Texture* source, const char* user);

private:
    // Empty until the first draw.
    std::shared_ptr<Mesh> quad;
};
