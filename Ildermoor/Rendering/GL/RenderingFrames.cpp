// The canvas, the window size, the refraction copy, the end of a frame and
// the debug queues of Rendering.

#include "Ildermoor/Rendering/Drawing/DebugBoxRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugPlaneRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugSphereRenderer.h"
#include "GLCheckedCall.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "OpenGL.h"
#include "Ildermoor/Rendering/PostProcessing/PostProcessor.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Rendering.h"
#include "ResolutionHook.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Textures/TextureRegistry.h"
#include "Utilities/Color.h"
#include "Utilities/Format.h"
#include "Utilities/ScopedLogLine.h"
#include "Utilities/Utf.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{

// What initialize makes; an object that was not initialised refuses the
// operations that need it instead of following a null pointer.
template <typename Part> Part& initializedPart(Part* part, const char* operation)
{
    if (part == nullptr)
        throw std::runtime_error(std::string("Rendering::") + operation + " needs an initialized Rendering");
    return *part;
}

// A leftover entry means a push without its pop; a later pop would bind that target over the back
// buffer.
void requireEmptyTargetStack(const std::list<RenderTarget>& stack, const char* operation)
{
    if (!stack.empty())
        throw std::runtime_error(std::string("RenderTarget securing stack must be empty before calling ") + operation);
}

} // namespace

void Rendering::createCanvas(int width, int height)
{
    const ScopedLogLine step(ut::format("Create canvas of size %i x %i", width, height), " ok");
    // The old texture goes first, so the two are not held at once. The pointer is null until the
    // new one is made: if the constructor throws, the destructor deletes null instead of the freed
    // texture.
    delete canvas;
    canvas = nullptr;
    canvas = new Texture(width, height, GL_RGBA32F);
    canvas->setFiltering(Texture::Filter::Linear);
    canvas->setWrapMode(Texture::WrapMode::ClampToEdge);
    // Binding comes before the clear, which acts on the bound target. It also replaces
    // currentRenderTarget, which may still describe the deleted canvas's frame buffer.
    setRenderTarget(canvas);
    clear(Color(255, 0, 0, 0));
}

void Rendering::setSuperSampling(float factor)
{
    // For example, 1.25 with a window of 1366 x 768 gives 1707.5 x 960, truncated to 1707 x 960.
    createCanvas(int(factor * resolution.x), int(resolution.y * factor));
}

void Rendering::setResolution(const glm::vec2& size)
{
    const ScopedLogLine step(ut::format("Set Resolution %i x %i", size.x, size.y), " ok");
    // The frame buffer and the origin stay. The hook is called last, when backBuffer and
    // resolution already hold the new size.
    backBuffer.width = int32_t(size.x);
    backBuffer.height = int32_t(size.y);
    resolution = size;
    ResolutionHook::notify(backBuffer.width, backBuffer.height);
}

std::vector<glm::ivec2> Rendering::getDisplayModes()
{
    std::vector<glm::ivec2> sizes;
    // A negative count, SDL's sign of an error, skips the loop and gives the empty list.
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, index, &mode) != 0)
            continue;
        const glm::ivec2 size(mode.w, mode.h);
        // SDL can list a size once per refresh rate: 1920 x 1080 at 60 and at 144 Hz becomes one
        // entry, while 800 x 600 is left out.
        if (size.x >= 1024 && std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    }
    return sizes;
}

void Rendering::updateRefractionTexture()
{
    // Both parts are tested before the push, so a throw here leaves nothing on the target stack.
    initializedPart(canvas, "updateRefractionTexture()");
    initializedPart(refractionTexture, "updateRefractionTexture()");
    pushRenderTarget();
    // These two binds go past setRenderTarget and leave currentRenderTarget unchanged.
    // popRenderTarget binds the saved target again; without it, later drawing would land in the
    // refraction texture.
    GL_CHECK(glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, canvas->getFrameBuffer()));
    GL_CHECK(glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, refractionTexture->getFrameBuffer()));
    // The sizes may differ: with super sampling 2, a canvas of 2560 x 1440 shrinks into 1280 x
    // 720, hence the linear filter.
    GL_CHECK(glBlitFramebufferEXT(0, 0, canvas->getWidth(), canvas->getHeight(), 0, 0, refractionTexture->getWidth(),
                                  refractionTexture->getHeight(), GL_COLOR_BUFFER_BIT, GL_LINEAR));
    popRenderTarget();
}

void Rendering::postProcess(const RenderTarget& target)
{
    initializedPart(postProcessor, "postProcess()").apply(&initializedPart(canvas, "postProcess()"), target);
}

void Rendering::postProcessCanvasToBackbuffer()
{
    requireEmptyTargetStack(renderTargetStack, "postProcessCanvasToBackbuffer()");
    postProcess(backBuffer);
    // present compares the current target with backBuffer, so this bind keeps it from blitting the
    // unprocessed canvas over the result.
    setRenderTarget(backBuffer);
    clearZBuffer();
}

void Rendering::blitCanvasToBackbuffer()
{
    requireEmptyTargetStack(renderTargetStack, "blitCanvasToBackbuffer()");
    const Texture& source = initializedPart(canvas, "blitCanvasToBackbuffer()");
    setRenderTarget(backBuffer);
    setBlendMode(BlendMode::None);
    // Saved before the change, so the caller's depth flags come back after the quad, which has to
    // cover the window whatever the depth buffer holds.
    pushZBufferState();
    disableZBuffer();
    QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), resolution, Color(255, 255, 255), &source, 0);
    popZBufferState();
    clearZBuffer();
}

void Rendering::present(bool overlay)
{
    TextRenderer& text = initializedPart(textRenderer, "present()");
    text.queueText(toUtf16(ut::format("Active FrameBuffers: %i", TextureRegistry::getActiveFrameBufferCount())), 0, 0);
    text.queueText(toUtf16(ut::format("Active Textures: %i", TextureRegistry::getActiveTextureCount())), 0, 0);
    // Unless the frame ended in the back buffer already (post-processing
    // leaves it bound).
    if (currentRenderTarget != backBuffer)
        blitCanvasToBackbuffer();
    if (overlay)
        drawDebugOverlay();
    // Emptied without the overlay too, or the queues would grow from frame to frame.
    clearDebugQueues();
    SDL_GL_SwapWindow(window);
    setRenderTarget(canvas);
    TextRenderer::ageMeshCache();
}

void Rendering::drawDebugOverlay()
{
    // Darkens the whole frame.
    setBlendMode(BlendMode::Alpha);
    pushZBufferState();
    disableZBuffer();
    // Black at alpha 0.5 under BlendMode::Alpha halves each colour value: 0.8 becomes 0 * 0.5 +
    // 0.8 * 0.5 = 0.4.
    QuadRenderer::renderRect(glm::vec2(0.0f), getRenderTargetSize(), ColorARGB(0.5f, 0.0f, 0.0f, 0.0f), 0);
    popZBufferState();

    // The shapes are drawn with the saved depth state put back, the text after them with depth
    // off, so that no shape hides the text.
    debugSphereRenderer->renderAll();
    debugPlaneRenderer->renderAll();
    debugBoxRenderer->renderAll();
    lineRenderer->renderAll();

    pushZBufferState();
    disableZBuffer();
    textRenderer->renderQueue(5, 5, 0);
    popZBufferState();
}

void Rendering::clearDebugQueues()
{
    lineRenderer->clear();
    debugSphereRenderer->clear();
    debugPlaneRenderer->clear();
    debugBoxRenderer->clear();
    textRenderer->clearQueue();
}

void Rendering::renderDebugText(const std::string& text, int x, int y)
{
    initializedPart(textRenderer, "renderDebugText()").queueText(toUtf16(text), x, y);
}

void Rendering::renderDebugBox(const Box& box, const Matrix& transform, const Color& color, bool flag)
{
    initializedPart(debugBoxRenderer, "renderDebugBox()").queueBox(box, transform, color, flag);
}

void Rendering::renderDebugSphere(const Sphere& sphere, const Color& color)
{
    initializedPart(debugSphereRenderer, "renderDebugSphere()").queueSphere(sphere, color);
}

void Rendering::renderDebugPlane(const Plane& plane, const Matrix& transform, const Color& color)
{
    initializedPart(debugPlaneRenderer, "renderDebugPlane()").queuePlane(plane, transform, color);
}

void Rendering::renderDebugLine(const glm::vec3& from, const glm::vec3& to, const Color& color)
{
    initializedPart(lineRenderer, "renderDebugLine()").queueLine(from, to, color);
}
