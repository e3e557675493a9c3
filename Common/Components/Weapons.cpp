/*
 * Runs a group of weapons that share one trigger, one fire timer and one heat value, and stores
 * them. Each update refreshes the weapons' transforms, judges overheating, cools, and then fires
 * the salvos that are due, which adds the heat for the next step to judge. The holder pointer
 * stands for whatever carries the weapons: it gives frame, faction, line of fire and energy, and
 * without it nothing fires. The cooling type selects how heat and energy are charged: 0 can
 * overheat, while 1 and 2 draw energy from the holder.
 */
#include "Weapons.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Replication.h"
#include "Game/Weapon.h"
#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace cp
{

namespace weaponsForms
{

std::string entityWeaponsTableName(int entityIndex)
{
    // Saving and loading both build the name here and must pass the same index; entity 42 gives a
    // name ending in "_42_Weapons", and its weapon list adds "_weapons" to that.
    return ut::format("%i_%i_Weapons", int(Weapons::componentType), entityIndex);
}

std::string weaponListTableName(const std::string& tableName)
{
    return tableName + "_weapons";
}

DataBase& databaseOf(const DataTable& table)
{
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    return *base;
}

} // namespace weaponsForms

Weapons::Weapons(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

Weapons::Weapons(const Weapons& other)
    : EnergyConsumer(other), descriptions(other.descriptions), flavorText(other.flavorText), holder(other.holder),
      simultaneousShooting(other.simultaneousShooting), maxHeat(other.maxHeat), heatPerShot(other.heatPerShot),
      coolingRate(other.coolingRate), coolingType(other.coolingType), heat(other.heat), weapons(other.weapons),
      firing(other.firing), fireTimer(other.fireTimer), weaponIndex(other.weaponIndex), overheated(other.overheated)
{
    // The copied weapons must name the new component as their owner, not the source, which may be
    // destroyed first. The fire receivers are not copied.
    for (Weapon& weapon : weapons)
        weapon.owner = this;
}

Weapons::~Weapons() = default;

void Weapons::serialize(IOutDataStream& stream) const
{
    // Order and widths must match deserialize: the cooling type goes out as 32 bits, and the
    // weapon count comes before the weapons. The trigger, fire timer and weapon index are not
    // written here.
    EnergyConsumer::serialize(stream);
    stream << simultaneousShooting;
    stream << heat;
    stream << maxHeat;
    stream << heatPerShot;
    stream << coolingRate;
    stream << int32_t(coolingType);
    stream << overheated;
    stream << descriptions;
    stream << flavorText;
    stream << uint32_t(weapons.size());
    for (const Weapon& weapon : weapons)
        stream << weapon;
}

void Weapons::deserialize(IInDataStream& stream)
{
    EnergyConsumer::deserialize(stream);
    stream >> simultaneousShooting;
    stream >> heat;
    stream >> maxHeat;
    stream >> heatPerShot;
    stream >> coolingRate;
    int32_t type = 0;
    stream >> type;
    coolingType = type;
    stream >> overheated;
    stream >> descriptions;
    stream >> flavorText;
    uint32_t count = 0;
    stream >> count;
    // No reservation: a damaged count runs into the stream's end, not into memory.
    weapons.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        Weapon weapon;
        stream >> weapon;
        weapons.push_back(std::move(weapon));
    }
}

void Weapons::serializeUpdate(IOutDataStream& stream) const
{
    EnergyConsumer::serializeUpdate(stream);
    // After the base data only the values that change in play are sent; the heat settings and the
    // weapons travel in the full form.
    stream << heat;
    stream << overheated;
}

void Weapons::deserializeUpdate(IInDataStream& stream)
{
    EnergyConsumer::deserializeUpdate(stream);
    stream >> heat;
    stream >> overheated;
}

void Weapons::saveToTable(DataTable& table) const
{
    EnergyConsumer::saveToTable(table);
    // Without an entity the tables are saved under index 0.
    const int entityIndex = getEntity() != nullptr ? getEntity()->getIndex() : 0;
    saveWeapons(weaponsForms::databaseOf(table), weaponsForms::entityWeaponsTableName(entityIndex));
}

void Weapons::loadFromTable(const DataTable& table)
{
    EnergyConsumer::loadFromTable(table);
    if (!table.hasKeys())
        throw std::invalid_argument("table has no keys");
    // The row's key is the index under which the entity was saved.
    loadWeapons(weaponsForms::databaseOf(table), weaponsForms::entityWeaponsTableName(table.getKey<int>()));
}

void Weapons::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void Weapons::update(float timeStep)
{
    if (holder != nullptr)
    {
        for (Weapon& weapon : weapons)
            weapon.updateTransform();
    }
    // Judged before cooling and firing, so heat from this step's shots counts in the next update,
    // and a brief peak is still noticed before cooling lowers it.
    if (coolingType == 0)
        updateOverheating();
    heat = std::max(0.0f, heat - coolingRate * timeStep);
    fire(timeStep);
}

bool Weapons::hasWeakUpdate() const
{
    return true;
}

BaseComponent* Weapons::clone() const
{
    return new Weapons(*this);
}

double Weapons::getRequiredEnergy() const
{
    // Only type 2 reports a continuous demand, and only while firing; type 1 is charged in
    // addHeatOfStep when shots were fired, and type 0 costs nothing.
    if (!firing || coolingType != 2)
        return 0.0;
    return double(getEnergyPerShot());
}

std::string Weapons::getName() const
{
    return "Weapons";
}

std::string Weapons::getIcon() const
{
    return "data/textures/icons/turret.png";
}

int Weapons::getDefaultPriority() const
{
    return 1;
}

Weapon& Weapons::addWeapon(const Weapon& weapon)
{
    // The returned reference points into the vector, so a later addWeapon or clearWeapons can
    // invalidate it.
    Weapon& stored = weapons.emplace_back(weapon);
    stored.owner = this;
    return stored;
}

void Weapons::clearWeapons()
{
    weapons.clear();
}

void Weapons::setFiring(bool on)
{
    // Receivers hear only of real changes, and before the flag is switched, so during the callback
    // the component still holds the old state.
    if (!firing && on)
    {
        for (FireCallbackReceiver* receiver : fireReceivers)
            receiver->onStartFiring(*this);
    }
    if (firing && !on)
    {
        for (FireCallbackReceiver* receiver : fireReceivers)
            receiver->onStopFiring(*this);
    }
    firing = on;
}

void Weapons::fire(float timeStep)
{
    // Without a holder or weapons nothing can fire: the timer runs down to 0
    // as while idle, so that no backlog of salvos builds up meanwhile.
    if (!firing || holder == nullptr || weapons.empty())
    {
        fireTimer = std::max(0.0f, fireTimer - timeStep);
        return;
    }
    if (!overheated)
    {
        const int shotsFired = fireTimer <= 0.0f ? fireDueSalvos() : 0;
        // Called even when no shot was fired, because type 2 heats by time rather than by shots.
        addHeatOfStep(shotsFired, timeStep);
    }
    // The timer may go below 0, and that remainder keeps the rate right when steps are longer than
    // the delay. With a delay of 0.125 and steps of 0.25 from 0, the first step fires once and
    // ends at -0.125; the next fires twice, passing 0 and 0.125, and ends at -0.125 again.
    fireTimer -= timeStep;
    if (overheated)
        fireTimer = std::max(0.0f, fireTimer);
    else if (paysWithEnergy())
        dropBacklogWhileSupplied();
}

void Weapons::onShotFired(Weapon& weapon, Shot& shot)
{
    for (FireCallbackReceiver* receiver : fireReceivers)
        receiver->onFire(*this, weapon, shot);
}

Matrix Weapons::getHolderFrame() const
{
    // Without a holder the forwarding methods give neutral answers: a default matrix here, a
    // blocked line of fire, and -1 for the parent and faction indices.
    return holder != nullptr ? holder->getFrame() : Matrix();
}

bool Weapons::isLineOfFireFree(const Ray& ray) const
{
    return holder != nullptr && holder->isLineOfFireFree(ray);
}

int Weapons::getParentIndex() const
{
    return holder != nullptr ? holder->getParentIndex() : -1;
}

int Weapons::getFactionIndex() const
{
    return holder != nullptr ? holder->getFactionIndex() : -1;
}

void Weapons::updateOverheating()
{
    // Two thresholds keep the flag from flickering: it is set above maxHeat and cleared only at
    // cooledDownShare of it or less; in between it stays as it was. An update is sent only when
    // the flag changes, after the new value is stored.
    if (heat > maxHeat && !overheated)
    {
        overheated = true;
        sendComponentUpdate(this, false);
    }
    else if (heat <= cooledDownShare * maxHeat && overheated)
    {
        overheated = false;
        sendComponentUpdate(this, false);
    }
}

bool Weapons::paysWithEnergy() const
{
    return coolingType == 1 || coolingType == 2;
}

int Weapons::fireDueSalvos()
{
    // Relies on fire() having checked that there is a holder and at least one weapon.
    int shotsFired = 0;
    while (fireTimer <= 0.0f)
    {
        // Energy is tested again before each salvo. Breaking off leaves the timer at 0 or below,
        // so the salvo is still due in the next step.
        if (paysWithEnergy() && !holder->hasEnergy(double(getEnergyPerShot())))
            break;
        const float delay = fireOneSalvo(shotsFired);
        fireTimer += delay;
        // A delay of 0 (a new weapon has one) would never end the loop.
        if (!(delay > 0.0f) || !std::isfinite(delay))
            break;
    }
    return shotsFired;
}

float Weapons::fireOneSalvo(int& shotsFired)
{
    if (simultaneousShooting)
    {
        for (Weapon& weapon : weapons)
            weapon.fire();
        shotsFired += int(weapons.size());
        // The first weapon's delay paces the whole salvo, whatever the others have.
        return weapons.front().fireDelay;
    }
    // The index moves on before firing, so three weapons starting at index 0 fire as 1, 2, 0. The
    // modulo also brings an index left from a longer list back into range: 5 with two weapons
    // gives 6 % 2 = 0.
    weaponIndex = (weaponIndex + 1) % int(weapons.size());
    weapons[size_t(weaponIndex)].fire();
    shotsFired += 1;
    // Weapons taking turns share the summed rate: 4 shots per second in total means 0.25 seconds
    // until the next weapon.
    return 1.0f / getTotalFireRate();
}

void Weapons::addHeatOfStep(int shotsFired, float timeStep)
{
    if (coolingType == 2)
    {
        // Heat follows the nominal rate, not the shots counted: rate 4, heat 0.5 per shot and a
        // step of 0.25 add 0.5.
        heat += getTotalFireRate() * heatPerShot * timeStep;
    }
    else if (coolingType == 1)
    {
        if (shotsFired > 0)
        {
            heat += float(shotsFired) * heatPerShot;
            holder->consumeEnergy(double(getEnergyPerShot()));
        }
    }
    else if (coolingType == 0)
    {
        heat += float(shotsFired) * heatPerShot;
    }
}

// A holder whose supply answers yes (a craft with an energy system always
// does for 0) carries no backlog of salvos into the next step.
void Weapons::dropBacklogWhileSupplied()
{
    // Weapons whose shots cost nothing ask for 1, since a request for 0 could be granted without
    // any supply. When the answer is no, the timer stays negative and the salvos remain due.
    const double amount = getEnergyPerShot() == 0.0f ? 1.0 : 0.0;
    if (holder->hasEnergy(amount))
        fireTimer = std::max(0.0f, fireTimer);
}

void Weapons::saveWeapons(DataBase& base, const std::string& tableName) const
{
    DataTable& table = *base.createTable(tableName);
    DataTable& list = *base.createTable(weaponsForms::weaponListTableName(tableName));
    // The heat model takes a single row, and each weapon gets its own row in the list table;
    // loading reads those rows in the same order, so weapon indices are kept.
    table.setCurrentRow(table.newRow().row);
    writeHeatModel(table);
    for (const Weapon& weapon : weapons)
    {
        list.setCurrentRow(list.newRow().row);
        Weapon::saveToTable(list, weapon);
    }
}

void Weapons::loadWeapons(const DataBase& base, const std::string& tableName)
{
    DataTable& table = *base.getTable(tableName);
    DataTable& list = *base.getTable(weaponsForms::weaponListTableName(tableName));
    // A table without rows reads as one of missing columns: the defaults.
    table.setCurrentRow(table.empty() ? -1 : 0);
    readHeatModel(table);
    weapons.clear();
    for (uint32_t row = 0; row < list.getRowCount(); ++row)
    {
        list.setCurrentRow(int32_t(row));
        // Built with this component as its owner, which the move into the list is meant to carry
        // along.
        Weapon weapon(this);
        Weapon::loadFromTable(list, weapon);
        weapons.push_back(std::move(weapon));
    }
}

void Weapons::writeHeatModel(DataTable& table) const
{
    table.set("simultaneous_shooting", simultaneousShooting);
    table.set("heat", heat);
    table.set("max_heat", maxHeat);
    table.set("heat_per_shot", heatPerShot);
    table.set("cooling_rate", coolingRate);
    table.set("cooling_type", coolingType);
    table.set("overheated", overheated);
    table.set("flavor_text", flavorText);
    // The count is stored beside numbered columns, so three descriptions become description_0 to
    // description_2 and readHeatModel knows how many to fetch.
    table.set("descriptions", unsigned(descriptions.size()));
    for (size_t i = 0; i < descriptions.size(); ++i)
        table.set(ut::format("description_%i", int(i)), descriptions[i]);
}

void Weapons::readHeatModel(const DataTable& table)
{
    // The defaults also serve an empty table: a limit of 10 at 0.1 heat per shot takes about a
    // hundred uncooled shots to reach.
    simultaneousShooting = table.get("simultaneous_shooting", false);
    heat = table.get("heat", 0.0f);
    maxHeat = table.get("max_heat", 10.0f);
    heatPerShot = table.get("heat_per_shot", 0.1f);
    coolingRate = table.get("cooling_rate", 1.0f);
    coolingType = table.get("cooling_type", 0);
    overheated = table.get("overheated", false);
    flavorText = table.get("flavor_text", "");
    const unsigned count = table.get("descriptions", 0u);
    descriptions.clear();
    // A missing numbered column yields an empty text, so the later descriptions keep their
    // positions.
    for (unsigned i = 0; i < count; ++i)
        descriptions.push_back(table.get(ut::format("description_%i", int(i)), ""));
}

} // namespace cp

const cp::ComponentRegistrar<cp::Weapons> weaponsInFactory(cp::ComponentType::Weapons);
