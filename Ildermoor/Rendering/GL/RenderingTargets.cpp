// The render-target operations of Rendering.

#include "GLCheckedCall.h"
#include "OpenGL.h"
#include "Rendering.h"

void Rendering::setRenderTarget(const RenderTarget& target)
{
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer));
    setViewPort(0, 0, target.width, target.height);
    currentRenderTarget = target;
}

void Rendering::pushRenderTarget()
{
    renderTargetStack.push_front(currentRenderTarget);
}

void Rendering::popRenderTarget()
{
    if (renderTargetStack.empty())
        return logEmptyPop("the render target");
    const RenderTarget newRenderTarget = renderTargetStack.front();
    renderTargetStack.pop_front();
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, newRenderTarget.frameBuffer));
    setViewPort(newRenderTarget.x, newRenderTarget.y, newRenderTarget.width, newRenderTarget.height);
    currentRenderTarget = newRenderTarget;
}

// The viewport is not stored apart: setRenderTarget and popRenderTarget call
// this before they replace the current target, whose rectangle is the
// viewport in force.
void Rendering::setViewPort(int x, int y, int width, int height)
{
    const RenderTarget& current = currentRenderTarget;
    if (x == current.x && y == current.y && width == current.width && height == current.height)
        return;
    GL_CHECK(glViewport(x, y, width, height));
}

glm::vec2 Rendering::getRenderTargetSize() const
{
    return glm::vec2(float(currentRenderTarget.width), float(currentRenderTarget.height));
}
