/*
 * Checks how bonuses filed per stat, kind and key turn into a boosted value, and what is told to
 * receivers and replication on each change. Each stat has a record with four maps from key to
 * value and cached results; adding, removing and reading from a stream must keep those results in
 * step with the maps. Keys come from one allocator per component, or from the caller through the
 * keyed adders. The notification tests use one shared log, so the order between receivers and
 * replication is visible.
 */
#include "Components/StatsBonuses.h"
#include "EnergyTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "ReplicationLog.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace
{

using Kind = cp::StatBonuses::Kind;

struct Bonus
{
    Kind kind;
    float value;
};

// Files each bonus for the stat with the unkeyed adder of its kind.
void addAll(cp::StatsBonuses& bonuses, int stat, const std::vector<Bonus>& list)
{
    // The adders draw keys in list order, so on a new component the first bonus gets key 0, the
    // second key 1 and so on.
    for (const Bonus& bonus : list)
    {
        // There is no default branch: a new kind needs a case here, or its bonuses are left out of
        // the test.
        switch (bonus.kind)
        {
        case Kind::MultiplyableBias:
            bonuses.addMultiplyableBias(stat, bonus.value);
            break;
        case Kind::BaseMultiplier:
            bonuses.addBaseMultiplier(stat, bonus.value);
            break;
        case Kind::Multiplier:
            bonuses.addMultiplier(stat, bonus.value);
            break;
        case Kind::AbsoluteBias:
            bonuses.addAbsoluteBias(stat, bonus.value);
            break;
        }
    }
}

// Two components with equal bytes hold the same bonuses under the same keys, which makes this the
// yardstick for comparing them.
std::vector<uint8_t> storedForm(const cp::StatsBonuses& bonuses)
{
    DataStream stream;
    bonuses.serialize(stream);
    return bytesOf(stream);
}

// A component with its receiver, both writing into one log with the replication hook.
struct Observed
{
    Observed() { bonuses.receivers.insert(&receiver); }

    // Must stay above the next two members, which are handed the log while they are constructed;
    // members are initialized in the order of their declaration.
    std::vector<std::string> log;
    ReplicationLog replication{log};
    RecordingBonusesReceiver receiver{log};
    cp::StatsBonuses bonuses;
};

} // namespace

// The result is (value + biases) x (1 + sum of base multipliers) x product of multipliers +
// absolute biases. The cargo example gives 120 x 1.3 x 1.5 + 5 = 239. With a multiplier of 0
// everything before the last step vanishes and just 3 + 4 = 7 remains. The order in which bonuses
// are filed has no effect on these steps.
TEST(StatsBonuses, BoostsInFloatAsBiasThenFactorThenAbsolute)
{
    constexpr Kind bias = Kind::MultiplyableBias;
    constexpr Kind base = Kind::BaseMultiplier;
    constexpr Kind times = Kind::Multiplier;
    constexpr Kind absolute = Kind::AbsoluteBias;
    struct Case
    {
        const char* name;
        std::vector<Bonus> bonuses;
        float value;
        float expected;
    } const cases[] = {
        // (100 + 20) x (1 + 0.1 + 0.2) x 1.5 + 5
        {"cargo example", {{bias, 20}, {base, 0.1f}, {base, 0.2f}, {times, 1.5f}, {absolute, 5}}, 100, 239},
        {"one base multiplier", {{base, 0.5f}}, 10, 15},
        // Base multipliers add up: factor 2, not 1.5 x 1.5.
        {"two base multipliers", {{base, 0.5f}, {base, 0.5f}}, 10, 20},
        {"multipliers compound", {{times, 2}, {times, 3}}, 10, 60},
        {"a multiplyable bias is multiplied", {{times, 2}, {times, 3}, {bias, 1}}, 10, 66},
        {"an absolute bias is not", {{times, 2}, {times, 3}, {bias, 1}, {absolute, 1}}, 10, 67},
        {"a zero multiplier leaves the absolute biases",
         {{times, 0}, {absolute, 3}, {absolute, 4}, {bias, 9}},
         1e6f,
         7},
        {"no bonus", {}, 42, 42},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        cp::StatsBonuses bonuses;
        addAll(bonuses, 16, row.bonuses);
        // The comparison allows for rounding, since 0.1 and 0.2 have no exact float form.
        EXPECT_FLOAT_EQ(bonuses.getBoostedValue(16, row.value), row.expected);
        // CargoHold is stat 16, so the enum overload must reach the same record as the number.
        EXPECT_FLOAT_EQ(bonuses.getBoostedValue(cp::StatType::CargoHold, row.value), row.expected);
        // Other stats keep their values.
        EXPECT_EQ(bonuses.getBoostedValue(15, row.value), row.value);
    }
}

TEST(StatsBonuses, CachesTheSumsAndTheProductInAscendingKeyOrder)
{
    cp::StatsBonuses bonuses;
    // Filed in descending key order; summed in ascending order in float.
    bonuses.addKeyedMultiplyableBias(2, 9, 1.0f);
    // In ascending key order the sum is 1e8 - 1e8 + 1 = 1. Floats near 1e8 lie 8 apart, so a 1
    // added to either large value first would be rounded away and the sum would be 0.
    bonuses.addKeyedMultiplyableBias(2, 1, 1e8f);
    bonuses.addKeyedMultiplyableBias(2, 5, -1e8f);
    bonuses.addKeyedBaseMultiplier(2, 8, 0.25f);
    bonuses.addKeyedMultiplier(2, 3, 4.0f);
    bonuses.addKeyedAbsoluteBias(2, 4, 0.5f);

    const cp::StatBonuses& record = bonuses.getBonuses().at(2);
    // Descending order would lose the 1 against 1e8.
    EXPECT_EQ(record.getBias(), 1.0f);
    // (1 + 0.25) x 4 = 5; the 1 of the base multipliers is already part of the cached factor. The
    // boosted value below is then (3 + 1) x 5 + 0.5 = 20.5.
    EXPECT_EQ(record.getFactor(), 5.0f);
    EXPECT_EQ(record.getAbsolute(), 0.5f);
    EXPECT_EQ(bonuses.getBoostedValue(2, 3.0f), 20.5f);
}

TEST(StatsBonuses, UnkeyedAddersDrawKeysThatAreNeverHandedOutAgain)
{
    cp::StatsBonuses bonuses;
    // One sequence serves all stats and kinds, so a key names a bonus in the whole component. Key
    // 1 is removed below, and the next add still gets 3.
    EXPECT_EQ(bonuses.addMultiplyableBias(0, 1.0f), 0);
    EXPECT_EQ(bonuses.addBaseMultiplier(0, 1.0f), 1);
    EXPECT_EQ(bonuses.addMultiplier(5, 1.0f), 2);
    bonuses.removeBonus(1);
    EXPECT_EQ(bonuses.addAbsoluteBias(5, 1.0f), 3);

    // Keyed adders leave the allocator alone; generated and reserved keys are taken.
    EXPECT_EQ(bonuses.addKeyedMultiplier(0, 4, 2.0f), 4);
    // Key 4 is handed out although a keyed bonus already uses it. A caller that picks its own keys
    // has to reserve them if they must not meet generated ones.
    EXPECT_EQ(bonuses.generateKey(), 4);
    // A reserved key is skipped when its turn comes and does not move the sequence forward: after
    // 4 come 5 and 7. For the same reason reserving the largest int does not use up the keys below
    // it.
    bonuses.reserveKey(6);
    bonuses.reserveKey(2); // taken already: nothing
    bonuses.reserveKey(-3);
    bonuses.reserveKey(std::numeric_limits<int>::max());
    EXPECT_EQ(bonuses.addMultiplier(0, 1.0f), 5);
    EXPECT_EQ(bonuses.addMultiplier(0, 1.0f), 7);
}

TEST(StatsBonuses, AKeyedAddReplacesInItsOwnMapAndFilesAnewInAnother)
{
    cp::StatsBonuses bonuses;
    EXPECT_EQ(bonuses.addKeyedMultiplier(7, 100, 2.0f), 100);
    // The second add under the same key replaces the value, so the factor is 3 and not 2 x 3.
    EXPECT_EQ(bonuses.addKeyedMultiplier(7, 100, 3.0f), 100);
    EXPECT_THAT(bonuses.getBonuses().at(7).get(Kind::Multiplier), ElementsAre(Pair(100, 3.0f)));
    EXPECT_EQ(bonuses.getBoostedValue(7, 10.0f), 30.0f);

    // The same key in another kind is a bonus of its own and leaves the multiplier in place: 10 x
    // 1.5 x 3 = 45.
    bonuses.addKeyedBaseMultiplier(7, 100, 0.5f);
    EXPECT_EQ(bonuses.getBoostedValue(7, 10.0f), 45.0f);
    bonuses.addKeyedAbsoluteBias(8, 100, 1.0f);

    // One call takes the key out of each kind and stat that holds it. Records left without bonuses
    // go as well, which empties the map.
    bonuses.removeBonus(100);
    EXPECT_THAT(bonuses.getBonuses(), IsEmpty());
    EXPECT_EQ(bonuses.getBoostedValue(7, 10.0f), 10.0f);
}

TEST(StatsBonuses, EveryAddTellsTheReceiversThenReplication)
{
    Observed observed;
    observed.bonuses.addMultiplier(3, 2.0f);
    observed.bonuses.addKeyedAbsoluteBias(3, 9, 1.0f);
    // Receivers come first, replication second, and two adds give two such pairs: changes are not
    // gathered into one notice.
    EXPECT_THAT(observed.log,
                ElementsAre("onBonusesChanged", "update 211 important", "onBonusesChanged", "update 211 important"));
}

// Stats are visited in ascending order. From the first one that held the key, each visited stat
// gives a notice, even one that did not hold it: key 50 is found under 3 and 9, and stat 12 is
// told as well, which makes three. Stat 0 comes before the first hit and gives none.
TEST(StatsBonuses, RemovingAKeyTellsForTheFirstStatThatHeldItAndEveryStatAfter)
{
    struct Case
    {
        const char* name;
        int key;
        size_t notices;
        std::vector<int> statsLeft;
    } const cases[] = {
        // Found under 3 and 9: told after 3, 9 and 12; stat 3 held nothing else.
        {"key of stats 3 and 9", 50, 3, {0, 9, 12}},
        {"key of stat 12 only", 60, 1, {0, 3, 9, 12}},
        {"key found nowhere", 70, 0, {0, 3, 9, 12}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Observed observed;
        cp::StatsBonuses& bonuses = observed.bonuses;
        bonuses.addKeyedMultiplier(0, 1, 2.0f);
        bonuses.addKeyedMultiplier(3, 50, 2.0f);
        bonuses.addKeyedMultiplier(9, 50, 2.0f);
        bonuses.addKeyedMultiplier(9, 2, 2.0f);
        bonuses.addKeyedMultiplier(12, 3, 2.0f);
        bonuses.addKeyedMultiplier(12, 60, 2.0f);
        // The six adds above have logged notices of their own, which would spoil the count.
        observed.log.clear();

        bonuses.removeBonus(row.key);
        EXPECT_EQ(std::count(observed.log.begin(), observed.log.end(), "onBonusesChanged"), long(row.notices));
        std::vector<int> statsLeft;
        for (const auto& [stat, record] : bonuses.getBonuses())
            statsLeft.push_back(stat);
        EXPECT_EQ(statsLeft, row.statsLeft);
    }
    // The cached values follow the removal.
    Observed observed;
    observed.bonuses.addKeyedMultiplier(9, 50, 2.0f);
    observed.bonuses.addKeyedMultiplier(9, 2, 3.0f);
    observed.bonuses.removeBonus(50);
    // The factor was 2 x 3 = 6 and must be worked out anew from the one multiplier left.
    EXPECT_EQ(observed.bonuses.getBoostedValue(9, 1.0f), 3.0f);
}

TEST(StatsBonuses, StoredFormListsStatsAndKeysInAscendingOrder)
{
    cp::StatsBonuses bonuses;
    bonuses.addKeyedAbsoluteBias(3, 1, 0.5f);
    bonuses.addKeyedMultiplier(3, 5, 2.0f);
    bonuses.addKeyedBaseMultiplier(0, 2, 1.0f);
    // Numbers are little-endian. Each entry is the stat followed by four maps in fixed order, and
    // each map is its size followed by pairs of key and float. Stat 3 was filed first but stands
    // second, so equal contents give equal bytes whatever the order of filing.
    const std::vector<uint8_t> expected = {
        2, 0, 0, 0,                                     // entries
        0, 0, 0, 0,                                     // stat 0
        0, 0, 0, 0,                                     //   multiplyable biases
        1, 0, 0, 0, 2, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, //   base multipliers {2: 1}
        0, 0, 0, 0,                                     //   multipliers
        0, 0, 0, 0,                                     //   absolute biases
        3, 0, 0, 0,                                     // stat 3
        0, 0, 0, 0,                                     //   multiplyable biases
        0, 0, 0, 0,                                     //   base multipliers
        1, 0, 0, 0, 5, 0, 0, 0, 0x00, 0x00, 0x00, 0x40, //   multipliers {5: 2}
        1, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0x00, 0x3F, //   absolute biases {1: 0.5}
    };
    EXPECT_EQ(storedForm(bonuses), expected);
    DataStream update;
    // An update carries the whole contents, not just what changed.
    bonuses.serializeUpdate(update);
    EXPECT_EQ(bytesOf(update), expected);
}

TEST(StatsBonuses, ReadingReplacesTheBonusesRestoresEveryValueAndTellsOnce)
{
    cp::StatsBonuses source;
    addAll(source, 16,
           {{Kind::MultiplyableBias, 20},
            {Kind::BaseMultiplier, 0.1f},
            {Kind::BaseMultiplier, 0.2f},
            {Kind::Multiplier, 1.5f},
            {Kind::AbsoluteBias, 5}});
    addAll(source, 4, {{Kind::Multiplier, 0.3f}, {Kind::AbsoluteBias, -1.25f}});

    for (const bool update : {false, true})
    {
        SCOPED_TRACE(update ? "update form" : "full form");
        Observed observed;
        // This bonus must vanish on reading, which is why stat 9 is among the stats compared
        // below. It also draws key 0, so the next generated key is 1, although the source has used
        // keys 0 to 6.
        observed.bonuses.addMultiplier(9, 2.0f);
        observed.log.clear();
        DataStream stream;
        source.serialize(stream);
        if (update)
            observed.bonuses.deserializeUpdate(stream);
        else
            observed.bonuses.deserialize(stream);

        EXPECT_EQ(stream.getBytesLeft(), 0u);
        // Two stats are read, yet there is one notice for the whole stream.
        EXPECT_THAT(observed.log, ElementsAre("onBonusesChanged", "update 211 important"));
        EXPECT_EQ(storedForm(observed.bonuses), storedForm(source));
        // The comparison is exact: the factors are rebuilt from the same keys in the same order,
        // so even the rounding has to agree.
        for (const int stat : {4, 9, 16})
            for (const float value : {0.0f, 1.0f, 100.0f, -7.5f})
                EXPECT_EQ(observed.bonuses.getBoostedValue(stat, value), source.getBoostedValue(stat, value));
        // Keys read are not reserved: the allocator goes on from its own state.
        EXPECT_EQ(observed.bonuses.generateKey(), 1);
    }
}

TEST(StatsBonuses, ARepeatedKeyOrStatInAStreamKeepsItsFirstValue)
{
    // Key 1 keeps the 2 and ignores the 3. The second entry for stat 8 is read to its end but
    // dropped as a whole, so its absolute bias does not count: 10 x 2 = 20, not 21.
    const std::vector<uint8_t> bytes = {
        2, 0, 0, 0,                                                 // entries
        8, 0, 0, 0,                                                 // stat 8
        0, 0, 0, 0, 0,    0,    0,    0,                            //   no biases, no base multipliers
        2, 0, 0, 0,                                                 //   two multipliers under key 1
        1, 0, 0, 0, 0x00, 0x00, 0x00, 0x40,                         //     2
        1, 0, 0, 0, 0x00, 0x00, 0x40, 0x40,                         //     3
        0, 0, 0, 0,                                                 //   no absolute biases
        8, 0, 0, 0,                                                 // stat 8 again
        0, 0, 0, 0, 0,    0,    0,    0,    0,    0,    0,    0,    //   empty maps
        1, 0, 0, 0, 2,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F, //   absolute bias 1
    };
    DataStream stream = streamOf(bytes);
    cp::StatsBonuses bonuses;
    bonuses.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(bonuses.getBoostedValue(8, 10.0f), 20.0f);
}

TEST(StatsBonuses, ARecordWithoutBonusesFromAStreamIsDroppedQuietlyByTheNextRemoval)
{
    const std::vector<uint8_t> bytes = {
        1, 0, 0, 0,                                     // one entry
        5, 0, 0, 0,                                     // stat 5
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // four empty maps
    };
    Observed observed;
    DataStream stream = streamOf(bytes);
    observed.bonuses.deserialize(stream);
    // Reading keeps a record with four empty maps, and it leaves values as they are. Adding and
    // removing never leave such a record behind in the tests above.
    ASSERT_EQ(observed.bonuses.getBonuses().count(5), 1u);
    EXPECT_EQ(observed.bonuses.getBoostedValue(5, 3.0f), 3.0f);
    observed.log.clear();

    // No bonus has this key. The removal still clears out the empty record, but no bonus has
    // changed, so nobody is told.
    observed.bonuses.removeBonus(12345);
    EXPECT_THAT(observed.bonuses.getBonuses(), IsEmpty());
    EXPECT_THAT(observed.log, IsEmpty());
}

TEST(StatsBonuses, ACloneCarriesBonusesAndKeySequenceButNoReceivers)
{
    Observed observed;
    observed.bonuses.addMultiplier(8, 2.0f);
    observed.bonuses.addMultiplier(8, 3.0f);
    observed.bonuses.removeBonus(1);
    // Keys 0 and 1 have been drawn and key 1 is removed. The clone goes on with 2 and not with the
    // freed 1, and it holds just the multiplier 2.
    const std::unique_ptr<cp::StatsBonuses> clone(static_cast<cp::StatsBonuses*>(observed.bonuses.clone()));

    EXPECT_THAT(clone->receivers, IsEmpty());
    EXPECT_EQ(clone->getBoostedValue(8, 1.0f), 2.0f);
    EXPECT_EQ(clone->addAbsoluteBias(8, 1.0f), 2);
    // The source's allocator is its own.
    EXPECT_EQ(observed.bonuses.addAbsoluteBias(8, 1.0f), 2);
}

TEST(StatsBonuses, PostInitializeTellsTheReceiversOnce)
{
    Observed observed;
    observed.bonuses.postInitialize();
    // There are no bonuses at all here, and the notice is still given.
    EXPECT_THAT(observed.log, ElementsAre("onBonusesChanged", "update 211 important"));
}
