/*
 * Builds, copies and streams the summary of a ship, including its block plan. The plan is held by
 * shared pointer, and setPlan swaps in a new object instead of editing the old one, so earlier
 * holders keep what they had. Copying a summary duplicates the plan. The copy constructor and
 * serialize dereference the pointer unchecked, which is why each constructor here sets one.
 */
#include "ShipInfo.h"

#include "Components/CargoBay.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Name.h"
#include "Components/Plan.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Scene/Scene.h"

#include <utility>

ShipInfo::ShipInfo() : plan(std::make_shared<BlockPlan>())
{
}

ShipInfo::ShipInfo(const std::string& name, const Coordinates& coordinates, float crewPayment, const BlockPlan& blocks)
    : name(name), coordinates(coordinates), crewPayment(crewPayment)
{
    setPlan(blocks);
}

// Name, cargo and sector keep their defaults when the craft lacks the source for them; payday time
// and crew payment are not taken from the craft at all.
ShipInfo::ShipInfo(const Entity& craft) : entityType(craft.get<cp::EntityType>().getEntityType())
{
    if (const auto* craftName = craft.tryGet<cp::Name>())
        name = craftName->getName();
    if (const auto* bay = craft.tryGet<cp::CargoBay>())
        cargo = bay->getCargoSummary();
    if (const Scene* scene = craft.getScene())
        coordinates = scene->getSector();
    if (const auto* body = craft.tryGet<cp::Plan>())
        setPlan(body->getBlockPlan());
    else
        plan = std::make_shared<BlockPlan>();
}

ShipInfo::ShipInfo(const ShipInfo& other)
    : Serializable(other), name(other.name), cargo(other.cargo), coordinates(other.coordinates),
      timeSincePayday(other.timeSincePayday), crewPayment(other.crewPayment), entityType(other.entityType),
      plan(std::make_shared<BlockPlan>(*other.plan))
{
}

ShipInfo& ShipInfo::operator=(const ShipInfo& other)
{
    // The deep copy is finished in a temporary before this summary changes, so a failed copy
    // leaves it intact.
    if (this != &other)
        *this = ShipInfo(other);
    return *this;
}

ShipInfo::~ShipInfo() = default;

void ShipInfo::setPlan(const BlockPlan& blocks)
{
    setPlan(BlockPlan(blocks));
}

void ShipInfo::setPlan(BlockPlan&& blocks)
{
    auto stored = std::make_shared<BlockPlan>(std::move(blocks));
    // Done before the plan is published, so no holder of the pointer sees it with the durability
    // it came with.
    stored->resetDurability();
    plan = std::move(stored);
}

void ShipInfo::serialize(IOutDataStream& stream) const
{
    stream << name << cargo;
    stream << coordinates;
    stream << timeSincePayday << crewPayment;
    stream << entityType;
    stream << *plan;
}

void ShipInfo::deserialize(IInDataStream& stream)
{
    // A fresh summary with a new empty plan takes the fields, so that a
    // summary cut short is dropped whole and the old plan object, which
    // others may still hold, is never overwritten.
    ShipInfo incoming;
    stream >> incoming.name >> incoming.cargo;
    stream >> incoming.coordinates;
    stream >> incoming.timeSincePayday >> incoming.crewPayment;
    stream >> incoming.entityType;
    stream >> *incoming.plan;
    *this = std::move(incoming);
}
