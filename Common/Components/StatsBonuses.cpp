/*
 * Keeps one record of bonuses per stat and turns a plain stat value into a boosted one. The public
 * adders all end in add, which files the value and returns the key that removeBonus takes later.
 * Adding, removing, reading and postInitialize meet in notifyChanged, so a receiver needs no other
 * source of news.
 */
#include "StatsBonuses.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Replication.h"
#include "Persistence/ContainerEncoding.h"
#include "Utilities/IndexManager.h"

#include <limits>

namespace cp
{

StatsBonuses::StatsBonuses(Entity* owner) : BaseComponent(owner, componentType), keys(std::make_unique<IndexManager>())
{
}

// The key allocator is copied by value, so the original and the copy draw keys independently. The
// receivers start empty: those of the original belong to its own siblings.
StatsBonuses::StatsBonuses(const StatsBonuses& other)
    : BaseComponent(other), bonuses(other.bonuses), keys(std::make_unique<IndexManager>(*other.keys))
{
}

StatsBonuses::~StatsBonuses() = default;

void StatsBonuses::serialize(IOutDataStream& stream) const
{
    stream << bonuses;
}

void StatsBonuses::deserialize(IInDataStream& stream)
{
    stream >> bonuses;
    notifyChanged();
}

void StatsBonuses::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void StatsBonuses::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void StatsBonuses::postInitialize()
{
    notifyChanged();
}

BaseComponent* StatsBonuses::clone() const
{
    return new StatsBonuses(*this);
}

float StatsBonuses::getBoostedValue(int stat, float value) const
{
    // A lookup with find leaves the map alone; asking for a stat without bonuses creates no
    // record.
    const auto found = bonuses.find(stat);
    return found == bonuses.end() ? value : found->second.boost(value);
}

int StatsBonuses::addMultiplyableBias(int stat, float value)
{
    return add(StatBonuses::Kind::MultiplyableBias, stat, generateKey(), value);
}

int StatsBonuses::addBaseMultiplier(int stat, float value)
{
    return add(StatBonuses::Kind::BaseMultiplier, stat, generateKey(), value);
}

int StatsBonuses::addMultiplier(int stat, float value)
{
    return add(StatBonuses::Kind::Multiplier, stat, generateKey(), value);
}

int StatsBonuses::addAbsoluteBias(int stat, float value)
{
    return add(StatBonuses::Kind::AbsoluteBias, stat, generateKey(), value);
}

int StatsBonuses::addKeyedMultiplyableBias(int stat, int key, float value)
{
    return add(StatBonuses::Kind::MultiplyableBias, stat, key, value);
}

int StatsBonuses::addKeyedBaseMultiplier(int stat, int key, float value)
{
    return add(StatBonuses::Kind::BaseMultiplier, stat, key, value);
}

int StatsBonuses::addKeyedMultiplier(int stat, int key, float value)
{
    return add(StatBonuses::Kind::Multiplier, stat, key, value);
}

int StatsBonuses::addKeyedAbsoluteBias(int stat, int key, float value)
{
    return add(StatBonuses::Kind::AbsoluteBias, stat, key, value);
}

int StatsBonuses::add(StatBonuses::Kind kind, int stat, int key, float value)
{
    // The index creates an empty record for a stat's first bonus. The record recomputes its cached
    // values within set, before the receivers read them.
    bonuses[stat].set(kind, key, value);
    notifyChanged();
    return key;
}

// The flag is kept across records, so every record after the first that held
// the key is recomputed and announced as well; receivers compute from the
// current values, so a repeated notice costs them only time.
void StatsBonuses::removeBonus(int key)
{
    bool changed = false;
    for (auto entry = bonuses.begin(); entry != bonuses.end();)
    {
        changed = entry->second.remove(key) || changed;
        if (entry->second.isEmpty())
        {
            // Erasing yields the next entry, so this branch must not advance again. With the
            // record gone, getBoostedValue returns the plain value.
            entry = bonuses.erase(entry);
        }
        else
        {
            if (changed)
                entry->second.recompute();
            ++entry;
        }
        // Runs after the record is settled, while later stats may still hold the key. With key 5
        // under stats 0 and 6 and another bonus under stat 3, the receivers hear three times. They
        // must not remove bonuses from within the call, since entry has to stay valid.
        if (changed)
            notifyChanged();
    }
}

int StatsBonuses::generateKey()
{
    return keys->getIndex();
}

void StatsBonuses::reserveKey(int key)
{
    // The allocator hands out neither negative keys nor the largest int, so
    // it never holds them free.
    if (key >= 0 && key < std::numeric_limits<int>::max() && keys->isFree(key))
        keys->takeIndex(key);
}

void StatsBonuses::notifyChanged()
{
    for (ChangeReceiver* receiver : receivers)
        receiver->onBonusesChanged(*this);
    sendComponentUpdate(this, true);
}

} // namespace cp

const cp::ComponentRegistrar<cp::StatsBonuses> statsBonusesInFactory(cp::ComponentType::StatsBonuses);
