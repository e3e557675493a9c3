// A turret outside a craft: its size and turning speed (as cp::Turret keeps
// them) with the weapons and the crew it brings, each a component that
// belongs to no entity. A copy owns clones of both components, so changing
// the copy's weapons or crew leaves the source as it was. Placed on a craft
// through a TurretDescriptor; a turret taken off a craft comes back through
// the constructor from its entity.
//
// Equal (equals) when the kinds match, size and turning speed lie within
// 0.01, the crews hold the same members, max heat, heat per shot and cooling
// rate lie within 0.01 with the same cooling type, and the weapon lists match
// place by place (Weapon::propertiesEqual). Heat, firing state and texts do
// not count. The stack key groups by everything that equals compares
// exactly and orders by size.
//
// Stream form: kind (uint16, 1), size, turning speed (float32 each), then the
// weapons' and the crew's stream forms. Reading goes into the existing
// components; a short stream fails with std::out_of_range and keeps what was
// read.
//
// Table form under a prefix and a key: the row of the key in the keyed table
// prefix + "turret_templates" (int keys) with the columns "size" and
// "turning_speed" (float), the weapons in the tables of
// prefix + "turret_template_weapons_" + key (cp::Weapons::saveWeapons) and
// the crew in prefix + "turret_template_crew_" + key (cp::Crew::save).
// Loading without the templates table gives size 0.5, without the turning
// speed column keeps the turning speed; see loadFromTable for the errors.
//
// Threads: one thread at a time per template; no lock.
#pragma once

#include "Game/IInventoryItem.h"

#include <memory>
#include <string>

class Entity;

namespace cp
{
class Crew;
class Weapons;
} // namespace cp

class TurretTemplate : public IInventoryItem
{
public:
    // Size 0, turning speed 1, no weapons, no crew.
    TurretTemplate();
    // The size and turning speed of the entity's turret and clones of its
    // weapons and crew. Throws "Component <name> not found" when one is missing.
    explicit TurretTemplate(const Entity& turretEntity);
    TurretTemplate(const TurretTemplate& other);
    TurretTemplate& operator=(const TurretTemplate& other);
    // Takes the other's components; a moved-from template holds none and may
    // only be destroyed or assigned to.
    TurretTemplate(TurretTemplate&& other) noexcept;
    // Exchanges the components with the other's.
    TurretTemplate& operator=(TurretTemplate&& other) noexcept;
    ~TurretTemplate() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int getItemType() const override;
    bool isStackable() const override;
    bool equals(const IInventoryItem& other) const override;
    std::shared_ptr<IInventoryItem> clone() const override;
    StackKey stackKey() const override;
    // The highest rarity among the weapons; Petty without weapons.
    Rarity getRarity() const override;
    // Throws std::invalid_argument "table has no keys" or "key already
    // exists", or std::bad_cast for a table of other keys, before anything is
    // written; the database's "<table> exists already" when a component table
    // of the key exists, after the row has been written.
    void saveToTable(const std::string& prefix, int key, DataBase& database) const override;
    // Throws std::out_of_range "turret template <key> not found" when the
    // table lacks the key, and the table's errors for a table without int
    // keys, before anything is read; the database's "<table> doesn't exist"
    // when a component table of the key is missing, after size and turning
    // speed have been read.
    void loadFromTable(const std::string& prefix, int key, const DataBase& database) override;

    cp::Weapons& getWeapons() { return *weapons; }
    const cp::Weapons& getWeapons() const { return *weapons; }
    cp::Crew& getCrew() { return *crew; }
    const cp::Crew& getCrew() const { return *crew; }

    float size = 0.0f;
    float turningSpeed = 1.0f;

private:
    bool sameFieldsAs(const TurretTemplate& other) const;
    bool sameWeaponsAs(const TurretTemplate& other) const;
    void readRow(const DataBase& database, const std::string& tableName, int key);

    std::shared_ptr<cp::Weapons> weapons;
    std::shared_ptr<cp::Crew> crew;
};
