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
// It also checks the context at start-up (initialize) and owns what a frame
// is drawn into and shown through: the canvas, the refraction copy, the
// post-processing and the debug queues. A frame draws into the canvas, ends
// in the back buffer and is shown by present, which binds the canvas again.
//
// Every stack is pushed and popped at its front; a drawing step pairs each
// push with a pop of the same kind. A pop with nothing pushed is logged and
// changes nothing. Every GL call is checked (GLCheckedCall).
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "GLTypes.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "RenderTarget.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Box;
class Color;
class CubeTexture;
class DebugBoxRenderer;
class DebugPlaneRenderer;
class DebugSphereRenderer;
class LineRenderer;
class Plane;
class PostProcessor;
class Sphere;
class TextRenderer;
class Texture;
struct RenderingDescriptor;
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
    // For the object that initialize made reachable: binds the back buffer,
    // deletes the debug renderers, the canvas, the refraction texture, the
    // post-processing and the cached textures (in path order), stops the
    // image loader and leaves getInstance null. An object never made
    // reachable only deletes what it owns.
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
    bool isZWriteEnabled() const { return zWrite; }

    // The unit as its GL enumeration value, GL_TEXTURE0 plus the unit number.
    void setActiveTexture(GLuint slot);

    // Clear the bound render target (its colour as far as the colour mask
    // lets it) and leave no shader program bound. The depth is cleared also
    // while depth writes are off: the mask is on for the clear only.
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
    // One face (0 to 5) of the cube texture as the target
    // (RenderTarget(CubeTexture&, int)); a null pointer throws
    // std::invalid_argument, a face outside 0 to 5 std::out_of_range.
    void setRenderTarget(CubeTexture* texture, int face);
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
    // The texture of an image file that a script names (an icon): getTexture,
    // unless the file is one that TextureFileRules.h refuses to scripts
    // (outside the data folder, no regular file, a header claiming too many
    // pixels). Then null, and the first refusal of the path writes the line
    // "texture '<path>' refused: <reason>"; the path stays refused.
    Texture* getScriptTexture(const std::string& path);

    // Drops every cached text mesh and font; the client calls it before
    // deleting this object.
    static void clearTextCache();

    // Start-up and frames (RenderingLifecycle.cpp, RenderingFrames.cpp).
    //
    // Makes this object reachable, checks the current context, loads the GL
    // entry points and sets the first GL state: depth test and write on with
    // less-or-equal, culling on, blend mode None, the canvas bound and
    // cleared, the securing stack empty; then makes the refraction texture,
    // the post-processing and the debug renderers. Each step is a start-up
    // log line. Returns 0. Throws std::runtime_error "Rendering must not be
    // initialized twice." when an object is reachable already (changing
    // nothing), and the SDL error text when the image loader cannot start
    // (this object stays reachable). A context older than the required
    // version, without a required extension, or whose entry points GLEW
    // cannot load ends the process through fatalError.
    int initialize(const RenderingDescriptor& descriptor);

    // A new canvas of the size (RGBA 32-bit float, linear, clamped to the
    // edge), bound and cleared to opaque black; the old one is deleted.
    void createCanvas(int width, int height);
    // A canvas of the resolution times the factor, each side truncated.
    void setSuperSampling(float factor);
    // The window's new size: the back buffer and the resolution, and the
    // receiver of ResolutionHook. The canvas, the refraction texture and the
    // bound target stay as they are.
    void setResolution(const glm::vec2& size);
    // The sizes of display 0 at least 1024 wide, each once, in SDL's order;
    // empty when SDL cannot count them.
    static std::vector<glm::ivec2> getDisplayModes();

    // Copies the canvas into the refraction texture (colour, linear); the
    // bound target and the securing stack are as before.
    void updateRefractionTexture();
    // The post-processing from the canvas into the target; nothing else.
    void postProcess(const RenderTarget& target);
    // The end of a frame's drawing: the canvas through the post-processing,
    // or plainly drawn (blending and depth off, the depth state kept), into
    // the back buffer, which stays bound with its depth cleared. Both throw
    // std::runtime_error "RenderTarget securing stack must be empty before
    // calling <name>()" while a pushed target is not popped, before anything
    // is drawn or bound.
    void postProcessCanvasToBackbuffer();
    void blitCanvasToBackbuffer();
    // Ends the frame: queues the two texture counts as debug text, blits the
    // canvas unless the back buffer is bound, draws the debug overlay when
    // asked, empties every debug queue, swaps and binds the canvas again.
    void present(bool overlay);

    // The debug queues, drawn by the next present with the overlay and
    // emptied by every present. The text is UTF-8.
    //
    // On an object that initialize did not set up, the operations above that
    // need its canvas, refraction texture, post-processing or queues throw
    // std::runtime_error "Rendering::<operation>() needs an initialized
    // Rendering" before any GL call.
    void renderDebugText(const std::string& text, int x, int y);
    void renderDebugBox(const Box& box, const Matrix& transform, const Color& color, bool flag);
    void renderDebugSphere(const Sphere& sphere, const Color& color);
    void renderDebugPlane(const Plane& plane, const Matrix& transform, const Color& color);
    void renderDebugLine(const glm::vec3& from, const glm::vec3& to, const Color& color);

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
    // Paths that getScriptTexture refused.
    std::set<std::string> refusedScriptTextures;
    // Per capability: 0 unset, 1 enabled, 2 disabled.
    std::map<GLenum, int> glStates;
    std::map<GLenum, std::list<int>> glStateStacks;
    // (zWrite, zTest) pairs.
    std::list<std::pair<bool, bool>> zBufferStates;

    void applyBlendFactors(BlendMode mode);
    // Around a clear of the depth buffer while depth writes are off.
    void allowDepthClear();
    void restoreDepthMaskAfterClear();
    static void logEmptyPop(const std::string& what);

    void setInitialState();
    void createFrameObjects(const RenderingDescriptor& descriptor);
    void drawDebugOverlay();
    void clearDebugQueues();
};
