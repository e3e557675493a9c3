#include "CubeCategoryPass.h"

#include "Ildermoor/SceneRendering/Blocks/BlockDetailSpacing.h"
#include "Ildermoor/SceneRendering/Blocks/ShapeFace.h"
#include "Plans/Block.h"
#include "Plans/Direction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace
{

// The block categories that get a pass.
enum CubeCategory : int
{
    engineCategory = 2,
    thrusterCategory = 6,
    firstSystemCategory = 8, // shield generator, generator, energy container,
    lastSystemCategory = 12, // integrity field generator, computer core
    solarPanelCategory = 13,
    frameworkCategory = 18,
    dockCategory = 19,
};

constexpr std::size_t verticesPerQuad = 4;

// The two plan-axis sizes across the face pair of the vertex at this place in the cube.
glm::vec2 cubeFaceExtents(std::size_t vertex, const glm::vec3& size)
{
    const std::array<uint8_t, 2> axes = faceTextureAxes(int(vertex / (2 * verticesPerQuad)));
    return {size[axes[0]], size[axes[1]]};
}

// The engine's exhaust plate is the quad facing backwards, against the look direction +z.
void markExhaustPlate(std::span<FullVertex> cube, const Block::Block& block)
{
    static constexpr glm::vec2 plateCorners[verticesPerQuad] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    const auto backwards = uint32_t(Direction(DirectionType::PositiveZ).opposite().value);
    const auto plate =
        std::find_if(cube.begin(), cube.end(), [backwards](const FullVertex& v) { return v.index == backwards; });
    if (plate == cube.end())
        return;
    const glm::vec4 tierColor = block.material.getColor().toVec4();
    const auto first = std::size_t(plate - cube.begin());
    for (std::size_t k = 0; k < verticesPerQuad && first + k < cube.size(); ++k)
    {
        cube[first + k].util0 = tierColor;
        cube[first + k].texcoord = plateCorners[k];
    }
}

// Quads across the dock's look direction show the docking marks; the others none.
void markDockingFaces(std::span<FullVertex> cube, const Block::Block& block)
{
    static constexpr glm::vec2 markCorners[verticesPerQuad] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const Direction look = block.box.getLook();
    for (std::size_t quad = 0; quad + verticesPerQuad <= cube.size(); quad += verticesPerQuad)
    {
        const bool marked = look.isParallel(Direction(int32_t(cube[quad].index)));
        for (std::size_t k = 0; k < verticesPerQuad; ++k)
            cube[quad + k].texcoord = marked ? markCorners[k] : glm::vec2(0.0f);
    }
}

// Struts repeat about twice per plan unit; the cube shrinks a little so that
// framework next to a solid block does not flicker against its faces.
void tileFramework(std::span<FullVertex> cube, const Block::Block& block)
{
    static constexpr glm::vec2 cornerShares[verticesPerQuad] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    glm::vec3 repeats;
    for (int axis = 0; axis < 3; ++axis)
        repeats[axis] = std::max(std::round(2.0f * block.box.size[axis]), 1.0f); // halves away from zero
    for (std::size_t k = 0; k < cube.size(); ++k)
    {
        const glm::vec2 n = cubeFaceExtents(k, repeats);
        cube[k].texcoord = n * cornerShares[k % verticesPerQuad];
        cube[k].position *= 0.995f;
    }
}

// System blocks show the colour of their material tier.
void paintTierColor(std::span<FullVertex> cube, const Block::Block& block)
{
    const glm::vec4 tierColor = block.material.getColor().toVec4();
    for (FullVertex& vertex : cube)
        vertex.util0 = tierColor;
}

void setFaceExtents(std::span<FullVertex> cube, const glm::vec3& size, float detailSpacing)
{
    for (std::size_t k = 0; k < cube.size(); ++k)
        cube[k].util0 = glm::vec4(cubeFaceExtents(k, size), detailSpacing, 0.0f);
}

} // namespace

void applyCubeCategoryPass(std::span<FullVertex> cube, const Block::Block& block)
{
    const int category = block.getType().category;
    if (category == engineCategory)
        markExhaustPlate(cube, block);
    else if (category == dockCategory)
        markDockingFaces(cube, block);
    else if (category == frameworkCategory)
        tileFramework(cube, block);
    else if (category == thrusterCategory)
        setFaceExtents(cube, block.box.size, blockDetailSpacing(block.box.size));
    else if (category >= firstSystemCategory && category <= lastSystemCategory)
        paintTierColor(cube, block);
    else if (category == solarPanelCategory)
        setFaceExtents(cube, block.box.size, 0.0f);
}
