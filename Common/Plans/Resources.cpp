/*
 * Implements arithmetic on amounts per material tier and their stream, table and text forms. The
 * free operators copy the left value and apply the compound ones, which grow the target through
 * growTo before touching any entry. Code that walks the amounts therefore goes by the actual
 * count, not by materialCount.
 */
#include "Resources.h"

#include "Int32Truncation.h"
#include "Persistence/ContainerEncoding.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

Resources::Resources() : amounts(materialCount, 0)
{
}

Resources::Resources(std::initializer_list<int32_t> values) : amounts(values)
{
    // The values 5 and 3 become 5, 3, 0, 0, 0, 0, 0.
    amounts.resize(materialCount, 0);
}

Resources::Resources(const std::vector<int32_t>& values) : amounts(values)
{
    amounts.resize(materialCount, 0);
}

void Resources::reset()
{
    amounts.assign(materialCount, 0);
}

// Never shrinks, so entries beyond the other value's count survive an addition or subtraction.
void Resources::growTo(size_t count)
{
    if (amounts.size() < count)
        amounts.resize(count, 0);
}

Resources& Resources::operator+=(const Resources& other)
{
    growTo(other.amounts.size());
    // Runs over the other value's count only: adding two entries to seven leaves the last five as
    // they were.
    for (size_t i = 0; i < other.amounts.size(); ++i)
        amounts[i] += other.amounts[i];
    return *this;
}

Resources& Resources::operator-=(const Resources& other)
{
    growTo(other.amounts.size());
    for (size_t i = 0; i < other.amounts.size(); ++i)
        amounts[i] -= other.amounts[i];
    return *this;
}

Resources Resources::operator*(double factor) const
{
    Resources product(*this);
    // A double holds every int32 exactly, so precision is lost only in the product. Times 0.5, 7
    // becomes 3 and -7 becomes -3.
    for (int32_t& amount : product.amounts)
        amount = truncateToInt32(double(amount) * factor);
    return product;
}

int32_t Resources::total() const
{
    // Summed as unsigned so that an overflow wraps instead of being undefined.
    uint32_t sum = 0;
    // Negative amounts convert modulo 2 to the 32nd and still sum correctly: 5 and -1 give 4.
    for (const int32_t amount : amounts)
        sum += uint32_t(amount);
    return int32_t(sum);
}

void Resources::clampNegative()
{
    for (int32_t& amount : amounts)
        amount = std::max(amount, 0);
}

void Resources::serialize(IOutDataStream& stream) const
{
    stream << amounts;
}

void Resources::deserialize(IInDataStream& stream)
{
    stream >> amounts;
}

namespace
{

std::string columnName(size_t tier)
{
    return "resources" + std::to_string(tier);
}

} // namespace

void Resources::saveToTable(const DataTable::Row& row) const
{
    for (size_t tier = 0; tier < amounts.size(); ++tier)
        row.set(columnName(tier), amounts[tier]);
}

void Resources::loadFromTable(const DataTable::Row& row)
{
    // Read apart, so that a column of the wrong type leaves the value as it was.
    std::vector<int32_t> loaded(amounts.size(), 0);
    // The count stays as it was before loading; columns beyond it are not read.
    for (size_t tier = 0; tier < loaded.size(); ++tier)
        loaded[tier] = row.get(columnName(tier), int32_t(0));
    amounts = std::move(loaded);
}

Resources operator+(const Resources& left, const Resources& right)
{
    Resources sum(left);
    sum += right;
    return sum;
}

Resources operator-(const Resources& left, const Resources& right)
{
    Resources difference(left);
    difference -= right;
    return difference;
}

std::ostream& operator<<(std::ostream& stream, const Resources& resources)
{
    const std::vector<int32_t>& amounts = resources.getAmounts();
    const char* separator = "";
    for (const Material& material : Material::all())
    {
        const size_t tier = size_t(material.tier);
        // The size test covers values read from a stream with fewer than seven entries.
        if (tier < amounts.size() && amounts[tier] > 0)
        {
            stream << separator << amounts[tier] << ' ' << material.getName();
            // Set only after an amount is written, so skipped tiers leave no stray comma.
            separator = ", ";
        }
    }
    return stream;
}
