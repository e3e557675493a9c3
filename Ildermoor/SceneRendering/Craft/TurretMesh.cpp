/*
 * Builds a turret's base once from three fixed cuboids, tagged with their part numbers and scaled
 * to the turret's size.
 */
#include "TurretMesh.h"

#include "Components/SiblingLookup.h"
#include "Components/Turret.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/IndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include <cstdint>

namespace cp
{

// At size 1 the column spans y 0.15 to 0.65 and so sinks 0.05 into the plate. The cradle is
// centred on the origin because the renderer pitches it there before lifting it.
const TurretMesh::BasePart TurretMesh::baseParts[3] = {
    {{1.0f, 0.2f, 1.0f}, {0.0f, 0.1f, 0.0f}}, // mount plate, lying on the mount
    {{0.4f, 0.5f, 0.4f}, {0.0f, 0.4f, 0.0f}}, // column
    {{0.7f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.0f}}, // cradle
};

TurretMesh::TurretMesh(Entity* owner) : BaseComponent(owner, componentType)
{
}

TurretMesh::~TurretMesh() = default;

void TurretMesh::postInitialize()
{
    const float size = requireSibling<Turret>(*this).size;
    mesh = createIndexedMesh<IndexedVertex>(baseGeometry(size));
}

BaseComponent* TurretMesh::clone() const
{
    return new TurretMesh();
}

VertexData TurretMesh::baseGeometry(float size)
{
    VertexData base;
    VertexData part;
    for (uint32_t number = 0; number < 3; ++number)
    {
        const BasePart& shape = baseParts[number];
        part.createCube(shape.size.x, shape.size.y, shape.size.z, 1.0f);
        part.setIndex(number);
        part.translate(shape.centre);
        base.append(part);
    }
    // Scaling after the parts are placed stretches their offsets too: at size 2 the column's
    // centre sits at 0.8.
    base.scale(size);
    return base;
}

} // namespace cp
