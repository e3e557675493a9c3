/*
 * Pairs each push with a pop; zBufferSaved remembers the constructor's choice, so the destructor
 * pops a z-buffer state exactly when one was pushed.
 */
#include "IconRenderScope.h"

#include "Ildermoor/Rendering/GL/Rendering.h"

IconRenderScope::IconRenderScope(Rendering& rendering, ZBuffer zBuffer)
    : rendering(rendering), zBufferSaved(zBuffer == ZBuffer::Saved)
{
    rendering.pushRenderTarget();
    rendering.pushCamera();
    if (zBufferSaved)
        rendering.pushZBufferState();
}

IconRenderScope::~IconRenderScope()
{
    if (zBufferSaved)
        rendering.popZBufferState();
    rendering.popRenderTarget();
    rendering.popCamera();
}
