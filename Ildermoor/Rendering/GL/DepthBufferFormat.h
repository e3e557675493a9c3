// The depth format of the frame buffer bound for reading, as a sized internal
// format for a render buffer. A depth copy (glBlitFramebuffer with the depth
// bit) needs the same format on both sides; the window's own frame buffer has
// whatever the visual brought (16, 24 or 32 bits, with or without stencil),
// so a copy of it must first give its destination that format.
//
// Threads: the thread of the GL context only.
#pragma once

#include "GLTypes.h"

// GL_DEPTH_COMPONENT16, 24, 32 or 32F, or GL_DEPTH24_STENCIL8 or
// GL_DEPTH32F_STENCIL8 with stencil bits; 0 when the frame buffer has no depth.
GLenum readFrameBufferDepthFormat();
