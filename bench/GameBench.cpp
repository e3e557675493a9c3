// Cost of storing a player against the cost of storing its ship plans alone.
//
// The player owns 20 ships of 1,000 unit blocks each (block i the child of
// block i / 2, as in PlansBench) and nothing else: no mails, sectors, styles
// or colours, so the rows beyond the plans are the player's and faction's
// fixed tables and one "owned_ships" row per ship.
//
// playerSave: Player::save into a new DataBase. planTablesSave: the baseline,
// BlockPlan::saveTable of the same 20 plans into two new tables each of a new
// DataBase. playerLoad: Player::load of the saved database into one player.
// planTablesLoad: the baseline, BlockPlan::loadTable of the 20 plans from the
// same database.
//
// inventoryAdd/N: Inventory::add of N distinct inventory turrets (one gun
// each, sizes 0.05 apart, so every add searches for an equal stack and finds
// none) into a new inventory; N is 16,384 and 65,536, the most positions an
// inventory holds. mapInsert/N: the baseline, std::map::emplace of the same
// items' stack keys (group and size, computed beforehand) with a clone of
// each item, as the inventory keeps a clone of each. Equal ratios for both
// N show that an add grows like a map insert, logarithmically.
//
// The program prints each time as a multiple of its baseline's.

#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/Player.h"
#include "Game/Weapon.h"
#include "RatioReporter.h"

#include "Components/Weapons.h"
#include "Persistence/DataBase.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Scene/Projectile.h"
#include "Utilities/Matrix.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int storedShipCount = 20;
constexpr int32_t storedShipBlocks = 1000;

BlockPlan storedShipPlan(int ship)
{
    BlockPlan plan;
    for (int32_t index = 0; index < storedShipBlocks; ++index)
    {
        const glm::vec3 position(float(index % 10), float(index / 10 % 10), float(index / 100));
        plan.addBlock(position, glm::vec3(1.0f), index == 0 ? -1 : index / 2, index, Color(0xFF000000u + ship),
                      Material(index % 7), Matrix(), 1);
    }
    return plan;
}

std::string storedShipName(int ship)
{
    return "Ship " + std::to_string(ship);
}

Player& storedPlayer()
{
    static Player player;
    static const bool filled = []
    {
        for (int ship = 0; ship < storedShipCount; ++ship)
            player.makeUniqueShipName(storedShipName(ship),
                                      ShipInfo("", Coordinates(ship, 0), 10.0f, storedShipPlan(ship)));
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return player;
}

void playerSave(benchmark::State& state)
{
    Player& player = storedPlayer();
    for (auto _ : state)
    {
        DataBase database;
        player.save(database);
        benchmark::DoNotOptimize(database.findTable("owned_ships"));
    }
}
BENCHMARK(playerSave)->Unit(benchmark::kMillisecond);

void planTablesSave(benchmark::State& state)
{
    std::vector<std::shared_ptr<BlockPlan>> plans;
    for (int ship = 0; ship < storedShipCount; ++ship)
        plans.push_back(storedPlayer().getShipPlan(storedShipName(ship)));
    for (auto _ : state)
    {
        DataBase database;
        for (int ship = 0; ship < storedShipCount; ++ship)
        {
            DataTable* items = database.createTable("ship_" + storedShipName(ship) + "_plan", columnTypeId<int>);
            DataTable* meta = database.createTable("ship_" + storedShipName(ship) + "_planmeta");
            plans[size_t(ship)]->saveTable(*items, *meta);
        }
        benchmark::DoNotOptimize(database.findTable("ship_Ship 0_plan"));
    }
}
BENCHMARK(planTablesSave)->Unit(benchmark::kMillisecond);

const DataBase& storedDatabase()
{
    static DataBase database;
    static const bool saved = []
    {
        storedPlayer().save(database);
        return true;
    }();
    benchmark::DoNotOptimize(saved);
    return database;
}

void playerLoad(benchmark::State& state)
{
    const DataBase& database = storedDatabase();
    Player player;
    for (auto _ : state)
    {
        player.load(database);
        benchmark::DoNotOptimize(player.getNumOwnedShips());
    }
}
BENCHMARK(playerLoad)->Unit(benchmark::kMillisecond);

void planTablesLoad(benchmark::State& state)
{
    const DataBase& database = storedDatabase();
    for (auto _ : state)
        for (int ship = 0; ship < storedShipCount; ++ship)
        {
            BlockPlan plan;
            plan.loadTable(*database.getTable("ship_" + storedShipName(ship) + "_plan"),
                           *database.getTable("ship_" + storedShipName(ship) + "_planmeta"));
            benchmark::DoNotOptimize(plan.size());
        }
}
BENCHMARK(planTablesLoad)->Unit(benchmark::kMillisecond);

// As many as an inventory holds.
constexpr int distinctItemCount = int(Inventory::MaxPositions);

const std::vector<InventoryTurret>& distinctTurrets()
{
    static const std::vector<InventoryTurret> turrets = []
    {
        std::vector<InventoryTurret> made(distinctItemCount);
        for (int i = 0; i < distinctItemCount; ++i)
        {
            made[size_t(i)].size = 0.05f * float(i);
            Weapon gun;
            gun.name = "Gun";
            gun.shot.setProjectile(Projectile());
            made[size_t(i)].getWeapons().addWeapon(gun);
        }
        return made;
    }();
    return turrets;
}

void inventoryAdd(benchmark::State& state)
{
    const std::vector<InventoryTurret>& turrets = distinctTurrets();
    const auto count = size_t(state.range(0));
    for (auto _ : state)
    {
        Inventory inventory;
        for (size_t i = 0; i < count; ++i)
            inventory.add(turrets[i]);
        benchmark::DoNotOptimize(inventory.size());
    }
    countItems(state, int64_t(state.iterations()) * int64_t(count));
}
BENCHMARK(inventoryAdd)->Arg(16384)->Arg(distinctItemCount)->Unit(benchmark::kMillisecond);

void mapInsert(benchmark::State& state)
{
    const std::vector<InventoryTurret>& turrets = distinctTurrets();
    const auto count = size_t(state.range(0));
    std::vector<std::pair<uint64_t, float>> keys;
    for (size_t i = 0; i < count; ++i)
        keys.emplace_back(turrets[i].stackKey().group, turrets[i].stackKey().order);
    for (auto _ : state)
    {
        std::map<std::pair<uint64_t, float>, std::shared_ptr<IInventoryItem>> items;
        for (size_t i = 0; i < count; ++i)
            items.emplace(keys[i], turrets[i].clone());
        benchmark::DoNotOptimize(items.size());
    }
    countItems(state, int64_t(state.iterations()) * int64_t(count));
}
BENCHMARK(mapInsert)->Arg(16384)->Arg(distinctItemCount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("playerSave", "planTablesSave");
    reporter.compare("playerLoad", "planTablesLoad");
    reporter.compare("inventoryAdd/16384", "mapInsert/16384");
    reporter.compare("inventoryAdd/65536", "mapInsert/65536");
    return runWithRatios(argc, argv, reporter);
}
