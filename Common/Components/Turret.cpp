/*
 * Stores a turret's geometry and answers the questions its entity's weapons ask through the holder
 * interface. Setup builds the matrices from size, pitch and yaw, postInitialize makes this turret
 * the weapons' holder, and the aiming step then changes the angles and rebuilds the pitch and yaw
 * matrices. Energy, faction and line of fire come from the parent craft, which is looked up anew
 * on each call, so a turret without a parent still gets an answer.
 */
#include "Turret.h"

#include "Components/ComponentRegistrar.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/LocalPositioner.h"
#include "Components/Owner.h"
#include "Components/ParentEntity.h"
#include "Components/Position.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Plans/Box.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

namespace cp
{

Turret::Turret(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The receivers are left out on purpose: they registered with the other turret, not with the copy.
// A field added to the class has to be added here too, or clones lose it.
Turret::Turret(const Turret& other)
    : BaseComponent(other), Weapons::IWeaponsHolder(), part(other.part), group(other.group), size(other.size),
      turningSpeed(other.turningSpeed), pitch(other.pitch), yaw(other.yaw), manned(other.manned),
      groupActive(other.groupActive), pitchMatrix(other.pitchMatrix), yawMatrix(other.yawMatrix),
      mountMatrix(other.mountMatrix)
{
}

void Turret::serialize(IOutDataStream& stream) const
{
    stream << int32_t(part);
    stream << size;
    stream << turningSpeed;
    stream << int32_t(group);
}

void Turret::deserialize(IInDataStream& stream)
{
    // The locals fix the width at the 32 bits that serialize writes, and the reads must keep its
    // order: part, size, turning speed, group.
    int32_t readPart = 0;
    int32_t readGroup = 0;
    stream >> readPart;
    stream >> size;
    stream >> turningSpeed;
    stream >> readGroup;
    part = readPart;
    group = readGroup;
}

void Turret::serializeUpdate(IOutDataStream& stream) const
{
    stream << pitch;
    stream << yaw;
    stream << int32_t(group);
}

void Turret::deserializeUpdate(IInDataStream& stream)
{
    int32_t readGroup = 0;
    stream >> pitch;
    stream >> yaw;
    stream >> readGroup;
    group = readGroup;
}

void Turret::saveToTable(DataTable& table) const
{
    table.set("part", part);
    table.set("size", size);
    table.set("turn_speed", turningSpeed);
    table.set("group", group);
}

void Turret::loadFromTable(const DataTable& table)
{
    part = table.get("part", -1);
    size = table.get("size", 0.5f);
    turningSpeed = table.get("turn_speed", 1.0f);
    group = table.get("group", 0);
}

void Turret::setup()
{
    rebuildAimMatrices();
    // Depends on size, so a size assigned later reaches the frame only through another setup. A
    // size of 0.5 puts the barrel 0.3 above the mount point.
    mountMatrix = translate(Matrix(), glm::vec3(0.0f, mountHeightFactor * size, 0.0f));
}

void Turret::postInitialize()
{
    getWeapons().holder = this;
}

void Turret::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

BaseComponent* Turret::clone() const
{
    return new Turret(*this);
}

void Turret::rebuildAimMatrices()
{
    // getFrame reads these matrices and not the angles, so a new pitch or yaw has no effect on the
    // frame until this has run.
    pitchMatrix = rotate(Matrix(), pitch, glm::vec3(1.0f, 0.0f, 0.0f));
    yawMatrix = rotate(Matrix(), yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

Entity* Turret::parentEntity()
{
    return getEntity()->get<ParentEntity>().getParent();
}

bool Turret::hasFreeLineOfFire()
{
    const Matrix frame = getFrame();
    return isLineOfFireFree(Ray(frame.getPosition(), frame.getLook() * getWeapons().getReach()));
}

// Only the own craft can block the line: other objects are fair targets.
bool Turret::isLineOfFireFree(const Ray& ray)
{
    Entity* parent = parentEntity();
    if (!parent)
        return true;
    // A parent without an Intersection component cannot block, so the line counts as free, just as
    // it does without a parent.
    const Intersection* intersection = parent->tryGet<Intersection>();
    return !intersection || !intersection->intersectRay(ray);
}

int Turret::getParentIndex()
{
    const Entity* parent = parentEntity();
    return parent ? parent->getIndex() : -1;
}

int Turret::getFactionIndex()
{
    Entity* parent = parentEntity();
    const Owner* owner = parent ? parent->tryGet<Owner>() : nullptr;
    return owner ? owner->getFactionIndex() : -1;
}

Matrix Turret::getFrame()
{
    // The product runs from the barrel outward to the world: pitch comes before yaw so that the
    // barrel tilts about its own right axis and the turret then carries it round. aim inverts this
    // frame to bring its target point into barrel space.
    return pitchMatrix * yawMatrix * mountMatrix * getEntity()->get<Position>().getCurrent().getTransform();
}

// A craft of a faction the game does not know (a wreck, a script's prop)
// fires without paying.
bool Turret::hasEnergy(double amount)
{
    Entity* parent = parentEntity();
    const EnergySystem* energy = parent ? parent->tryGet<EnergySystem>() : nullptr;
    // Tested before the faction, so even a craft that need not pay must have an energy system to
    // fire.
    if (!energy)
        return false;
    const Owner* owner = parent->tryGet<Owner>();
    if (owner && !owner->hasFaction())
        return true;
    // Stored and surplus energy count together: with 10 stored and 5 surplus, a shot of 15 is
    // granted and one of 16 refused.
    return amount <= energy->getEnergy() + energy->getSurplusEnergy();
}

void Turret::consumeEnergy(double amount)
{
    Entity* parent = parentEntity();
    EnergySystem* energy = parent ? parent->tryGet<EnergySystem>() : nullptr;
    if (energy)
        energy->consumeEnergy(amount);
}

Weapons& Turret::getWeapons()
{
    return getEntity()->get<Weapons>();
}

Box Turret::getLocalBoundingBox() const
{
    const Matrix& local = getEntity()->get<LocalPositioner>().getLocalTransform();
    // Raised by half the edge so that the cube stands on the mount point instead of being centred
    // in it: a size of 0.5 lifts the centre by 0.25.
    return Box(local.getPosition() + local.getUp() * (size / 2.0f), glm::vec3(size), 0);
}

void Turret::setGroup(int value)
{
    if (group != value)
        group = value;
}

void Turret::notifyDestroyed()
{
    // A receiver must not take itself out of the set inside onDestroyed, since erasing the current
    // element invalidates the iterator this loop advances.
    for (DestroyedCallbackReceiver* receiver : destroyedReceivers)
        receiver->onDestroyed(*this);
}

} // namespace cp

const cp::ComponentRegistrar<cp::Turret> turretInFactory(cp::ComponentType::Turret);
