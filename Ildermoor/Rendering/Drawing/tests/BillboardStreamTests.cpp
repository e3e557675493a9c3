/*
 * Checks how BillboardStream builds its index list, limits how many indices are drawn, and orders
 * its GL calls while drawing, failing construction and being destroyed. Index data is read back
 * from the GL buffer, and call order is compared with what a GLCallRecorder, created just before
 * the step in question, has noted. Creating a stream leaves its vertex array bound, so several
 * tests end by binding array 0 for the next one.
 */
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// What ParticleVertex::setVertexAttributes calls: four arrays on, then their four pointers.
const std::vector<std::string> particleAttributesOn = {
    "glEnableVertexAttribArray", "glEnableVertexAttribArray", "glEnableVertexAttribArray", "glEnableVertexAttribArray",
    "glVertexAttribPointer",     "glVertexAttribPointer",     "glVertexAttribPointer",     "glVertexAttribPointer"};

// Joins the parts in the order given, so an expected call list can place particleAttributesOn
// between the calls around it.
std::vector<std::string> joinedCalls(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

} // namespace

TEST(BillboardStream, BuildsTwoTrianglesPerQuadOnceAndTracesTheIndexBytes)
{
    // Has to exist before the stream, whose constructor writes the line counted below.
    const GLTraceLog log;

    const BillboardStream stream(8);

    // Vertices 0 to 3 form the triangles (0, 2, 1) and (0, 3, 2), which share the diagonal from 0
    // to 2. The second quad adds 4 to every index.
    const std::vector<uint32_t> expected = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    EXPECT_EQ(stream.getIndices(), expected);
    EXPECT_EQ(readBufferRecords<uint32_t>(stream.getIndexBuffer()), expected);
    // Twelve indices of 4 bytes each make 48.
    EXPECT_EQ(log.countLines("BillboardStream allocating index buffer: 48"), 1u);
    // The list is complete after construction, but none of it counts as used until unlock is
    // called.
    EXPECT_EQ(stream.getNumUsedIndices(), 0u);
    EXPECT_EQ(stream.size(), 8u);
    ::glBindVertexArray(0);
}

TEST(BillboardStream, ACapacityNotAMultipleOfFourIsRefusedAndItsBaseObjectsFreed)
{
    GLCallRecorder recorder;
    // Stays empty when nothing is thrown, so the comparison below also fails in that case.
    std::string message;

    try
    {
        const BillboardStream stream(6);
    }
    catch (const std::invalid_argument& error)
    {
        message = error.what();
    }

    EXPECT_EQ(message, "numVertices must be divisable by 4");
    // The vertex array and vertex buffer are made before the capacity is refused. As the
    // constructor throws, only the finished base part is destroyed, which gives the two deletes;
    // the single glGenBuffers shows that no index buffer was made.
    const std::vector<std::string> expected =
        joinedCalls({{"glGenVertexArrays", "glBindVertexArray", "glGenBuffers", "glBindBuffer"},
                     particleAttributesOn,
                     {"glDeleteVertexArrays", "glDeleteBuffers"}});
    EXPECT_EQ(calledFunctions(recorder), expected);
    ::glBindVertexArray(0);
}

TEST(BillboardStream, UnlockDrawsWholeQuadsOnlyAndNeverMoreThanTheIndexBufferHolds)
{
    struct Case
    {
        unsigned int capacity;
        unsigned int resizedTo; // 0: not resized
        unsigned int unlocked;
        uint32_t indices;
    };
    // The expected count is whole quads times six, capped by the index list: 10 / 4 = 2 quads give
    // 12, 3 / 4 = 0 gives none, and 20 would give 30, but a capacity of 12 holds only 18.
    const Case cases[] = {
        {12, 0, 10, 12},                                 // two quads; the two trailing vertices are not drawn
        {12, 0, 12, 18}, {12, 0, 3, 0}, {12, 0, 20, 18}, // beyond the list: the whole list
        {8, 16, 16, 12},                                 // resized beyond the index buffer's quads
        {0, 0, 0, 0},
    };
    for (const Case& unlock : cases)
    {
        SCOPED_TRACE(testing::Message() << unlock.capacity << " unlocked with " << unlock.unlocked);
        BillboardStream stream(unlock.capacity);
        // Resizing leaves the index list as it was built, so 16 vertices in a stream made for 8
        // still draw 12 indices.
        if (unlock.resizedTo != 0)
            stream.resize(unlock.resizedTo);

        stream.unlock(unlock.unlocked);

        EXPECT_EQ(stream.getNumUsedIndices(), unlock.indices);
    }
    ::glBindVertexArray(0);
}

TEST(BillboardStream, AnEmptyStreamMakesNoGLCallWhenDrawn)
{
    BillboardStream stream(0);
    stream.unlock(0);
    const ScopedRendering noRendering(nullptr);
    GLCallRecorder recorder;

    stream.render();
    stream.render(GL_TRIANGLES);

    EXPECT_TRUE(stream.getIndices().empty());
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
}

TEST(BillboardStream, DrawsThroughArrayZeroWithoutDepthWritesAndPutsThemBackWithNothingBound)
{
    ScopedRendering rendering;
    BillboardStream stream(8); // no vertex used
    // Set before the recorder starts, so the state is known and this call stays out of the
    // compared list.
    rendering->enableZWrite();
    GLCallRecorder recorder;

    // Nothing has been unlocked, yet the whole call sequence runs; a stream of capacity 0 makes no
    // call.
    stream.render();

    const std::vector<std::string> expected =
        joinedCalls({{"glDepthMask", "glBindVertexArray", "glBindBuffer", "glBindBuffer"},
                     particleAttributesOn,
                     {"glDrawElements"},
                     std::vector<std::string>(4, "glDisableVertexAttribArray"),
                     {"glBindBuffer", "glBindBuffer", "glDepthMask"}});
    // An assertion that stops the test, because the checks below index into the calls up to 18 and
    // need the full list of 20.
    ASSERT_EQ(calledFunctions(recorder), expected);
    const std::vector<std::string>& calls = recorder.getCalls();
    EXPECT_EQ(calls[1], "glBindVertexArray(0)");
    EXPECT_EQ(calls[2], "glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer)");
    EXPECT_EQ(calls[3], "glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer)");
    EXPECT_EQ(calls[17], "glBindBuffer(GL_ARRAY_BUFFER, 0)");
    EXPECT_EQ(calls[18], "glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0)");
    GLboolean depthWrite = GL_FALSE;
    ::glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_TRUE);
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(getInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
}

TEST(BillboardStream, LeavesDepthWritesOffWhenTheCallerHadThemOff)
{
    ScopedRendering rendering;
    BillboardStream stream(8);
    rendering->disableZWrite();
    GLCallRecorder recorder;

    stream.render();

    const std::vector<std::string> calls = calledFunctions(recorder);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glDepthMask"), 1) << "only the one that turns them off";
    // Both Rendering's own record and the real GL mask are checked, since either could be wrong
    // without the other.
    EXPECT_FALSE(rendering->isZWriteEnabled());
    EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
    ::glDepthMask(GL_TRUE);
}

TEST(BillboardStream, DestructionFreesTheIndexBufferBeforeTheBaseObjects)
{
    auto stream = std::make_unique<BillboardStream>(4);
    // Fetched while the stream is alive, because the name is needed after destruction to ask GL
    // whether the buffer is gone.
    const GLuint indexBuffer = stream->getIndexBuffer();
    GLCallRecorder recorder;

    stream.reset();

    // The derived class is destroyed before its base, so the index buffer goes first and the
    // base's vertex array and vertex buffer follow.
    EXPECT_EQ(recorder.getCalls(),
              (std::vector<std::string>{"glDeleteBuffers(1, &indexBuffer)", "glDeleteVertexArrays(1, &vertexArray)",
                                        "glDeleteBuffers(1, &vertexBuffer)"}));
    EXPECT_EQ(::glIsBuffer(indexBuffer), GL_FALSE);
    ::glBindVertexArray(0);
}
