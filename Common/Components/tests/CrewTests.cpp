/*
 * Pins down the behaviour of cp::Crew: the profession table, the limits on adding, removing and
 * killing members, the assignment rules, pay, the stream and table forms, and the required crew
 * that follows from a plan, turrets and bonuses. Tests build a crew with crewOf() or CrewedPlan,
 * act on it, and compare the counts and often the exact sequence of events a receiver recorded.
 * Where events matter, the receiver is inserted after the first members or its log is cleared,
 * since the setup would otherwise appear among the expected events.
 */
#include "Components/Crew.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"
#include "Components/tests/ComponentTesting.h"
#include "Components/tests/TurretTesting.h"
#include "Plans/BlockPlan.h"

#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Turns callbacks into strings, so that one comparison checks kind, amount, profession and order
// together. A loss of four engineers reads "changed -4 1", with the signed delta before the
// profession.
class CrewLog final : public cp::Crew::ChangedCallbackReceiver
{
public:
    void onCrewChanged(cp::Crew&, int delta, int profession) override
    {
        events.push_back("changed " + std::to_string(delta) + " " + std::to_string(profession));
    }
    void onCrewReplaced(cp::Crew&) override { events.push_back("replaced"); }

    std::vector<std::string> events;
};

// A crew whose required crew is fixed, so that the comparisons with it need no plan.
class CrewWithRequirement final : public cp::Crew
{
public:
    cp::Crew requirement;

    // Ignores the plan, turrets, hangar and bonuses it is given, so getEfficiency() can be tested
    // against a requirement chosen by the test.
    cp::Crew computeRequiredCrew(const cp::Plan*, const cp::Turrets*, const cp::Hangar*,
                                 const cp::StatsBonuses*) const override
    {
        return requirement;
    }
};

// Builds a crew with no receivers. The max size must be set before the members, because
// addMembers() stops at it. The map is walked in ascending profession order, so if the counts
// exceed the max size, the higher professions are the ones cut short.
cp::Crew crewOf(uint32_t maxSize, std::map<int, uint32_t> counts)
{
    cp::Crew crew;
    crew.setMaxSize(maxSize);
    for (const auto& [profession, count] : counts)
        crew.addMembers(count, profession);
    return crew;
}

} // namespace

TEST(Crew, ProfessionTableAndLookups)
{
    struct Case
    {
        int profession;
        const char* name;
        const char* plural;
        int wage;
        bool assignable;
    };
    const Case cases[] = {
        {0, "Crewman", "Crewmen", 80, false},         {1, "Engineer", "Engineers", 150, true},
        {2, "Gunner", "Gunners", 300, true},          {3, "Miner", "Miners", 300, true},
        {4, "Mechanic", "Mechanics", 150, true},      {5, "Pilot", "Pilots", 500, false},
        {6, "Security", "Security", 500, true},       {7, "Boarder", "Boarders", 750, false},
        {8, "Sergeant", "Sergeants", 750, true},      {9, "Lieutenant", "Lieutenants", 2000, true},
        {10, "Commander", "Commanders", 5000, false}, {11, "General", "Generals", 10000, false},
        {12, "Captain", "Captains", 7500, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profession);
        EXPECT_TRUE(cp::Crew::isValidProfession(c.profession));
        EXPECT_EQ(cp::Crew::professionName(c.profession), c.name);
        EXPECT_EQ(cp::Crew::professionPluralName(c.profession), c.plural);
        EXPECT_EQ(cp::Crew::professionWage(c.profession), c.wage);
        EXPECT_EQ(cp::Crew::isAssignable(c.profession), c.assignable);
        EXPECT_FALSE(cp::Crew::professionDescription(c.profession).empty());
    }
    EXPECT_EQ(cp::Crew::professionIcon(12), "data/textures/icons/freedom-dove.png");
    EXPECT_EQ(cp::Crew::professionColor(6).b, 255);
    EXPECT_EQ(cp::Crew::professionColor(6).a, 255);
    EXPECT_EQ(cp::Crew::professionDescription(8),
              "Sergeants organize your crew. You need 1 sergeant for every 10 employed crewmen.");
}

// Outside the table the lookups split in two: the validity, assignability and description queries
// answer quietly with false or an empty string, while name, colour and wage throw. Callers of the
// second group need a valid profession first.
TEST(Crew, LookupsOutsideTheTable)
{
    for (int profession : {-1, 13})
    {
        SCOPED_TRACE(profession);
        EXPECT_FALSE(cp::Crew::isValidProfession(profession));
        EXPECT_FALSE(cp::Crew::isAssignable(profession));
        EXPECT_EQ(cp::Crew::professionDescription(profession), "");
    }
    try
    {
        cp::Crew::professionWage(13);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "unknown profession type: 13");
    }
    EXPECT_THROW(cp::Crew::professionName(-1), std::runtime_error);
    EXPECT_THROW(cp::Crew::professionColor(13), std::runtime_error);
}

TEST(Crew, AddingStopsAtTheMaxSizeAndRemovingAtThePresentCount)
{
    cp::Crew crew = crewOf(10, {{0, 6}});
    CrewLog log;
    crew.receivers.insert(&log);

    // Six of ten places are taken, so only 4 of the 100 engineers fit.
    crew.addMembers(100, 1);
    EXPECT_EQ(crew.getMembers(1), 4u);
    EXPECT_EQ(crew.getSize(), 10u);
    // The crew is full here, so nobody is added and no event is sent.
    crew.addMembers(1, 2);
    crew.removeMembers(4, 1);
    crew.addMembers(3, 2);
    // The return value is the number really removed: 3 of the 5 asked for. The emptied profession
    // also leaves the member map, so the map holds no zero entry for it.
    EXPECT_EQ(crew.removeMembers(5, 2), 3u);
    EXPECT_EQ(crew.getMemberMap().count(2), 0u);
    EXPECT_EQ(crew.removeMembers(5, 2), 0u);
    // There is room for four more at this point, so it is the unknown profession that is refused,
    // not the size.
    crew.addMembers(1, 13);
    EXPECT_EQ(crew.getMembers(13), 0u);
    EXPECT_EQ(crew.getMemberMap().count(13), 0u);

    EXPECT_EQ(log.events, (std::vector<std::string>{"changed 4 1", "changed -4 1", "changed 3 2", "changed -3 2"}));
}

TEST(Crew, ChangingEmploymentMovesThroughTheCrewmen)
{
    cp::Crew crew = crewOf(20, {{0, 3}});
    CrewLog log;
    crew.receivers.insert(&log);
    // Only three crewmen exist, so 3 of the 5 requested change jobs. The crewmen are taken away
    // before the engineers are added, which is the order that receivers see.
    crew.changeEmployment(5, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"changed -3 0", "changed 3 1"}));

    log.events.clear();
    // A negative count sends members back: two engineers leave first, then two crewmen appear.
    crew.changeEmployment(-2, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"changed -2 1", "changed 2 0"}));
    EXPECT_EQ(crew.getMembers(0), 2u);
    EXPECT_EQ(crew.getMembers(1), 1u);

    log.events.clear();
    // Employing crewmen as crewmen and moving zero members both do nothing, and no event is sent.
    crew.changeEmployment(3, 0);
    crew.changeEmployment(0, 1);
    EXPECT_TRUE(log.events.empty());
}

TEST(Crew, ShrinkingTheMaxSizeKills)
{
    cp::Crew crew = crewOf(10, {{0, 5}, {2, 3}});
    CrewLog log;
    crew.receivers.insert(&log);
    // Losing the whole crew is reported per profession in ascending order, unlike the partial kill
    // below.
    crew.setMaxSize(0);
    EXPECT_EQ(crew.getSize(), 0u);
    EXPECT_TRUE(crew.getMemberMap().empty());
    EXPECT_EQ(log.events, (std::vector<std::string>{"changed -5 0", "changed -3 2"}));

    cp::Crew partial = crewOf(10, {{0, 5}, {2, 3}});
    partial.receivers.insert(&log);
    log.events.clear();
    // The victims of a partial kill are random, so only sums are compared: 8 members less 4 leave
    // 4, however they are spread. A partial kill sends no change events, so a receiver can't rely
    // on them to follow the counts.
    const auto killed = partial.killMembers(4);
    int total = 0;
    for (const auto& entry : killed)
        total += entry.second;
    EXPECT_EQ(total, 4);
    EXPECT_EQ(partial.getSize(), 4u);
    EXPECT_EQ(partial.getMembers(0) + partial.getMembers(2), 4u);
    EXPECT_TRUE(log.events.empty());
}

// Hears the kill of a whole crew while the members still hold their counts.
class CountsWhileTold final : public cp::Crew::ChangedCallbackReceiver
{
public:
    void onCrewChanged(cp::Crew& crew, int delta, int profession) override
    {
        // Records the delta, the count of that profession and the total size as they stand during
        // the callback.
        seen.push_back({delta, int(crew.getMembers(profession)), int(crew.getSize())});
    }
    void onCrewReplaced(cp::Crew&) override {}

    std::vector<std::vector<int>> seen;
};

TEST(Crew, KillingEveryoneTellsEachProfessionWithItsCountStillThere)
{
    cp::Crew crew = crewOf(10, {{1, 2}, {4, 3}});
    CountsWhileTold receiver;
    crew.receivers.insert(&receiver);
    // Seven deaths are asked of a crew of five, so everyone dies. During the callbacks the total
    // is already 0 while each profession still shows its old count, so {-2, 2, 0} means two
    // engineers lost, two still listed, size zero. The map is emptied afterwards. A receiver must
    // not subtract the delta from the size it reads.
    const std::map<int, int> killed = crew.killMembers(7);
    EXPECT_EQ(killed, (std::map<int, int>{{1, 2}, {4, 3}}));
    EXPECT_EQ(receiver.seen, (std::vector<std::vector<int>>{{-2, 2, 0}, {-3, 3, 0}}));
    EXPECT_TRUE(crew.getMemberMap().empty());

    EXPECT_TRUE(crewOf(10, {{1, 2}}).killMembers(0).empty());
}

TEST(Crew, RandomKillsDrawOneIndexPerDeathFromTheThreadsGenerator)
{
    // The seed is pinned: the draws decide who dies.
    constexpr uint64_t seed = 20261214;
    threadRandom().setSeed(Seed(seed));
    cp::Crew crew = crewOf(100, {{0, 40}, {2, 10}, {8, 6}});
    CrewLog log;
    crew.receivers.insert(&log);
    const std::map<int, int> killed = crew.killMembers(20);

    // The deaths add up to 17 + 2 + 1 = 20, which leaves 36 of the 56 members. A change in how
    // victims are drawn would alter these counts even if the totals stayed right.
    EXPECT_EQ(killed, (std::map<int, int>{{0, 17}, {2, 2}, {8, 1}}));
    EXPECT_EQ(crew.getMemberMap(), (std::map<int, uint32_t>{{0, 23}, {2, 8}, {8, 5}}));
    EXPECT_EQ(crew.getSize(), 36u);
    EXPECT_TRUE(log.events.empty());

    // A second generator with the same seed is advanced 20 steps. If both then give the same next
    // value, the kill used exactly one draw per death, and later users of the thread's generator
    // see an unchanged sequence.
    Random twin{Seed(seed)};
    for (int draw = 0; draw < 20; ++draw)
        twin.next();
    EXPECT_EQ(threadRandom().next(), twin.next());
}

TEST(Crew, AssignmentAndClearingReplaceTheMembers)
{
    Entity owner(nullptr);
    cp::Crew crew(&owner);
    crew.setMaxSize(20);
    crew.addMembers(3, 1);
    CrewLog log;
    crew.receivers.insert(&log);

    const cp::Crew source = crewOf(7, {{0, 2}, {6, 1}});
    // Assignment takes over the members and the max size but keeps the target's own entity and
    // receivers, and tells those receivers once that the crew was replaced.
    crew = source;
    EXPECT_EQ(crew.getEntity(), &owner);
    EXPECT_EQ(crew.getMaxSize(), 7u);
    EXPECT_EQ(crew.getSize(), 3u);
    EXPECT_TRUE(crew == source);
    EXPECT_EQ(crew.receivers.size(), 1u);

    // Clearing removes the members but leaves the max size at 7.
    crew.clear();
    EXPECT_EQ(crew.getSize(), 0u);
    EXPECT_EQ(crew.getMaxSize(), 7u);
    EXPECT_TRUE(crew.getMemberMap().empty());
    EXPECT_EQ(log.events, (std::vector<std::string>{"replaced", "replaced"}));

    // Copy construction differs from assignment: the entity pointer is carried over, the receivers
    // are not, so a copy's changes don't reach the listeners of the original.
    const cp::Crew copy(crew);
    EXPECT_TRUE(copy.receivers.empty());
    EXPECT_EQ(copy.getEntity(), &owner);
}

TEST(Crew, CheckAssignmentRulesInOrder)
{
    struct Case
    {
        std::map<int, uint32_t> members;
        uint32_t maxSize;
        int count;
        int profession;
        bool fromCrewmen;
        const char* error; // empty when allowed
    };
    // Without officers the limit is reached as the new member would complete a group: 9
    // specialists plus 1 make 10 and need a sergeant, while 8 plus 1 pass. In the same way a
    // fourth sergeant needs a lieutenant, a third lieutenant a commander and a third commander a
    // general. Captains have no such limit here.
    const Case cases[] = {
        {{{0, 1}, {2, 9}}, 100, 1, 1, true, "You need more sergeants."},
        {{{0, 1}, {2, 8}}, 100, 1, 1, true, ""},
        {{{0, 1}}, 100, 1, 5, true, "You can't assign Pilots."},
        {{{0, 1}}, 100, 2, 1, true, "You don't have enough unemployed crewmen."},
        {{{0, 10}}, 10, 1, 1, false, "Your crew has reached its maximum size."},
        {{{8, 3}}, 100, 1, 8, false, "You need more lieutenants."},
        {{{9, 2}}, 100, 1, 9, false, "You need more commanders."},
        {{{10, 2}}, 100, 1, 10, false, "You need more generals."},
        {{}, 100, 50, 12, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        const cp::Crew crew = crewOf(c.maxSize, c.members);
        std::string error = "untouched";
        const bool allowed = crew.checkAssignment(c.count, c.profession, c.fromCrewmen, error);
        EXPECT_EQ(allowed, std::string(c.error).empty());
        // The error text is written only on refusal; when the assignment is allowed, the caller's
        // string keeps its former content.
        EXPECT_EQ(error, allowed ? "untouched" : c.error);
    }
}

TEST(Crew, EfficiencyAgainstTheRequiredEngineers)
{
    struct Case
    {
        uint32_t present;
        float factor;
    };
    // The factor isn't the plain ratio of present to required engineers: 5 of 10 give 0.6, not
    // 0.5, and 20 of 10 give 1.3, not 2. The second factor stays at 1 throughout, as no other
    // profession is required.
    for (const Case c : {Case{5, 0.6f}, Case{10, 1.0f}, Case{12, 1.2f}, Case{20, 1.3f}})
    {
        SCOPED_TRACE(c.present);
        CrewWithRequirement crew;
        crew.requirement = crewOf(cp::Crew::unbounded, {{1, 10}});
        crew.setMaxSize(100);
        crew.addMembers(c.present, 1);
        EXPECT_FLOAT_EQ(crew.getEfficiency().first, c.factor);
        EXPECT_FLOAT_EQ(crew.getEfficiency().second, 1.0f);
    }
}

TEST(Crew, PaymentAndTextForm)
{
    const cp::Crew crew = crewOf(20, {{0, 10}, {12, 1}});
    // Pay is three times the sum of the wages: (10 x 80 + 1 x 7500) x 3 = 24900.
    EXPECT_EQ(crew.getPayment(), 24900);
    std::ostringstream text;
    text << crew;
    // Each line shows present over required members, and the last shows size over max size. The
    // required counts are 0 because this crew has no entity.
    EXPECT_EQ(text.str(), "Crewman: 10/0\nCaptain: 1/0\n11/20");
}

TEST(Crew, StatisticsFormulas)
{
    BlockStatistics statistics;
    // Four places exist without any quarters, and each unit of volume of block type 6 adds one: 4
    // + 6 = 10.
    EXPECT_EQ(cp::Crew::maxSizeForStats(statistics), 4);
    statistics.typeVolumes[6] = 6.0;
    EXPECT_EQ(cp::Crew::maxSizeForStats(statistics), 10);

    BlockStatistics stone;
    stone.volume = 300.0;
    stone.typeVolumes[4] = 200.0;
    stone.typeVolumes[185] = 100.0;
    // The volumes of types 4 and 185 are taken off the total before mechanics are counted: 300 -
    // 200 - 100 = 0. With a total of 375 the remaining 75 units need one mechanic.
    EXPECT_EQ(cp::Crew::requiredForStats(4, stone), 0);
    stone.volume = 375.0;
    EXPECT_EQ(cp::Crew::requiredForStats(4, stone), 1);

    BlockStatistics engines;
    engines.typeVolumes[3] = 150.0;
    engines.typeVolumes[7] = 50.0;
    engines.typeVolumes[50] = 12.5;
    EXPECT_EQ(cp::Crew::requiredForStats(1, engines), 13);
    EXPECT_EQ(cp::Crew::requiredForStats(2, engines), 0);
}

TEST(Crew, VolumesBeyondTheIntRangeKeepTheNearerEndAndNanCountsAsNone)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct Case
    {
        double volume;
        int members; // for every formula
    };
    // Converting a double outside the int range, or NaN, to int is undefined in C++, so the
    // formulas must settle these values before the conversion. The results stop at the nearer end
    // of the range, and NaN becomes 0, even for the max size, where the four basic places don't
    // survive it.
    const Case cases[] = {
        {1e23, most},
        {1e30, most},
        {std::numeric_limits<double>::infinity(), most},
        {-1e30, least},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        BlockStatistics statistics;
        statistics.volume = c.volume;
        statistics.typeVolumes[3] = c.volume;
        statistics.typeVolumes[6] = c.volume;
        EXPECT_EQ(cp::Crew::requiredForStats(4, statistics), c.members);
        EXPECT_EQ(cp::Crew::requiredForStats(1, statistics), c.members);
        EXPECT_EQ(cp::Crew::maxSizeForStats(statistics), c.members);
    }
}

TEST(Crew, ArithmeticAndComparison)
{
    cp::Crew pool = crewOf(5, {{2, 1}});
    // Four places are free. The three engineers go in first, as the lower profession, and one of
    // the three gunners takes the last place, giving 3 engineers and 2 gunners.
    pool += crewOf(cp::Crew::unbounded, {{1, 3}, {2, 3}});
    EXPECT_EQ(pool.getMembers(1), 3u);
    EXPECT_EQ(pool.getMembers(2), 2u);
    EXPECT_TRUE(pool.contains(crewOf(10, {{1, 3}})));
    EXPECT_FALSE(pool.contains(crewOf(10, {{3, 1}})));
    // Equality compares the members and not the max size, which is 5 on one side and 100 on the
    // other.
    EXPECT_TRUE(pool == crewOf(100, {{1, 3}, {2, 2}}));
    EXPECT_TRUE(pool != crewOf(100, {{1, 3}}));
    // Subtracting more engineers than are present removes the three there are, and the count
    // doesn't wrap below zero.
    pool -= crewOf(100, {{1, 5}});
    EXPECT_EQ(pool.getMemberMap().count(1), 0u);
    EXPECT_EQ(pool.getSize(), 2u);
}

TEST(Crew, FullFormSkipsUnknownProfessionsAndKeepsWhatFits)
{
    DataStream stream;
    // The layout is max size, number of entries, then pairs of profession and count. The casts fix
    // the width of each value written. The count of the unknown profession -1 must still be read,
    // or the following pairs would be misaligned. Three engineers then fit, and two of the four
    // gunners.
    stream << uint32_t(5) << uint32_t(3) << int32_t(-1) << uint32_t(2) << int32_t(1) << uint32_t(3) << int32_t(2)
           << uint32_t(4);
    cp::Crew crew;
    CrewLog log;
    crew.receivers.insert(&log);
    crew.deserialize(stream);
    EXPECT_EQ(crew.getMaxSize(), 5u);
    EXPECT_EQ(crew.getMembers(1), 3u);
    EXPECT_EQ(crew.getMembers(2), 2u);
    EXPECT_EQ(log.events, (std::vector<std::string>{"replaced", "replaced"}));

    DataStream written;
    crew.serialize(written);
    EXPECT_EQ(bytesOf(written), (std::vector<uint8_t>{5, 0, 0, 0, 2, 0, 0, 0,    // max size, entries
                                                      1, 0, 0, 0, 3, 0, 0, 0,    // 3 engineers
                                                      2, 0, 0, 0, 2, 0, 0, 0})); // 2 gunners
    cp::Crew copy;
    copy.deserialize(written);
    EXPECT_TRUE(copy == crew);
}

TEST(Crew, UpdateReadTellsOnlyChangedProfessionsThatRemain)
{
    cp::Crew crew = crewOf(20, {{1, 2}, {2, 3}});
    CrewLog log;
    crew.receivers.insert(&log);
    DataStream stream;
    crewOf(20, {{1, 5}}).serializeUpdate(stream);
    crew.deserializeUpdate(stream);
    // Engineers rise from 2 to 5, hence the delta of 3. The gunners vanish without a change event
    // of their own, so a receiver learns of their loss only through the replacement events.
    EXPECT_EQ(log.events, (std::vector<std::string>{"replaced", "replaced", "changed 3 1"}));
}

TEST(Crew, TableFormFillsInAscendingOrder)
{
    DataBase database;
    crewOf(20, {{1, 3}, {2, 4}}).save(database, "crew");
    EXPECT_EQ(errorOf([&] { crewOf(20, {}).save(database, "crew"); }), "table crew exists already");
    EXPECT_EQ(errorOf([&] { cp::Crew().load(database, "lost"); }), "table lost doesn't exist");

    DataTable* table = database.getTable("crew");
    // Lowers the stored max size below the seven saved members, so loading has to cut: 3 engineers
    // fit, then 2 of the 4 gunners. The nine crewmen present before are dropped, and one
    // replacement event is sent, where the full stream form sends two.
    table->set("max_size", uint32_t(5));
    cp::Crew loaded = crewOf(9, {{0, 9}});
    CrewLog log;
    loaded.receivers.insert(&log);
    loaded.load(database, "crew");
    EXPECT_EQ(loaded.getMaxSize(), 5u);
    EXPECT_EQ(loaded.getMembers(0), 0u);
    EXPECT_EQ(loaded.getMembers(1), 3u);
    EXPECT_EQ(loaded.getMembers(2), 2u);
    EXPECT_EQ(log.events, (std::vector<std::string>{"replaced"}));
}

namespace
{

// A crew beside a plan of one block (hull unless told) of the given size at the origin.
struct CrewedPlan
{
    explicit CrewedPlan(const glm::vec3& size, int blockType = 1) : entity(nullptr)
    {
        BlockPlan blocks;
        blocks.addBlock(glm::vec3(0.0f), size, -1, 0, Color(0xFF808080u), Material(0), Matrix(), blockType);
        plan = addComponentOf<cp::Plan>(entity);
        // The plan is filled before the crew exists, and the constructor doesn't call
        // initialize(). Tests therefore call onBlockPlanChanged() themselves or join the crew to
        // the plan first.
        plan->setPlan(blocks);
        crew = addComponentOf<cp::Crew>(entity);
        crew->receivers.insert(&log);
    }

    Entity entity;
    cp::Plan* plan = nullptr;
    cp::Crew* crew = nullptr;
    CrewLog log;
};

} // namespace

TEST(Crew, RequiredOfficersAreSetFromTheSum)
{
    // 27000 units of hull want 360 mechanics, the only specialists.
    CrewedPlan craft(glm::vec3(30.0f));
    const cp::Crew required = craft.crew->getRequiredCrew();
    // One mechanic per 75 units gives 27000 / 75 = 360. Each rank follows from the one below: 360
    // / 10 = 36 sergeants, 36 / 4 = 9 lieutenants, 9 / 3 = 3 commanders and 3 / 3 = 1 general, 409
    // members together.
    EXPECT_EQ(required.getMemberMap(), (std::map<int, uint32_t>{{4, 360}, {8, 36}, {9, 9}, {10, 3}, {11, 1}}));
    EXPECT_EQ(required.getSize(), 409u);
    EXPECT_EQ(required.getMaxSize(), 409u);
    EXPECT_EQ(craft.crew->getRequiredMembers(9), 9u);
    EXPECT_EQ(craft.crew->getRequiredMembers(12), 0u);

    // Without an entity the required crew is empty and keeps this crew's max size.
    const cp::Crew alone = crewOf(12, {{0, 3}});
    EXPECT_TRUE(alone.getRequiredCrew().getMemberMap().empty());
    EXPECT_EQ(alone.getRequiredCrew().getMaxSize(), 12u);
}

TEST(Crew, BonusesScaleTheSpecialistsBeforeTheOfficersAreCounted)
{
    CrewedPlan craft(glm::vec3(30.0f));
    auto* bonuses = addComponentOf<cp::StatsBonuses>(craft.entity);
    bonuses->addBaseMultiplier(19, -0.5f); // required mechanics
    bonuses->addAbsoluteBias(20, 4.0f);    // required gunners
    const cp::Crew required = craft.crew->getRequiredCrew();
    // 184 specialists: 18 sergeants, 4 lieutenants, 1 commander, no general.
    EXPECT_EQ(required.getMemberMap(), (std::map<int, uint32_t>{{2, 4}, {4, 180}, {8, 18}, {9, 4}, {10, 1}}));

    // A hull without quarters sets the max size to 4, which leaves room for the three mechanics.
    craft.crew->onBlockPlanChanged(*craft.plan);
    craft.crew->addMembers(3, 4);
    std::ostringstream text;
    text << *craft.crew;
    // Gunners and officers are required but absent, and the text form leaves them out.
    EXPECT_EQ(text.str(), "Mechanic: 3/180\n3/4");

    // Crew pay is stat 17.
    bonuses->addBaseMultiplier(17, -0.5f);
    EXPECT_EQ(craft.crew->getPayment(), 675); // 3 x 150 x 3, halved
}

TEST(Crew, StoneNeedsNoMechanics)
{
    CrewedPlan craft(glm::vec3(30.0f), 4);
    EXPECT_EQ(craft.crew->getRequiredMembers(4), 0u);
    EXPECT_TRUE(craft.crew->getRequiredCrew().getMemberMap().empty());
    // With nothing required, even an empty crew works at full efficiency instead of dividing by a
    // zero requirement.
    EXPECT_EQ(craft.crew->getEfficiency(), (std::pair<float, float>{1.0f, 1.0f}));
}

TEST(Crew, InitializeJoinsThePlanWhenThereIsOne)
{
    CrewedPlan craft(glm::vec3(1.0f));
    craft.crew->initialize();
    EXPECT_EQ(craft.plan->changeReceivers.count(craft.crew), 1u);
    // The crew listens for changes of the plan but doesn't register for its destruction.
    EXPECT_TRUE(craft.plan->destroyedReceivers.empty());

    // The plan's first change sets the max size from the quarters.
    craft.plan->onBlockPlanChanged();
    EXPECT_EQ(craft.crew->getMaxSize(), 4u);

    Entity bare(nullptr);
    auto* crew = addComponentOf<cp::Crew>(bare);
    // Neither a missing plan nor a missing entity may make initialize() throw.
    EXPECT_NO_THROW(crew->initialize());
    EXPECT_NO_THROW(cp::Crew().initialize());
}

TEST(Crew, APlanWithoutQuartersHousesFourAndShrinkingKillsSilently)
{
    CrewedPlan craft(glm::vec3(1.0f));
    craft.crew->setMaxSize(10);
    craft.crew->addMembers(8, 0);
    craft.log.events.clear();
    // Shrinking from 10 to 4 kills four of the eight crewmen. As this is a partial kill, no event
    // is sent.
    craft.crew->onBlockPlanChanged(*craft.plan);
    EXPECT_EQ(craft.crew->getMaxSize(), 4u);
    EXPECT_EQ(craft.crew->getSize(), 4u);
    EXPECT_TRUE(craft.log.events.empty());
}

TEST(Crew, BlocksOfAnySizeGiveCountsInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        glm::vec3 size;
        uint32_t maxSize;
        uint32_t mechanics;
    };
    // A damaged record or a script may hold such blocks.
    const Case cases[] = {
        {{1e8f, 1e8f, 1e7f}, uint32_t(std::numeric_limits<int>::max()), uint32_t(std::numeric_limits<int>::max())},
        {{1e10f, 1e10f, 1e10f}, uint32_t(std::numeric_limits<int>::max()), uint32_t(std::numeric_limits<int>::max())},
        {{nan, 1.0f, 1.0f}, 0u, 0u},
        {{-1e10f, 1e10f, 1e10f}, 0u, 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size.x);
        CrewedPlan quarters(c.size, 6);
        quarters.crew->onBlockPlanChanged(*quarters.plan);
        EXPECT_EQ(quarters.crew->getMaxSize(), c.maxSize);
        CrewedPlan hull(c.size);
        EXPECT_EQ(hull.crew->getRequiredMembers(4), c.mechanics);
        // No amount is expected here; the call, like the next one, only has to get through with
        // such extreme counts.
        static_cast<void>(hull.crew->getPayment());
        hull.crew->onBlockDestroyed(*hull.plan, *hull.plan->getRoot());
    }
}

TEST(Crew, TheTurretsCrewsJoinTheRequiredCrew)
{
    TurretShip ship;
    TurretParts gunners;
    gunners.crew = {{2, 2}};
    TurretParts mixed;
    mixed.crew = {{2, 1}, {3, 1}};
    ship.addTurret(gunners);
    ship.addTurret(mixed);
    const cp::Crew required = ship.ship->get<cp::Crew>().getRequiredCrew();
    // The crews of both turrets are summed per profession: 2 + 1 gunners and 1 miner. Four
    // specialists are too few to require a sergeant.
    EXPECT_EQ(required.getMemberMap(), (std::map<int, uint32_t>{{2, 3}, {3, 1}}));
    EXPECT_EQ(required.getSize(), 4u);
}
