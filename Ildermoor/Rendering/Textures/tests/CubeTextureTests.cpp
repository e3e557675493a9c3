/*
 * Checks a six-faced cube texture against live GL: its storage and sampling state, the six frame
 * buffers made when a face is first rendered to, refusal of bad faces, clearing, moving and
 * release. Most tests compare two views of the same step: the calls a GLCallRecorder noted while
 * it was in scope, and the state or texels read back from GL. Where a test expects no calls, the
 * recorder is created just before the step, so that earlier set-up isn't counted.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Recorded calls carry the argument text as the calling code writes it, not the values. Renaming
// the local variable in that code would therefore make the counts below come out as 0.
const char* const cubeGenFrameBuffersCall = "glGenFramebuffers(1, &frameBuffer)";

// Counts exact matches of the whole call text, so the same function called with other arguments
// isn't included.
size_t cubeCallCount(const GLCallRecorder& recorder, const std::string& call)
{
    return size_t(std::count(recorder.getCalls().begin(), recorder.getCalls().end(), call));
}

// Builds size * size RGBA texels of one colour: size 4 gives 16 texels and 64 bytes. As every
// texel is alike, the comparison can't tell whether a face is flipped or turned.
std::vector<uint8_t> filledCubeFace(int size, const Color& color)
{
    std::vector<uint8_t> texels;
    for (int texel = 0; texel < size * size; ++texel)
        texels.insert(texels.end(), {color.r, color.g, color.b, color.a});
    return texels;
}

// Needs one colour per face, in face order from 0 to 5; a shorter list would be indexed past its
// end.
void expectCubeFaces(const CubeTexture& cube, const std::vector<Color>& colours)
{
    for (int face = 0; face < CubeTexture::faceCount; ++face)
        EXPECT_EQ(readCubeFace(cube, face), filledCubeFace(cube.getSize(), colours[size_t(face)])) << "face " << face;
}

std::vector<Color> sixOf(const Color& color)
{
    return std::vector<Color>(CubeTexture::faceCount, color);
}

// Reads the parameter of whatever is bound to the cube map target, hence the bind first. The cube
// stays bound afterwards.
GLint getCubeParameter(const CubeTexture& cube, GLenum name)
{
    cube.bind();
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, name, &value);
    return value;
}

} // namespace

TEST(CubeTexture, AllocatesSixFacesClampedAndLinear)
{
    TextureTraceLog trace;
    const CubeTexture cube(256, GL_RGBA);

    // One message per face: 256 * 256 texels of 4 bytes are 262144 bytes.
    EXPECT_EQ(countOf(trace.text(), "Allocating texture video memory: 262144 bytes\n"), 6u) << trace.text();
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        GLint width = 0;
        // The six face targets are consecutive GL constants starting at positive X, so adding the
        // face index selects the face.
        glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face), 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 256) << "face " << face;
    }
    for (GLenum name : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER})
        EXPECT_EQ(getCubeParameter(cube, name), GL_LINEAR);
    for (GLenum name : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        EXPECT_EQ(getCubeParameter(cube, name), GL_CLAMP_TO_EDGE);
}

TEST(CubeTexture, TheFirstFaceTargetMakesAllSixFrameBuffersAndLeavesTheBoundOneBound)
{
    // A frame buffer other than 0 is bound first, so that restoring the earlier binding can be
    // told apart from simply binding 0.
    TestFrameBuffer bound(8, 8);
    ::glBindFramebuffer(GL_FRAMEBUFFER, bound.getName());
    CubeTexture cube(16, GL_RGBA);
    std::vector<GLuint> frameBuffers;
    {
        GLCallRecorder recorder;
        // Starting with face 3 shows that the whole set is made at once, whichever face is asked
        // for first.
        const RenderTarget third(cube, 3);
        EXPECT_EQ(cubeCallCount(recorder, cubeGenFrameBuffersCall), 6u);
        EXPECT_EQ(cubeCallCount(recorder, "glDrawBuffers(1, &drawBuffer)"), 6u);
        EXPECT_EQ(third, RenderTarget(GLint(cube.getFrameBuffer(3)), 0, 0, 16, 16));
    }
    {
        // With the frame buffers in place, a further face target costs no GL call, not even a
        // query of the current binding.
        GLCallRecorder recorder;
        const RenderTarget first(cube, 0);
        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
        EXPECT_EQ(first.frameBuffer, GLint(cube.getFrameBuffer(0)));
    }
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(bound.getName()));
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        SCOPED_TRACE(face);
        frameBuffers.push_back(cube.getFrameBuffer(face));
        ::glBindFramebuffer(GL_FRAMEBUFFER, frameBuffers.back());
        EXPECT_EQ(::glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        // Asks GL which face is attached, since a complete frame buffer could still have the wrong
        // one.
        GLint attachedFace = 0;
        ::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &attachedFace);
        EXPECT_EQ(GLenum(attachedFace), GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face));
    }
    ::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The set drops duplicates, so a size of 6 means that no two faces share a frame buffer.
    EXPECT_EQ(std::set<GLuint>(frameBuffers.begin(), frameBuffers.end()).size(), 6u);

    // After a discard the next request, here for face 5, must build all six again.
    cube.discardFrameBuffers();
    GLCallRecorder recorder;
    cube.getFrameBuffer(5);
    EXPECT_EQ(cubeCallCount(recorder, cubeGenFrameBuffersCall), 6u);
}

TEST(CubeTexture, AFaceOutsideZeroToFiveIsRefusedBeforeAnyGLCall)
{
    CubeTexture cube(4, GL_RGBA);
    // The nearest values on either side of the valid range 0 to 5.
    for (int face : {-1, 6})
    {
        SCOPED_TRACE(face);
        GLCallRecorder recorder;
        EXPECT_THAT([&] { cube.getFrameBuffer(face); }, testing::ThrowsMessage<std::out_of_range>(testing::StrEq(
                                                            "Invalid cube face: " + std::to_string(face))));
        EXPECT_THROW(Rendering::getInstance()->setRenderTarget(&cube, face), std::out_of_range);
        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
    // The cast gives the null pointer the cube type, so that the overload taking a cube and a face
    // is chosen.
    EXPECT_THROW(Rendering::getInstance()->setRenderTarget(static_cast<CubeTexture*>(nullptr), 0),
                 std::invalid_argument);
}

TEST(CubeTexture, ClearAndDebugColoursFillTheFacesAndRestoreTheTarget)
{
    TestFrameBuffer frameBuffer(8, 8);
    ScopedRendering rendering;
    rendering->setRenderTarget(frameBuffer.getTarget());
    CubeTexture cube(4, GL_RGBA);

    cube.clear(Color(0.4f, 0.2f, 0.0f));
    // The float channels scale by 255: 0.4 becomes 102 and 0.2 becomes 51.
    expectCubeFaces(cube, sixOf(Color(102, 51, 0)));
    EXPECT_EQ(rendering->getCurrentRenderTarget(), frameBuffer.getTarget());
    // The renderer's own record and GL's actual binding are checked separately, because either
    // could be left behind by itself.
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(frameBuffer.getName()));

    cube.fillDebugColors();
    // Six different colours in face order, so two swapped faces would show up here, which they
    // can't after a plain clear.
    expectCubeFaces(cube, {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(255, 255, 0), Color(0, 255, 255),
                           Color(255, 0, 255)});
    EXPECT_EQ(rendering->getCurrentRenderTarget(), frameBuffer.getTarget());

    // The face target binds the face's frame buffer with the face's size.
    rendering->setRenderTarget(&cube, 4);
    EXPECT_EQ(rendering->getCurrentRenderTarget(), RenderTarget(GLint(cube.getFrameBuffer(4)), 0, 0, 4, 4));
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(cube.getFrameBuffer(4)));
    // Lets go of the cube's frame buffer while it still exists: the cube is declared last and so
    // is destroyed first.
    rendering->setRenderTarget(RenderTarget());
}

TEST(CubeTexture, AMovedFromCubeHoldsNothingAndTheNewOneRendersAsTheOldOneDid)
{
    // Held by pointer so that the moved-from cube can be destroyed in the middle of the test,
    // under a recorder.
    auto old = std::make_unique<CubeTexture>(4, GL_RGBA);
    // Clearing makes the frame buffers exist before the move; without them the count of 0 at the
    // end couldn't hold.
    old->clear(Color(255, 0, 0));
    const GLuint name = old->getName();

    CubeTexture moved(std::move(*old));

    EXPECT_EQ(old->getName(), 0u);
    EXPECT_EQ(old->getSize(), 0);
    {
        GLCallRecorder recorder;
        // The destructor of the emptied cube must not touch the texture, whose name now belongs to
        // the new cube.
        old.reset();
        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
    EXPECT_EQ(moved.getName(), name);
    EXPECT_EQ(::glIsTexture(name), GL_TRUE);
    expectCubeFaces(moved, sixOf(Color(255, 0, 0)));
    GLCallRecorder recorder;
    moved.clear(Color(0, 255, 0));
    // The frame buffers came along.
    EXPECT_EQ(cubeCallCount(recorder, cubeGenFrameBuffersCall), 0u);
    expectCubeFaces(moved, sixOf(Color(0, 255, 0)));
}

TEST(CubeTexture, OneMoveConstructionAndTwoMoveAssignmentsSwapTwoCubes)
{
    // The cubes differ in size and colour, so any mix-up shows in the size, the name or the
    // texels.
    CubeTexture first(4, GL_RGBA);
    CubeTexture second(2, GL_RGBA);
    first.clear(Color(255, 0, 0));
    second.clear(Color(0, 0, 255));
    const GLuint firstName = first.getName();
    const GLuint secondName = second.getName();

    // A swap spelled out: saved takes the red cube, first takes the blue one, then second takes
    // the red one from saved.
    auto saved = std::make_unique<CubeTexture>(std::move(first));
    first = std::move(second);
    second = std::move(*saved);
    // saved ends holding what first held after the move: nothing.
    GLCallRecorder recorder;
    saved.reset();
    EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());

    EXPECT_EQ(first.getName(), secondName);
    EXPECT_EQ(second.getName(), firstName);
    EXPECT_EQ(first.getSize(), 2);
    expectCubeFaces(first, sixOf(Color(0, 0, 255)));
    expectCubeFaces(second, sixOf(Color(255, 0, 0)));
    // Drawing again after the swap shows that the frame buffers travelled with their textures. One
    // left behind would paint the other cube, which must still be blue.
    second.clear(Color(0, 255, 0));
    expectCubeFaces(second, sixOf(Color(0, 255, 0)));
    expectCubeFaces(first, sixOf(Color(0, 0, 255)));
}

TEST(CubeTexture, CreateIsNotSupportedAndWithoutRenderingNothingIsReleased)
{
    auto cube = std::make_unique<CubeTexture>(4, GL_RGBA);
    EXPECT_THAT([&] { cube->create(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("CubeTexture::create() not implemented")));
    const GLuint name = cube->getName();
    // The names are noted now because the cube will go away without releasing them, and the test
    // has to delete them itself.
    std::vector<GLuint> frameBuffers;
    for (int face = 0; face < CubeTexture::faceCount; ++face)
        frameBuffers.push_back(cube->getFrameBuffer(face));
    {
        // Takes the renderer away for this block. Both discards and the destructor must then leave
        // the GL objects alone and the cube's names unchanged.
        ScopedRendering none(nullptr);
        GLCallRecorder recorder;

        cube->discardFrameBuffers();
        cube->discard();
        EXPECT_EQ(cube->getName(), name);
        EXPECT_EQ(cube->getFrameBuffer(0), frameBuffers[0]);
        cube.reset();

        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
    EXPECT_EQ(::glIsTexture(name), GL_TRUE);
    ::glDeleteTextures(1, &name);
    ::glDeleteFramebuffers(GLsizei(frameBuffers.size()), frameBuffers.data());
}

TEST(CubeTexture, ADiscardedCubeNeverDeletesANameGivenToAnother)
{
    CubeTexture discarded(4, GL_RGBA);
    // Makes the frame buffers exist, so that the first discard has both kinds of object to
    // release.
    discarded.getFrameBuffer(0);
    discarded.discard();
    EXPECT_EQ(discarded.getName(), 0u);
    // GL hands the freed names out again.
    CubeTexture next(4, GL_RGBA);
    const GLuint nextFrameBuffer = next.getFrameBuffer(0);

    GLCallRecorder recorder;
    // The second discard must find nothing to release. Had the cube kept its old names, it could
    // now delete the texture or frame buffers of the next cube.
    discarded.discard();

    EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    EXPECT_EQ(::glIsTexture(next.getName()), GL_TRUE);
    EXPECT_EQ(::glIsFramebuffer(nextFrameBuffer), GL_TRUE);
}
