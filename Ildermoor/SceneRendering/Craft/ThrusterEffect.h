// The jets of thruster blocks (block type 7) of visible craft: short-lived
// sparks leave the block faces that would have to push for the craft to
// turn, strafe, brake or correct its drift, judged from its control unit,
// its engine's top speed, its velocity and its orientation alone.
//
// Sides are numbered like Direction: 0 -x, 1 +x, 2 -y, 3 +y, 4 -z, 5 +z, in
// the craft's frame.
//
// Per frame (the time step plays no part), with the camera of Rendering
// (nothing without a Rendering): the caches of entities that left the scene
// go; then every entity with cp::Thrusters, cp::Engine, cp::ControlUnit,
// cp::BoundingSphere and cp::Plan whose sphere the camera sees, in address
// order, with a = the control unit's action bits:
//   - near thrusters: the thruster blocks (in the plan's order) whose centre,
//     taken into the world (cp::Position required), lies nearer to the eye
//     than 375 spacings (blockDetailSpacing of the block's size);
//   - turning, per near thruster c and for yaw (bits 2, 3; axis y; negated
//     for bit 2; strength rotationFactors.x), pitch (bits 0, 1; axis x;
//     bit 1; rotationFactors.y) and roll (bits 4, 5; axis z; bit 5;
//     rotationFactors.z) in this order when one of their bits is set: q =
//     the point nearest to c on the axis through the plan's centre of mass,
//     t = normalize(cross(q - c, axis)) (zero for no length), negated as
//     said; the face dominantSide(t) fires at the strength when it is above
//     0.01;
//   - strafing: the directions (0, 1, 0) for bit 12, (0, -1, 0) for bit 11,
//     (-1, 0, 0) for bit 9, (1, 0, 0) for bit 10; each near thruster fires the
//     face dominantSide(direction) of each at strength 1;
//   - linear (cp::Engine, cp::Velocity, cp::Position required): desired =
//     controlValue x the engine's maxVelocity, speed = |velocity|. desired >
//     speed: stop while strafing, else correct. desired < 0: every near
//     thruster fires its +z face at 1, stop. Otherwise stop while strafing;
//     between 0.1 % and 98 % of the top speed the faces along the motion
//     (the unit velocity in the craft's frame, per axis k above 0.01: side
//     2k + 1 for a positive component, 2k for a negative one, at its size)
//     fire; then correct. Correction: nothing when flying along the nose
//     (dot(look, unit velocity) >= 0.999) or at a speed of 0.001 or less;
//     else e = speed x (unit velocity - look), the faces along e / |e| in the
//     craft's frame, times |e| when that is below 1, fire alike.
//
// A jet (emit): per emission point of the face two sparks, each with size
// = emitters.size x getFloat(0.8, 1) and offset t = getFloat(0.1 x
// emitters.size) along the face's axis (2 draws of threadRandom), moving
// along the axis at the strength (a drone, entity type 2) or strength x 25 x
// spacing, the material's colour times the strength (alpha too, clamped),
// lifetime 0.05 s, damping 0, attached to the craft by its index.
//
// Emitters (getEmitters): cp::Plan and cp::EntityType required, cp::BspTree
// used. The cache of the craft is emptied when its block count changes (a
// repaint keeps it). On a face of centre c and half size h, with spacing w
// and n(a) = trunc(a / w - 0.5), the points run i over -n..n of the face's
// first free axis (x, else y) and, inside, j over the second (y or z, the
// other one), at c + i w, j w on those axes and c +- h on the face's own; a
// point where a box of 0.01 meets more than one block is covered by a
// neighbour and left out. Spark size 0.5 w, 0.025 for a drone.
//
// Errors: a missing required component throws the lookup's std::runtime_error
// "Component <name> not found"; a side outside 0 to 5 throws
// std::runtime_error "invalid side".
//
// Units: plan and world units, seconds. Threads: the main thread only.
#pragma once

#include "Ildermoor/SceneRendering/Effects/Effect.h"
#include "ThrusterCache.h"

#include <glm/vec3.hpp>
#include <map>
#include <vector>

class BlockPlanItem;
class Entity;

namespace cp
{
class ControlUnit;
class Plan;
} // namespace cp

// The side of v's largest component: 1 / 0 for x (x >= 0 / x < 0) when |x|
// beats |y| and |z| strictly; else 2 / 3 for y (y < 0 / y >= 0) when |y|
// beats |x| and |z| strictly; else 4 / 5 for z (z < 0 / z >= 0), also on ties.
int dominantSide(const glm::vec3& v);

class ThrusterEffect final : public Effect
{
public:
    static constexpr int thrusterBlockType = 7;
    // Thrusters farther from the camera than this many spacings emit nothing.
    static constexpr float nearSpacings = 375.0f;
    static constexpr float sparkLifetime = 0.05f;
    // Weaker turning jets are not shown.
    static constexpr float minimumStrength = 0.01f;

    explicit ThrusterEffect(IClientScene* scene);

    void update(float dt) override;

    // The cached emitters of the block's face; valid until the next call that
    // changes the craft's cache.
    ThrusterEmitters& getEmitters(const Entity& craft, const BlockPlanItem& block, int side);
    // One jet from the face at the strength.
    void emit(const BlockPlanItem& block, int side, const Entity& craft, float strength);
    // The same only when the strength is above the minimum.
    void emit(const BlockPlanItem& block, int side, const Entity& craft, float strength, float minimum);

    // By entity identity.
    const std::map<const Entity*, ThrusterCache>& getCaches() const { return caches; }
    void clearCaches() { caches.clear(); }

private:
    std::map<const Entity*, ThrusterCache> caches;

    void dropCachesOfDepartedCraft();
    void fireThrusters(const Entity& craft, const glm::vec3& eye);
    std::vector<const BlockPlanItem*> nearThrusters(const Entity& craft, const cp::Plan& plan,
                                                    const glm::vec3& eye) const;
    void turn(const Entity& craft, const cp::Plan& plan, const std::vector<const BlockPlanItem*>& near);
    // The strafe directions of the bits, empty while not strafing.
    static std::vector<glm::vec3> strafeDirections(int actions);
    void strafe(const Entity& craft, const std::vector<const BlockPlanItem*>& near,
                const std::vector<glm::vec3>& directions);
    void thrust(const Entity& craft, const cp::ControlUnit& control, const std::vector<const BlockPlanItem*>& near,
                bool strafing);
    void correctDrift(const Entity& craft, const std::vector<const BlockPlanItem*>& near, const glm::vec3& look,
                      const glm::vec3& heading, float speed);
    // Per near thruster, per axis k with |b_k| > 0.01: the face 2k + 1 (b_k
    // >= 0) or 2k at |b_k|.
    void fireAlong(const Entity& craft, const std::vector<const BlockPlanItem*>& near, const glm::vec3& b);
    ThrusterCache& cacheOf(const Entity& craft);
};
