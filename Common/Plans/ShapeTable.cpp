#include "ShapeTable.h"

#include <stdexcept>
#include <string>

namespace
{

// Corners named by their signs in the order right, up, look: p for +1, m for
// -1. So pmm is (+1, -1, -1): right side, bottom, back.
constexpr Corner ppp{1, 1, 1}, ppm{1, 1, -1}, pmp{1, -1, 1}, pmm{1, -1, -1};
constexpr Corner mpp{-1, 1, 1}, mpm{-1, 1, -1}, mmp{-1, -1, 1}, mmm{-1, -1, -1};

constexpr glm::vec3 plusX{1, 0, 0}, minusX{-1, 0, 0}, plusY{0, 1, 0}, minusY{0, -1, 0}, plusZ{0, 0, 1},
    minusZ{0, 0, -1};

// Cubes. Here the signs are along the plan's x, y and z axes.
constexpr Corner cubeVertices[] = {mpm, ppm, ppp, mpp, mmm, pmm, pmp, mmp};
constexpr Corner placedCubeVertices[] = {ppp, ppm, mpp, mpm, pmp, pmm, mmp, mmm};
// The +++ corner is placed vertex 0, the --- corner placed vertex 7.
constexpr FaceRecipe cubeFaces[] = {{plusX, 0}, {minusX, 7}, {plusY, 0}, {minusY, 7}, {plusZ, 0}, {minusZ, 7}};

// The wedge lacks the two corners with up + and look -.
constexpr Corner wedgeVertices[] = {ppp, mpp, pmp, pmm, mmp, mmm};
constexpr SlantedNormalRecipe wedgeNormals[] = {{ppp, mpp, pmm}};
constexpr SlantedEdgeRecipe wedgeEdges[] = {{ppp, pmm}};
constexpr FaceRecipe wedgeFaces[] = {{minusY, 2}, {plusZ, 0}, {plusX, 0}, {minusX, 1}};
constexpr SlantedFaceRecipe wedgeSlope[] = {{0, 3, 1, 0}};

// The corner tetrahedron has its right angle at pmp.
constexpr Corner tetraVertices[] = {ppp, pmp, pmm, mmp};
constexpr SlantedNormalRecipe tetraNormals[] = {{ppp, mmp, pmm}};
constexpr SlantedEdgeRecipe tetraEdges[] = {{mmp, pmm}, {ppp, pmm}, {ppp, mmp}};
constexpr FaceRecipe tetraFaces[] = {{minusY, 2}, {plusZ, 0}, {plusX, 0}};
constexpr SlantedFaceRecipe tetraSlope[] = {{2, 3, 0, 2}};

// The inner corner lacks mpm and is cut by the triangle ppm, mpp, mmm.
constexpr Corner innerVertices[] = {ppp, mpp, ppm, pmp, pmm, mmp, mmm};
constexpr SlantedNormalRecipe innerNormals[] = {{ppm, mpp, mmm}};
constexpr SlantedEdgeRecipe innerEdges[] = {{ppm, mpp}, {ppm, mmm}, {mpp, mmm}};
constexpr FaceRecipe innerFaces[] = {{plusX, 0}, {minusX, 6}, {plusY, 0}, {minusY, 6}, {plusZ, 0}, {minusZ, 6}};
constexpr SlantedFaceRecipe innerSlope[] = {{2, 6, 1, 1}};

// The pyramid stands on the bottom face with its apex at ppp.
constexpr Corner pyramidVertices[] = {ppp, pmp, pmm, mmp, mmm};
constexpr SlantedNormalRecipe pyramidNormals[] = {{ppp, mmm, mmp}, {ppp, mmm, pmm}};
constexpr SlantedEdgeRecipe pyramidEdges[] = {{ppp, mmm}, {ppp, mmp}, {ppp, pmm}};
constexpr FaceRecipe pyramidFaces[] = {{minusY, 2}, {plusZ, 0}, {plusX, 0}};
constexpr SlantedFaceRecipe pyramidSlopes[] = {{0, 2, 4, 0}, {0, 4, 3, 0}};

constexpr ShapeTable cube{true, cubeVertices, placedCubeVertices, {}, {}, cubeFaces, {}};

constexpr ShapeTable shapeTables[] = {
    cube,
    cube,
    {false, wedgeVertices, wedgeVertices, wedgeNormals, wedgeEdges, wedgeFaces, wedgeSlope},
    {false, tetraVertices, tetraVertices, tetraNormals, tetraEdges, tetraFaces, tetraSlope},
    {false, innerVertices, innerVertices, innerNormals, innerEdges, innerFaces, innerSlope},
    {false, pyramidVertices, pyramidVertices, pyramidNormals, pyramidEdges, pyramidFaces, pyramidSlopes},
};

} // namespace

const ShapeTable& shapeTableOf(int32_t type)
{
    if (type < 0 || type >= int32_t(std::size(shapeTables)))
        throw std::runtime_error("unknown SAT shape type: " + std::to_string(type));
    return shapeTables[type];
}

void checkShapeType(int32_t type)
{
    shapeTableOf(type);
}
