// A mesh in main memory: an array of full vertices and an array of 32-bit
// indices into it. Triangle geometry takes the indices three at a time, the
// front being the side from which the corners run counter-clockwise; line
// geometry takes them two at a time. Every indexed GPU buffer is built from
// one of these by converting each vertex into the buffer's format; nothing
// here touches the GPU, so a buffer built earlier keeps the old geometry
// until it is rebuilt.
//
// The container enforces nothing: that every index names a vertex, and that a
// triangle list has a multiple of three indices, is the duty of whoever fills
// it, and the triangle operations rely on both. The editing operations throw
// nothing save the allocation failure of a growing array; the shape builders
// check their arguments first and change nothing when they throw.
//
// Derived vertex data (the block mesh generator's) is held and destroyed
// through a pointer to this class, hence the virtual destructor.
//
// Threads: no lock; one thread at a time (worker jobs edit data of their own).
#pragma once

#include "FullVertex.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Box;
class Direction;
class Font;

class VertexData
{
public:
    std::vector<FullVertex> vertices;
    std::vector<uint32_t> indices;

    VertexData() = default;
    VertexData(const VertexData&) = default;
    VertexData(VertexData&&) = default;
    VertexData& operator=(const VertexData&) = default;
    VertexData& operator=(VertexData&&) = default;
    virtual ~VertexData() = default;

    // True when both arrays are empty; vertices without indices are not empty.
    bool isEmpty() const;
    // Empties both arrays; their storage stays for the next fill.
    void clear();

    // Positions by Matrix::transformCoord; normals, tangents and bitangents by
    // Matrix::transformNormal, neither renormalised nor by the inverse
    // transpose: a scaling matrix scales them too.
    void transform(const Matrix& m);
    // Adds the offset to every position.
    void translate(const glm::vec3& offset);
    void translate(float x, float y, float z);
    // Multiplies every position (per component for the vector); normals stay.
    void scale(float factor);
    void scale(const glm::vec3& factors);

    // Swaps the first two indices of every triangle: (a, b, c) becomes
    // (b, a, c), which faces the other way. Twice restores the data.
    void flipTriangles();

    // Each writes the field of the same name of every vertex.
    void setIndex(uint32_t value);
    void setSecondIndex(uint32_t value);
    void setColor(Color color);
    void setMatrix(const Matrix& m);
    // Replaces (does not multiply) every alpha byte by Color::setAlpha.
    void setAlpha(float alpha);
    // Scales every alpha byte by the factor, rounded and limited to 0..255 as
    // Color::setAlpha does; the other channels stay (translucent ghosts).
    void multiplyAlpha(float factor);

    // Tangent and bitangent of every vertex from the triangles, with texture
    // directions projected from the positions by the face number in `index`
    // (0, 1: (z, y); 2, 3: (x, z); 4, 5: (x, y); other values: none) rather
    // than from the stored texcoord. A triangle without texture extent yields
    // no tangent: vertices without a usable sum, and vertices of no triangle,
    // get (0, 0, 0) for both. The bitangent points against growing t (on the
    // +X face of a cube: tangent (0, 0, 1), bitangent (0, -1, 0)).
    void calculateTangents();

    // The axis-aligned bounds of the positions as a box of type 0 with the
    // default directions; all zero without vertices.
    Box getBoundingBox() const;

    // Adds the other's vertices, then its indices shifted by the vertex count
    // before the call; the indices already here stay. Appending data to itself
    // doubles it.
    void append(const VertexData& other);

    // Solid shape builders. Triangles face outward (the ring faces +Y), +Y is
    // up, angles are radians. Cube-based shapes lay a box out as 24 vertices,
    // four per face in the face order +X, -X, +Y, -Y, +Z, -Z, with the face
    // number in `index` and texture coordinates projected from the position
    // relative to the centre ((z, y) on X faces, (x, z) on Y faces, (x, y) on
    // Z faces) times a texture scale. Argument errors throw
    // std::invalid_argument before anything changes.

    // Writes one box of the given full extents around the origin into the
    // 24 vertices from firstVertex and the 36 indices from firstIndex: white,
    // position, normal, scaled texture coordinate and face number; no other
    // field. Grows nothing: arrays too short for the range throw
    // std::out_of_range and stay untouched.
    void writeCube(uint32_t firstVertex, uint32_t firstIndex, float sizeX, float sizeY, float sizeZ, float texScale);
    // Replaces the content by a box around the origin, with tangents.
    void createCube(float sizeX, float sizeY, float sizeZ, float texScale);
    // Resizes (does not clear) the arrays to 24 vertices and 36 indices per
    // box and writes each box's centre and size, axis-aligned whatever its
    // type and orientation, with texture scale 0.2; colours are not written,
    // so vertices that were already there keep theirs. Ends with tangents.
    void createBoxes(const std::vector<Box>& boxes);

    // Flat quads of two triangles (indices 0, 1, 2, 0, 2, 3) centred on the
    // origin, texture coordinates (0, 0) to (1, 1), every normal (0, 1, 0)
    // whichever way the quad faces. The XZ plane faces -Y, the quad (in XY)
    // +Z and the YZ plane -X.
    void createPlaneXZ(float width, float depth);
    void createQuad(float width, float height);
    void createPlaneYZ(float width, float height);

    // A flat annulus in the XZ plane facing +Y (a disc for innerRadius 0):
    // two vertices per division, inner then outer, each with its colour, u
    // running 0 to 1 round the ring without a seam vertex. Throws
    // "numDivisions must be >= 3".
    void createRing(float innerRadius, float outerRadius, int numDivisions, Color innerColor, Color outerColor);
    // The ring followed by a copy turned half a turn about X, which faces -Y.
    void createDoubleSidedRing(float innerRadius, float outerRadius, int numDivisions, Color innerColor,
                               Color outerColor);
    // A sphere with its poles on the Y axis: numHorizontalDivisions - 1 rings
    // of numVerticalDivisions vertices, then the top and the bottom pole;
    // unit normals and tangents along the turn about Y of their own (zero at
    // the poles and for radius 0). Throws "numVerticalDivisions must be >= 2",
    // then "numHorizontalDivisions must be >= 2".
    void createSphere(float radius, int numHorizontalDivisions, int numVerticalDivisions);
    // A four-sided pyramid standing on the XZ plane with the middle of its
    // base at the origin and its apex at (0, size.y, 0); flat normals.
    void createArrowHead(const glm::vec3& size);

    // Small fixed models built of cubes, each cube part with its own tangents;
    // every position is scaled at the end by scale (and the model's own factor).
    void createFigureModel(float scale, const Color& color);
    void createBundleModel(float scale);
    void createCuboidModel(float scale);
    // Three bars in the given colour.
    void createBarStackModel(float scale, Color color);
    // count bars (none for 0 or less), each turned and moved at random by the
    // calling thread's generator, so the pile differs from call to call.
    void createBarPileModel(float scale, int count, Color color);

    // Line builders: indices in pairs, one segment each, for line subsets.
    // Fresh vertices are white with zero normals; argument errors throw
    // std::invalid_argument before anything changes.

    // Replaces the content by the 12 edges of a box around the origin: the
    // 8 corners (x, y, z), (-x, y, z), (-x, y, -z), (x, y, -z), then the same
    // four at -y, with the half sizes; the top, the bottom, then the uprights.
    void createWireBox(float sizeX, float sizeY, float sizeZ);
    // A closed polygon of numDivisions corners round the origin in the plane
    // across the direction's axis (its sign does not count), the first corner
    // at +Z (+Y for the Z axis). Resizes the arrays without clearing and
    // writes positions and indices only, so vertices already there keep their
    // other fields. Throws "numDivisions must be >= 3", and "Invalid
    // direction type: <value>" for a raw value outside 0..5.
    void createCircle(float radius, int numDivisions, const Direction& axis);
    // Replaces the content by a grid in the XZ plane centred on the origin,
    // size.x along X and size.y along Z: columns + 1 lines along Z, then
    // rows + 1 along X. Throws "Rows may not be 0", then "Columns may not be 0".
    void createGrid(const glm::vec2& size, unsigned rows, unsigned columns);
    // Adds one segment of two fresh vertices in the colour.
    void addLine(const glm::vec3& from, const glm::vec3& to, Color color);
    // Replaces the content by the outline of the source's triangles
    // (getOutlineIndices), with full copies of both ends of every edge. The
    // source may be this data.
    void createWireframe(const VertexData& source);
    // The outline of the triangles as line pairs of their own vertex numbers,
    // for lines drawn over the same vertices: every edge that exactly one
    // triangle has, counted by vertex numbers (not positions), as its
    // (smaller, larger) pair, in ascending order of the pairs. A cube whose
    // faces have vertices of their own thus keeps every face's four edges. A
    // trailing incomplete triangle is ignored.
    std::vector<uint32_t> getOutlineIndices() const;

    // One line of text, one quad per UTF-16 code unit, line feeds and carriage
    // returns left out: the pen starts at the render target's top-left corner
    // and moves by the glyph advances, the quad's top lies at the font's line
    // height plus the glyph's offset, and italic shifts each top edge right by
    // 0.2 x the glyph's height. Corners are cut to whole pixels after the line
    // is raised by size / 6 and come out in device coordinates of the current
    // render target (y up, every quad counter-clockwise); texture coordinates
    // are the glyphs' in the font's atlas, colours white. Resizes the arrays
    // to 4 vertices and 6 indices per character without clearing (empty for
    // a text of line breaks only). Loads the missing glyphs first
    // (Font::holdGlyphs), so that every quad points into the atlas as it is
    // afterwards; where the atlas cannot hold all of the line's glyphs at
    // once, the characters after the run it holds get all-zero quads and
    // indices, which draw nothing (TextRenderer draws such a line in runs).
    // Needs the Rendering object: without it throws std::runtime_error and
    // changes nothing. Main thread only.
    void createText(const std::u16string& text, Font& font, int size, bool italic);
};
