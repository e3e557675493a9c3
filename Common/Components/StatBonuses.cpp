/*
 * Files bonus values by kind and key and derives the bias, factor and absolute that boost applies.
 * With bias 10, base multipliers 0.1 and 0.1, a multiplier 2 and an absolute bias 5, recompute
 * gives factor (1 + 0.1 + 0.1) x 2 = 2.4, so 100 becomes 110 x 2.4 + 5 = 269.
 */
#include "StatBonuses.h"

#include "Persistence/ContainerEncoding.h"

namespace cp
{

void StatBonuses::set(Kind kind, int key, float value)
{
    values[int(kind)][key] = value;
    recompute();
}

bool StatBonuses::remove(int key)
{
    bool found = false;
    // The erase stands before the or, so it still runs in the later maps once the key was found.
    for (Values& kind : values)
        found = kind.erase(key) != 0 || found;
    return found;
}

void StatBonuses::recompute()
{
    bias = 0.0f;
    for (const auto& [key, value] : get(Kind::MultiplyableBias))
        bias += value;
    factor = 1.0f;
    for (const auto& [key, value] : get(Kind::BaseMultiplier))
        factor += value;
    for (const auto& [key, value] : get(Kind::Multiplier))
        factor *= value;
    absolute = 0.0f;
    for (const auto& [key, value] : get(Kind::AbsoluteBias))
        absolute += value;
}

bool StatBonuses::isEmpty() const
{
    for (const Values& kind : values)
        if (!kind.empty())
            return false;
    return true;
}

IOutDataStream& operator<<(IOutDataStream& stream, const StatBonuses& bonuses)
{
    for (const StatBonuses::Values& kind : bonuses.values)
        stream << kind;
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, StatBonuses& bonuses)
{
    for (StatBonuses::Values& kind : bonuses.values)
        stream >> kind;
    bonuses.recompute();
    return stream;
}

} // namespace cp
