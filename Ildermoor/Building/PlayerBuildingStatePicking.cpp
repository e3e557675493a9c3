// Picking and mirroring of the building state over its tree of the craft's
// blocks.

#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BoundsTests.h"
#include "Plans/BspTree.h"
#include "Plans/ConvexShapeTests.h"
#include "PlayerBuildingState.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace buildingPicking
{

// Mixes one value into a running FNV-1a signature.
void mixIntoSignature(uint64_t& signature, const void* data, std::size_t size)
{
    // The raw bytes are hashed, so callers should pass data without padding, whose content would
    // be undefined.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k)
    {
        signature ^= bytes[k];
        // The unsigned product wraps around at 64 bits, which is well defined and part of the
        // hash.
        signature *= 0x100000001B3ull;
    }
}

// What the block tree depends on: every block's index and box, in storage
// order. Blocks replaced by others, also at an equal count, change it.
uint64_t signatureOfBlocks(const std::vector<BlockPlanItem>& items)
{
    uint64_t signature = 0xCBF29CE484222325ull;
    const uint64_t count = items.size();
    mixIntoSignature(signature, &count, sizeof(count));
    for (const BlockPlanItem& item : items)
    {
        const Box& box = item.block.box;
        // Gathering the values in an array of one integer type leaves no padding to hash. Material
        // and colour are left out, so a repaint alone does not cause the tree to be rebuilt.
        const int32_t values[] = {item.index, box.type, box.look.value, box.up.value};
        mixIntoSignature(signature, values, sizeof(values));
        mixIntoSignature(signature, &box.position, sizeof(box.position));
        mixIntoSignature(signature, &box.size, sizeof(box.size));
    }
    return signature;
}

// The face of the box nearest to the point; of equal distances the earlier
// in the order -x, x, -y, y, -z, z.
Direction nearestFace(const glm::vec3& point, const glm::vec3& lower, const glm::vec3& upper)
{
    int face = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        const float distances[] = {std::fabs(point[axis] - lower[axis]), std::fabs(point[axis] - upper[axis])};
        for (int side = 0; side < 2; ++side)
        {
            // The strict comparison is what lets the earlier face win a tie.
            if (distances[side] < best)
            {
                best = distances[side];
                // Two numbers per axis, lower side first: the upper y face is 2 * 1 + 1 = 3.
                // mirrorDirection relies on the same pairing.
                face = 2 * axis + side;
            }
        }
    }
    return Direction(face);
}

// The references are the caller's output variables, so a hit is written straight into them. The
// one object is passed through the whole recursion, and best holds the squared distance of the
// nearest hit so far; infinity lets the first hit in.
struct BlockHit
{
    BlockPlanItem*& block;
    glm::vec3& point;
    Direction& face;
    float best = std::numeric_limits<float>::infinity();
};

// Visits a node's own blocks, then each child whose cell the ray meets.
void pickInNode(const BspTree<int>& tree, int nodeIndex, const cp::Plan& plan, const Ray& ray, BlockHit& hit)
{
    const BspTree<int>::Node* node = tree.getNode(nodeIndex);
    if (node->items != nullptr)
    {
        for (const int entry : *node->items)
        {
            // A node lists positions in the tree's entry array, and the entry's value is the block
            // index. The block may be gone since the tree was built, hence the null test.
            BlockPlanItem* block = plan.getBlock(tree.getEntries()[std::size_t(entry)].value);
            if (block == nullptr)
                continue;
            glm::vec3 entered;
            // The ray's direction spans the whole stretch to be searched, so hits count only
            // between 0 and 1 along it.
            if (!rayIntersectsShape(block->block.box, Matrix(), ray, entered, 0.0f, 1.0f))
                continue;
            const glm::vec3 offset = entered - ray.origin;
            const float distance2 = glm::dot(offset, offset);
            // Comparing squared distances gives the same order without a square root. Written as a
            // negation, the test also rejects a NaN distance, and of equal hits the first found
            // stays.
            if (!(distance2 < hit.best))
                continue;
            const glm::vec3 lower = block->block.box.getLower();
            const glm::vec3 upper = block->block.box.getUpper();
            float enter = 0.0f;
            float exit = 0.0f;
            // The block's actual shape decides whether and how far away it is hit, but the face
            // and the reported point come from its bounding box. On a shape that does not fill its
            // box, the point can therefore lie off the surface, while best keeps the distance to
            // the shape.
            if (lineCrossesBounds(lower, upper, ray, enter, exit) && enter < 1.0f && exit > 0.0f)
            {
                entered = ray.origin + enter * ray.direction;
                hit.face = nearestFace(entered, lower, upper);
            }
            hit.best = distance2;
            hit.point = entered;
            hit.block = block;
        }
    }
    // Both children are searched if the ray meets their cells, even after a hit, because a nearer
    // block may sit in the other one.
    for (const int child : {node->first, node->second})
    {
        if (child != -1 && rayIntersectsShape(tree.getNode(child)->box, Matrix(), ray, 0.0f, 1.0f))
            pickInNode(tree, child, plan, ray, hit);
    }
}

} // namespace buildingPicking

// Needs an entity. The signature is computed over all blocks on each call, but the tree is rebuilt
// only when it differs or no tree exists yet. Picking and mirror lookups read this tree, so they
// see the blocks as of the last rebuild.
void PlayerBuildingState::rebuildBlockTreeIfChanged()
{
    const std::vector<BlockPlanItem>& items = entity->get<cp::Plan>().getItems();
    const uint64_t signature = buildingPicking::signatureOfBlocks(items);
    if (blockTree != nullptr && signature == blockTreeSignature)
        return;
    auto tree = std::make_shared<BspTree<int>>();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // The bounds start inverted, so the first block sets both corners.
    glm::vec3 lower(infinity);
    glm::vec3 upper(-infinity);
    float edgeSum = 0.0f;
    for (const BlockPlanItem& item : items)
    {
        const Box& box = item.block.box;
        tree->add(item.index, box);
        lower = glm::min(lower, box.getLower());
        upper = glm::max(upper, box.getUpper());
        edgeSum += box.size.x + box.size.y + box.size.z;
    }
    // An empty plan would mean dividing by zero and infinite bounds, so its tree stays unbuilt;
    // pickBlock checks the node count for this case.
    if (!items.empty())
    {
        // The minimum size is the mean of the blocks' summed edges: a 1x1x1 and a 2x2x2 block give
        // (3 + 6) / 2 = 4.5 on each axis.
        tree->setMinSize(glm::vec3(edgeSum / float(items.size())));
        Box bounds;
        bounds.setCorners(lower, upper);
        tree->build(bounds);
    }
    blockTree = std::move(tree);
    blockTreeSignature = signature;
}

Ray PlayerBuildingState::planRayThrough(const glm::vec2& windowPosition) const
{
    const Rendering* rendering = Rendering::getInstance();
    const glm::vec2 screen = rendering != nullptr ? rendering->getRenderTargetSize() : glm::vec2(1.0f);
    // From the near plane to the far plane under the window point: in a
    // perspective view that runs along the line from the eye, in the
    // orthographic top and bottom views it stays under the cursor, where a
    // ray from the eye would pass through the middle of the window.
    const glm::vec3 nearPoint = camera->unProject(glm::vec3(windowPosition, 0.0f), screen);
    const glm::vec3 farPoint = camera->unProject(glm::vec3(windowPosition, 1.0f), screen);
    const Matrix toPlan = getCraftWorld().getInverse();
    // The direction is deliberately left at full length: 0 on the ray is the near plane and 1 the
    // far plane, which the range tests in the picking code depend on.
    return Ray(toPlan.transformCoord(nearPoint), toPlan.transformNormal(farPoint - nearPoint));
}

void PlayerBuildingState::pickBlock(const glm::vec2& windowPosition, BlockPlanItem*& block, glm::vec3& point,
                                    Direction& face) const
{
    // The outputs are reset before any early return, so a miss always leaves a null block, a zero
    // point and face 0.
    block = nullptr;
    point = glm::vec3(0.0f);
    face = Direction(0);
    if (entity == nullptr || blockTree == nullptr || blockTree->getNodeCount() == 0)
        return;
    const Ray ray = planRayThrough(windowPosition);
    buildingPicking::BlockHit hit{block, point, face};
    buildingPicking::pickInNode(*blockTree, 0, entity->get<cp::Plan>(), ray, hit);
}

int PlayerBuildingState::getHoveredBlockIndex() const
{
    const Input* input = Input::getInstance();
    if (input == nullptr)
        return -1;
    BlockPlanItem* block = nullptr;
    glm::vec3 point;
    Direction face;
    pickBlock(input->getMousePosition(), block, point, face);
    return block != nullptr ? block->index : -1;
}

int PlayerBuildingState::pickTurret() const
{
    if (entity == nullptr)
        return -1;
    const Ray ray = planRayThrough(GameInput::instance().getMousePosition());
    for (const cp::Turret* listed : entity->get<cp::Turrets>().getTurrets())
    {
        const Entity& turret = *listed->getEntity();
        const Matrix& local = turret.get<cp::LocalPositioner>().getLocalTransform();
        const float size = turret.get<cp::Turret>().size;
        // The turret is treated as a cube standing on its mount: with size 2, mounted at the
        // origin and up along y, the centre is (0, 1, 0) and the cube spans y from 0 to 2. The box
        // stays aligned with the plan's axes however the turret is turned.
        const glm::vec3 centre = local.getPosition() + 0.5f * size * local.getUp();
        const glm::vec3 half(0.5f * size);
        float enter = 0.0f;
        float exit = 0.0f;
        // The first turret in list order that the ray meets is returned, without comparing
        // distances.
        if (lineCrossesBounds(centre - half, centre + half, ray, enter, exit) && enter < 1.0f && exit > 0.0f)
            return turret.getIndex();
    }
    return -1;
}

glm::vec3 PlayerBuildingState::mirrorPosition(const glm::vec3& point) const
{
    // Axis values 1 to 3 stand for x, y and z; any other value means no mirroring and returns the
    // point unchanged.
    if (mirrorAxis < 1 || mirrorAxis > 3)
        return point;
    glm::vec3 mirrored = point;
    const int axis = mirrorAxis - 1;
    // This equals twice the plane's coordinate minus the point's: a point at 3 with the plane at 5
    // lands at 7.
    mirrored[axis] = point[axis] + 2.0f * (mirrorPlanePosition[axis] - point[axis]);
    return mirrored;
}

Direction PlayerBuildingState::mirrorDirection(Direction direction) const
{
    if (mirrorAxis < 1 || mirrorAxis > 3 || direction.value / 2 != mirrorAxis - 1)
        return direction;
    // Opposite directions differ only in the lowest bit, so 4 becomes 5 and 5 becomes 4.
    // Directions along the other two axes were returned unchanged above.
    return Direction(direction.value ^ 1);
}

// Without a mirror axis the normal stays zero and the result describes no real plane, so
// mirrorAxis should be checked before using it.
Plane PlayerBuildingState::getMirrorPlane() const
{
    glm::vec3 normal(0.0f);
    if (mirrorAxis >= 1 && mirrorAxis <= 3)
        normal[mirrorAxis - 1] = 1.0f;
    return Plane(normal, mirrorPlanePosition);
}

// With mirroring off, or for a block centred on the mirror plane, the search is made at the
// block's own place and can return the block itself. Callers must allow for that as well as for
// -1.
int PlayerBuildingState::getMirroredBlockIndex(int blockIndex) const
{
    const BlockPlanItem* block = getBlock(blockIndex);
    if (blockTree == nullptr || block == nullptr)
        return -1;
    const glm::vec3 centre = mirrorPosition(block->block.box.position);
    const glm::vec3& size = block->block.box.size;
    for (const int candidate : blockTree->query(Box(centre, size)))
    {
        const BlockPlanItem* other = getBlock(candidate);
        if (other == nullptr)
            continue;
        const glm::vec3 sizeDifference = glm::abs(other->block.box.size - size);
        const glm::vec3 centreDifference = glm::abs(other->block.box.position - centre);
        const float tolerance = 0.01f;
        // The tree query only supplies candidates; a partner must also match in size and centre to
        // less than 0.01 on each axis. Type, material and orientation are not compared.
        if (glm::all(glm::lessThan(sizeDifference, glm::vec3(tolerance))) &&
            glm::all(glm::lessThan(centreDifference, glm::vec3(tolerance))))
            return candidate;
    }
    return -1;
}

int PlayerBuildingState::getBlockAtMirroredBox(const Box& box) const
{
    if (blockTree == nullptr)
        return -1;
    const std::set<int> found = blockTree->query(Box(mirrorPosition(box.position), box.size + glm::vec3(0.01f)));
    // Unlike getMirroredBlockIndex, this compares no sizes or centres: whatever the slightly
    // enlarged box finds will do, and the ordered set makes it the lowest index.
    return found.empty() ? -1 : *found.begin();
}
