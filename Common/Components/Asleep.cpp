#include "Asleep.h"

#include "Components/ComponentRegistrar.h"
#include "Components/SiblingLookup.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"

namespace cp
{

namespace
{

constexpr float secondsBeforeSleep = 6.0f;
constexpr int updatesBeforeSleep = 5;

// Made once: every step of a moving craft tells the position's receivers.
const std::string sleepDestroyedReason = "onBlockDestroyed";
const std::string sleepPlanChangedReason = "onBlockPlanChanged";
const std::string sleepTranslatedReason = "onTranslationChanged";
const std::string sleepTurnedReason = "onOrientationChanged";

} // namespace

Asleep::Asleep(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The receivers stay with the original: a clone listens to nobody and is
// listened to by nobody until its own entity starts it up.
Asleep::Asleep(const Asleep& other)
    : BaseComponent(other), asleep(other.asleep), timeWithoutEvent(other.timeWithoutEvent),
      updatesWithoutEvent(other.updatesWithoutEvent), reason(other.reason)
{
}

void Asleep::initialize()
{
    if (Plan* plan = getEntity() ? getEntity()->tryGet<Plan>() : nullptr)
    {
        plan->changeReceivers.insert(this);
        plan->destroyedReceivers.insert(this);
        plan->damagedReceivers.insert(this);
        plan->healedReceivers.insert(this);
    }
    Position& position = requireSibling<Position>(*this);
    position.translationReceivers.insert(this);
    position.orientationReceivers.insert(this);
    registerForAwakeUpdate();
}

void Asleep::update(float timeStep)
{
    ++updatesWithoutEvent;
    timeWithoutEvent += timeStep;
    if (timeWithoutEvent > secondsBeforeSleep && updatesWithoutEvent > updatesBeforeSleep)
        fallAsleep();
}

bool Asleep::hasWeakUpdate() const
{
    return true;
}

void Asleep::serialize(IOutDataStream& stream) const
{
    stream << asleep;
}

void Asleep::deserialize(IInDataStream& stream)
{
    stream >> asleep;
}

void Asleep::saveToTable(DataTable& table) const
{
    table.set("asleep", asleep);
}

void Asleep::loadFromTable(const DataTable& table)
{
    asleep = table.get("asleep", false);
}

BaseComponent* Asleep::clone() const
{
    return new Asleep(*this);
}

void Asleep::onBlockDestroyed(Plan&, BlockPlanItem&)
{
    wakeUp(sleepDestroyedReason);
}

// A block that only loses or regains durability changes nothing that the
// sleeping entity's updates would have to follow.
void Asleep::onBlockDamaged(Plan&, float, BlockPlanItem&, int)
{
}

void Asleep::onBlockHealed(Plan&, float, BlockPlanItem&, int)
{
}

void Asleep::onBlockPlanChanged(Plan&)
{
    wakeUp(sleepPlanChangedReason);
}

// Both follow onBlockPlanChanged, which has woken the entity already.
void Asleep::onAllBlocksChanged(Plan&)
{
}

void Asleep::onBlockChanged(Plan&, BlockPlanItem&)
{
}

void Asleep::onTranslationChanged(const Position&)
{
    wakeUp(sleepTranslatedReason);
}

void Asleep::onOrientationChanged(const Position&)
{
    wakeUp(sleepTurnedReason);
}

void Asleep::wakeUp(const std::string& wakeReason)
{
    reason = wakeReason;
    asleep = false;
    timeWithoutEvent = 0.0f;
    updatesWithoutEvent = 0;
    if (Scene* scene = getScene())
        scene->wakeUp(getEntity());
    notifyAwake();
}

void Asleep::fallAsleep()
{
    asleep = true;
    if (Scene* scene = getScene())
        scene->putToSleep(getEntity());
    notifyAsleep();
}

void Asleep::notifyAsleep()
{
    for (CallbackReceiver* receiver : sleepReceivers)
        receiver->onAsleep(*this);
}

void Asleep::notifyAwake()
{
    for (CallbackReceiver* receiver : sleepReceivers)
        receiver->onAwake(*this);
}

} // namespace cp

const cp::ComponentRegistrar<cp::Asleep> asleepInFactory(cp::ComponentType::Asleep);
