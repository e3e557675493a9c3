// One free block of the ship viewer's block overlap scene: a plan item of
// its own with a solid mesh of its geometry and a wireframe of the
// geometry's outline, placed by a transform (identity).
//
// GL names owned: those of the two meshes, made by the constructor and by
// every move; destroy it while the context lives, or after the renderer is
// gone (then without GL calls). Threads: the GL context's only.
#pragma once

#include "Plans/BlockPlanItem.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>
#include <memory>

class Mesh;

class ShipViewerTestBlock
{
public:
    explicit ShipViewerTestBlock(const BlockPlanItem& item);
    ~ShipViewerTestBlock();
    ShipViewerTestBlock(const ShipViewerTestBlock&) = delete;
    ShipViewerTestBlock& operator=(const ShipViewerTestBlock&) = delete;

    // Adds the offset to the block's position and builds both meshes again.
    void move(const glm::vec3& offset);

    const BlockPlanItem& getItem() const { return item; }
    const Matrix& getTransform() const { return transform; }
    const Mesh& getSolidMesh() const { return *solidMesh; }
    const Mesh& getWireframeMesh() const { return *wireframeMesh; }

private:
    Matrix transform;
    BlockPlanItem item;
    std::unique_ptr<Mesh> solidMesh;
    std::unique_ptr<Mesh> wireframeMesh;

    void buildMeshes();
};
