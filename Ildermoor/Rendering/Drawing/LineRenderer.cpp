/*
 * Draws line segments one by one, each through a short-lived vertex buffer. The queue holds world
 * positions and colours only, and drawing it hands each entry to the same static function that
 * serves immediate lines.
 */
#include "LineRenderer.h"

#include "Ildermoor/Rendering/Geometry/ColorVertex.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

#include "Utilities/Matrix.h"

#include <array>

void LineRenderer::queueLine(const glm::vec3& from, const glm::vec3& to, const Color& color)
{
    lines.push_back(Line{from, to, color});
}

void LineRenderer::queueLine(const glm::vec3& from, const glm::vec3& to, const Matrix& transform, const Color& color)
{
    // The transform is applied now and not stored, so changing it later does not move the queued
    // line.
    queueLine(transform.transformCoord(from), transform.transformCoord(to), color);
}

void LineRenderer::renderAll() const
{
    for (const Line& line : lines)
        renderLine(line.from, line.to, line.color);
}

void LineRenderer::clear()
{
    lines.clear();
}

void LineRenderer::renderLine(const glm::vec3& from, const glm::vec3& to, const Color& color)
{
    Rendering& rendering = requireRendering("LineRenderer::renderLine");
    const glm::vec4 rgba = color.toVec4();
    const std::array<ColorVertex, 2> ends = {ColorVertex{from, rgba}, ColorVertex{to, rgba}};

    // With another vertex array bound, the attribute setup below would overwrite that array's
    // settings.
    GL_CHECK(glBindVertexArray(0));
    GLuint buffer = 0;
    GL_CHECK(glGenBuffers(1, &buffer));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(ends)), ends.data(), GL_STATIC_DRAW));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    // Attribute pointers refer to the buffer bound at this moment, so the buffer must be bound
    // first.
    ColorVertex::setVertexAttributes();

    // The ends are world positions: no world matrix.
    Shader shader("basic3D", "monocolor");
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.bind();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);

    GL_CHECK(glDrawArrays(GL_LINES, 0, 2));

    // The attributes are unset before the buffer they read from is deleted.
    ColorVertex::unsetVertexAttributes();
    shader.unbind();
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, 0));
    GL_CHECK(glDeleteBuffers(1, &buffer));
}
