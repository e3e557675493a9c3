// A ship's system upgrade slots and the upgrades installed in them. The
// number of slots follows the plan's volume total (plan units), from 1 slot
// for any plan up to 15 at a volume of 148371. An installed upgrade is a
// SystemUpgradeTemplate whose script runs as one of the entity's own scripts
// (cp::Scripts): installing adds the script, and removing the script by any
// path (uninstall, the script's own termination, a script method) empties the
// slot, through onScriptRemoving. Only installing gives the script's
// "initialize" the seed and rarity: a copy or a reload of the ship starts it
// again without arguments and then hands its "restore" what its "secure"
// returned, so an upgrade script secures what it was installed with.
//
// Energy: a consumer that never counts as regular; its demand (energy per
// second) is the sum of what each upgrade's script answers to "getEnergy"
// (seed as integer, Rarity), asked anew on every energy update. An answer
// that is no number counts as 0 and is logged once per script path on the
// "scripting" channel, so that one broken script cannot stop the updates.
//
// Connects in initialize to the plan (its change notices set the slot count)
// and to the scripts, when present. Receivers: siblings insert their
// CallbackReceiver into `receivers`; each is told in set order. No update.
//
// Stored forms (the consumer's part first in each):
//   full and update  uint32 slot count, then per slot uint8 1 with int32
//                    script index and the template's stream form, or uint8 0
//                    for an empty slot; any byte but 1 reads as empty. Reading
//                    sets the count through setNumSlots and neither adds nor
//                    removes scripts (they travel in their own component).
//   table            column "allowed_upgrades" (unsigned int); the upgrades go
//                    to the sub-table "208_<entity index>_ShipSystem", one row
//                    per occupied slot with "index" (unsigned int),
//                    "script_index" (int) and the template's row form.
// A slot count above 15 is refused with std::runtime_error "too many upgrade
// slots: <count>" before anything changes, so a damaged save cannot make the
// slot list grow without bound. A table row without a slot below the count is
// skipped with a line in the log.
//
// Threads: the scene's thread only; no lock. Script calls lock the script.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Components/Scripts.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// A record of the game model, which depends on this layer: declared here, included by the units that need it.
class SystemUpgradeTemplate;

namespace cp
{

class ShipSystem final : public EnergyConsumer, public Plan::ChangeCallbackReceiver, public Scripts::CallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::ShipSystem;
    static constexpr unsigned maxSlots = 15;

    // An installed upgrade: the index of its script among the entity's
    // scripts and the component's own copy of the template. Clones share it.
    struct Upgrade
    {
        int scriptIndex = -1;
        std::shared_ptr<SystemUpgradeTemplate> upgrade;
    };

    class CallbackReceiver
    {
    public:
        // The slot count or the set of installed upgrades changed.
        virtual void onSystemsChanged(ShipSystem& system);
        // An installed upgrade left its slot.
        virtual void onSystemUpgradeRemoved(ShipSystem& system, const SystemUpgradeTemplate& upgrade);

    protected:
        CallbackReceiver() = default;
        CallbackReceiver(const CallbackReceiver&) = default;
        CallbackReceiver& operator=(const CallbackReceiver&) = default;
        ~CallbackReceiver() = default;
    };

    explicit ShipSystem(Entity* owner = nullptr);
    ~ShipSystem() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void initialize() override;
    void setup() override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    // Shares the upgrade records; no receivers.
    BaseComponent* clone() const override;

    double getRequiredEnergy() const override;
    std::string getName() const override;
    std::string getIcon() const override;
    int getDefaultPriority() const override;
    bool isRegularConsumer() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onScriptRemoving(Scripts& scripts, Script* script) override;

    // The plan volumes (plan units) at which slots 1 to 15 become available,
    // built on each call: 0, 51, 128, ... 148371.
    static std::vector<double> getSlotVolumes();
    // Entry slot of getSlotVolumes; std::invalid_argument "only 15 slots are
    // allowed" for a slot above 14.
    static double getVolumeForSlot(unsigned slot);
    // The largest count whose volume the plan volume reaches; 0 for none.
    static unsigned getSlotCountForVolume(double volume);

    // Null for an empty slot or one past the count.
    std::shared_ptr<Upgrade> getUpgrade(unsigned slot) const;
    unsigned getNumSlots() const { return unsigned(slots.size()); }
    int getNumUsedSlots() const;
    // Uninstalls the upgrades of slots from n on, resizes the slot list and,
    // when the count changed, tells the receivers. A count above 15 throws
    // std::runtime_error "too many upgrade slots: <n>" and changes nothing.
    void setNumSlots(unsigned n);

    // Adds the template's script to the entity's scripts at the lowest free
    // index, "initialize" getting the seed as integer and a Rarity, puts a
    // copy into the slot and tells the receivers. std::out_of_range "only
    // <count> slots available, slot: <slot>" for a slot past the count,
    // std::runtime_error "upgrade slot <slot> is occupied"; the failure of
    // the scripts lookup or of addScript otherwise.
    void install(const SystemUpgradeTemplate& upgrade, unsigned slot);
    // Into the lowest empty slot, which it returns; std::runtime_error "ship
    // system has no empty upgrade slot" when there is none.
    unsigned install(const SystemUpgradeTemplate& upgrade);
    // Removes the slot's script from the entity, which empties the slot
    // (onScriptRemoving); nothing for an empty slot. std::out_of_range as
    // install for a slot past the count.
    void uninstall(unsigned slot);
    void uninstallAll();
    // Exchanges the slots' records; tells replication, not the receivers.
    // std::out_of_range as install, naming a when it is past the count, else b.
    void swapSlots(unsigned a, unsigned b);

    void notifySystemsChanged();

    // Not owned.
    std::set<CallbackReceiver*> receivers;

private:
    ShipSystem(const ShipSystem& other);

    void requireSlot(unsigned slot) const;
    // What the script of the upgrade answers to "getEnergy"; 0 when it has
    // no such function or answers nothing or no number.
    double energyOf(const Upgrade& upgrade, Scripts& scripts) const;
    void readSlots(IInDataStream& stream);
    void readTableRows(DataTable& rows);

    // A null pointer is an empty slot.
    std::vector<std::shared_ptr<Upgrade>> slots;
};

} // namespace cp
