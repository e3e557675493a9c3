// The hold of a ship or a station: its cargo space, taken from the plan's
// cargo blocks and raised by the stats bonuses (stat 16, cargo hold), and the
// trading goods stored in it by name, each with a number of units. Space is
// in cargo units; a good's size is the space of one unit.
//
// Space: recomputed from the plan statistics' cargo space whenever the plan
// or the bonuses change (initialize connects to both when present); that
// never touches the goods, so the free space (space - used space) goes below
// 0 when the space shrinks under them. The used space changes by each
// change's own difference; only reading a stored form sums it anew.
//
// Receivers: siblings insert their CallbackReceiver into `receivers`. Every
// change made by addCargo, removeCargo and destroyCargo tells each receiver
// once, in set order, then goes to replication as the record {int32 1, the
// good, int32 delta}. No update.
//
// Stored forms:
//   full     float32 space, int32 number of goods, per good in name order
//            its Cargo record; reading recomputes the used space and tells
//            nobody.
//   update   writes int32 0; reads one record and applies kind 1 {good,
//            int32 delta} through addCargo or removeCargo, with their events;
//            every other kind ends the read.
//   table    column "space"; the goods go to the unkeyed sub-table
//            "200_<entity index>_CargoBay", one row per good with "amount",
//            "name", "plural", "icon", "description", "price" and "size".
//            Reading needs the table's key column ("table has no keys") and
//            finds the sub-table by the current row's key; it tells nobody.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"
#include "Persistence/Serializable.h"
#include "Utilities/TradingGood.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

namespace cp
{

class CargoBay final : public BaseComponent, public Plan::ChangeCallbackReceiver, public StatsBonuses::ChangeReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::CargoBay;

    // One stored good with its number of units. Stream form: the good's
    // stream form, then int32 amount.
    class Cargo : public Serializable
    {
    public:
        Cargo() = default;
        Cargo(const TradingGood& good, int amount) : good(good), amount(amount) {}

        void serialize(IOutDataStream& stream) const override;
        void deserialize(IInDataStream& stream) override;

        TradingGood good;
        int32_t amount = 0;
    };

    class CallbackReceiver
    {
    public:
        // The amount of the good changed by delta: positive when added,
        // negative when removed or destroyed; never 0.
        virtual void onCargoChanged(CargoBay& bay, const TradingGood& good, int delta) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    explicit CargoBay(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void initialize() override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    // The goods, used space and space; no receivers.
    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onBonusesChanged(StatsBonuses& bonuses) override;
    // Space = the plan's cargo space (0 without a plan), boosted by the
    // bonuses when given.
    void updateSpace(const Plan* plan, const StatsBonuses* bonuses);

    float getSpace() const { return space; }
    float getUsedSpace() const { return usedSpace; }
    float getFreeSpace() const { return space - usedSpace; }

    // Adds as many units as fit, up to amount; nothing when not one unit
    // fits (a good of size 0 never fits). A good already stored keeps its
    // stored fields and only grows in number. Tells the units added.
    void addCargo(const TradingGood& good, int amount);
    // Removes up to amount units of the good of that name, the entry when
    // none are left. Tells minus the requested amount, also when fewer were
    // stored. Nothing for an amount <= 0 or a good not stored.
    void removeCargo(const TradingGood& good, int amount);
    // Destroys random units, one at a time, each stored good equally likely
    // whatever its amount, until at least the volume is gone (the last unit
    // may go beyond it). Draws one getInt of threadRandom() per unit. Tells
    // each good hit once, with minus its units destroyed, and returns them
    // in the order first hit. Nothing for a volume <= 0.
    std::list<Cargo> destroyCargo(float volume);

    // 0 for a good not stored.
    int getCargoAmount(const std::string& name) const;
    // By name, ascending.
    const std::map<std::string, Cargo>& getGoods() const { return goods; }
    bool empty() const { return goods.empty(); }
    // The plural names of the three goods of the largest amounts (equal
    // amounts: later name first), joined by ", "; "" for an empty bay.
    std::string getCargoSummary() const;

    // Tells the receivers, then hands the change record to replication.
    void notifyCargoChanged(const TradingGood& good, int delta);

    // The same goods by name with equal amounts, names, plurals, sizes and
    // prices (exact); descriptions, icons and the space do not count.
    bool operator==(const CargoBay& other) const;
    bool operator!=(const CargoBay& other) const { return !(*this == other); }

    // Not owned.
    std::set<CallbackReceiver*> receivers;

private:
    CargoBay(const CargoBay& other);

    // Replaces the goods by the cargo read, summing the used space anew.
    void restoreGoods(const std::list<Cargo>& cargo);
    // One unit of the stored good of that name goes; returns its size.
    float destroyUnit(const std::string& name, std::list<std::string>& names, std::list<Cargo>& destroyed);

    std::map<std::string, Cargo> goods;
    float usedSpace = 0.0f;
    float space = 0.0f;
};

} // namespace cp
