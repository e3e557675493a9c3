// The turrets of a ship or station: the list of its turret components, kept
// sorted by turret entity index, the armed, unarmed and arbitrary turret
// slots that the craft's bonuses allow, the destruction of turrets whose
// block is gone or whose craft is destroyed, and each frame the sharing of
// the craft's spare crew among the turrets and the turret groups of its
// control unit.
//
// Slots: armed and unarmed turrets beyond their own slots use up arbitrary
// slots. A craft without stats bonuses keeps one slot of each kind.
//
// Destroying a turret tells its own receivers, queues its entity for
// deletion, then tells this component's destroyed receivers; the turret
// stays listed until its entity leaves the craft's children.
//
// Updates: every step (registered in onSceneChanged) and in the weak update.
//
// Stored forms: the energy-consumer part only; turrets are entities of their
// own and are stored as such.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Children.h"
#include "Components/Durability.h"
#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"

#include <set>
#include <vector>

class Matrix;
class TurretTemplate;

namespace cp
{

class Turret;

class Turrets final : public EnergyConsumer,
                      public Plan::ChangeCallbackReceiver,
                      public Durability::DestroyedCallbackReceiver,
                      public Children::ChildRegistrationReceiver,
                      public StatsBonuses::ChangeReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Turrets;

    class DestroyedCallbackReceiver
    {
    public:
        // A turret of the craft was destroyed, after its own receivers heard.
        virtual void onTurretDestroyed(Turrets& turrets, Turret& turret) = 0;

    protected:
        ~DestroyedCallbackReceiver() = default;
    };

    class AddedCallbackReceiver
    {
    public:
        virtual void onTurretAdded(Turrets& turrets, Turret& turret) = 0;

    protected:
        ~AddedCallbackReceiver() = default;
    };

    // Stats of the turret slots, each boosted from one slot.
    static constexpr int arbitrarySlotsStat = 13;
    static constexpr int unarmedSlotsStat = 14;
    static constexpr int armedSlotsStat = 15;

    explicit Turrets(Entity* owner = nullptr);

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    // Shares the crew and applies the turret groups.
    void update(float timeStep) override;
    bool hasWeakUpdate() const override;
    // The consumer data and the slot counts; no turrets and no receivers.
    BaseComponent* clone() const override;

    // The sum of the turrets' weapons' demand.
    double getRequiredEnergy() const override;
    std::string getName() const override;
    std::string getIcon() const override;
    int getDefaultPriority() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onDestroyed(Durability& durability) override;
    void onChildRegistered(Children& children, Entity* child) override;
    void onChildUnregistered(Children& children, Entity* child) override;
    void onBonusesChanged(StatsBonuses& bonuses) override;

    // Builds a turret entity from the template in the craft's scene: the
    // craft's faction, the craft as parent, the local matrix (in the craft's
    // frame) and the block index part; the craft's children registration
    // then lists it. Null when the craft is in no scene. A craft without
    // owner throws the lookup's "Component Owner not found".
    Entity* addTurret(const TurretTemplate& blueprint, const Matrix& local, int part);
    // Appends, sorts and tells the added receivers; nothing when listed.
    void registerTurret(Turret* turret);
    // Keeps the order of the others.
    void removeTurret(Turret* turret);

    // A turret with both kinds of weapons counts in both.
    int getNumArmedTurrets() const;
    int getNumUnarmedTurrets() const;
    int getFreeArbitraryTurrets() const;
    int getFreeArmedTurrets() const;
    int getFreeUnarmedTurrets() const;
    // A template without weapons is never allowed.
    bool isTurretAllowed(const TurretTemplate& candidate) const;

    const std::vector<Turret*>& getTurrets() const { return turrets; }
    int getArmedSlots() const { return armedSlots; }
    int getUnarmedSlots() const { return unarmedSlots; }
    int getArbitrarySlots() const { return arbitrarySlots; }

    // Not owned.
    std::set<DestroyedCallbackReceiver*> turretDestroyedReceivers;
    std::set<AddedCallbackReceiver*> addedReceivers;

private:
    Turrets(const Turrets& other);

    void destroyTurret(Turret& turret);
    void shareCrew();
    void applyGroups();
    // Armed and unarmed slots left, negative when exceeded.
    int armedLeft() const;
    int unarmedLeft() const;

    std::vector<Turret*> turrets;
    int unarmedSlots = 1;
    int armedSlots = 1;
    int arbitrarySlots = 1;
};

} // namespace cp
