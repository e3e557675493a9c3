/*
 * Adds, subtracts, compares and looks up block statistics. The binary operators copy their left
 * operand and hand over to the compound ones, which run one shared routine with either plus or
 * minus, so both directions touch the same fields. Lookups and equality treat a map key that is
 * absent like one stored with 0, which matters because subtracting leaves such keys behind.
 */
#include "BlockStatistics.h"

#include <functional>
#include <numeric>

namespace
{

template <typename Value> Value valueOr0(const std::map<int, Value>& map, int id)
{
    // Uses find because operator[] would insert the id, which a const map does not allow.
    const auto entry = map.find(id);
    return entry == map.end() ? Value(0) : entry->second;
}

// Applies combine (std::plus or std::minus) key by key; a missing key is inserted with 0 first.
template <typename Value, typename Combine>
void combineMaps(std::map<int, Value>& target, const std::map<int, Value>& source, Combine combine)
{
    // Subtracting an id the target lacks stores a negative value: 0 - 3 gives -3. Nothing clamps
    // it at 0.
    for (const auto& [id, value] : source)
        target[id] = combine(target[id], value);
}

// Equal where both have the key, and 0 where only one of them has it.
template <typename Value> bool equalWithAbsentAs0(const std::map<int, Value>& a, const std::map<int, Value>& b)
{
    // Keys of a are settled here, so the second loop needs to look only at keys that b alone has.
    // With {5: 0} against {} both loops pass; with {} against {5: 2} the second one fails.
    for (const auto& [id, value] : a)
        if (valueOr0(b, id) != value)
            return false;
    for (const auto& [id, value] : b)
        if (!a.contains(id) && value != Value(0))
            return false;
    return true;
}

// The block totals, the part of the statistics that adding and subtracting change.
template <typename Combine> void combineTotals(BlockStatistics& target, const BlockStatistics& source, Combine combine)
{
    // A new summed field must be listed here and also in operator==, otherwise sums or comparisons
    // silently skip it.
    for (double BlockStatistics::*total :
         {&BlockStatistics::volume, &BlockStatistics::mass, &BlockStatistics::thrust, &BlockStatistics::durability,
          &BlockStatistics::shieldDurability, &BlockStatistics::cargoSpace, &BlockStatistics::energyGeneration,
          &BlockStatistics::energyStorage, &BlockStatistics::hangarSpace})
        target.*total = combine(target.*total, source.*total);
    // Separate loop because pointers to float members cannot share a list with pointers to double
    // members.
    for (float BlockStatistics::*total :
         {&BlockStatistics::thrustX, &BlockStatistics::thrustY, &BlockStatistics::thrustZ})
        target.*total = combine(target.*total, source.*total);
    combineMaps(target.blockCounts, source.blockCounts, combine);
    combineMaps(target.typeVolumes, source.typeVolumes, combine);
    combineMaps(target.typeValues, source.typeValues, combine);
}

} // namespace

void BlockStatistics::clear()
{
    *this = BlockStatistics();
}

int BlockStatistics::getBlockCount(int id) const
{
    return valueOr0(blockCounts, id);
}

double BlockStatistics::getTypeVolume(int id) const
{
    return valueOr0(typeVolumes, id);
}

double BlockStatistics::getTypeValue(int id) const
{
    return valueOr0(typeValues, id);
}

double BlockStatistics::getTypeValueSum() const
{
    // The start value 0.0 makes the running sum a double; a plain 0 would cut it to an int after
    // every entry, turning 0.5 + 0.5 into 0.
    return std::accumulate(typeValues.begin(), typeValues.end(), 0.0,
                           [](double sum, const auto& entry) { return sum + entry.second; });
}

BlockStatistics& BlockStatistics::operator+=(const BlockStatistics& other)
{
    combineTotals(*this, other, std::plus<>());
    return *this;
}

BlockStatistics& BlockStatistics::operator-=(const BlockStatistics& other)
{
    combineTotals(*this, other, std::minus<>());
    return *this;
}

bool BlockStatistics::operator==(const BlockStatistics& other) const
{
    // Rounding counts as a difference: 0.1 + 0.2 - 0.2 is not exactly 0.1, so adding and then
    // subtracting the same statistics may not compare equal to the start.
    return extentY == other.extentY && extentX == other.extentX && extentZ == other.extentZ && volume == other.volume &&
           mass == other.mass && thrust == other.thrust && durability == other.durability &&
           shieldDurability == other.shieldDurability && cargoSpace == other.cargoSpace && yaw == other.yaw &&
           pitch == other.pitch && roll == other.roll && thrustX == other.thrustX && thrustY == other.thrustY &&
           thrustZ == other.thrustZ && energyGeneration == other.energyGeneration &&
           energyStorage == other.energyStorage && hangarSpace == other.hangarSpace &&
           averageBlockSize == other.averageBlockSize && centerOfMass == other.centerOfMass &&
           inertia == other.inertia && equalWithAbsentAs0(blockCounts, other.blockCounts) &&
           equalWithAbsentAs0(typeVolumes, other.typeVolumes) && equalWithAbsentAs0(typeValues, other.typeValues);
}

BlockStatistics operator+(const BlockStatistics& left, const BlockStatistics& right)
{
    // The copy also brings along left's plan-only values; those of right are dropped.
    BlockStatistics sum(left);
    sum += right;
    return sum;
}

BlockStatistics operator-(const BlockStatistics& left, const BlockStatistics& right)
{
    BlockStatistics difference(left);
    difference -= right;
    return difference;
}
