/*
 * Keeps its own copy of a plan item and derives both meshes from it, so a change to the item has
 * to end in buildMeshes.
 */
#include "ShipViewerTestBlock.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"

ShipViewerTestBlock::ShipViewerTestBlock(const BlockPlanItem& item) : item(item)
{
    buildMeshes();
}

// Defined here because the header only declares Mesh, and unique_ptr needs the whole type to
// delete it.
ShipViewerTestBlock::~ShipViewerTestBlock() = default;

void ShipViewerTestBlock::move(const glm::vec3& offset)
{
    item.block.box.position += offset;
    buildMeshes();
}

void ShipViewerTestBlock::buildMeshes()
{
    GameVertexData geometry;
    geometry.addBlock(item);
    solidMesh = createIndexedMesh<Vertex>(geometry);
    VertexData outline;
    outline.createWireframe(geometry);
    wireframeMesh = createLineMesh(outline);
}
