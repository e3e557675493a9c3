/*
 * Turns a station's dock blocks into docks, tells whether a craft stands in one, and picks a free
 * spot beside the station. Once initialize has entered the component in the plan's receivers, a
 * plan change runs rebuildDocks, which tests candidates against the BSP tree and the docks
 * accepted so far, then sends an update. The dock list is the shared state: rebuilding and reading
 * replace it, isDocked searches it. Random placement ignores it and works from plan blocks and a
 * scene query.
 */
#include "DockingPositions.h"

#include "Components/BoundingBox.h"
#include "Components/BspTree.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Replication.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/Direction.h"
#include "Plans/Sphere.h"
#include "Scene/Scene.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cp
{

namespace
{

constexpr int dockBlockType = 11;
constexpr int placementBlockTypes[] = {1, 2, 5, 6};
constexpr float dockingDistance = 11.0f;
constexpr float dockingSize = 20.0f;
constexpr float approachDistance = 81.0f;
constexpr float approachWidth = 60.0f;
constexpr float approachLength = 100.0f;
constexpr float placementGap = 3.0f;

// Upper faces count as touching, lower faces do not, as in the block tree.
bool approachBoxesOverlap(const Box& accepted, const Box& candidate)
{
    const glm::vec3 acceptedLow = accepted.getLower();
    const glm::vec3 acceptedHigh = accepted.getUpper();
    const glm::vec3 candidateLow = candidate.getLower();
    const glm::vec3 candidateHigh = candidate.getUpper();
    // With the shared face at 10, an accepted box ending there overlaps a candidate starting
    // there, but a candidate ending at 10 does not overlap an accepted box starting there.
    // Swapping the arguments therefore changes the result.
    for (int i = 0; i < 3; ++i)
        if (!(acceptedHigh[i] >= candidateLow[i] && candidateHigh[i] > acceptedLow[i]))
            return false;
    return true;
}

bool hasChildBlocks(const BlockPlanItem* item)
{
    return !item->children.empty();
}

} // namespace

void DockingPositions::Dock::serialize(IOutDataStream& stream) const
{
    stream << position.x << position.y << position.z << direction.x << direction.y << direction.z;
}

void DockingPositions::Dock::deserialize(IInDataStream& stream)
{
    stream >> position.x >> position.y >> position.z >> direction.x >> direction.y >> direction.z;
}

Box DockingPositions::Dock::getDockingBox() const
{
    // Half the size is 10, so the box reaches from 1 to 21 in front of the dock point.
    return Box(position + dockingDistance * direction, glm::vec3(dockingSize), Box::Cube);
}

Box DockingPositions::Dock::getApproachBox() const
{
    // For direction (-1, 0, 0) the size is 160 x 60 x 60, reaching from 1 to 161 ahead; without
    // the absolute value the x size would be -40.
    return Box(position + approachDistance * direction, glm::vec3(approachWidth) + approachLength * glm::abs(direction),
               Box::Cube);
}

DockingPositions::DockingPositions(Entity* owner) : BaseComponent(owner, componentType)
{
}

DockingPositions::~DockingPositions() = default;

void DockingPositions::serialize(IOutDataStream& stream) const
{
    stream << uint32_t(docks.size());
    for (const Dock& dock : docks)
        dock.serialize(stream);
}

void DockingPositions::deserialize(IInDataStream& stream)
{
    uint32_t count = 0;
    stream >> count;
    // Read into a local list first, so that an exception while reading leaves the present docks
    // untouched.
    std::vector<Dock> read;
    for (uint32_t i = 0; i < count; ++i)
    {
        Dock dock;
        dock.deserialize(stream);
        read.push_back(dock);
    }
    docks = std::move(read);
}

void DockingPositions::initialize()
{
    getEntity()->get<Plan>().changeReceivers.insert(this);
}

// Through the full form, so that a derived form changes both.
void DockingPositions::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void DockingPositions::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

BaseComponent* DockingPositions::clone() const
{
    return new DockingPositions(*this);
}

void DockingPositions::onBlockPlanChanged(Plan& plan)
{
    rebuildDocks(plan);
}

void DockingPositions::rebuildDocks(Plan& plan)
{
    // Must come before the search, because isDockPositionFree tests against this list and old
    // docks would block their own places.
    docks.clear();
    const auto& dockBlocks = plan.getBlockPlan().getBlocksByType(dockBlockType);
    std::vector<const BlockPlanItem*> blocks(dockBlocks.begin(), dockBlocks.end());
    // The order decides the result: an accepted dock can bar later ones, and the loop ends at the
    // limit.
    std::sort(blocks.begin(), blocks.end(), [](auto* a, auto* b) { return a->index < b->index; });
    for (const BlockPlanItem* block : blocks)
    {
        if (docks.size() >= maxDocks)
            break;
        const Box& box = block->block.box;
        const glm::vec3 look = box.getLook().toVector();
        // The x size whatever way the block looks.
        const float half = box.size.x * 0.5f + 0.5f;
        // An x size of 4 gives 2.5, half a unit past the face if the block is equally long along
        // its look. The approach box starts 1 further out and so misses the dock block itself.
        const Dock front(box.position + half * look, look);
        const Dock back(box.position - half * look, -look);
        // A block gives one dock at most; its back is tried only when the front is blocked.
        if (isDockPositionFree(front))
            docks.push_back(front);
        else if (isDockPositionFree(back))
            docks.push_back(back);
    }
    sendComponentUpdate(this, true);
}

bool DockingPositions::isDockPositionFree(const Dock& candidate) const
{
    const BspTree& tree = getEntity()->get<BspTree>();
    const Box approach = candidate.getApproachBox();
    if (tree.intersects(approach, nullptr))
        return false;
    // Accepted docks go in as the first argument, which the uneven face rule depends on. With no
    // docks yet this is true, so the first one needs only a clear tree.
    return std::none_of(docks.begin(), docks.end(),
                        [&](const Dock& dock) { return approachBoxesOverlap(dock.getApproachBox(), approach); });
}

bool DockingPositions::isInDock(Entity* craft, const Dock& dock) const
{
    const Matrix& stationWorld = getEntity()->get<Position>().getCurrent().getTransform();
    const Matrix& craftWorld = craft->get<Position>().getCurrent().getTransform();
    const Box& craftBox = craft->get<BoundingBox>();
    // Each box stays in its own plan frame and is passed with its entity's world matrix, so turned
    // craft and stations are compared without converting either box.
    return satIntersects(dock.getDockingBox(), stationWorld, craftBox, craftWorld);
}

bool DockingPositions::isDocked(Entity* craft) const
{
    return std::any_of(docks.begin(), docks.end(), [&](const Dock& dock) { return isInDock(craft, dock); });
}

std::vector<glm::vec3> DockingPositions::dockingCandidates(const Plan& plan, float size) const
{
    const Matrix& world = getEntity()->get<Position>().getCurrent().getTransform();
    // Size acts as a radius: for size 10 the point lies 13 off the block's face, and the sphere of
    // 11 queried later ends 2 short of it.
    const float gap = placementGap + size;
    std::vector<glm::vec3> candidates;
    for (int type : placementBlockTypes)
        for (const BlockPlanItem* item : plan.getBlockPlan().getBlocksByType(type))
        {
            if (!hasChildBlocks(item))
                continue;
            const glm::vec3 b = item->block.box.position;
            const glm::vec3 half = item->block.box.size / 2.0f;
            // Four points per block, along the plan's x and z axes but not y; they become world
            // points only after the offset is applied.
            for (const glm::vec3& point :
                 {glm::vec3(b.x + half.x + gap, b.y, b.z), glm::vec3(b.x - half.x - gap, b.y, b.z),
                  glm::vec3(b.x, b.y, b.z + half.z + gap), glm::vec3(b.x, b.y, b.z - half.z - gap)})
                candidates.push_back(world.transformCoord(point));
        }
    return candidates;
}

// Outside a scene nothing can be asked, so no spot counts as free.
bool DockingPositions::isOnlyStationNear(const glm::vec3& point, float size) const
{
    const Scene* scene = getScene();
    if (scene == nullptr)
        return false;
    const std::vector<Entity*> found = scene->getEntitiesInSphere(Sphere(point, size + 1.0f));
    // An empty result fails too: the station itself has to be the single entity found.
    return found.size() == 1 && found.front() == getEntity();
}

glm::vec3 DockingPositions::getRandomDockingPosition(float size) const
{
    const Plan& plan = getEntity()->get<Plan>();
    std::vector<glm::vec3> remaining = dockingCandidates(plan, size);
    // The whole order is drawn before the first query.
    std::vector<glm::vec3> order;
    Random& random = threadRandom();
    // Draws without replacement, so each candidate is tried at most once. The number of getInt
    // calls equals the number of candidates, whatever the scene holds; the argument is the last
    // valid index, 2 when 3 remain.
    while (!remaining.empty())
    {
        const auto drawn = remaining.begin() + random.getInt(int32_t(remaining.size()) - 1);
        order.push_back(*drawn);
        remaining.erase(drawn);
    }
    for (const glm::vec3& candidate : order)
        if (isOnlyStationNear(candidate, size))
            return candidate;
    throw std::runtime_error("No free docking positions found for station");
}

} // namespace cp

const cp::ComponentRegistrar<cp::DockingPositions> dockingPositionsInFactory(cp::ComponentType::DockingPositions);
