// A cube map (GL_TEXTURE_CUBE_MAP) that the system renders into face by face:
// the sky box, the planets of the backdrop and environment maps. Faces are
// numbered 0 to 5 in the order of the GL cube-map targets: +X, -X, +Y, -Y,
// +Z, -Z; every face is size x size texels.
//
// GL names owned: the cube map, made with all six faces allocated by the
// constructor (linear filters, clamped on S, T and R, no mipmaps); per face a
// frame buffer and its depth render buffer, all six made by the first
// getFrameBuffer of any face (directly, through clear or through a face's
// RenderTarget) and kept until discardFrameBuffers or discard. discard and the
// destructor free them while a Rendering object is reachable (BaseTexture.h).
//
// Unlike the other textures a cube texture moves: the new object takes every
// name over and the moved-from one holds nothing (name 0, size 0), so its
// destruction makes no GL call. Move assignment exchanges the two objects'
// contents; the right-hand object then releases what the left one held.
//
// Errors: create throws std::runtime_error "CubeTexture::create() not
// implemented"; getFrameBuffer throws std::out_of_range "Invalid cube face:
// <n>" for a face outside 0 to 5, before it makes anything. An incomplete
// frame buffer is reported ("Cube Texture: frame buffer <i> incomplete!") and
// used all the same.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "BaseTexture.h"
#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CubeTexture : public BaseTexture
{
public:
    static constexpr int faceCount = 6;

    // format serves as internal and as transfer format of every face.
    CubeTexture(int size, GLenum format);
    CubeTexture(CubeTexture&& other) noexcept;
    CubeTexture& operator=(CubeTexture&& other) noexcept;
    ~CubeTexture() override;

    void bind() const override;
    void create() override;
    void discard() override;
    // Colour and depth of all six faces; the render target is restored.
    void clear(const Color& color) override;
    // Deletes the six frame buffers and their depth render buffers; the next
    // demand makes all six anew.
    virtual void discardFrameBuffers();

    // The frame buffer of the face; on the first demand all six are made in
    // one go (the current frame-buffer binding stays as it was).
    GLuint getFrameBuffer(int face);

    // A debugging aid: faces 0 to 5 cleared to red, green, blue, yellow, cyan
    // and magenta.
    void fillDebugColors();

    // The GL texture name; 0 after a move or a discard.
    GLuint getName() const { return texture; }
    // The edge length of every face in texels; 0 after a move.
    int getSize() const { return size; }

private:
    GLuint texture = 0;
    // One depth render buffer and one frame buffer per face; empty until made.
    std::vector<GLuint> depthBuffers;
    std::vector<GLuint> frameBuffers;
    int32_t size = 0;
    GLenum format = 0;

    void makeFrameBuffers();
    void attachFace(int face);
    // Clears face i to colours[i], colour and depth; the render target is restored.
    void clearFaces(const std::array<Color, faceCount>& colours);
};
