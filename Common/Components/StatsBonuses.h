// The bonuses that raise or lower a craft's stats (StatType): per stat a
// StatBonuses record, created with the stat's first bonus. A component that
// owns a stat passes its plain value through getBoostedValue and, as a change
// receiver, computes it again whenever the bonuses change. Stat numbers are
// not checked: any int is a stat, and a stat that nobody reads has no effect.
//
// Keys: every bonus is filed under an int key. The keys of all kinds and
// stats share one number space. The unkeyed adders draw the lowest key that
// the component's own allocator holds free (a fresh component gives 0, 1,
// 2, ...); the keyed adders take the caller's key and leave the allocator
// alone, so a script can file a group of bonuses under one key, re-add under
// it to change a value without stacking, and drop the group with one
// removeBonus. Removed keys never return to the allocator. Nothing checks
// that a caller's key differs from one the allocator handed out.
//
// Receivers: sibling components insert themselves in initialize; each is told
// onBonusesChanged in set order after every add, every removal that found
// its key and every read of the stored form, and once by postInitialize, so
// that it starts from its boosted values. Nothing removes a receiver.
//
// Stored form (full and update form alike): uint32 entry count, then per
// stat in ascending order int32 stat and its StatBonuses record. Reading
// replaces every bonus (a stat repeated keeps its first record), then tells
// the receivers; a stream that ends early fails with its own error and leaves
// the records read before it, without a notice. Neither the cached values nor
// the allocator are stored; keys read are not reserved. No table form.
//
// Threads: the scene's thread only; the allocator locks itself.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/StatBonuses.h"
#include "Components/StatType.h"

#include <map>
#include <memory>
#include <set>

class IndexManager;

namespace cp
{

class StatsBonuses final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::StatsBonuses;

    class ChangeReceiver
    {
    public:
        // Some bonus changed; read the boosted values needed again.
        virtual void onBonusesChanged(StatsBonuses& bonuses) = 0;

    protected:
        ~ChangeReceiver() = default;
    };

    explicit StatsBonuses(Entity* owner = nullptr);
    ~StatsBonuses() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void postInitialize() override;
    // The bonuses with their cached values and the allocator's state; no receivers.
    BaseComponent* clone() const override;

    // (value + bias) x factor + absolute of the stat's record in float; the
    // value itself for a stat without bonuses.
    float getBoostedValue(int stat, float value) const;
    float getBoostedValue(StatType stat, float value) const { return getBoostedValue(int(stat), value); }

    // Each files the value under a key from the allocator, tells the
    // receivers and returns the key.
    int addMultiplyableBias(int stat, float value);
    int addBaseMultiplier(int stat, float value);
    int addMultiplier(int stat, float value);
    int addAbsoluteBias(int stat, float value);
    // Each files the value under the caller's key, replacing one filed under
    // that key in the same kind and stat, tells the receivers and returns the key.
    int addKeyedMultiplyableBias(int stat, int key, float value);
    int addKeyedBaseMultiplier(int stat, int key, float value);
    int addKeyedMultiplier(int stat, int key, float value);
    int addKeyedAbsoluteBias(int stat, int key, float value);

    // Removes every bonus filed under the key, of every kind and stat, and
    // drops the records left empty. Once the key was found, the receivers are
    // told after that stat's record and after every later one, so several
    // times for a key filed under several stats; a key found nowhere tells
    // nobody. A record with four empty maps, which only a stored form can
    // give, is dropped by any call, quietly unless the key was found before it.
    void removeBonus(int key);
    // The next key from the allocator, with no bonus filed under it.
    int generateKey();
    // Takes the key from the allocator when it holds it free; else nothing.
    void reserveKey(int key);

    // Tells the receivers in set order, then announces the change to replication.
    void notifyChanged();

    const std::map<int, StatBonuses>& getBonuses() const { return bonuses; }

    // Not owned.
    std::set<ChangeReceiver*> receivers;

private:
    StatsBonuses(const StatsBonuses& other);

    int add(StatBonuses::Kind kind, int stat, int key, float value);

    std::map<int, StatBonuses> bonuses;
    std::unique_ptr<IndexManager> keys;
};

} // namespace cp
