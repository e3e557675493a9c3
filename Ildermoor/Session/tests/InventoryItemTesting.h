// Inventory items for the session's tests: a turret template with one
// generated weapon, and an item that is nothing but its kind number.
#pragma once

#include "Game/IInventoryItem.h"
#include "Game/TurretGenerator.h"
#include "Game/TurretTemplate.h"
#include "Plans/Material.h"
#include "Utilities/Random.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"

#include <memory>
#include <stdexcept>
#include <string>

// A Railgun (weapon type 6) of Devoriv, rarity Rare, always the same.
inline TurretTemplate rareRailgunTurret()
{
    Random random(Seed(uint64_t(4847)));
    return TurretGenerator(random).generate(6, 120.0f, 10, Material(2), Rarity(2));
}

// An item of any kind number that belongs to no item class.
class KindOnlyItem final : public IInventoryItem
{
public:
    explicit KindOnlyItem(int kind) : kind(kind) {}

    int getItemType() const override { return kind; }
    bool isStackable() const override { return false; }
    bool equals(const IInventoryItem&) const override { return false; }
    std::shared_ptr<IInventoryItem> clone() const override { return std::make_shared<KindOnlyItem>(kind); }
    Rarity getRarity() const override { return Rarity(0); }
    void saveToTable(const std::string&, int, DataBase&) const override { throw std::logic_error("not stored"); }
    void loadFromTable(const std::string&, int, const DataBase&) override { throw std::logic_error("not stored"); }

private:
    int kind;
};
