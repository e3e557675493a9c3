// Immediate 2D drawing on top of the current render target: rectangles in one
// colour, rectangles with a caller's shader, textured rectangles, and any
// Vertex2D list with a shader of the caller.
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
// first four entries.
//
// Each draw makes one vertex buffer, draws from it with vertex array 0 (the
// context is a compatibility one) and deletes it again; the draws that name
// a shader pair build their Shader ("basic2D" with "monocolor" or
// "texturedcolor", sampler "diffuseTexture") for the one draw, its program
// from the program cache. Blending, depth test and writes and culling are
// neither set nor restored: a draw uses what its caller left in force.
//
// Errors: std::invalid_argument for a colour list of one to three colours and
// for a null shader, std::runtime_error when no Rendering is reachable, all
// before any GL call. GL errors are only logged (GL_CHECK).
//
// Threads: the thread of the GL context only; the class holds no state.
#pragma once

#include "GLTypes.h"
#include "Vertex2D.h"

#include <glm/vec2.hpp>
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
    // The six vertices of the rectangle with the corners' colours (see the
    // top of the file) and texture coordinates, at the layer's depth.
    static std::vector<Vertex2D> makeRect(const glm::vec2& lower, const glm::vec2& upper,
                                          const std::vector<Color>& colours, int layer);

    // Draws the vertices (pixel coordinates) with the shader, bound after the
    // vertex attributes are set up, as primitives of the mode. An empty list
    // makes no GL call.
    static void renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader, GLenum mode);
    // As triangles.
    static void renderVertices(const std::vector<Vertex2D>& vertices, Shader* shader);

    // The rectangle in one colour ("basic2D" with "monocolor").
    static void renderRect(const glm::vec2& lower, const glm::vec2& upper, Color colour, int layer);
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
    // Triangles of the vertices with the texture.
    static void renderTexture(const std::vector<Vertex2D>& vertices, const BaseTexture* texture);

private:
    // Snaps x and y down to whole pixels and converts them to device
    // coordinates of a target of the size; z, colour and texture coordinate stay.
    static void convertToDeviceCoordinates(std::vector<Vertex2D>& vertices, const glm::vec2& targetSize);
    static glm::vec2 currentTargetSize();
};
