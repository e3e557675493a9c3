/*
 * Creates frame buffers for textures, keeping the earlier binding in a scope object whose
 * destructor restores it after any number of make calls.
 */
#include "FrameBufferMaker.h"

#include "GLCheckedCall.h"
#include "OpenGL.h"
#include "Ildermoor/Rendering/Textures/TextureRegistry.h"
#include "Utilities/ConsoleLog.h"

#include <ostream>

FrameBufferMaker::FrameBufferMaker()
{
    GL_CHECK(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous));
}

FrameBufferMaker::~FrameBufferMaker()
{
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous)));
}

GLuint FrameBufferMaker::make(const BaseTexture& texture, const char* incompleteMessage,
                              const std::function<void()>& attach)
{
    GLuint frameBuffer = 0;
    GL_CHECK(glGenFramebuffers(1, &frameBuffer));
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer));
    // The callback must leave this frame buffer bound, since the status below is asked of
    // whichever one is bound.
    attach();
    const GLenum status = GL_CHECK(glCheckFramebufferStatus(GL_FRAMEBUFFER));
    if (status != GL_FRAMEBUFFER_COMPLETE)
        consoleLog << incompleteMessage << std::endl;
    // Reached for incomplete frame buffers too.
    TextureRegistry::registerFrameBuffer(&texture);
    return frameBuffer;
}
