/*
 * Keeps an entity's shield: a store of durability that hits drain and time refills, and a set of
 * boxes that shots and points are tested against. A plan change sets the maximum, the energy need
 * and the boxes; stats bonuses then scale the maximum. Regeneration, healing and damage go through
 * setDurability, which limits the value, tells the receivers and sends the component update. Hit
 * tests run in the entity's local space on a tree whose entries are indexes into the boxes, so
 * both have to be rebuilt together.
 */
#include "Shield.h"

#include "Components/BoundingBox.h"
#include "Components/BspTree.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Replication.h"
#include "Components/SiblingLookup.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"
#include "Plans/BspTree.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

namespace cp
{

namespace
{

// Saved tables depend on these names; loadFromTable falls back to zero for a column it does not
// find.
const char* const shieldDurabilityColumn = "durability";
const char* const shieldHitTimerColumn = "time_since_last_hit";

// Every box grows by this on each axis, a margin of half of it on each side.
const glm::vec3 shieldBoxMargin(2.0f);

// The limits start inverted, so the first box replaces both. An empty list leaves them inverted
// and infinite, which is why callers use the result only when there are boxes.
void unionOfShieldBoxes(const std::vector<Box>& boxes, glm::vec3& lower, glm::vec3& upper)
{
    lower = glm::vec3(std::numeric_limits<float>::infinity());
    upper = glm::vec3(-std::numeric_limits<float>::infinity());
    for (const Box& box : boxes)
    {
        lower = glm::min(lower, box.getLower());
        upper = glm::max(upper, box.getUpper());
    }
}

} // namespace

Shield::Shield(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The receiver bases start fresh, and the boxes, the tree and the receiver sets are not copied.
// The copy has bounds at once but needs its own updateShape before hit tests can find anything.
Shield::Shield(const Shield& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), StatsBonuses::ChangeReceiver(),
      boundingBox(other.boundingBox), boundingSphere(other.boundingSphere), durability(other.durability),
      baseMaxDurability(other.baseMaxDurability), maxDurability(other.maxDurability),
      timeSinceLastHit(other.timeSinceLastHit), requiredEnergy(other.requiredEnergy)
{
}

Shield::~Shield() = default;

void Shield::serialize(IOutDataStream& stream) const
{
    EnergyConsumer::serialize(stream);
    // The maximum is not part of this form; onBlockPlanChanged derives it from the plan.
    stream << durability;
    stream << timeSinceLastHit;
}

void Shield::deserialize(IInDataStream& stream)
{
    EnergyConsumer::deserialize(stream);
    stream >> durability;
    stream >> timeSinceLastHit;
}

void Shield::serializeUpdate(IOutDataStream& stream) const
{
    EnergyConsumer::serializeUpdate(stream);
    // The order differs from serialize, with the timer first. The maximum travels without bonuses
    // because setMaxDurability applies them on the reading side; sending the boosted value would
    // apply them twice.
    stream << timeSinceLastHit;
    stream << durability;
    stream << baseMaxDurability;
}

void Shield::deserializeUpdate(IInDataStream& stream)
{
    EnergyConsumer::deserializeUpdate(stream);
    float hitTimer = 0.0f;
    double value = 0.0;
    double maximum = 0.0;
    stream >> hitTimer;
    stream >> value;
    stream >> maximum;
    timeSinceLastHit = hitTimer;
    // The durability first, so a record that raises both ends at the old maximum.
    setDurability(value);
    // With an old maximum of 100 and no bonuses, a record of durability 150 and maximum 200 ends
    // at 100 of 200.
    setMaxDurability(maximum);
}

void Shield::saveToTable(DataTable& table) const
{
    EnergyConsumer::saveToTable(table);
    table.set(shieldDurabilityColumn, durability);
    table.set(shieldHitTimerColumn, timeSinceLastHit);
}

void Shield::loadFromTable(const DataTable& table)
{
    EnergyConsumer::loadFromTable(table);
    // Assigned directly, so loading neither tells receivers nor limits the value to a maximum.
    durability = table.get(shieldDurabilityColumn, 0.0);
    timeSinceLastHit = table.get(shieldHitTimerColumn, 0.0f);
}

void Shield::initialize()
{
    Entity* entity = getEntity();
    if (entity == nullptr)
        return;
    if (Plan* plan = entity->tryGet<Plan>())
        plan->changeReceivers.insert(this);
    if (StatsBonuses* bonuses = entity->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

void Shield::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void Shield::update(float timeStep)
{
    timeSinceLastHit += timeStep;
    const float rate = regenerationRate();
    // The rate is negative when energy is short, so this same step can also drain the shield.
    if (leftAloneLongEnough())
        setDurability(durability + double(rate * timeStep));
}

bool Shield::hasWeakUpdate() const
{
    return true;
}

BaseComponent* Shield::clone() const
{
    return new Shield(*this);
}

void Shield::onBlockPlanChanged(Plan& plan)
{
    const BlockStatistics statistics = plan.getStatistics();
    // Has to come before updateShape, which makes boxes only for a maximum above zero.
    setMaxDurability(statistics.shieldDurability);
    requiredEnergy = statistics.getTypeValue(generatorBlockType);
    updateShape();
}

void Shield::onBonusesChanged(StatsBonuses&)
{
    // Starts from the base value, not from the current maximum, so repeated bonus changes do not
    // pile up. The inner max keeps the upper limit from falling below the lower one, which
    // std::clamp does not allow.
    maxDurability = boostedMaximum(baseMaxDurability);
    durability = std::clamp(durability, 0.0, std::max(maxDurability, 0.0));
}

double Shield::getRequiredEnergy() const
{
    return requiredEnergy;
}

std::string Shield::getName() const
{
    return "Shields";
}

std::string Shield::getIcon() const
{
    return "data/textures/icons/shield.png";
}

int Shield::getDefaultPriority() const
{
    return 2;
}

void Shield::setDurability(double value)
{
    const double old = durability;
    durability = std::min(std::max(value, 0.0), maxDurability);
    // Comparing with exactly 0.0 works because the limit above assigns that very value when the
    // shield is used up. Only crossing zero counts as switching on or off; a change between two
    // positive values does not.
    if (old == 0.0 && durability > 0.0)
    {
        for (ActivationCallbackReceiver* receiver : activationReceivers)
            receiver->onShieldActivate(*this);
    }
    else if (old > 0.0 && durability == 0.0)
    {
        for (DeactivationCallbackReceiver* receiver : deactivationReceivers)
            receiver->onShieldDeactivate(*this);
    }
    // Receivers may have changed the durability: read it again each time.
    if (durability > old)
    {
        for (CallbackReceiver* receiver : healReceivers)
            receiver->onShieldHealed(*this, float(durability - old));
        sendComponentUpdate(this, false);
    }
    if (durability < old)
    {
        timeSinceLastHit = 0.0f;
        sendComponentUpdate(this, false);
    }
}

void Shield::heal(double amount)
{
    setDurability(durability + amount);
}

void Shield::damage(double amount, int tag)
{
    const double old = durability;
    setDurability(old - amount);
    // A hit restarts the wait even when there was nothing left to lose.
    timeSinceLastHit = 0.0f;
    // Reports what was really lost, not what was asked for: a hit of 50 on a shield with 30 left
    // reports 30. A hit on an empty shield reports nothing.
    if (durability < old)
    {
        for (CallbackReceiver* receiver : damageReceivers)
            receiver->onShieldDamaged(*this, float(old - durability), tag);
    }
}

void Shield::setMaxDurability(double value)
{
    const double old = durability;
    baseMaxDurability = value;
    maxDurability = boostedMaximum(value);
    // The durability is cut but not scaled. At 80 of 100, a new maximum of 50 leaves 50, and going
    // back to 100 still leaves 50 until the shield regenerates. Since nothing is gained here, only
    // switching off has to be checked.
    durability = std::max(std::min(durability, maxDurability), 0.0);
    if (old > 0.0 && durability == 0.0)
    {
        for (DeactivationCallbackReceiver* receiver : deactivationReceivers)
            receiver->onShieldDeactivate(*this);
    }
    sendComponentUpdate(this, true);
    sendComponentUpdate(this, false);
}

float Shield::getDurabilityRatio() const
{
    // Avoids dividing by zero for an entity without a shield.
    if (maxDurability == 0.0)
        return 0.0f;
    return float(durability / maxDurability);
}

bool Shield::isActive() const
{
    return durability > 0.0 && maxDurability > 0.0;
}

float Shield::getRechargeTime() const
{
    const Entity* entity = getEntity();
    const StatsBonuses* bonuses = entity != nullptr ? entity->tryGet<StatsBonuses>() : nullptr;
    if (bonuses == nullptr)
        return defaultRechargeTime;
    return bonuses->getBoostedValue(StatType::ShieldRechargeTime, defaultRechargeTime);
}

void Shield::updateShape()
{
    const Box fallback = fallbackBox();
    boxes.clear();
    // Without a maximum there are no boxes, so the tree ends up empty and hit tests find nothing.
    if (maxDurability > 0.0)
    {
        if (getEntity() != nullptr && getEntity()->tryGet<BspTree>() != nullptr)
            collectLeafBoxes();
        else
            boxes.push_back(fallback);
    }
    // Receivers are told last, when the boxes, the tree and the bounds already agree.
    buildShape();
    updateBounds();
    for (FormChangedCallbackReceiver* receiver : formChangedReceivers)
        receiver->onShieldFormChanged(*this);
}

void Shield::updateBounds()
{
    if (boxes.empty())
    {
        boundingBox = Box();
        boundingSphere = Sphere();
        return;
    }
    glm::vec3 lower;
    glm::vec3 upper;
    unionOfShieldBoxes(boxes, lower, upper);
    boundingBox.setCorners(lower, upper);
    // Half the diagonal reaches the corners of the box: a size of 2, 4, 4 has a diagonal of 6 and
    // gives a radius of 3.
    boundingSphere = Sphere(boundingBox.position, glm::length(boundingBox.size) * 0.5f);
}

bool Shield::isInside(const glm::vec3& localPoint) const
{
    if (shape == nullptr)
        return false;
    // The query box of size 1 around the point only gathers candidates; the exact test for each
    // box follows.
    for (int index : shape->query(Box(localPoint, glm::vec3(1.0f))))
    {
        if (boxes[std::size_t(index)].contains(localPoint))
            return true;
    }
    return false;
}

// The tree's nearest-entry search meets the same boxes as a slab test of
// every candidate of the segment (entry < 1, exit > 0) and keeps the entry
// point nearest to the origin, but skips the subtrees that cannot beat the
// best hit so far: shots and picking run this every frame.
bool Shield::intersectLocalRay(const Ray& localRay, glm::vec3& hitPoint) const
{
    if (shape == nullptr)
        return false;
    // Infinity stands for "no hit yet". The caller's hitPoint is written only after a hit.
    glm::vec3 nearest(std::numeric_limits<float>::infinity());
    int box = -1;
    // The range 0 to 1 covers the ray's direction vector as a segment, so boxes beyond its end do
    // not count.
    if (!shape->intersectRay(localRay, 0.0f, 1.0f, nearest, box))
        return false;
    hitPoint = nearest;
    return true;
}

bool Shield::intersectRay(const Ray& worldRay, glm::vec3& hitPoint) const
{
    const Matrix placement = requireSibling<Position>(*this).getCurrent().getTransform();
    const Matrix inverse = placement.getInverse();
    // The origin is transformed as a point, the direction as a vector without the translation. It
    // is not normalized, so the segment still ends at the same place.
    const Ray localRay(inverse.transformCoord(worldRay.origin), inverse.transformNormal(worldRay.direction));
    glm::vec3 localHit;
    if (!intersectLocalRay(localRay, localHit))
        return false;
    hitPoint = placement.transformCoord(localHit);
    return true;
}

Sphere Shield::getWorldBoundingSphere() const
{
    const Matrix placement = requireSibling<Position>(*this).getCurrent().getTransform();
    // The radius is taken over unchanged, which fits a placement that rotates and moves but does
    // not scale.
    return Sphere(placement.transformCoord(boundingSphere.center), boundingSphere.radius);
}

double Shield::boostedMaximum(double base) const
{
    const Entity* entity = getEntity();
    const StatsBonuses* bonuses = entity != nullptr ? entity->tryGet<StatsBonuses>() : nullptr;
    // A base of zero stays zero, so bonuses cannot give a shield to an entity whose plan provides
    // none. The boosted path goes through float, so very large values are rounded: 16777217
    // becomes 16777216.
    if (base <= 0.0 || bonuses == nullptr)
        return base;
    return double(bonuses->getBoostedValue(StatType::ShieldDurability, float(base)));
}

float Shield::regenerationRate() const
{
    // With a maximum of 1000 and a recharge time of 100, perSecond is 10. An energy factor of 0.25
    // then gives -5 per second, 0.5 up to just below 1 gives 0, and 1 gives the full 10.
    const float perSecond = float(maxDurability) / getRechargeTime();
    const float factor = getEnergyFactor();
    if (factor < 0.5f)
        return -perSecond * (1.0f - 2.0f * factor);
    if (factor < 1.0f)
        return 0.0f;
    return 2.0f * perSecond * (factor - 0.5f);
}

bool Shield::leftAloneLongEnough() const
{
    // An empty shield has a wait of its own, separate from that of a shield which is merely
    // damaged.
    if (durability != 0.0)
        return timeSinceLastHit > waitWhileUp;
    return timeSinceLastHit > waitWhileDown;
}

Box Shield::fallbackBox() const
{
    Box base;
    if (Entity* entity = getEntity())
    {
        if (const Plan* plan = entity->tryGet<Plan>())
            base = plan->getBoundingBox();
        else if (const BoundingBox* bounds = entity->tryGet<BoundingBox>())
            base = static_cast<const Box&>(*bounds);
    }
    // The position is the box's centre, so growing the size spreads evenly: a size of 10, 4, 6
    // becomes 12, 6, 8, one unit further out on each side.
    return Box(base.position, base.size + shieldBoxMargin);
}

void Shield::collectLeafBoxes()
{
    const BspTree::Tree& tree = getEntity()->get<BspTree>().getTree();
    for (std::size_t index = 0; index < tree.getNodeCount(); ++index)
    {
        const BspTree::Tree::Node* node = tree.getNode(int(index));
        // Only leaves that hold items count. Inner nodes would cover their children's boxes again,
        // and empty leaves would put shield where there is no block.
        if (node->first != -1 || node->second != -1 || node->itemCount() == 0)
            continue;
        boxes.push_back(Box(node->box.position, node->box.size + shieldBoxMargin));
    }
    boxes.shrink_to_fit();
}

void Shield::buildShape()
{
    auto tree = std::make_shared<Shape>();
    float sizeSum = 0.0f;
    for (std::size_t index = 0; index < boxes.size(); ++index)
    {
        // The entry's id is its place in boxes, which isInside uses to find the box again.
        tree->add(int(index), boxes[index]);
        sizeSum += boxes[index].size.x + boxes[index].size.y + boxes[index].size.z;
    }
    glm::vec3 lower;
    glm::vec3 upper;
    unionOfShieldBoxes(boxes, lower, upper);
    // Without boxes the bounds are empty: a negative infinite size.
    Box bounds(glm::vec3(0.0f), glm::vec3(-std::numeric_limits<float>::infinity()));
    if (!boxes.empty())
        bounds.setCorners(lower, upper);
    // The mean of the three edges added together, not of one edge: cubes of edge 2 and 4 sum to 6
    // and 12, which gives 9.
    const float leafSize = boxes.empty() ? 0.0f : sizeSum / float(boxes.size());
    tree->setMinSize(glm::vec3(leafSize));
    tree->build(bounds);
    // The tree is assigned only once it is fully built.
    shape = tree;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Shield> shieldInFactory(cp::ComponentType::Shield);
