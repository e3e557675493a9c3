// The armament of a turret: the weapons (Weapon records) that fire together,
// the cadence that turns "firing" into salvos, the heat or energy model that
// limits how long they fire, and the statistics that tooltips, the HUD and
// scripts show for an armed object.
//
// The component neither aims nor knows its craft: the world frame of the
// guns, whether a line of fire is free, the craft and faction that own the
// shots and the craft's energy come from its holder (IWeaponsHolder, the
// turret), set after start-up. Without a holder the weapons keep their
// transforms and never fire; cooling and the timer run on.
//
// Units: seconds; heat in heat units, cooling in heat units per second; a
// weapon's fire delay is the time between two of its salvos.
//
// Cooling types: 0 heat (a salvo adds heatPerShot per shot; above maxHeat
// the weapons overheat and stay so until the heat falls to 15 % of it),
// 1 energy on firing (a step with shots pays (heatPerShot + heat) x 1e6 from
// the holder's supply), 2 energy while firing (the energy system feeds the
// weapons while they fire). For types 1 and 2 the heat is the price of the
// next shot; it cools at coolingRate for every type.
//
// Firing order: with simultaneousShooting every weapon fires in each salvo
// and the first weapon's delay sets the cadence; without it the weapons fire
// in turn, starting with the second of the list, at their combined cadence.
// A step longer than the delay fires the salvos that fell due.
//
// Updates: every step (registered in onSceneChanged) and in the scene's weak
// update.
//
// Stored forms, each after the energy-consumer part: full form
// simultaneousShooting (bool), heat, maxHeat, heatPerShot, coolingRate
// (float), coolingType (int32), overheated (bool), descriptions (uint32 count
// and the texts), flavorText, the weapons (uint32 count and each weapon's
// stream form; read weapons have no owner until the component is cloned into
// an entity); update form heat (float), overheated (bool); table form the
// tables "502_<entity index>_Weapons" and that name + "_weapons" through
// saveWeapons and loadWeapons, whose columns are listed there. Reading the
// table form needs the entity table's key column (std::invalid_argument
// "table has no keys").
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Utilities/Matrix.h"

#include <set>
#include <string>
#include <vector>

class DataBase;
class Material;
class Rarity;
class Ray;
class Shot;
class Weapon;

namespace cp
{

class Weapons final : public EnergyConsumer
{
public:
    static constexpr ComponentType componentType = ComponentType::Weapons;

    // What carries the weapons: the turret.
    class IWeaponsHolder
    {
    public:
        // The line along the holder's aim over the weapons' reach is free.
        virtual bool hasFreeLineOfFire() = 0;
        // A shot along the ray would not hit the holder's own craft.
        virtual bool isLineOfFireFree(const Ray& ray) = 0;
        // The craft that owns the shots, or -1.
        virtual int getParentIndex() = 0;
        // The faction that owns the shots, or -1.
        virtual int getFactionIndex() = 0;
        // The world frame in which the weapons sit and point.
        virtual Matrix getFrame() = 0;
        virtual bool hasEnergy(double amount) = 0;
        virtual void consumeEnergy(double amount) = 0;

    protected:
        ~IWeaponsHolder() = default;
    };

    class FireCallbackReceiver
    {
    public:
        // A weapon created the shot, which is in the scene already.
        virtual void onFire(Weapons& weapons, Weapon& weapon, Shot& shot) = 0;
        // The firing flag went from false to true.
        virtual void onStartFiring(Weapons& weapons) = 0;
        // The firing flag went from true to false.
        virtual void onStopFiring(Weapons& weapons) = 0;

    protected:
        ~FireCallbackReceiver() = default;
    };

    static constexpr float energyPerHeat = 1e6f;
    // Overheated weapons fire again at this share of maxHeat.
    static constexpr float cooledDownShare = 0.15f;

    // No weapons, no holder, every number 0 and every flag false.
    explicit Weapons(Entity* owner = nullptr);
    ~Weapons() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;

    void onSceneChanged(Scene* previous, Scene* current) override;
    // Weapon transforms, overheating, cooling, then the firing step.
    void update(float timeStep) override;
    bool hasWeakUpdate() const override;
    // Data, holder, weapons (owned by the clone), firing state and heat
    // model; no receivers.
    BaseComponent* clone() const override;

    // (heatPerShot + heat) x 1e6 while firing with cooling type 2, else 0.
    double getRequiredEnergy() const override;
    std::string getName() const override;
    std::string getIcon() const override;
    int getDefaultPriority() const override;

    // Appends a copy owned by this component; returns the stored copy, valid
    // until the list changes.
    Weapon& addWeapon(const Weapon& weapon);
    void clearWeapons();
    // Changing a weapon in place keeps its owner; adding or removing goes
    // through addWeapon and clearWeapons.
    std::vector<Weapon>& getWeapons() { return weapons; }
    const std::vector<Weapon>& getWeapons() const { return weapons; }
    // Tells the fire receivers when the flag changes.
    void setFiring(bool on);
    // The salvos that fall due in this step, their heat and energy, the timer.
    void fire(float timeStep);
    // Tells every fire receiver; weapons call it for each shot they create.
    void onShotFired(Weapon& weapon, Shot& shot);

    // The holder's answers; without a holder the identity, no free line of
    // fire and index -1.
    Matrix getHolderFrame() const;
    bool isLineOfFireFree(const Ray& ray) const;
    int getParentIndex() const;
    int getFactionIndex() const;

    // Table N with one row of the heat model and the descriptions, table N +
    // "_weapons" with one row per weapon (Weapon::saveToTable). Throws the
    // database's std::runtime_error when either table exists already.
    void saveWeapons(DataBase& base, const std::string& tableName) const;
    // Reads what saveWeapons wrote; a missing column gives false, heat 0,
    // maxHeat 10, heatPerShot 0.1, coolingRate 1, coolingType 0, empty texts
    // and no descriptions, and so does a table N without rows. Throws the
    // database's std::runtime_error for a missing table, std::bad_cast for a
    // column of another element type.
    void loadWeapons(const DataBase& base, const std::string& tableName);

    bool isFiring() const { return firing; }
    bool isOverheated() const { return overheated; }
    float getFireTimer() const { return fireTimer; }
    int getWeaponIndex() const { return weaponIndex; }

    // Statistics, each over the weapon list in order.
    float getDps() const;
    // Salvos per second of all weapons together: the sum of 1 / fire delay.
    float getTotalFireRate() const;
    // Salvos per second of the turret: the first weapon's with
    // simultaneousShooting, else the total.
    float getFireRate() const;
    float getShotsPerSecond() const;
    float getReach() const;
    Rarity getRarity() const;
    Material getMaterial() const;
    // A list may be both armed and unarmed.
    bool isArmed() const;
    bool isUnarmed() const;
    // Infinity when the weapons never overheat.
    float getTimeUntilOverheated() const;
    float getCoolingTime() const;
    float getEnergyPerShot() const;
    float getEnergyPerSecond() const;
    float getEnergyIncreasePerSecond() const;
    // Of the first weapon's shot; 0, false or empty without weapons.
    float getDamage() const;
    float getHullDamageMultiplier() const;
    float getShieldDamageMultiplier() const;
    int getShotsPerSalvo() const;
    float getShieldPenetration() const;
    bool isContinuous() const;
    std::string getWeaponIcon() const;
    std::string getFirstWeaponName() const;
    std::string getWeaponPrefix() const;
    float getHullRepairPerSecond() const;
    float getShieldRepairPerSecond() const;
    float getSelfForce() const;
    float getOtherForce() const;
    // Weighted by each weapon's shots per second.
    float getMiningEfficiency() const;
    // The mean projectile velocity, infinity when a weapon fires beams, 0
    // without weapons.
    float getProjectileSpeed() const;
    int getNumVisibleWeapons() const;
    bool hasTargetingShots() const;

    // Not owned.
    std::set<FireCallbackReceiver*> fireReceivers;
    std::vector<std::string> descriptions;
    std::string flavorText;
    // Not owned; set by the turret after start-up.
    IWeaponsHolder* holder = nullptr;
    bool simultaneousShooting = false;
    float maxHeat = 0.0f;
    float heatPerShot = 0.0f;
    float coolingRate = 0.0f;
    int coolingType = 0;
    float heat = 0.0f;

private:
    Weapons(const Weapons& other);

    void updateOverheating();
    bool paysWithEnergy() const;
    int fireDueSalvos();
    float fireOneSalvo(int& shotsFired);
    void addHeatOfStep(int shotsFired, float timeStep);
    void dropBacklogWhileSupplied();
    void writeHeatModel(DataTable& table) const;
    void readHeatModel(const DataTable& table);
    template <typename Value> float sumOverWeapons(Value value) const;

    std::vector<Weapon> weapons;
    bool firing = false;
    float fireTimer = 0.0f;
    int weaponIndex = 0;
    bool overheated = false;
};

} // namespace cp
