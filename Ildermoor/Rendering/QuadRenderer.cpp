/*
 * Builds rectangles as pixel-space triangles and draws them, or any other vertex list, through one
 * shared routine. That routine works on a copy of the vertices, converts it with the size of the
 * render target current at that moment, uploads it to a temporary buffer and draws. The target
 * therefore has to be bound before a draw, while makeRect can be called at any time, since it
 * needs no target.
 */
#include "QuadRenderer.h"

#include "GLCheckedCall.h"
#include "OpenGL.h"
#include "Rendering.h"
#include "Shader.h"

#include "Utilities/Color.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

float QuadRenderer::layerDepth(int layer)
{
    // Higher layers get a lower z: layer 25 gives -0.25. The conversion to device coordinates
    // leaves this value alone.
    return float(-(double(layer) * 0.01));
}

std::vector<Vertex2D> QuadRenderer::makeRect(const glm::vec2& lower, const glm::vec2& upper,
                                             const std::vector<Color>& colours, int layer)
{
    // With one to three colours the corner look-up below would read past the end of the list.
    // Entries after the fourth are ignored.
    if (!colours.empty() && colours.size() < 4)
        throw std::invalid_argument("QuadRenderer: a rectangle takes no colour or four, got " +
                                    std::to_string(colours.size()));
    const float depth = layerDepth(layer);
    const auto corner = [&](size_t index, float x, float y, float u, float v)
    {
        const glm::vec4 colour = colours.empty() ? glm::vec4(1.0f) : colours[index].toVec4();
        return Vertex2D{glm::vec3(x, y, depth), colour, glm::vec2(u, v)};
    };
    const std::array<Vertex2D, 4> corners = {
        corner(0, lower.x, lower.y, 0.0f, 0.0f), // c0 top-left
        corner(1, upper.x, lower.y, 1.0f, 0.0f), // c1 top-right
        corner(2, lower.x, upper.y, 0.0f, 1.0f), // c2 bottom-left
        corner(3, upper.x, upper.y, 1.0f, 1.0f), // c3 bottom-right
    };
    // Two counter-clockwise triangles once y points up: c0 c2 c1 and c1 c2 c3.
    return {corners[0], corners[2], corners[1], corners[1], corners[2], corners[3]};
}

void QuadRenderer::renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader, GLenum mode)
{
    // Tested before the shader, so an empty list with a null shader returns quietly and does not
    // throw.
    if (vertices.empty())
        return;
    if (shader == nullptr)
        throw std::invalid_argument("QuadRenderer: no shader to draw with");
    // The conversion overwrites positions, so it runs on a copy and the caller can draw the same
    // pixel coordinates again.
    std::vector<Vertex2D> converted = vertices;
    convertToDeviceCoordinates(converted, currentTargetSize());

    // Unbinds whatever vertex array is current, so that the attribute set-up below does not alter
    // that of a mesh.
    GL_CHECK(glBindVertexArray(0));
    GLuint buffer = 0;
    GL_CHECK(glGenBuffers(1, &buffer));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex2D) * converted.size()), converted.data(),
                          GL_STATIC_DRAW));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    // GL ties each attribute pointer to the array buffer bound when the pointer is set, so the
    // buffer must be bound by now.
    Vertex2D::setVertexAttributes();
    shader->bind();

    GL_CHECK(glDrawArrays(mode, 0, GLsizei(converted.size())));

    Vertex2D::unsetVertexAttributes();
    shader->unbind();
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, 0));
    // The draw has already been issued, and GL keeps the buffer's data until that draw is done
    // with it.
    GL_CHECK(glDeleteBuffers(1, &buffer));
}

void QuadRenderer::renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader)
{
    renderVertices(vertices, shader, GL_TRIANGLES);
}

void QuadRenderer::renderRect(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer)
{
    Shader shader("basic2D", "monocolor");
    // The colour is repeated for each corner because makeRect refuses a list of one.
    renderVertices(makeRect(lower, upper, {colour, colour, colour, colour}, layer), &shader);
}

void QuadRenderer::renderShadedRect(const glm::vec2& lower, const glm::vec2& upper, Shader& shader, Color colour,
                                    int layer)
{
    renderVertices(makeRect(lower, upper, {colour, colour, colour, colour}, layer), &shader);
}

void QuadRenderer::renderShadedRect(const glm::vec2& lower, const glm::vec2& upper, Shader& shader, int layer)
{
    // The empty list makes every corner opaque white.
    renderVertices(makeRect(lower, upper, {}, layer), &shader);
}

void QuadRenderer::renderTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                                 const BaseTexture* texture, int layer)
{
    renderTexture(makeRect(lower, upper, {colour, colour, colour, colour}, layer), texture);
}

void QuadRenderer::renderTexture(const std::vector<Vertex2D>& vertices, const BaseTexture* texture)
{
    if (vertices.empty())
        return; // not even the shader's first uniform look-up
    Shader shader("basic2D", "texturedcolor");
    shader.setTexture("diffuseTexture", texture);
    renderVertices(vertices, &shader);
}

void QuadRenderer::convertToDeviceCoordinates(std::vector<Vertex2D>& vertices, const glm::vec2& targetSize)
{
    for (Vertex2D& vertex : vertices)
    {
        // At width 800, x = 200.7 snaps to 200 and becomes (0.25 - 0.5) * 2 = -0.5. floor also
        // moves negative positions down, so -0.3 snaps to -1 and not to 0.
        vertex.position.x = (std::floor(vertex.position.x) / targetSize.x - 0.5f) * 2.0f;
        // Subtracting from 1 turns the y axis round, as device y points up: at height 600, y = 150
        // gives (1 - 0.25 - 0.5) * 2 = 0.5.
        vertex.position.y = (1.0f - std::floor(vertex.position.y) / targetSize.y - 0.5f) * 2.0f;
    }
}

glm::vec2 QuadRenderer::currentTargetSize()
{
    const Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        throw std::runtime_error("QuadRenderer: no Rendering object, so no render target to draw into");
    // Asked for again on each draw, so a change of render target between two draws is followed.
    return rendering->getRenderTargetSize();
}
