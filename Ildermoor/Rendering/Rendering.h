// The one object through which the OpenGL state of the context is changed.
//
// It remembers which capabilities are on, the blend mode, the depth test and
// depth write flags and the active texture unit, so that asking for a state
// already in force costs no GL call; it saves and restores such states on
// stacks; it clears and switches render targets; it holds the current camera
// with the view and projection matrices that renderers read. The caches know
// only what went through this object: they never read state back from GL, so
// the first request for a capability always reaches GL. Renderers therefore
// never call glEnable, glDisable, glBlendFunc, glBlendEquation, glDepthMask,
// glDepthFunc, glActiveTexture, glClear or glBindFramebuffer themselves.
//
// Every stack is pushed and popped at its front; a drawing step pairs each
// push with a pop of the same kind. A pop with nothing pushed is logged and
// changes nothing. Every GL call is checked (GLCheckedCall).
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Camera.h"
#include "GLTypes.h"
#include "RenderTarget.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <list>
#include <map>
#include <string>
#include <utility>

class Color;
class DebugBoxRenderer;
class DebugPlaneRenderer;
class DebugSphereRenderer;
class LineRenderer;
class PostProcessor;
class TextRenderer;
class Texture;
struct SDL_Window;

class Rendering
{
public:
    // None sets the factors and the equation of Alpha with blending off.
    enum class BlendMode : uint32_t
    {
        None = 0,        // blending off
        Additive = 1,    // one, one, add
        Subtractive = 2, // one, one, reverse subtract
        Alpha = 3,       // source alpha, one minus source alpha, add
        Opaque = 4,      // one, zero, add
    };

    // Every field at its initial value; no GL call, and not reachable
    // through getInstance.
    Rendering();
    ~Rendering();
    Rendering(const Rendering&) = delete;
    Rendering& operator=(const Rendering&) = delete;

    // The initialised object, or null before initialisation and after its end.
    static Rendering* getInstance() { return instance; }

    SDL_Window* getWindow() const { return window; }
    // Window size in pixels.
    const glm::vec2& getResolution() const { return resolution; }
    Texture* getCanvas() const { return canvas; }
    Texture* getRefractionTexture() const { return refractionTexture; }
    const RenderTarget& getBackBuffer() const { return backBuffer; }
    const RenderTarget& getCurrentRenderTarget() const { return currentRenderTarget; }
    const Camera& getCamera() const { return camera; }
    const Matrix& getViewMatrix() const { return viewMatrix; }
    const Matrix& getProjectionMatrix() const { return projectionMatrix; }

    // Capabilities: a call that would not change the cached state makes no GL call.
    void glEnable(GLenum cap);
    void glDisable(GLenum cap);
    // Saves the cached state of the capability (unset, on or off) and puts it
    // back; an unset state is left as it is.
    void pushGlState(GLenum cap);
    void popGlState(GLenum cap);

    // Throws std::runtime_error "BlendMode unknown: <value>" and a line break
    // for a value outside the enumeration, without a GL call.
    void setBlendMode(BlendMode mode);

    // Depth test and depth write; the depth mask is set on every call.
    void enableZBuffer(); // test and write on, depth function less or equal
    void disableZBuffer();
    void enableZTest();
    void disableZTest();
    void enableZWrite();
    void disableZWrite();
    void pushZBufferState();
    void popZBufferState();

    // The unit as its GL enumeration value, GL_TEXTURE0 plus the unit number.
    void setActiveTexture(GLuint slot);

    // Clear the bound render target as far as the current masks let them, and
    // leave no shader program bound.
    void clear(const Color& color); // colour and depth
    void clearColorBuffer(const Color& color);
    void clearZBuffer();

    // Copies the camera and computes both matrices from it; later changes to
    // the given camera take effect with the next setCamera.
    void setCamera(const Camera& camera);
    void pushCamera();
    void popCamera();

    // Binds the target's frame buffer (always) and sets the viewport to its size.
    void setRenderTarget(const RenderTarget& target);
    // The whole texture as the target (RenderTarget(Texture&)); a null
    // pointer throws std::invalid_argument.
    void setRenderTarget(Texture* texture);
    void pushRenderTarget();
    // Binds the saved target again, even when it is still bound.
    void popRenderTarget();
    // Skips the GL call when the rectangle is that of the current target.
    void setViewPort(int x, int y, int width, int height);
    glm::vec2 getRenderTargetSize() const;

    // The texture of the image file, loaded on the first request for the path
    // text and owned by this object; never null. A path whose file is missing
    // gets the texture of "data/textures/notfound.png" and is not entered, so
    // a later request looks for the file again. When that file is missing
    // too, its path is entered all the same with a texture of empty storage
    // (the failed load is logged), so every missing file ends there. Two path
    // texts for one file are two textures.
    Texture* getTexture(const std::string& path);

    // Drops every cached text mesh; the client calls it before deleting this
    // object.
    static void clearTextCache();

private:
    friend class RenderingTestAccess;

    inline static Rendering* instance = nullptr;

    SDL_Window* window = nullptr;
    glm::vec2 resolution = glm::vec2(0.0f);
    Texture* canvas = nullptr;
    Texture* refractionTexture = nullptr;
    PostProcessor* postProcessor = nullptr;
    RenderTarget backBuffer;
    std::list<RenderTarget> renderTargetStack;
    RenderTarget currentRenderTarget;
    BlendMode blendMode = BlendMode::None;
    GLuint activeTexture = 0;
    bool zWrite = false;
    bool zTest = false;
    TextRenderer* textRenderer = nullptr;
    DebugBoxRenderer* debugBoxRenderer = nullptr;
    DebugSphereRenderer* debugSphereRenderer = nullptr;
    DebugPlaneRenderer* debugPlaneRenderer = nullptr;
    LineRenderer* lineRenderer = nullptr;
    Matrix viewMatrix;
    Matrix projectionMatrix;
    Camera camera;
    std::list<Camera> cameraStack;
    // Owned textures by file path.
    std::map<std::string, Texture*> textures;
    // Per capability: 0 unset, 1 enabled, 2 disabled.
    std::map<GLenum, int> glStates;
    std::map<GLenum, std::list<int>> glStateStacks;
    // (zWrite, zTest) pairs.
    std::list<std::pair<bool, bool>> zBufferStates;

    void applyBlendFactors(BlendMode mode);
    static void logEmptyPop(const std::string& what);
};
