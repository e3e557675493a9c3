/*
 * Each frame, this works out which faces of a craft's thruster blocks would have to push and sends
 * short-lived sparks out of them. update prunes the caches, picks the visible craft and hands them
 * to fireThrusters, which narrows the plan to the thrusters near the eye and passes that list to
 * turning, strafing and linear thrust. These paths do not exclude one another, so a face can fire
 * more than once in a frame. They all end in emit, which asks getEmitters for the points of the
 * face. The caches map is what the class itself carries from frame to frame.
 */
#include "ThrusterEffect.h"

#include "Ildermoor/SceneRendering/Blocks/BlockDetailSpacing.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace
{

constexpr int thrusterDroneType = 2;
// The edge of the box that tests whether a neighbour covers an emission point.
constexpr float thrusterCoverProbe = 0.01f;

// One way of turning: the action bits that ask for it, the one of them that
// turns the other way, its axis in the craft's frame and the component of the
// control unit's rotation factors that gives its strength.
struct ThrusterTurn
{
    // A turn is handled when either bit is set. If negativeBit is among the set ones the tangent
    // is negated, so with both bits set the negative way wins.
    int bits;
    int negativeBit;
    glm::vec3 axis;
    int strengthComponent;
};

// The last number picks a component of rotationFactors and is not the index of the axis: yaw turns
// about y but reads component 0, and pitch turns about x but reads component 1.
const ThrusterTurn thrusterTurns[] = {
    {cp::ControlUnit::yawRight | cp::ControlUnit::yawLeft, cp::ControlUnit::yawRight, glm::vec3(0, 1, 0), 0},
    {cp::ControlUnit::pitchUp | cp::ControlUnit::pitchDown, cp::ControlUnit::pitchDown, glm::vec3(1, 0, 0), 1},
    {cp::ControlUnit::rollNegative | cp::ControlUnit::rollPositive, cp::ControlUnit::rollPositive, glm::vec3(0, 0, 1),
     2},
};

bool isThrusterDrone(const Entity& craft)
{
    return craft.get<cp::EntityType>().is(thrusterDroneType);
}

// The emission points of one face: a grid of the block's detail spacing
// over the face's two free axes, less the points that a neighbour covers.
ThrusterEmitters computeThrusterEmitters(const Box& box, int side, const cp::BspTree* tree, bool drone)
{
    // Sides come in pairs per axis, the odd one pointing the positive way. Side 4 gives axis 2 and
    // sign -1 with x and y as free axes; side 3 gives axis 1 and sign 1 with x and z.
    const int axis = side / 2;
    const float sign = side % 2 == 1 ? 1.0f : -1.0f;
    const int first = axis == 0 ? 1 : 0;
    const int second = axis == 2 ? 1 : 2;
    const float spacing = blockDetailSpacing(box.size);
    const glm::vec3 half = box.size * 0.5f;
    // Truncation toward zero, as the conversion to an integer does.
    const int rows = int(half[first] / spacing - 0.5f);
    // A half extent of 2 with a spacing of 0.5 gives 4 - 0.5 = 3.5, cut to 3: seven columns from
    // -1.5 to 1.5, clear of the edge at 2. A half extent below half a spacing gives a value
    // between -0.5 and 0, which becomes 0 and not -1, so the centre line is still tried.
    const int columns = int(half[second] / spacing - 0.5f);

    ThrusterEmitters emitters;
    // The other two components stay zero from the member's initialiser, which makes this a unit
    // vector.
    emitters.direction[axis] = sign;
    emitters.size = drone ? 0.025f : 0.5f * spacing;
    for (int i = -rows; i <= rows; ++i)
        for (int j = -columns; j <= columns; ++j)
        {
            glm::vec3 point = box.position;
            point[axis] += sign * half[axis];
            point[first] += float(i) * spacing;
            point[second] += float(j) * spacing;
            // The point lies on the block's own surface, so the block itself accounts for one hit
            // and it takes a second to mean a neighbour. Without a tree no point is dropped.
            if (tree != nullptr && tree->getIntersectingBlocks(Box(point, glm::vec3(thrusterCoverProbe))).size() > 1)
                continue;
            emitters.points.push_back(point);
        }
    return emitters;
}

} // namespace

int dominantSide(const glm::vec3& v)
{
    // Both comparisons for x and y are strict, so a tie for the largest falls through to z even
    // when z is the smallest: (1, 1, 0) gives 5. The zero vector gives 5 as well.
    const glm::vec3 size = glm::abs(v);
    if (size.x > size.z && size.x > size.y)
        return v.x >= 0.0f ? 1 : 0;
    if (size.y > size.x && size.y > size.z)
        return v.y < 0.0f ? 2 : 3;
    return v.z < 0.0f ? 4 : 5;
}

ThrusterEffect::ThrusterEffect(IClientScene* scene) : Effect(scene)
{
}

void ThrusterEffect::update(float)
{
    // Runs before the check for a Rendering, so the entries of departed craft go even in frames
    // that draw nothing.
    dropCachesOfDepartedCraft();
    const Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        return;
    const Camera& camera = rendering->getCamera();
    // A visible craft must also carry cp::Position and cp::Velocity, which this filter does not
    // list but fireThrusters and its helpers read with get, and cp::EntityType once a jet is asked
    // for.
    const std::vector<Entity*> craft = scene->getScene().getEntitiesWithComponents(
        {int(cp::Thrusters::componentType), int(cp::Engine::componentType), int(cp::ControlUnit::componentType),
         int(cp::BoundingSphere::componentType), int(cp::Plan::componentType)});
    for (const Entity* entity : craft)
        if (camera.isVisible(entity->get<cp::BoundingSphere>().getSphere()))
            fireThrusters(*entity, camera.getPosition());
}

void ThrusterEffect::dropCachesOfDepartedCraft()
{
    // Keys are compared by address and not dereferenced, because a key may point at an entity that
    // is already deleted.
    const Scene::EntitySet& present = scene->getScene().getEntities();
    // The set is keyed by mutable pointers; the lookup changes nothing.
    std::erase_if(caches, [&](const auto& entry) { return !present.contains(const_cast<Entity*>(entry.first)); });
}

ThrusterCache& ThrusterEffect::cacheOf(const Entity& craft)
{
    // The index operator makes an empty entry on first use. References into a std::map survive
    // later insertions, so the one returned here holds until its entry is erased.
    ThrusterCache& cache = caches[&craft];
    if (!cache.owner.matches(&craft))
    {
        cache = ThrusterCache();
        cache.owner.remember(&craft);
    }
    return cache;
}

ThrusterEmitters& ThrusterEffect::getEmitters(const Entity& craft, const BlockPlanItem& block, int side)
{
    // A side of 6 would give axis 3 in computeThrusterEmitters and index past the three components
    // of a vector.
    if (side < 0 || side > 5)
        throw std::runtime_error("invalid side");
    const cp::Plan& plan = craft.get<cp::Plan>();
    ThrusterCache& cache = cacheOf(craft);
    const auto blockCount = static_cast<unsigned int>(plan.getItems().size());
    // A fresh cache counts 0 blocks, so the first call for a plan with blocks passes through here
    // too. The emitters of every face go, since an added or removed block can cover or uncover
    // points on its neighbours.
    if (blockCount != cache.blockCount)
    {
        cache.emitters.clear();
        cache.blockCount = blockCount;
    }
    const ThrusterCache::Face face(&block, side);
    const auto found = cache.emitters.find(face);
    if (found != cache.emitters.end())
        return found->second;
    ThrusterEmitters emitters =
        computeThrusterEmitters(block.block.box, side, craft.tryGet<cp::BspTree>(), isThrusterDrone(craft));
    // A fully covered face is stored as well, with an empty list, so it is not probed against the
    // tree again on the next call.
    return cache.emitters.emplace(face, std::move(emitters)).first->second;
}

void ThrusterEffect::emit(const BlockPlanItem& block, int side, const Entity& craft, float strength)
{
    const ThrusterEmitters& emitters = getEmitters(craft, block, side);
    // A face against neighbours shows nothing.
    if (emitters.points.empty())
        return;
    // At strength 1 a block with spacing 0.5 throws its sparks at 25 x 0.5 = 12.5, about 0.6 units
    // within their lifetime. A drone's sparks ignore the spacing.
    const float speed = isThrusterDrone(craft) ? strength : strength * 25.0f * blockDetailSpacing(block.block.box.size);
    const Color color = block.block.material.getColor() * strength;
    Random& random = threadRandom();
    for (const glm::vec3& point : emitters.points)
        for (int spark = 0; spark < 2; ++spark)
        {
            // The two draws are separate statements, so the size is drawn before the offset; as
            // arguments of one call their order would be unspecified.
            const float size = emitters.size * random.getFloat(0.8f, 1.0f);
            const float offset = random.getFloat(0.1f * emitters.size);
            scene->addSparks(point + emitters.direction * offset, emitters.direction * speed, size, sparkLifetime,
                             color, 0.0f, craft.getIndex());
        }
}

void ThrusterEffect::emit(const BlockPlanItem& block, int side, const Entity& craft, float strength, float minimum)
{
    if (strength > minimum)
        emit(block, side, craft, strength);
}

void ThrusterEffect::fireThrusters(const Entity& craft, const glm::vec3& eye)
{
    const cp::ControlUnit& control = craft.get<cp::ControlUnit>();
    const cp::Plan& plan = craft.get<cp::Plan>();
    const std::vector<const BlockPlanItem*> near = nearThrusters(craft, plan, eye);
    if ((control.actions & cp::ControlUnit::movementActions) != 0 && !near.empty())
        turn(craft, plan, near);
    const std::vector<glm::vec3> directions = strafeDirections(control.actions);
    strafe(craft, near, directions);
    // thrust has to know about strafing because it then leaves out braking and drift correction,
    // while reverse thrust still fires.
    thrust(craft, control, near, !directions.empty());
}

std::vector<const BlockPlanItem*> ThrusterEffect::nearThrusters(const Entity& craft, const cp::Plan& plan,
                                                                const glm::vec3& eye) const
{
    const Matrix& transform = craft.get<cp::Position>().getCurrent().getTransform();
    std::vector<const BlockPlanItem*> near;
    for (const BlockPlanItem* block : plan.getBlocksByType(thrusterBlockType))
    {
        // With a spacing of 0.5 the reach is 187.5, so blocks with finer spacing stop showing jets
        // at a shorter distance. Squares are compared below to spare a square root.
        const float reach = nearSpacings * blockDetailSpacing(block->block.box.size);
        const glm::vec3 offset = transform.transformCoord(block->block.box.position) - eye;
        if (reach * reach > glm::dot(offset, offset))
            near.push_back(block);
    }
    return near;
}

void ThrusterEffect::turn(const Entity& craft, const cp::Plan& plan, const std::vector<const BlockPlanItem*>& near)
{
    const cp::ControlUnit& control = craft.get<cp::ControlUnit>();
    const glm::vec3 centreOfMass = plan.getStatistics().centerOfMass;
    for (const BlockPlanItem* block : near)
    {
        const glm::vec3& centre = block->block.box.position;
        for (const ThrusterTurn& way : thrusterTurns)
        {
            if ((control.actions & way.bits) == 0)
                continue;
            // The push that turns the block around the axis through the centre of mass.
            const glm::vec3 nearest = Ray(centreOfMass, way.axis).closestPoint(centre);
            // With the centre of mass at the origin, a block at (2, 0, 0) and yaw about y, nearest
            // - centre is (-2, 0, 0) and the push (0, 0, -2): face 4 fires for yawLeft, face 5 for
            // yawRight. A block at (-2, 0, 0) gets the opposite faces.
            const glm::vec3 push = glm::cross(nearest - centre, way.axis);
            const float length = glm::length(push);
            // A block centred on the axis has no push, and dividing by its length would give NaN.
            // The zero vector goes on instead and dominantSide turns it into face 5.
            glm::vec3 tangent = length > 0.0f ? push / length : glm::vec3(0.0f);
            if ((control.actions & way.negativeBit) != 0)
                tangent = -tangent;
            emit(*block, dominantSide(tangent), craft, control.rotationFactors[way.strengthComponent], minimumStrength);
        }
    }
}

std::vector<glm::vec3> ThrusterEffect::strafeDirections(int actions)
{
    // These are the directions the jets leave in, opposite to the craft's motion. The bits are
    // tested independently, so a diagonal strafe yields two entries and opposite bits yield both
    // opposing ones.
    std::vector<glm::vec3> directions;
    if ((actions & cp::ControlUnit::strafeDown) != 0)
        directions.emplace_back(0.0f, 1.0f, 0.0f);
    if ((actions & cp::ControlUnit::strafeUp) != 0)
        directions.emplace_back(0.0f, -1.0f, 0.0f);
    if ((actions & cp::ControlUnit::strafeRight) != 0)
        directions.emplace_back(-1.0f, 0.0f, 0.0f);
    if ((actions & cp::ControlUnit::strafeLeft) != 0)
        directions.emplace_back(1.0f, 0.0f, 0.0f);
    return directions;
}

void ThrusterEffect::strafe(const Entity& craft, const std::vector<const BlockPlanItem*>& near,
                            const std::vector<glm::vec3>& directions)
{
    for (const BlockPlanItem* block : near)
        for (const glm::vec3& direction : directions)
            emit(*block, dominantSide(direction), craft, 1.0f);
}

void ThrusterEffect::thrust(const Entity& craft, const cp::ControlUnit& control,
                            const std::vector<const BlockPlanItem*>& near, bool strafing)
{
    const float topSpeed = float(craft.get<cp::Engine>().maxVelocity);
    const glm::vec3 velocity(craft.get<cp::Velocity>().getVelocity());
    const EntityPosition& position = craft.get<cp::Position>().getCurrent();
    // With a top speed of 100, a control value of 0.5 asks for 50: at speed 30 the craft is
    // accelerating, at 50 or 60 it takes the braking branch. A value of -0.2 asks for -20, which
    // is reverse.
    const float desired = control.controlValue * topSpeed;
    const float speed = glm::length(velocity);
    const glm::vec3 heading = speed > 0.0f ? velocity / speed : glm::vec3(0.0f);
    if (desired > speed)
    {
        if (strafing)
            return;
    }
    else if (desired < 0.0f)
    {
        // Reverse thrust.
        for (const BlockPlanItem* block : near)
            emit(*block, 5, craft, 1.0f);
        return;
    }
    else
    {
        // At rest the first speed test below fails. With a top speed of 0 a moving craft fails the
        // second, its ratio being infinite, so neither case fires braking jets.
        if (strafing)
            return;
        // Braking: the faces along the motion push against it.
        if (speed > 0.001f * topSpeed && speed / topSpeed < 0.98f)
            fireAlong(craft, near, position.getTransform().getInverse().transformNormal(heading));
    }
    correctDrift(craft, near, position.getLook(), heading, speed);
}

void ThrusterEffect::correctDrift(const Entity& craft, const std::vector<const BlockPlanItem*>& near,
                                  const glm::vec3& look, const glm::vec3& heading, float speed)
{
    // Past this test, with look of unit length, heading and look differ by at least about 0.045,
    // the root of 2 - 2 x 0.999, so size is above zero when drift is divided by it.
    if (glm::dot(look, heading) >= 0.999f || speed <= 0.001f)
        return;
    const glm::vec3 drift = speed * (heading - look);
    const float size = glm::length(drift);
    const Matrix toCraft = craft.get<cp::Position>().getCurrent().getTransform().getInverse();
    glm::vec3 push = toCraft.transformNormal(drift / size);
    // Flying sideways at speed 0.5 gives a drift of 0.5 x 1.414 = 0.707, so the jets are scaled to
    // that; at speed 10 the drift is 14.14 and the push keeps length 1.
    if (size < 1.0f)
        push *= size;
    fireAlong(craft, near, push);
}

void ThrusterEffect::fireAlong(const Entity& craft, const std::vector<const BlockPlanItem*>& near,
                               const glm::vec3& push)
{
    // A push of (0.5, -0.005, -0.2) fires face 1 at 0.5 and face 4 at 0.2; the y part is too weak
    // to show.
    for (const BlockPlanItem* block : near)
        for (int axis = 0; axis < 3; ++axis)
            if (std::abs(push[axis]) > minimumStrength)
                emit(*block, push[axis] >= 0.0f ? 2 * axis + 1 : 2 * axis, craft, std::abs(push[axis]));
}
