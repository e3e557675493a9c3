// The capability, blend, depth and texture-unit caches of Rendering, and the clears.

#include "GLCheckedCall.h"
#include "OpenGL.h"
#include "Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/Color.h"

#include <stdexcept>

namespace
{

// Cached capability states; 0 is a capability never set through the cache.
constexpr int enabled = 1;
// The cache is right only while capabilities change through Rendering: a direct ::glEnable or
// ::glDisable leaves it stale, and a later call may then be skipped wrongly.
constexpr int disabled = 2;

} // namespace

void Rendering::glEnable(GLenum cap)
{
    int& state = glStates[cap];
    if (state == enabled)
        return;
    // Without the :: this would call the member itself, without end, as the state is stored only
    // afterwards.
    GL_CHECK(::glEnable(cap));
    state = enabled;
}

void Rendering::glDisable(GLenum cap)
{
    int& state = glStates[cap];
    if (state == disabled)
        return;
    GL_CHECK(::glDisable(cap));
    state = disabled;
}

void Rendering::pushGlState(GLenum cap)
{
    glStateStacks[cap].push_front(glStates[cap]);
}

void Rendering::popGlState(GLenum cap)
{
    const auto stack = glStateStacks.find(cap);
    if (stack == glStateStacks.end() || stack->second.empty())
        return logEmptyPop("the state of GL capability " + std::to_string(cap));
    const int saved = stack->second.front();
    stack->second.pop_front();
    // A saved 0 matches neither branch, so the capability keeps its present state. The names here
    // find the members, so the cache follows and an unchanged state costs no GL call.
    if (saved == enabled)
        GL_CHECK(glEnable(cap));
    else if (saved == disabled)
        GL_CHECK(glDisable(cap));
}

void Rendering::setBlendMode(BlendMode mode)
{
    if (mode == blendMode)
        return;
    // The unsigned cast catches negative values too: -1 becomes 4294967295. The throw comes before
    // any GL call, so a refused mode leaves blending and blendMode as they were.
    if (uint32_t(mode) > uint32_t(BlendMode::Opaque))
        throw std::runtime_error("BlendMode unknown: " + std::to_string(int32_t(mode)) + "\n");
    if (mode == BlendMode::None)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    applyBlendFactors(mode);
    blendMode = mode;
}

void Rendering::applyBlendFactors(BlendMode mode)
{
    switch (mode)
    {
    // None shares the factors of Alpha, though blending is off for it. With a source alpha of 0.25
    // the result is 0.25 of the source plus 0.75 of the target.
    case BlendMode::None:
    case BlendMode::Alpha:
        GL_CHECK(glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
        GL_CHECK(glBlendEquation(GL_FUNC_ADD));
        break;
    case BlendMode::Additive:
        GL_CHECK(glBlendFunc(GL_ONE, GL_ONE));
        GL_CHECK(glBlendEquation(GL_FUNC_ADD));
        break;
    case BlendMode::Subtractive:
        GL_CHECK(glBlendFunc(GL_ONE, GL_ONE));
        // Takes the source from the target: 0.8 in the target and 0.3 drawn give 0.5.
        GL_CHECK(glBlendEquation(GL_FUNC_REVERSE_SUBTRACT));
        break;
    case BlendMode::Opaque:
        GL_CHECK(glBlendFunc(GL_ONE, GL_ZERO));
        GL_CHECK(glBlendEquation(GL_FUNC_ADD));
        break;
    }
}

void Rendering::enableZBuffer()
{
    enableZTest();
    enableZWrite();
    // enableZTest by itself leaves the depth function alone. GL_LEQUAL also passes fragments of
    // equal depth.
    GL_CHECK(glDepthFunc(GL_LEQUAL));
}

void Rendering::disableZBuffer()
{
    disableZTest();
    disableZWrite();
}

void Rendering::enableZTest()
{
    glEnable(GL_DEPTH_TEST);
    zTest = true;
}

void Rendering::disableZTest()
{
    glDisable(GL_DEPTH_TEST);
    zTest = false;
}

void Rendering::enableZWrite()
{
    // Unlike the test, the mask is sent on each call. GL writes no depth while the depth test is
    // off, whatever the mask.
    GL_CHECK(glDepthMask(GL_TRUE));
    zWrite = true;
}

void Rendering::disableZWrite()
{
    GL_CHECK(glDepthMask(GL_FALSE));
    zWrite = false;
}

void Rendering::pushZBufferState()
{
    // The order is write, then test, as popZBufferState unpacks it; the depth function is not
    // saved.
    zBufferStates.emplace_front(zWrite, zTest);
}

void Rendering::popZBufferState()
{
    if (zBufferStates.empty())
        return logEmptyPop("the z-buffer state");
    const auto [savedZWrite, savedZTest] = zBufferStates.front();
    zBufferStates.pop_front();
    if (savedZTest)
        enableZTest();
    else
        disableZTest();
    if (savedZWrite)
        enableZWrite();
    else
        disableZWrite();
}

void Rendering::setActiveTexture(GLuint slot)
{
    if (slot == activeTexture)
        return;
    // The slot goes to GL as it is, so it must be an enum such as GL_TEXTURE0 + 2, not the index
    // 2.
    GL_CHECK(glActiveTexture(slot));
    activeTexture = slot;
}

void Rendering::clear(const Color& color)
{
    const glm::vec4 clearColor = color.toVec4();
    GL_CHECK(glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a));
    Shader::useProgram(0);
    allowDepthClear();
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    restoreDepthMaskAfterClear();
}

void Rendering::clearColorBuffer(const Color& color)
{
    const glm::vec4 clearColor = color.toVec4();
    GL_CHECK(glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a));
    Shader::useProgram(0);
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT));
}

void Rendering::clearZBuffer()
{
    Shader::useProgram(0);
    allowDepthClear();
    GL_CHECK(glClear(GL_DEPTH_BUFFER_BIT));
    restoreDepthMaskAfterClear();
}

// glClear honours the depth mask: with depth writes off, a clear would leave
// the depth of earlier draws behind. The mask is on for the clear only.
void Rendering::allowDepthClear()
{
    // Sets the mask directly: enableZWrite would make zWrite true, and restoreDepthMaskAfterClear
    // could no longer tell that the mask was off.
    if (!zWrite)
        GL_CHECK(glDepthMask(GL_TRUE));
}

void Rendering::restoreDepthMaskAfterClear()
{
    if (!zWrite)
        GL_CHECK(glDepthMask(GL_FALSE));
}
