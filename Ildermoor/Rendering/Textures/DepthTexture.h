// A two-dimensional texture whose storage is a 32-bit depth image set up for
// depth comparison: the target of the shadow maps. Sizes in texels.
//
// setSize leaves the texture comparing the reference coordinate against the
// stored depth with less-or-equal, filtered linearly and wrapping with repeat:
// the filter comes last and sets repeat over the clamping set before it.
//
// GL names owned: the texture (Texture's default constructor) and, from the
// first getFrameBuffer, a depth-only frame buffer: the texture as its depth
// attachment, no colour attachment, no render buffer, no draw or read buffer
// set. A frame buffer made before a setSize stays attached to the same name.
// Everything else (bind, discard, the filter and wrap operations, create,
// which throws "Texture::create() not implemented") is Texture's.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Texture.h"

class DepthTexture : public Texture
{
public:
    DepthTexture(int width, int height);

    // Depth only; the colour is ignored. The render target is restored.
    void clear(const Color& color) override;
    // Made on the first call; "Depth Texture: frame buffer incomplete!" is
    // logged when incomplete, and the frame buffer is used all the same.
    GLuint getFrameBuffer() override;
    // New storage of the size (GL_DEPTH_COMPONENT32) and the comparison set-up.
    virtual void setSize(int newWidth, int newHeight);
};
