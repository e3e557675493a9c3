// The bonuses of one stat (StatType): four kinds of number, each an ordered
// map from bonus key to value, and the three values cached from them.
//
// A boosted value is (value + bias) x factor + absolute, all in float, with
//   bias     = 0 + the multiplyable biases,
//   factor   = 1 + the base multipliers, then times each multiplier,
//   absolute = 0 + the absolute biases,
// each sum and product taken in ascending key order. Base multipliers add up
// with each other (two +10 % give +20 %); multipliers compound with each
// other and with that sum; a multiplyable bias is scaled by the factor, an
// absolute bias by nothing. The cached values always equal what the maps
// give: every change and every read recomputes them.
//
// Stream form: the four maps in the order of Kind, each a uint32 count and
// (int32 key, float32 value) pairs in ascending key order; the cached values
// are not written. Reading clears each map first; a key repeated within one
// map keeps its first value. A read that fails keeps what was read before it.
//
// A plain value; one thread at a time.
#pragma once

#include <map>

class IInDataStream;
class IOutDataStream;

namespace cp
{

class StatBonuses
{
public:
    enum class Kind
    {
        MultiplyableBias,
        BaseMultiplier,
        Multiplier,
        AbsoluteBias,
    };

    using Values = std::map<int, float>;

    float boost(float value) const { return (value + bias) * factor + absolute; }

    // Files the value under the key in the kind's map, replacing a value
    // already filed there under the same key.
    void set(Kind kind, int key, float value);
    // Takes the key out of the four maps, in the order of Kind; true when any held it.
    bool remove(int key);
    // Recomputes the cached values only when asked, so that a caller that
    // removes from many records decides when.
    void recompute();

    bool isEmpty() const;
    const Values& get(Kind kind) const { return values[int(kind)]; }
    float getBias() const { return bias; }
    float getFactor() const { return factor; }
    float getAbsolute() const { return absolute; }

    friend IOutDataStream& operator<<(IOutDataStream& stream, const StatBonuses& bonuses);
    friend IInDataStream& operator>>(IInDataStream& stream, StatBonuses& bonuses);

private:
    static constexpr int kindCount = 4;

    Values values[kindCount];
    float bias = 0.0f;
    float factor = 1.0f;
    float absolute = 0.0f;
};

} // namespace cp
