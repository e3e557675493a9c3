// The ray, sphere and distance tests and the choice of volumes for the
// entity tests; the pair tests themselves are in IntersectionContacts.cpp.

#include "Intersection.h"

#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"

#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

namespace cp
{

namespace
{

const Matrix& placementOf(Entity& entity)
{
    // Returned by reference, so a Side can hold it for one test without copying the matrix; it
    // belongs to the entity's Position and should not be kept longer.
    return entity.get<Position>().getCurrent().getTransform();
}

// The nearest block whose exact shape the segment 0..1 enters, among the
// tree's candidates in ascending address order: a later one only wins when
// strictly nearer.
bool firstBlockHit(const BspTree& tree, const Ray& ray, const BlockPlanItem*& block, glm::vec3& point)
{
    // Infinity stands for no hit yet, and the return value tests for it. On a miss block and point
    // keep what the caller put there.
    float best = std::numeric_limits<float>::infinity();
    for (const BlockPlanItem* candidate : tree.getBlocksOnRay(ray, 0.0f, 1.0f))
    {
        glm::vec3 entry;
        // The blocks and the ray share the entity's frame, so the shape gets a default Matrix as
        // its placement.
        if (!rayIntersectsShape(candidate->block.box, Matrix(), ray, entry, 0.0f, 1.0f))
            continue;
        const glm::vec3 offset = entry - ray.origin;
        // Squared distances order hits like real ones (entries 3 and 5 away compare as 9 and 25),
        // so no square root is needed.
        const float distance2 = glm::dot(offset, offset);
        if (distance2 < best)
        {
            best = distance2;
            point = entry;
            block = candidate;
        }
    }
    return best < std::numeric_limits<float>::infinity();
}

} // namespace

Intersection::Intersection(Entity* owner) : BaseComponent(owner, componentType)
{
}

BaseComponent* Intersection::clone() const
{
    // Goes through the ordinary constructor, which is why no receivers come along; the clone
    // starts with the same owner entity.
    return new Intersection(getEntity());
}

void Intersection::onCollision(Intersection& other, const glm::vec3& point, const glm::vec3& normal,
                               const BlockPlanItem* ownBlock, const BlockPlanItem* otherBlock)
{
    // Walks the live set, so a receiver must not erase itself from collisionReceivers during the
    // call: that would invalidate the loop's iterator.
    for (CallbackReceiver* receiver : collisionReceivers)
        receiver->onCollision(other, point, normal, ownBlock, otherBlock);
}

bool Intersection::intersectRay(const Ray& ray, const BlockPlanItem*& block, glm::vec3& point) const
{
    block = nullptr;
    point = glm::vec3(0.0f);
    const Matrix& placement = placementOf(*getEntity());
    const Matrix toLocal = placement.getInverse();
    // The origin moves as a point, the direction without translation, so parameters 0 to 1 still
    // span the same segment. For an unrotated entity at (10, 0, 0), a ray from (0, 0, 0) along
    // (20, 0, 0) starts locally at (-10, 0, 0); a local hit at (-1, 0, 0) becomes (9, 0, 0) in the
    // world.
    const Ray local(toLocal.transformCoord(ray.origin), toLocal.transformNormal(ray.direction));
    if (!intersectLocalRay(local, block, point))
        return false;
    point = placement.transformCoord(point);
    return true;
}

bool Intersection::intersectRay(const Ray& ray) const
{
    const BlockPlanItem* block = nullptr;
    glm::vec3 point;
    return intersectRay(ray, block, point);
}

// The bounding box stands in only for an entity without tree, even when the
// tree is empty (a plan of holograms is never hit).
bool Intersection::intersectLocalRay(const Ray& ray, const BlockPlanItem*& block, glm::vec3& point) const
{
    // Only point is reset here. A miss leaves block as passed in, so a direct caller should set it
    // to null first, as intersectRay does.
    point = glm::vec3(0.0f);
    Entity& owner = *getEntity();
    if (const BspTree* tree = owner.tryGet<BspTree>())
        return firstBlockHit(*tree, ray, block, point);
    const BoundingBox* box = owner.tryGet<BoundingBox>();
    if (box == nullptr)
        return false;
    // A separate variable takes the test's output, so point stays (0, 0, 0) on a miss.
    glm::vec3 entry;
    if (!rayIntersectsShape(*box, Matrix(), ray, entry, 0.0f, 1.0f))
        return false;
    point = entry;
    block = owner.get<Plan>().getRoot();
    return true;
}

bool Intersection::intersects(const Intersection& other) const
{
    Contact scratch;
    // Passing false lets the tree/tree test use the plain overlap test without penetration; the
    // other pairings fill the scratch contact regardless.
    return collide(other, scratch, false);
}

bool Intersection::intersectsDetailed(const Intersection& other, glm::vec3& point, glm::vec3& normal, float& depth,
                                      const BlockPlanItem*& ownBlock, const BlockPlanItem*& otherBlock) const
{
    // Starts from the caller's values, so whatever the test does not write comes back unchanged.
    // If collide throws, the caller's variables are untouched.
    Contact contact{point, normal, depth, ownBlock, otherBlock};
    const bool touching = collide(other, contact, true);
    point = contact.point;
    normal = contact.normal;
    depth = contact.depth;
    ownBlock = contact.ownBlock;
    otherBlock = contact.otherBlock;
    return touching;
}

float Intersection::getDistance(const Intersection& other) const
{
    Entity& own = *getEntity();
    Entity& others = *other.getEntity();
    return approximateDistance(own.get<BoundingBox>(), placementOf(own), others.get<BoundingBox>(),
                               placementOf(others));
}

bool Intersection::intersects(const Sphere& sphere) const
{
    Entity& owner = *getEntity();
    // Only the center is transformed; the unchanged radius relies on a placement without scaling.
    const Sphere local(placementOf(owner).getInverse().transformCoord(sphere.center), sphere.radius);
    if (const BspTree* tree = owner.tryGet<BspTree>())
        return tree->intersects(local, nullptr);
    if (const BoundingBox* box = owner.tryGet<BoundingBox>())
        return sphereIntersectsBox(Box(box->position, box->size), local);
    // Compares against the original world-space sphere, not the local one used above.
    if (const BoundingSphere* bounds = owner.tryGet<BoundingSphere>())
        return bounds->getSphere().intersects(sphere);
    return false;
}

Intersection::Side Intersection::sideOf(Entity& entity) const
{
    return Side{entity, placementOf(entity), entity.tryGet<BspTree>(), entity.tryGet<BoundingBox>()};
}

// An entity that has both volumes is tested by its tree.
bool Intersection::collide(const Intersection& other, Contact& contact, bool withContactData) const
{
    const Side own = sideOf(*getEntity());
    const Side others = sideOf(*other.getEntity());
    // The order of the pairings makes trees win: past this line at most one side has a tree, and
    // the box/box case is reached only when neither has.
    if (own.tree != nullptr && others.tree != nullptr)
        return treesTouch(own, others, contact, withContactData);
    // The sides are swapped to put the tree first, and the block outputs are swapped with them, so
    // ownBlock still receives this entity's root block and otherBlock the other's touching block.
    if (own.box != nullptr && others.tree != nullptr)
        return treeTouchesBox(others, own, contact, contact.otherBlock, contact.ownBlock);
    if (own.tree != nullptr && others.box != nullptr)
        return treeTouchesBox(own, others, contact, contact.ownBlock, contact.otherBlock);
    if (own.box != nullptr && others.box != nullptr)
        return boxesTouch(own, others, contact);
    // Reached exactly when at least one entity has neither tree nor box, since the four cases
    // cover every other combination.
    throw std::runtime_error("intersection could not find any bounding volumes to intersect");
}

} // namespace cp

const cp::ComponentRegistrar<cp::Intersection> intersectionInFactory(cp::ComponentType::Intersection);
