// Shared tools of the mesh subset tests (LineSubSet, IndexedSubSet<Vertex>):
// a flat drawing set-up with the "plain" fixture program, and the check that
// a subset deletes its GL objects only while a Rendering is reachable.
#pragma once

#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"

#include "Utilities/Color.h"

#include <boost/filesystem/path.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The checked calls that free a filled subset's objects, in their order.
inline const std::vector<std::string> subSetDeletionCalls = {
    "glDeleteVertexArrays(1, &vertexArray)",
    "glDeleteBuffers(1, &vertexBuffer)",
    "glDeleteBuffers(1, &indexBuffer)",
};

// An empty subset: nothing to draw and no GL object.
inline void expectEmptyWithoutGLObjects(const MeshSubSet& subset)
{
    EXPECT_TRUE(subset.isEmpty());
    EXPECT_EQ(subset.getNumIndices(), 0u);
    EXPECT_EQ(subset.getVertexArray(), 0u);
    EXPECT_EQ(subset.getVertexBuffer(), 0u);
    EXPECT_EQ(subset.getIndexBuffer(), 0u);
}

// The calls of an upload into a filled subset: the old objects are deleted
// before the first new name is made.
inline void expectDeletionsBeforeNewNames(const std::vector<std::string>& calls)
{
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), subSetDeletionCalls);
    EXPECT_EQ(calls[3], "glGenVertexArrays(1, &vertexArray)");
}

// A frame buffer of its own as the target of a Rendering of the test's own,
// cleared to the background, with the fixture program "plain" current: each
// vertex in its colour, positions taken as clip coordinates. At the end no
// program and no vertex array is current and the default frame buffer is the
// target again.
class PlainDrawing
{
public:
    PlainDrawing(int width, int height, const Color& background) : frameBuffer(width, height)
    {
        const boost::filesystem::path fixtures =
            boost::filesystem::path("Ildermoor") / "Rendering" / "tests" / "shaders";
        program = Shader::createProgram(fixtures / "plain.vert", fixtures / "plain.frag", {"#version 330 core"});
        frameBuffer.beginFlatDrawing(*rendering, background);
        Shader::useProgram(program);
        const glm::mat4 identity(1.0f);
        ::glUniformMatrix4fv(::glGetUniformLocation(program, "transform"), 1, GL_FALSE, glm::value_ptr(identity));
    }

    ~PlainDrawing()
    {
        ::glBindVertexArray(0);
        Shader::useProgram(0);
        Shader::deleteProgram(program);
        rendering->setRenderTarget(RenderTarget());
    }

    PlainDrawing(const PlainDrawing&) = delete;
    PlainDrawing& operator=(const PlainDrawing&) = delete;

    std::vector<Color> readColors() const { return frameBuffer.readColors(); }

private:
    TestFrameBuffer frameBuffer;
    ScopedRendering rendering;
    GLuint program = 0;
};

// Destroys one subset of the data with no Rendering reachable, which makes no
// GL call and writes nothing, and one with a Rendering, which deletes its
// three objects in order.
template <typename SubSet> void expectDeletionOnlyWhileRenderingIsReachable(const VertexData& data)
{
    auto kept = std::make_unique<SubSet>(data);
    auto freed = std::make_unique<SubSet>(data);
    const GLuint keptNames[] = {kept->getVertexArray(), kept->getVertexBuffer(), kept->getIndexBuffer()};
    const GLuint freedNames[] = {freed->getVertexArray(), freed->getVertexBuffer(), freed->getIndexBuffer()};

    {
        const ScopedRendering noRendering(nullptr);
        const GLTraceLog log;
        GLCallRecorder recorder;
        EXPECT_EQ(outputOf([&] { kept.reset(); }), "");
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
        EXPECT_EQ(log.text(), "");
    }
    {
        GLCallRecorder recorder;
        freed.reset();
        EXPECT_EQ(recorder.getCalls(), subSetDeletionCalls);
    }

    EXPECT_EQ(::glIsVertexArray(keptNames[0]), GL_TRUE);
    EXPECT_EQ(::glIsBuffer(keptNames[1]), GL_TRUE);
    EXPECT_EQ(::glIsBuffer(keptNames[2]), GL_TRUE);
    EXPECT_EQ(::glIsVertexArray(freedNames[0]), GL_FALSE);
    EXPECT_EQ(::glIsBuffer(freedNames[1]), GL_FALSE);
    EXPECT_EQ(::glIsBuffer(freedNames[2]), GL_FALSE);
    ::glDeleteVertexArrays(1, &keptNames[0]);
    ::glDeleteBuffers(2, &keptNames[1]);
}
