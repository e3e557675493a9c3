// A two-dimensional GPU texture (GL_TEXTURE_2D), sizes in texels.
//
// Four kinds of use share the class: an empty texture of a given size and
// internal format to render into (the sized constructor), an image file
// loaded at once (the file constructor; Rendering::getTexture caches these by
// path), a texture filled from a pixel buffer (the default constructor, then
// loadFromMemory), and the base of the textures that fill their storage
// themselves.
//
// GL names owned: the texture, made by every constructor (the file
// constructor through loadFromFile) and by each load, which first releases the
// names the object held; the frame buffer and its depth render buffer, made
// by the first getFrameBuffer (directly, through clear or through a
// RenderTarget made from the texture). discard and the destructor free them
// while a Rendering object is reachable (see BaseTexture.h); destroy textures
// while the context lives.
//
// Every live object (subclasses included) is in one process-wide set ordered
// by address, which reloadAll walks on the reload hot key.
//
// Errors: an image file that cannot be loaded is no error to the caller (a
// console line, empty storage of the object's current size); so is one that
// TextureFileRules.h refuses before it is decoded (anything but a regular
// file, a header that claims too many pixels or cannot be read), whose line
// is "texture '<path>' refused: <reason>"; an image of an
// unsupported pixel size throws std::runtime_error "unknown pixel format in
// file <quoted path>: <SDL format code>", and the file constructor then leaves
// nothing behind; loadFromMemory throws std::runtime_error "bad amount of
// channels: <n>" for a count outside 1 to 4 and std::invalid_argument for a
// buffer shorter than its size needs, both before any GL call. Exceptions
// from reload and reloadAll reach their caller; reloadAll then stops.
//
// Threads: the thread of the GL context only; the live set is not locked.
#pragma once

#include "BaseTexture.h"
#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <glm/vec2.hpp>
#include <set>
#include <vector>

struct SDL_Surface;

class Texture : public BaseTexture
{
public:
    enum class Filter
    {
        Nearest = 0,
        Linear = 1,
        Anisotropic = 2, // Linear with the context's maximum anisotropy
        Trilinear = 3,   // Anisotropic with mipmaps made from the current content
    };

    enum class WrapMode
    {
        ClampToEdge = 0,
        Repeat = 1,
    };

    // A GL texture name without storage; nothing is bound.
    Texture();
    // Storage of the size with the given internal format (pixel transfer
    // format RGBA bytes, nothing uploaded), filtered Anisotropic.
    Texture(int width, int height, GLuint format);
    // Loads the image at once (loadFromFile).
    explicit Texture(const boost::filesystem::path& path);
    ~Texture() override;

    void bind() const override;
    // Throws std::runtime_error "Texture::create() not implemented".
    void create() override;
    void discard() override;
    // Colour and depth of the texture's frame buffer.
    void clear(const Color& color) override;
    // Deletes the frame buffer and its depth render buffer, if any.
    virtual void discardFrameBuffer();
    // The frame buffer around the texture (colour attachment 0, level 0) with
    // a depth render buffer of the texture's current size; made on the first
    // call, "Texture: frame buffer incomplete!" logged when incomplete.
    virtual GLuint getFrameBuffer();
    // The internal format of the frame buffer's depth render buffer
    // (0, until set, stands for GL_DEPTH_COMPONENT); a different one discards
    // the frame buffer, which the next getFrameBuffer makes with it.
    void setDepthBufferFormat(GLenum depthFormat);

    // Filters from Linear on also set both wrap axes to repeat: a caller that
    // wants clamping sets the wrap mode after the filter. Nearest sets the
    // maximum anisotropy to 1, Anisotropic and Trilinear to the largest the
    // context offers; Linear keeps what was set. A value outside the
    // enumeration only binds. Anisotropy is set without checking for its
    // extension.
    void setFiltering(Filter filter);
    // A value outside the enumeration only binds.
    void setWrapMode(WrapMode mode);

    // Loads the image at the path into a new GL texture name as the decoder
    // returns it: 1 to 4 bytes per pixel become GL_RED, GL_RG, GL_RGB or
    // GL_RGBA (a palette image arrives as its raw indices), the first row of
    // the image is the texture's first row. Ends with the filter Trilinear.
    void loadFromFile();
    // Rows one after the other, first row first, each width x channels bytes
    // padded to a multiple of 4 (GL's default unpack alignment); channels 1 to
    // 4 as for files. Ends with the filter Trilinear.
    void loadFromMemory(unsigned int newWidth, unsigned int newHeight, const std::vector<unsigned char>& data,
                        int channels);
    // Writes a buffer of the texture's size (rows as for loadFromMemory) over
    // level 0 of the storage that the last load made, with the format that
    // load gave it: no storage is made or freed, and the other levels, the
    // filter and the wrap mode stay as they were. Throws as loadFromMemory.
    void replacePixels(const std::vector<unsigned char>& data, int channels);
    // Trades storage with the other texture: the GL texture with its size,
    // format, levels, filter and wrap mode, and the frame buffer and depth
    // render buffer made for it (with its format). Each object stays where
    // it is, with its path, so a holder of either keeps drawing through it,
    // from the other's storage from now on. No GL call; neither may be a
    // render target.
    void exchangeStorage(Texture& other);
    // Replaces the content by the image standing on a soft halo of the
    // colour (its alpha is ignored): the image's shape filled with the colour
    // and blurred along x and y (radius 12 texels), the image composited on
    // top under alpha blending. Needs a Rendering and storage of the final
    // size (std::runtime_error and std::invalid_argument otherwise, before
    // anything is drawn). Two scratch textures per size are made on the first
    // call for that size and kept until process exit. Afterwards the render
    // target, the render-target stack and the z-buffer flags are as before;
    // the blend mode is Alpha.
    void createVariant(const Color& color);

    // Discards and loads the file again; nothing for a texture without a path.
    void reload();
    // reload for every live texture with a path, in address order.
    static void reloadAll();
    // The most anisotropy that the filters from Anisotropic on set from now
    // on: the context's maximum unless this is lower (at most 1 turns it
    // off). Textures filtered before keep theirs. A software renderer takes
    // many samples per fetch for anisotropy; a program that only draws with
    // it, such as a test, can leave it out here.
    static void limitAnisotropy(float limit);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    glm::vec2 getSize() const { return glm::vec2(float(width), float(height)); }
    // The GL texture name; 0 after a discard until the next load.
    GLuint getName() const { return texture; }
    const boost::filesystem::path& getPath() const { return path; }

protected:
    // Empty for every texture not made by the file constructor.
    boost::filesystem::path path;
    int32_t width = 0;
    int32_t height = 0;
    GLuint texture = 0;
    // The internal format of the sized constructor, GL_RGBA otherwise; read
    // only to allocate empty storage after a failed file load.
    GLuint format = 0;
    GLuint depthBuffer = 0;
    GLuint frameBuffer = 0;
    GLenum depthBufferFormat = 0; // 0: GL_DEPTH_COMPONENT

    // Deletes the GL texture and forgets its name (no call when it has none).
    void deleteTexture();

private:
    static std::set<Texture*>& getLiveTextures();

    void generateAndBind();
    // The depth render buffer of the frame buffer being made, attached to it.
    void attachDepthBuffer();
    void uploadSurface(const SDL_Surface& surface);
    void allocateAfterFailedLoad();
    // GL_RED to GL_RGBA for 1 to 4 channels; std::runtime_error "bad amount
    // of channels: <n>" for any other count.
    static GLenum memoryFormatOf(int channels);
    // The bytes loadFromMemory reads; std::invalid_argument when the buffer is shorter.
    static void checkBufferLength(unsigned int newWidth, unsigned int newHeight, size_t size, int channels);
    void setAnisotropy();
    void setRepeat();
};
