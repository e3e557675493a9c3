/*
 * Maps each craft statistic to its display name and unit and lists all statistics in ascending
 * order. The three public functions share one constant table whose row position is the statistic's
 * number. Both lookups go through find, which turns a number outside the table into a null
 * pointer, and each caller turns that into empty output.
 */
#include "Game/CraftStat.h"

#include <array>
#include <ostream>

namespace craft_stat_table
{

// The row count is fixed at 45, so a forgotten row would still compile and leave a null name and
// unit at the end of the table. A row inserted in the middle shifts the meaning of every later
// number.
struct NameAndUnit
{
    const char* name;
    const char* unit;
};

// By statistic number.
constexpr std::array<NameAndUnit, 45> entries{{
    {"Hull", "hp"},
    {"Shield", "hp"},
    {"Mass", "tons"},
    {"Volume", "cm"},
    {"Blocks", ""},
    {"Thrust", "m/s/s"},
    {"Brake Thrust", "m/s/s"},
    {"Max Velocity", "m/s"},
    {"Yaw (Left/Right)", "rad/s"},
    {"Pitch (Up/Down)", "rad/s"},
    {"Roll", "rad/s"},
    {"Hyperspace Cooldown", "s"},
    {"Hyperspace Reach", "sctrs"},
    {"Radar Reach", "sctrs"},
    {"System Upgrade Slots", ""},
    {"Cargo Hold", ""},
    {"Crew", ""},
    {"Crew Quarters", ""},
    {"Req. Energy", "W"},
    {"Generated Energy", "W"},
    {"Storable Energy", "J"},
    {"Fire Power", "om."},
    {"Hangar Space", ""},
    {"Minimum Fighters", ""},
    {"Maximum Fighters", ""},
    {"Docks", ""},
    {"Gunners", ""},
    {"Miners", ""},
    {"Engineers", ""},
    {"Mechanics", ""},
    {"Pilots", ""},
    {"Req. Gunners", ""},
    {"Req. Miners", ""},
    {"Req. Engineers", ""},
    {"Req. Mechanics", ""},
    {"Req. Pilots", ""},
    {"Crew Pay", "Cr."},
    {"Free Arbitrary Turrets", ""},
    {"Armed Turrets", ""},
    {"Unarmed Turrets", ""},
    {"Armed Turret Slots", ""},
    {"Unarmed Turret Slots", ""},
    {"Arbitrary Turret Slots", ""},
    {"Armed Turrets In Arbitrary Slots", ""},
    {"Unarmed Turrets In Arbitrary Slots", ""},
}};

const NameAndUnit* find(CraftStat stat)
{
    // The cast to unsigned lets one comparison reject both ends: -1 becomes a huge number and
    // fails just as 45 does.
    const auto number = static_cast<unsigned>(stat);
    return number < entries.size() ? &entries[number] : nullptr;
}

} // namespace craft_stat_table

std::ostream& operator<<(std::ostream& stream, CraftStat stat)
{
    if (const auto* entry = craft_stat_table::find(stat))
        stream << entry->name;
    return stream;
}

std::string craftStatUnit(CraftStat stat)
{
    const auto* entry = craft_stat_table::find(stat);
    // The null check has to come first, because an unknown number has no row to read a unit from.
    return entry != nullptr ? entry->unit : "";
}

std::vector<CraftStat> allCraftStats()
{
    std::vector<CraftStat> stats;
    // One allocation is enough, since the final size is known.
    stats.reserve(craft_stat_table::entries.size());
    for (std::size_t number = 0; number < craft_stat_table::entries.size(); ++number)
        stats.push_back(static_cast<CraftStat>(number));
    return stats;
}
