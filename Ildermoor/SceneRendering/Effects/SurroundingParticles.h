// Particles spread over a cube of cells around the camera: grid size =
// 2 * radius + 1 cells per axis, centred on the camera's cell. When the
// camera enters another cell the cube follows it: particles outside the new
// cube go, and only the cells that the old cube did not cover are filled, so
// particles stay fixed in the world while the camera moves among them.
//
// Cells are cubes of cell size world units; cell c spans cell size * c to
// cell size * (c + 1) on each axis. The owner finds the camera's cell with
// cellOf (truncation toward zero, so cell 0 reaches from -cell size to
// +cell size) and calls update whenever it differs from the current cell
// or no cell is known yet.
//
// Filling a cell: floor(density) particles, plus one more when a random test
// with the fractional part of the density succeeds (threadRandom: one raw
// value for the test, then three per particle for its position, uniform in
// the cell). The particle is what makeParticle makes of the position; T is
// glm::vec3 (the position itself) or ParticleVertex (its position field).
//
// Threads: the thread that owns the object; random values come from that
// thread's generator. No lock.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Utilities/Random.h"
#include "Utilities/SaturatingTruncation.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

template <typename T> class SurroundingParticles
{
public:
    SurroundingParticles(float density, float cellSize, int radius)
        : density(density), cellSize(cellSize), radius(radius), gridSize(2 * radius + 1)
    {
    }
    virtual ~SurroundingParticles() = default;

    virtual T makeParticle(const glm::vec3& position) = 0;

    // Moves the cube to the camera cell: the particles outside the new cube
    // go (the last one takes the place of each, so their order changes),
    // then every cell that the previous cube did not cover is filled, in
    // ascending order of x, then y, then z offset. The first update fills
    // all gridSize^3 cells.
    void update(const glm::ivec3& newCell)
    {
        // In 64 bits: cells far apart would overflow the difference of ints.
        const int64_t deltaX = int64_t(newCell.x) - currentCell.x;
        const int64_t deltaY = int64_t(newCell.y) - currentCell.y;
        const int64_t deltaZ = int64_t(newCell.z) - currentCell.z;
        const bool hadCell = cellKnown;
        currentCell = newCell;
        cellKnown = true;

        dropParticlesOutsideCube();
        for (int x = 0; x < gridSize; ++x)
            for (int y = 0; y < gridSize; ++y)
                for (int z = 0; z < gridSize; ++z)
                    if (!hadCell || !onGrid(x + deltaX) || !onGrid(y + deltaY) || !onGrid(z + deltaZ))
                        fillCell(glm::ivec3(x, y, z));
    }

    // Adds the particles of the cell at that offset within the cube (each
    // component 0 to gridSize - 1).
    void fillCell(const glm::ivec3& offset)
    {
        Random& random = threadRandom();
        const float whole = std::floor(density);
        int count = int(whole);
        if (random.test(density - whole))
            ++count;
        const glm::vec3 lowest = cellCorner(offset);
        for (int i = 0; i < count; ++i)
            particles.push_back(makeParticle(random.getVector(lowest, lowest + glm::vec3(cellSize))));
    }

    // The cell of a position: position / cell size per component, truncated
    // toward zero; beyond the range of int the nearer end.
    static glm::ivec3 cellOf(const glm::vec3& position, float cellSize)
    {
        const glm::vec3 scaled = position * (1.0f / cellSize);
        return glm::ivec3(saturatingTruncation<int>(scaled.x), saturatingTruncation<int>(scaled.y),
                          saturatingTruncation<int>(scaled.z));
    }

    float getDensity() const { return density; }
    float getCellSize() const { return cellSize; }
    int getRadius() const { return radius; }
    int getGridSize() const { return gridSize; }
    // Meaningful once hasCell is true.
    const glm::ivec3& getCurrentCell() const { return currentCell; }
    bool hasCell() const { return cellKnown; }
    const std::vector<T>& getParticles() const { return particles; }

protected:
    float density;
    float cellSize;
    int radius;
    int gridSize;
    glm::ivec3 currentCell{0};
    // False until the first update: "no cell yet" is a state of its own, not
    // a cell number that a real camera cell could be subtracted from.
    bool cellKnown = false;
    std::vector<T> particles;

    static const glm::vec3& positionOf(const glm::vec3& particle) { return particle; }
    static const glm::vec3& positionOf(const ParticleVertex& particle) { return particle.position; }

private:
    bool onGrid(int64_t offset) const { return offset >= 0 && offset < gridSize; }

    // The lowest corner of the cell at the offset, in floats all along.
    glm::vec3 cellCorner(const glm::ivec3& offset) const
    {
        const glm::vec3 cell = glm::vec3(currentCell) + glm::vec3(offset - glm::ivec3(radius));
        return cell * cellSize;
    }

    void dropParticlesOutsideCube()
    {
        const glm::vec3 lowest = cellCorner(glm::ivec3(0));
        const glm::vec3 highest = cellCorner(glm::ivec3(gridSize));
        std::size_t i = 0;
        while (i < particles.size())
        {
            const glm::vec3& p = positionOf(particles[i]);
            const bool inside = p.x >= lowest.x && p.y >= lowest.y && p.z >= lowest.z && p.x < highest.x &&
                                p.y < highest.y && p.z < highest.z;
            if (inside)
            {
                ++i;
                continue;
            }
            particles[i] = particles.back();
            particles.pop_back();
        }
    }
};
