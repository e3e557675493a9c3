// The exact hit questions about an entity: does a ray segment hit it, where
// and on which block; does another entity touch it, with contact point,
// normal, depth and the two touching blocks; roughly how far apart are two
// entities. Points and normals are in world space unless a name says local;
// a Ray is a segment from parameter 0 (origin) to 1 (origin + direction).
//
// Volumes: the entity's cp::BspTree when it has one (block-exact), else its
// cp::BoundingBox (one box for the whole plan; a hit on it reports the plan's
// root block). Two entities pair tree/tree, box/tree, tree/box, box/box in
// that order; without any pairing both entity tests throw std::runtime_error
// "intersection could not find any bounding volumes to intersect". Contact
// data are those of the separating-axis test: the normal is the axis of least
// penetration with no fixed sign (the caller orients it), the depth the
// overlap along it; they mean something only when the answer is true. Of
// several touching block pairs the first found ends the test, not the deepest.
//
// Needs: every test but intersectLocalRay reads the entity's cp::Position
// (both entities' for the entity tests); box/box and getDistance both
// cp::BoundingBox components; a bounding-box side the entity's cp::Plan. A
// missing one throws ComponentHolder::get's "Component ... not found". Ray
// and sphere tests on an entity without volumes answer false.
//
// Collisions: the scene reports each contact to both entities' components
// through onCollision, which passes it on to every receiver in address order.
// A clone starts without receivers. No stored form, no update.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <glm/vec3.hpp>
#include <set>

class BlockPlanItem;
class Matrix;
class Ray;
class Sphere;

namespace cp
{

class BoundingBox;
class BspTree;

class Intersection : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Intersection;

    class CallbackReceiver
    {
    public:
        virtual void onCollision(Intersection& other, const glm::vec3& point, const glm::vec3& normal,
                                 const BlockPlanItem* ownBlock, const BlockPlanItem* otherBlock) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    explicit Intersection(Entity* owner = nullptr);

    BaseComponent* clone() const override;
    // Passes the contact on, unchanged, to every receiver.
    virtual void onCollision(Intersection& other, const glm::vec3& point, const glm::vec3& normal,
                             const BlockPlanItem* ownBlock, const BlockPlanItem* otherBlock);

    // Sets block to null and point to (0, 0, 0) first; on a hit the block
    // and the world entry point.
    bool intersectRay(const Ray& ray, const BlockPlanItem*& block, glm::vec3& point) const;
    bool intersectRay(const Ray& ray) const;
    // The ray in the entity's frame; point set to (0, 0, 0) first, then the
    // local entry point. Of blocks entered equally near the lower address stays.
    bool intersectLocalRay(const Ray& ray, const BlockPlanItem*& block, glm::vec3& point) const;

    bool intersects(const Intersection& other) const;
    bool intersectsDetailed(const Intersection& other, glm::vec3& point, glm::vec3& normal, float& depth,
                            const BlockPlanItem*& ownBlock, const BlockPlanItem*& otherBlock) const;
    // The approximate gap between the two entities' bounding boxes.
    float getDistance(const Intersection& other) const;
    // The sphere in world space: the tree, else the bounding box, else the
    // bounding sphere (strict overlap).
    bool intersects(const Sphere& sphere) const;

    // Not owned; nothing in the game registers one.
    std::set<CallbackReceiver*> collisionReceivers;

private:
    // The outputs of one entity test.
    struct Contact
    {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        float depth = 0.0f;
        const BlockPlanItem* ownBlock = nullptr;
        const BlockPlanItem* otherBlock = nullptr;
    };

    // The side of one entity in an entity test.
    struct Side
    {
        Entity& entity;
        const Matrix& placement;
        const BspTree* tree;
        const BoundingBox* box;
    };

    Side sideOf(Entity& entity) const;
    bool collide(const Intersection& other, Contact& contact, bool withContactData) const;
    static bool boxesTouch(const Side& own, const Side& other, Contact& contact);
    // The tree side's block goes to treeBlock, the box side's root block to boxBlock.
    static bool treeTouchesBox(const Side& treeSide, const Side& boxSide, Contact& contact,
                               const BlockPlanItem*& treeBlock, const BlockPlanItem*& boxBlock);
    static bool treesTouch(const Side& own, const Side& other, Contact& contact, bool withContactData);
};

} // namespace cp
