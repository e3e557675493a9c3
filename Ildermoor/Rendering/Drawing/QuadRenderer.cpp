/*
 * Turns pixel rectangles, frames, borders and lines into Vertex2D lists and draws them at once.
 * The make functions only compute vertices; the render functions pass such lists on, by way of a
 * built-in shader pair or the caller's shader, to the three-argument renderVertices, the one place
 * that issues a draw call. There a copy of the list is converted from pixels to device
 * coordinates, loaded into a temporary buffer and drawn. Nothing is kept between calls, so every
 * draw stands on its own.
 */
#include "QuadRenderer.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include "Utilities/Color.h"

#include <cmath>
#include <stdexcept>
#include <string>

float QuadRenderer::layerDepth(int layer)
{
    // Layer 5 gives -0.05 and layer -2 gives 0.02, so a higher layer has the smaller z.
    return float(-(double(layer) * 0.01));
}

std::vector<Vertex2D> QuadRenderer::makeQuad(const glm::vec2& lower, const glm::vec2& upper,
                                             const std::array<glm::vec4, 4>& cornerColours, const glm::vec2& texLower,
                                             const glm::vec2& texUpper, int layer)
{
    const float depth = layerDepth(layer);
    const auto corner = [&](size_t index, float x, float y, float u, float v) {
        return Vertex2D{glm::vec3(x, y, depth), cornerColours[index], glm::vec2(u, v)};
    };
    // The array order must match cornerColours, which corner() reads by the same index. For lower
    // (10, 20) and upper (30, 50) it holds (10, 20), (30, 20), (10, 50) and (30, 50).
    const std::array<Vertex2D, 4> corners = {
        corner(0, lower.x, lower.y, texLower.x, texLower.y), // c0 top-left
        corner(1, upper.x, lower.y, texUpper.x, texLower.y), // c1 top-right
        corner(2, lower.x, upper.y, texLower.x, texUpper.y), // c2 bottom-left
        corner(3, upper.x, upper.y, texUpper.x, texUpper.y), // c3 bottom-right
    };
    // Two counter-clockwise triangles once y points up: c0 c2 c1 and c1 c2 c3.
    return {corners[0], corners[2], corners[1], corners[1], corners[2], corners[3]};
}

std::vector<Vertex2D> QuadRenderer::makeRect(const glm::vec2& lower, const glm::vec2& upper,
                                             const std::vector<Color>& colours, int layer)
{
    // Fewer than four would leave corners without a colour to read.
    if (!colours.empty() && colours.size() < 4)
        throw std::invalid_argument("a rectangle needs four corner colours or none");
    std::array<glm::vec4, 4> cornerColours;
    for (size_t corner = 0; corner < cornerColours.size(); ++corner)
        cornerColours[corner] = colours.empty() ? glm::vec4(1.0f) : colours[corner].toVec4();
    // The whole texture spans the rectangle. Solid rectangles come through here too, which is how
    // renderTexture gets its texture coordinates from makeSolidRect.
    return makeQuad(lower, upper, cornerColours, glm::vec2(0.0f), glm::vec2(1.0f), layer);
}

std::vector<Vertex2D> QuadRenderer::makeRect(const glm::vec2& lower, const glm::vec2& upper, const glm::vec2& texLower,
                                             const glm::vec2& texUpper, Color colour, int layer)
{
    const glm::vec4 rgba = colour.toVec4();
    return makeQuad(lower, upper, {rgba, rgba, rgba, rgba}, texLower, texUpper, layer);
}

std::vector<Vertex2D> QuadRenderer::makeSolidRect(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                                                  int layer)
{
    return makeRect(lower, upper, {colour, colour, colour, colour}, layer);
}

std::vector<Vertex2D> QuadRenderer::makeFrame(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer)
{
    // The rectangle's triangles hold every corner: c0 at 0, c2 at 1, c1 at 2, c3 at 5.
    const std::vector<Vertex2D> rect = makeSolidRect(lower, upper, colour, layer);
    const Vertex2D& c0 = rect[0];
    const Vertex2D& c1 = rect[2];
    const Vertex2D& c2 = rect[1];
    const Vertex2D& c3 = rect[5];
    // Corners repeat because GL_LINES takes vertices in separate pairs; four vertices alone would
    // give just two of the edges.
    return {c0, c1, c1, c3, c3, c2, c2, c0};
}

std::vector<Vertex2D> QuadRenderer::makeBorder(const glm::vec2& lower, const glm::vec2& upper, int thickness,
                                               Color topLeft, Color topRight, Color bottomLeft, Color bottomRight,
                                               int layer)
{
    // Eight rectangles of six vertices make 48. For lower (0, 0), upper (100, 50) and thickness 5,
    // the left strip runs from (0, 5) to (5, 45) and the top strip from (5, 0) to (95, 5). The
    // thickness should be at most half of each side, since beyond that a strip's start passes its
    // end.
    const float t = float(thickness);
    std::vector<Vertex2D> vertices;
    // Appends in call order, which is also the drawing order. While the thickness fits, the pieces
    // share edges without overlapping, so blending does not cover a pixel twice.
    const auto add = [&](const glm::vec2& from, const glm::vec2& to, const std::vector<Color>& colours)
    {
        const std::vector<Vertex2D> rect = makeRect(from, to, colours, layer);
        vertices.insert(vertices.end(), rect.begin(), rect.end());
    };
    // The corner squares.
    add(lower, lower + t, {topLeft, topLeft, topLeft, topLeft});
    add({upper.x - t, lower.y}, {upper.x, lower.y + t}, {topRight, topRight, topRight, topRight});
    add({lower.x, upper.y - t}, {lower.x + t, upper.y}, {bottomLeft, bottomLeft, bottomLeft, bottomLeft});
    add(upper - t, upper, {bottomRight, bottomRight, bottomRight, bottomRight});
    // The strips between them: left, right, top, bottom.
    add({lower.x, lower.y + t}, {lower.x + t, upper.y - t}, {topLeft, topLeft, bottomLeft, bottomLeft});
    add({upper.x - t, lower.y + t}, {upper.x, upper.y - t}, {topRight, topRight, bottomRight, bottomRight});
    // Horizontal strips alternate their colours because the list runs c0, c1, c2, c3: c0 and c2
    // are the strip's left corners, c1 and c3 its right ones. The vertical strips above repeat
    // each colour in pairs for the same reason.
    add({lower.x + t, lower.y}, {upper.x - t, lower.y + t}, {topLeft, topRight, topLeft, topRight});
    add({lower.x + t, upper.y - t}, {upper.x - t, upper.y}, {bottomLeft, bottomRight, bottomLeft, bottomRight});
    return vertices;
}

std::vector<Vertex2D> QuadRenderer::makeLine(const glm::vec2& from, const glm::vec2& to, Color colour, int layer)
{
    const float depth = layerDepth(layer);
    const glm::vec4 rgba = colour.toVec4();
    return {Vertex2D{glm::vec3(from, depth), rgba, glm::vec2(0.0f, 0.0f)},
            Vertex2D{glm::vec3(to, depth), rgba, glm::vec2(1.0f, 0.0f)}};
}

// The result is already in device coordinates, so it must not go to the render functions here,
// which would convert it a second time.
void QuadRenderer::toNormalizedCoordinates(std::vector<Vertex2D>& vertices, const glm::vec2& screenSize)
{
    glm::vec2 size = screenSize;
    // The current target is asked for only when a component is 0, so a full size given by the
    // caller works without a reachable Rendering.
    if (size.x == 0.0f || size.y == 0.0f)
    {
        const glm::vec2 targetSize = currentTargetSize();
        // Each component is filled in on its own: (800, 0) with a target 600 pixels high becomes
        // (800, 600).
        if (size.x == 0.0f)
            size.x = targetSize.x;
        if (size.y == 0.0f)
            size.y = targetSize.y;
    }
    convertToDeviceCoordinates(vertices, size);
}

void QuadRenderer::renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader, GLenum mode)
{
    // Comes before the null check, so an empty list with a null shader returns instead of
    // throwing.
    if (vertices.empty())
        return;
    if (shader == nullptr)
        throw std::invalid_argument("QuadRenderer: no shader to draw with");
    // Works on a copy because the caller's list stays in pixels and can be drawn again, even on a
    // target of another size.
    std::vector<Vertex2D> converted = vertices;
    // May throw when no Rendering is reachable, so it runs before the buffer exists and nothing is
    // left to free.
    convertToDeviceCoordinates(converted, currentTargetSize());

    // Attribute settings are stored in the bound vertex array. Binding array 0 first keeps the
    // ones below out of an array that belongs to someone else; the earlier binding is not put
    // back.
    GL_CHECK(glBindVertexArray(0));
    GLuint buffer = 0;
    GL_CHECK(glGenBuffers(1, &buffer));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex2D) * converted.size()), converted.data(),
                          GL_STATIC_DRAW));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    // Attribute pointers refer to the buffer bound to GL_ARRAY_BUFFER when they are set, so this
    // has to follow the binding above.
    Vertex2D::setVertexAttributes();
    shader->bind();

    GL_CHECK(glDrawArrays(mode, 0, GLsizei(converted.size())));

    Vertex2D::unsetVertexAttributes();
    shader->unbind();
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, 0));
    // Deleting right after the draw is allowed: GL keeps the data until the commands already
    // issued have used it.
    GL_CHECK(glDeleteBuffers(1, &buffer));
}

void QuadRenderer::renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader)
{
    renderVertices(vertices, shader, GL_TRIANGLES);
}

void QuadRenderer::renderMonocolor(const std::vector<Vertex2D>& vertices, GLenum mode)
{
    if (vertices.empty())
        return; // not even the program's first build
    Shader shader("basic2D", "monocolor");
    renderVertices(vertices, &shader, mode);
}

void QuadRenderer::renderRect(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer)
{
    renderMonocolor(makeSolidRect(lower, upper, colour, layer), GL_TRIANGLES);
}

void QuadRenderer::renderRect(const glm::vec2& lower, const glm::vec2& upper, const std::vector<Color>& colours,
                              int layer)
{
    renderMonocolor(makeRect(lower, upper, colours, layer), GL_TRIANGLES);
}

// Uniforms and textures must be set on the shader before this call, since binding, drawing and
// unbinding all happen inside renderVertices.
void QuadRenderer::renderShadedRect(const glm::vec2& lower, const glm::vec2& upper, Shader& shader, Color colour,
                                    int layer)
{
    renderVertices(makeSolidRect(lower, upper, colour, layer), &shader);
}

void QuadRenderer::renderShadedRect(const glm::vec2& lower, const glm::vec2& upper, Shader& shader, int layer)
{
    // The empty list makes the corners opaque white, so a shader that multiplies by the vertex
    // colour gets its own colours unchanged.
    renderVertices(makeRect(lower, upper, {}, layer), &shader);
}

void QuadRenderer::renderTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                                 const BaseTexture* texture, int layer)
{
    renderTexture(makeSolidRect(lower, upper, colour, layer), texture);
}

void QuadRenderer::renderTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                                 const std::string& texturePath, int layer)
{
    // The texture stays in Rendering's cache, so the pointer is only borrowed for this draw and is
    // not released here.
    const Texture* texture = requireRendering("QuadRenderer::renderTexture").getTexture(texturePath);
    renderTexture(lower, upper, colour, texture, layer);
}

void QuadRenderer::renderRenderedTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                                         const BaseTexture* texture, int layer)
{
    // Only v is swapped: c0 gets (0, 1) and c3 gets (1, 0), while u still runs from left to right,
    // so the picture is turned over but not mirrored.
    renderTexture(makeRect(lower, upper, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 0.0f), colour, layer), texture);
}

void QuadRenderer::renderTexture(const std::vector<Vertex2D>& vertices, const BaseTexture* texture)
{
    if (vertices.empty())
        return; // not even the shader's first uniform look-up
    Shader shader("basic2D", "texturedcolor");
    shader.setTexture("diffuseTexture", texture);
    renderVertices(vertices, &shader);
}

void QuadRenderer::renderSymbol(const glm::vec2& lower, const glm::vec2& upper, const std::string& texturePath,
                                Color colour, float highlight, bool invert, int layer)
{
    const Texture* texture = requireRendering("QuadRenderer::renderSymbol").getTexture(texturePath);
    renderSymbol(lower, upper, texture, colour, highlight, invert, layer);
}

void QuadRenderer::renderSymbol(const glm::vec2& lower, const glm::vec2& upper, const BaseTexture* texture,
                                Color colour, float highlight, bool invert, int layer)
{
    Rendering& rendering = requireRendering("QuadRenderer::renderSymbol");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    Shader shader("basic2D", "symbol");
    shader.setFloat("invert", invert ? 1.0f : 0.0f);
    shader.setFloat("highlight", highlight);
    shader.setTexture("diffuseTexture", texture);
    // Goes through renderShadedRect because renderTexture would build its own shader and the
    // uniforms set above would have no effect.
    renderShadedRect(lower, upper, shader, colour, layer);
}

void QuadRenderer::renderFrame(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer)
{
    renderMonocolor(makeFrame(lower, upper, colour, layer), GL_LINES);
}

void QuadRenderer::renderLine(const glm::vec2& from, const glm::vec2& to, Color colour, int layer)
{
    renderMonocolor(makeLine(from, to, colour, layer), GL_LINES);
}

void QuadRenderer::renderLines(const std::vector<Vertex2D>& vertices)
{
    // Vertices are taken two at a time, so five of them give two lines and the last one is not
    // drawn.
    renderMonocolor(vertices, GL_LINES);
}

void QuadRenderer::renderLineStrip(const std::vector<Vertex2D>& vertices)
{
    // A strip of n vertices gives n - 1 segments and is not closed; a closed outline has to repeat
    // its first vertex at the end.
    renderMonocolor(vertices, GL_LINE_STRIP);
}

void QuadRenderer::renderBorder(const glm::vec2& lower, const glm::vec2& upper, int thickness, Color topLeft,
                                Color topRight, Color bottomLeft, Color bottomRight, int layer)
{
    renderMonocolor(makeBorder(lower, upper, thickness, topLeft, topRight, bottomLeft, bottomRight, layer),
                    GL_TRIANGLES);
}

void QuadRenderer::convertToDeviceCoordinates(std::vector<Vertex2D>& vertices, const glm::vec2& targetSize)
{
    for (Vertex2D& vertex : vertices)
    {
        // On a target 800 wide, x = 200.7 snaps to 200 and gives (0.25 - 0.5) * 2 = -0.5. The
        // floor also rounds negative positions down, so -0.5 becomes -1 and not 0.
        vertex.position.x = (std::floor(vertex.position.x) / targetSize.x - 0.5f) * 2.0f;
        // Subtracting from 1 turns the axis over, as pixel y grows downwards and device y upwards.
        // On a target 600 high, y = 0 gives 1, y = 150 gives 0.5 and y = 600 gives -1.
        vertex.position.y = (1.0f - std::floor(vertex.position.y) / targetSize.y - 0.5f) * 2.0f;
    }
}

glm::vec2 QuadRenderer::currentTargetSize()
{
    // Read afresh for each conversion that needs it, so a change of render target between two
    // draws is followed.
    return requireRendering("QuadRenderer").getRenderTargetSize();
}
