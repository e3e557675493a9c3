/*
 * Exercises a stream that pairs a vertex list in memory with a GL vertex array and buffer. Data
 * goes through lock, which gives access to the list, then unlock, which uploads the first vertices
 * up to the given count and remembers how many are in use, and then render, which draws that many.
 * The tests follow the used count through uploads and resizes, and compare buffer contents, trace
 * lines and recorded GL calls with what each step should cause. They also cover what depends on a
 * reachable renderer: drawing points and deleting the GL objects. The last test draws into a small
 * frame buffer and reads pixels back.
 */
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"

#include "Utilities/Color.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Reads from the vertex array bound at the time, so the stream's own array has to be bound before
// the call.
GLint streamAttribute(GLuint location, GLenum property)
{
    GLint value = 0;
    ::glGetVertexAttribiv(location, property, &value);
    return value;
}

GLboolean streamDepthWriteMask()
{
    GLboolean mask = GL_FALSE;
    ::glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask;
}

// Vertices that differ in every field.
void fillCountingStream(std::vector<ParticleVertex>& list)
{
    // The ten floats of a vertex go up in steps of 0.1, so vertex 2 runs from 2.0 to 2.9. A
    // swapped field or a shifted vertex therefore changes the bytes.
    for (size_t i = 0; i < list.size(); ++i)
    {
        const float f = float(i);
        list[i] = ParticleVertex{
            {f, f + 0.1f, f + 0.2f}, f + 0.3f, {f + 0.4f, f + 0.5f, f + 0.6f, f + 0.7f}, {f + 0.8f, f + 0.9f}};
    }
}

// The sizes are compared first, so memcmp runs only on a buffer of exactly count vertices. The
// list must hold at least count elements itself.
template <typename T> bool sameStreamBytes(const std::vector<uint8_t>& bytes, const std::vector<T>& list, size_t count)
{
    return bytes.size() == count * sizeof(T) && std::memcmp(bytes.data(), list.data(), bytes.size()) == 0;
}

} // namespace

TEST(VertexStream, NewStreamsHoldDefaultVerticesAndNoStoreAndLeaveTheirBindings)
{
    VertexStream<ParticleVertex> particles(8);

    EXPECT_EQ(particles.size(), 8u);
    EXPECT_EQ(particles.getNumVerticesUsed(), 0u);
    // Made with a size, the stream leaves its own vertex array bound, and the attribute queries
    // below rely on that.
    EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), GLint(particles.getVertexArray()));
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), GLint(particles.getVertexBuffer()));
    // The buffer has a name but no storage until the first unlock.
    EXPECT_EQ(bufferStoreBytes(particles.getVertexBuffer()), 0);
    // The layout is recorded in the stream's own vertex array object.
    EXPECT_EQ(streamAttribute(LOCATION_SIZE, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    // 3 + 1 + 4 + 2 floats make 10 * 4 = 40 bytes.
    EXPECT_EQ(streamAttribute(LOCATION_SIZE, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 40);
    for (const ParticleVertex& vertex : particles.lock())
    {
        EXPECT_EQ(vertex.position, glm::vec3(0.0f));
        EXPECT_EQ(vertex.size, 0.0f);
        EXPECT_EQ(vertex.color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(vertex.texcoord, glm::vec2(0.0f));
    }

    const VertexStream<Vertex2D> flat;

    EXPECT_EQ(flat.size(), 0u);
    // Made without a size, the stream leaves no vertex array bound, so the test binds it by hand
    // before asking for the layout.
    EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), GLint(flat.getVertexBuffer()));
    ::glBindVertexArray(flat.getVertexArray());
    EXPECT_EQ(streamAttribute(LOCATION_COLOR, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    // 3 + 4 + 2 floats make 9 * 4 = 36 bytes.
    EXPECT_EQ(streamAttribute(LOCATION_COLOR, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 36);
    ::glBindVertexArray(0);
}

TEST(VertexStream, UnlockUploadsExactlyTheUsedVerticesAndTracesTheirBytes)
{
    const GLTraceLog log;
    VertexStream<ParticleVertex> particles(100);
    fillCountingStream(particles.lock());
    VertexStream<Vertex2D> flat;
    flat.resize(100);

    // Two formats of different size and a second, smaller upload give three different byte counts:
    // 100 * 40 = 4000, 100 * 36 = 3600 and 3 * 40 = 120.
    particles.unlock(100);
    flat.unlock(100);
    particles.unlock(3);

    EXPECT_EQ(log.countLines("VertexStream using vertex buffer: 4000"), 1u);
    EXPECT_EQ(log.countLines("VertexStream using vertex buffer: 3600"), 1u);
    EXPECT_EQ(log.countLines("VertexStream using vertex buffer: 120"), 1u);
    // The last unlock was that of the particles, so their buffer is the one still bound.
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), GLint(particles.getVertexBuffer()));
    EXPECT_EQ(particles.getNumVerticesUsed(), 3u);
    // The bytes read back must number exactly 120, so the second upload has to replace the store
    // of 4000 bytes and not just overwrite its start.
    EXPECT_TRUE(sameStreamBytes(readBufferRecords<uint8_t>(particles.getVertexBuffer()), particles.lock(), 3));
    EXPECT_EQ(bufferStoreBytes(flat.getVertexBuffer()), 3600);
}

TEST(VertexStream, UnlockBeyondTheListUploadsTheWholeListAndZeroAnEmptyStore)
{
    const GLTraceLog log;
    VertexStream<ParticleVertex> stream(8);
    fillCountingStream(stream.lock());

    // The count is cut to the 8 vertices of the list, so 8 * 40 = 320 bytes are uploaded and
    // nothing is read past its end.
    stream.unlock(12);

    EXPECT_EQ(stream.getNumVerticesUsed(), 8u);
    EXPECT_TRUE(sameStreamBytes(readBufferRecords<uint8_t>(stream.getVertexBuffer()), stream.lock(), 8));
    EXPECT_EQ(log.countLines("VertexStream using vertex buffer: 320"), 1u);

    VertexStream<ParticleVertex> none(0);
    // Cut from 5 to 0 by the empty list, while the next call asks for 0 itself. Both still upload
    // and trace, hence two lines with 0 bytes below.
    none.unlock(5);
    stream.unlock(0);

    EXPECT_EQ(none.getNumVerticesUsed(), 0u);
    EXPECT_EQ(bufferStoreBytes(stream.getVertexBuffer()), 0);
    EXPECT_EQ(log.countLines("VertexStream using vertex buffer: 0"), 2u);
}

TEST(VertexStream, ResizeKeepsTheUsedCountWithinTheNewSize)
{
    // A new size for a stream of 8 vertices with 6 in use, and the used count expected afterwards:
    // the smaller of 6 and the new size.
    struct Case
    {
        unsigned int newSize;
        uint32_t used;
    };
    const Case cases[] = {
        {4, 4},  // below the used count: lowered to it
        {6, 6},  // equal
        {20, 6}, // above: unchanged
        {0, 0},
    };
    for (const Case& resize : cases)
    {
        SCOPED_TRACE(resize.newSize);
        VertexStream<ParticleVertex> stream(8);
        // Marks the last vertex, so that the case that grows can show that old contents survive.
        stream.lock()[7].size = 5.0f;
        stream.unlock(6);

        stream.resize(resize.newSize);

        EXPECT_EQ(stream.size(), resize.newSize);
        EXPECT_EQ(stream.getNumVerticesUsed(), resize.used);
        // Only the case of 20 has a vertex at index 8. It must hold the format's defaults, with an
        // alpha of 1.
        if (resize.newSize > 8)
        {
            EXPECT_EQ(stream.lock()[7].size, 5.0f);
            EXPECT_EQ(stream.lock()[8].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

TEST(VertexStream, NothingUsedMeansNoGLCallForAnyPrimitive)
{
    // Three ways to have nothing in use: never unlocked, unlocked with 8 and then with 0, and made
    // without a size.
    VertexStream<ParticleVertex> fresh(8);
    VertexStream<ParticleVertex> emptied(8);
    emptied.unlock(8);
    emptied.unlock(0);
    VertexStream<Vertex2D> flat;
    const ScopedRendering noRendering(nullptr); // points would need it
    // Starts after the streams are set up, so their own creation and uploads are not in the list.
    GLCallRecorder recorder;

    for (const GLuint primitive : {GLuint(GL_POINTS), GLuint(GL_TRIANGLES), GLuint(GL_LINES)})
    {
        fresh.render(primitive);
        emptied.render(primitive);
        flat.render(primitive);
    }

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
}

TEST(VertexStream, PointsSwitchSpritesOnAroundTheDrawAndEndWithDepthWritesOn)
{
    // Depth writes are on after drawing points whichever state came before; the earlier state is
    // not restored.
    for (const bool zWriteBefore : {true, false})
    {
        SCOPED_TRACE(zWriteBefore);
        ScopedRendering rendering;
        VertexStream<ParticleVertex> stream(4);
        stream.unlock(4);
        zWriteBefore ? rendering->enableZWrite() : rendering->disableZWrite();
        GLCallRecorder recorder;

        stream.render(GL_POINTS);

        // Both point states go on and the depth mask off before the bind and the draw, then the
        // mask and the states are switched back.
        const std::vector<std::string> expected = {"::glEnable",   "::glEnable",  "glDepthMask", "glBindVertexArray",
                                                   "glDrawArrays", "glDepthMask", "::glDisable", "::glDisable"};
        EXPECT_EQ(calledFunctions(recorder), expected);
        EXPECT_EQ(streamDepthWriteMask(), GL_TRUE);
        EXPECT_FALSE(isEnabled(GL_POINT_SPRITE));
        EXPECT_FALSE(isEnabled(GL_PROGRAM_POINT_SIZE));
        // The draw does not unbind the stream's vertex array.
        EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), GLint(stream.getVertexArray()));
    }
}

TEST(VertexStream, OtherPrimitivesLeaveDepthWritesAndPointStatesAlone)
{
    ScopedRendering rendering;
    VertexStream<ParticleVertex> stream(6);
    stream.unlock(6);
    // Depth writes off and sprites on are the opposite of what drawing points leaves behind, so a
    // path that ran the same switches would show in the state as well as in the calls.
    rendering->disableZWrite();
    rendering->glEnable(GL_POINT_SPRITE);
    rendering->glDisable(GL_PROGRAM_POINT_SIZE);
    GLCallRecorder recorder;

    stream.render(GL_TRIANGLES);
    stream.render(GL_LINES);

    const std::vector<std::string> expected = {"glBindVertexArray", "glDrawArrays", "glBindVertexArray",
                                               "glDrawArrays"};
    EXPECT_EQ(calledFunctions(recorder), expected);
    EXPECT_EQ(streamDepthWriteMask(), GL_FALSE);
    EXPECT_TRUE(isEnabled(GL_POINT_SPRITE));
    EXPECT_FALSE(isEnabled(GL_PROGRAM_POINT_SIZE));
    // GL state belongs to the context and not to the stream, so the test puts back what it
    // changed.
    rendering->glDisable(GL_POINT_SPRITE);
    rendering->enableZWrite();
}

TEST(VertexStream, PointsWithoutARenderingAreRefusedBeforeAnyGLCall)
{
    VertexStream<ParticleVertex> stream(4);
    // With vertices in use, the early return for an empty stream does not apply and the missing
    // renderer is what stops the call.
    stream.unlock(4);
    const ScopedRendering noRendering(nullptr);
    GLCallRecorder recorder;

    EXPECT_THROW(stream.render(GL_POINTS), std::runtime_error);

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
}

TEST(VertexStream, DestructionDeletesTheArrayThenTheBufferWhileARenderingIsReachable)
{
    auto freed = std::make_unique<VertexStream<Vertex2D>>();
    auto kept = std::make_unique<VertexStream<ParticleVertex>>(4);
    // The names are copied out now, because the streams that know them are gone when GL is asked
    // about them.
    const GLuint freedNames[] = {freed->getVertexArray(), freed->getVertexBuffer()};
    const GLuint keptNames[] = {kept->getVertexArray(), kept->getVertexBuffer()};
    {
        GLCallRecorder recorder;
        freed.reset();
        EXPECT_EQ(recorder.getCalls(), (std::vector<std::string>{"glDeleteVertexArrays(1, &vertexArray)",
                                                                 "glDeleteBuffers(1, &vertexBuffer)"}));
    }
    {
        // With no renderer reachable, the destructor makes no GL call at all, so the array and
        // buffer outlive the stream.
        const ScopedRendering noRendering(nullptr);
        GLCallRecorder recorder;
        kept.reset();
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
    }

    EXPECT_EQ(::glIsVertexArray(freedNames[0]), GL_FALSE);
    EXPECT_EQ(::glIsBuffer(freedNames[1]), GL_FALSE);
    // The kept names are still alive, so the test has to delete them itself to avoid leaking them.
    EXPECT_EQ(::glIsVertexArray(keptNames[0]), GL_TRUE);
    ::glDeleteVertexArrays(1, &keptNames[0]);
    ::glDeleteBuffers(1, &keptNames[1]);
}

// Points a renderer at an 8 by 8 frame buffer for each test. The frame buffer is declared before
// the renderer and so is destroyed after it.
class VertexStreamDrawingTest : public ShaderObjectTest
{
protected:
    TestFrameBuffer frameBuffer{8, 8};
    ScopedRendering rendering;

    VertexStreamDrawingTest() { frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0)); }
    // Members are destroyed after this body, so the renderer drops the target while the frame
    // buffer still exists.
    ~VertexStreamDrawingTest() override { rendering->setRenderTarget(RenderTarget()); }
};

TEST_F(VertexStreamDrawingTest, DrawsOnlyTheUploadedVerticesOfAnUpdatedList)
{
    // Two red triangles that cover the target, in device coordinates; the
    // first is the lower left half.
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    // The two triangles share the diagonal from (1, -1) to (-1, 1), so each covers one half of the
    // target.
    const glm::vec3 corners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    VertexStream<Vertex2D> stream;
    stream.resize(6);
    for (size_t i = 0; i < 6; ++i)
        stream.lock()[i] = Vertex2D{corners[i], red, glm::vec2(0.0f)};
    // Only the first triangle is uploaded and in use, though the list holds both.
    stream.unlock(3);
    // Written after the upload: reaches the GPU with the next unlock only.
    stream.lock()[0].color = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    Shader shader("basic2D", "monocolor");
    shader.bind();

    stream.render(GL_TRIANGLES);

    const std::vector<Color> pixels = frameBuffer.readColors(); // rows from the lower left
    // The index is row * 8 + column. This pixel lies next to the corner recoloured after the
    // upload, so it would not be pure red if the green had reached the GPU.
    EXPECT_EQ(pixels[0 * 8 + 1], Color(255, 0, 0));             // below the diagonal
    // Row 7, column 6 belongs to the second triangle alone, so black shows that the draw stopped
    // after three vertices.
    EXPECT_EQ(pixels[7 * 8 + 6], Color(0, 0, 0));               // above it
    ::glBindVertexArray(0);
}
