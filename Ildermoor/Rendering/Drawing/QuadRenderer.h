// Immediate 2D drawing on top of the current render target: rectangles in one
// colour or with a colour per corner, rectangles with a caller's shader,
// textured rectangles, symbols, rectangle outlines, borders and lines, and any
// Vertex2D list with a shader of the caller; and the builders of the vertex
// lists behind them, for callers that stream many quads themselves.
//
// Coordinates are pixels of the current render target, origin at its top-left
// corner, x to the right, y downwards; a rectangle runs from lower (top-left)
// to upper (bottom-right). A vertex's z is the depth of its drawing layer,
// layerDepth. At draw time x and y snap down to whole pixels and become
// device coordinates of the current target: 2 * floor(x) / width - 1 and
// 1 - 2 * floor(y) / height.
//
// A rectangle is six vertices, the corners c0, c2, c1, c1, c2, c3: c0
// top-left (texture coordinate 0, 0), c1 top-right (1, 0), c2 bottom-left
// (0, 1), c3 bottom-right (1, 1). A colour list for a rectangle is empty
// (every corner opaque white) or gives the corners c0, c1, c2, c3 in its
// first four entries; further entries are not read.
//
// Each draw makes one vertex buffer, draws from it with vertex array 0 (the
// context is a compatibility one) and deletes it again; the draws that name
// a shader pair build their Shader ("basic2D" with "monocolor",
// "texturedcolor" or "symbol", sampler "diffuseTexture") for the one draw,
// its program from the program cache. Blending, depth test and writes and
// culling are neither set nor restored: a draw uses what its caller left in
// force. Only renderSymbol sets a state, the blend mode Alpha, and leaves it.
//
// Errors: std::invalid_argument "a rectangle needs four corner colours or
// none" for a colour list of one to three colours, std::invalid_argument for
// a null shader, std::runtime_error when no Rendering is reachable, all
// before any GL call. An empty vertex list makes no GL call at all. GL errors
// are only logged (GL_CHECK).
//
// Threads: the thread of the GL context only; the class holds no state.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

class BaseTexture;
class Color;
class Shader;

class QuadRenderer
{
public:
    QuadRenderer() = delete;

    // -(layer * 0.01), the product in double precision, rounded to float.
    static float layerDepth(int layer);

    // Builders: every vertex at the layer's depth, x and y in pixels.
    //
    // The six vertices of the rectangle with the corners' colours (see the
    // top of the file) and texture coordinates.
    static std::vector<Vertex2D> makeRect(const glm::vec2& lower, const glm::vec2& upper,
                                          const std::vector<Color>& colours, int layer);
    // The rectangle in one colour, its corners' texture coordinates taken
    // from the texture rectangle texLower (at c0) to texUpper (at c3).
    static std::vector<Vertex2D> makeRect(const glm::vec2& lower, const glm::vec2& upper, const glm::vec2& texLower,
                                          const glm::vec2& texUpper, Color colour, int layer);
    static std::vector<Vertex2D> makeSolidRect(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer);
    // The outline as a line list of eight vertices: (c0, c1) top, (c1, c3)
    // right, (c3, c2) bottom, (c2, c0) left, with the corners' texture
    // coordinates.
    static std::vector<Vertex2D> makeFrame(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer);
    // The triangles of renderBorder's eight rectangles, in its order.
    static std::vector<Vertex2D> makeBorder(const glm::vec2& lower, const glm::vec2& upper, int thickness,
                                            Color topLeft, Color topRight, Color bottomLeft, Color bottomRight,
                                            int layer);
    // Two vertices: from with texture coordinate (0, 0), to with (1, 0).
    static std::vector<Vertex2D> makeLine(const glm::vec2& from, const glm::vec2& to, Color colour, int layer);
    // Converts x and y of the pixel vertices in place as a draw does, for a
    // target of screenSize; a component of 0 takes the current render
    // target's width or height instead.
    static void toNormalizedCoordinates(std::vector<Vertex2D>& vertices, const glm::vec2& screenSize);

    // Draws the vertices (pixel coordinates) with the shader, bound after the
    // vertex attributes are set up, as primitives of the mode. An empty list
    // makes no GL call.
    static void renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader, GLenum mode);
    // As triangles.
    static void renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader);

    // The rectangle in one colour ("basic2D" with "monocolor").
    static void renderRect(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer);
    // The rectangle with a colour per corner, blended across it.
    static void renderRect(const glm::vec2& lower, const glm::vec2& upper, const std::vector<Color>& colours,
                           int layer);
    // The rectangle with the caller's shader, which keeps its uniforms and
    // textures and is not released here; the colour at every corner, opaque
    // white in the form without one.
    static void renderShadedRect(const glm::vec2& lower, const glm::vec2& upper, Shader& shader, Color colour,
                                 int layer);
    static void renderShadedRect(const glm::vec2& lower, const glm::vec2& upper, Shader& shader, int layer);
    // The texture across the rectangle, its first row at the top, tinted by
    // the colour ("basic2D" with "texturedcolor").
    static void renderTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour, const BaseTexture* texture,
                              int layer);
    // The texture of the image file (Rendering::getTexture: cached, the
    // fallback image for a missing file) across the rectangle.
    static void renderTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                              const std::string& texturePath, int layer);
    // Triangles of the vertices with the texture.
    static void renderTexture(const std::vector<Vertex2D>& vertices, const BaseTexture* texture);
    // A texture that was rendered into holds the picture's bottom row first:
    // drawn with the texture rectangle (0, 1) to (1, 0), so it comes out upright.
    static void renderRenderedTexture(const glm::vec2& lower, const glm::vec2& upper, Color colour,
                                      const BaseTexture* texture, int layer);

    // The image file's texture as a symbol ("basic2D" with "symbol"): with
    // invert its shape (alpha) in the colour, else its colours tinted by the
    // colour; lifted towards white by highlight (0 none, 1 white). Sets the
    // blend mode Alpha first and leaves it set.
    static void renderSymbol(const glm::vec2& lower, const glm::vec2& upper, const std::string& texturePath,
                             Color colour, float highlight, bool invert, int layer);
    // The same with a texture at hand.
    static void renderSymbol(const glm::vec2& lower, const glm::vec2& upper, const BaseTexture* texture, Color colour,
                             float highlight, bool invert, int layer);

    // Lines in the colours of their vertices ("basic2D" with "monocolor"):
    // the rectangle's outline, one line, a line list (vertex pairs) and a
    // line strip (each vertex joined to the next).
    static void renderFrame(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer);
    static void renderLine(const glm::vec2& from, const glm::vec2& to, Color colour, int layer);
    static void renderLines(const std::vector<Vertex2D>& vertices);
    static void renderLineStrip(const std::vector<Vertex2D>& vertices);

    // A border thickness pixels wide inside the rectangle, as eight
    // rectangles: the corner squares in their corner's colour, then the
    // left, right, top and bottom strips, each shading from one corner's
    // colour to the next. The inside is not drawn; thickness 0 draws
    // nothing visible.
    static void renderBorder(const glm::vec2& lower, const glm::vec2& upper, int thickness, Color topLeft,
                             Color topRight, Color bottomLeft, Color bottomRight, int layer);

private:
    // Snaps x and y down to whole pixels and converts them to device
    // coordinates of a target of the size; z, colour and texture coordinate stay.
    static void convertToDeviceCoordinates(std::vector<Vertex2D>& vertices, const glm::vec2& targetSize);
    static glm::vec2 currentTargetSize();
    // The six vertices of the rectangle from the corners' colours c0, c1,
    // c2, c3 and the texture rectangle.
    static std::vector<Vertex2D> makeQuad(const glm::vec2& lower, const glm::vec2& upper,
                                          const std::array<glm::vec4, 4>& cornerColours, const glm::vec2& texLower,
                                          const glm::vec2& texUpper, int layer);
    // The list's vertices with "basic2D" and "monocolor" in the mode.
    static void renderMonocolor(const std::vector<Vertex2D>& vertices, GLenum mode);
};
