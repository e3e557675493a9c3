/*
 * Checks cp::CargoBay by its effects: how much it takes in and gives up, how it counts space,
 * which events and replication records it sends, and how its stream, update and table forms read
 * back. Tests that need a working bay start from a Hold, which builds a craft in a scene, reports
 * cargo space through the plan and then attaches a recording receiver. Calls on the bay end up as
 * lines in the receiver's log, which is compared in order. Several tests clear that log after
 * filling the bay, so that only the step under test remains in it.
 */
#include "Components/CargoBay.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Persistence/DataBase.h"
#include "Persistence/GameValueEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "PlanTesting.h"
#include "Plans/BlockStatistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <list>
#include <map>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// The plural is the name plus "s", which the summary test relies on. Icon and description derive
// from the name too, so goods of different names differ in all their texts. Price comes last with
// a default because the space taken depends on the size alone.
TradingGood goodOfSize(const std::string& name, float size, float price = 10.0f)
{
    return TradingGood(name, name + "s", "Some " + name, "data/textures/icons/" + name + ".png", price, size);
}

BlockStatistics cargoStatistics(double space)
{
    BlockStatistics statistics;
    statistics.cargoSpace = space;
    return statistics;
}

// Writes "<good name> <delta>" for every change it hears of.
class RecordingCargoReceiver final : public cp::CargoBay::CallbackReceiver
{
public:
    // The delta is written as the bay passes it, not worked out from the contents, so the log
    // shows when a bay reports more units than it held.
    void onCargoChanged(cp::CargoBay&, const TradingGood& good, int delta) override
    {
        log.push_back(good.name + " " + std::to_string(delta));
    }

    EventLog log;
};

// A craft of one cube with a cargo bay (and stats bonuses unless left out),
// made in a scene so that every start-up step has run; its plan then reports
// the given cargo space. The receiver listens to the bay.
struct Hold
{
    // The order matters: the entity must exist before its plan can be given statistics, and the
    // receiver joins last so that building the hold leaves nothing in its log. The bay is given
    // the address of the member receiver, so a Hold must stay where it was built.
    explicit Hold(double space = 100, bool bonuses = true)
    {
        EntityDescriptor descriptor;
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(chainPlan(1));
        if (bonuses)
            descriptor.addComponent(cp::StatsBonuses());
        descriptor.addComponent(cp::CargoBay());
        entity = scene.createEntity(descriptor);
        plan().applyToPlan(cargoStatistics(space));
        bay().receivers.insert(&receiver);
    }

    cp::Plan& plan() { return entity->get<cp::Plan>(); }
    cp::CargoBay& bay() { return entity->get<cp::CargoBay>(); }

    CountingScene scene;
    Entity* entity = nullptr;
    RecordingCargoReceiver receiver;
};

// Good name to amount.
std::map<std::string, int> amountsOf(const cp::CargoBay& bay)
{
    // Leaves out prices, sizes and texts, so that a test can compare the contents as a plain map.
    std::map<std::string, int> amounts;
    for (const auto& [name, cargo] : bay.getGoods())
        amounts[name] = cargo.amount;
    return amounts;
}

// Writes kind, good and delta by hand, both numbers 32 bits wide, so that a change to the record's
// layout shows up in the tests. A bay applies records of kind 1; kinds 0 and 2 are used to see
// that they are ignored.
std::vector<uint8_t> changeRecord(int32_t kind, const TradingGood& good, int32_t delta)
{
    DataStream stream;
    stream << kind << good << delta;
    return bytesOf(stream);
}

} // namespace

TEST(CargoBay, AddsWhatFitsAndRemovesByTheRequestedAmount)
{
    Hold hold;
    const TradingGood ore = goodOfSize("ore", 3);

    // Only whole units are taken: 100 / 3 gives 33 units, which use 99. The rest of the request is
    // dropped without an error, and the event reports 33 rather than 50.
    hold.bay().addCargo(ore, 50);
    EXPECT_EQ(hold.bay().getCargoAmount("ore"), 33);
    EXPECT_EQ(hold.bay().getUsedSpace(), 99.0f);
    hold.bay().addCargo(ore, 10); // room for a third of a unit
    EXPECT_EQ(hold.bay().getCargoAmount("ore"), 33);

    // Removing zero units or a good that is not stored changes nothing and sends no event, which
    // is why neither call appears in the log below.
    hold.bay().removeCargo(ore, 0);
    hold.bay().removeCargo(goodOfSize("gold", 3), 5);
    // Only 33 units are there, so the bay is emptied and the used space returns to 0, yet the
    // event carries the requested -40.
    hold.bay().removeCargo(ore, 40);
    EXPECT_TRUE(hold.bay().empty());
    EXPECT_EQ(hold.bay().getUsedSpace(), 0.0f);
    EXPECT_EQ(hold.bay().getCargoAmount("ore"), 0);
    EXPECT_THAT(hold.receiver.log, ElementsAre("ore 33", "ore -40"));
}

TEST(CargoBay, AddingAndRemovingInPartsKeepsTheStoredGood)
{
    Hold hold;
    const TradingGood ore = goodOfSize("ore", 2, 10);
    TradingGood cheaper = ore;
    cheaper.price = 1;
    cheaper.size = 4; // counted for the used space, but not stored

    // Used space is a running sum: 10 units of 2 make 20, then 5 units of the cheaper good at its
    // own size 4 add another 20, giving 40. The entry is found by name, so the second call raises
    // the amount and leaves the stored price at 10.
    hold.bay().addCargo(ore, 10);
    hold.bay().addCargo(cheaper, 5);
    EXPECT_EQ(hold.bay().getCargoAmount("ore"), 15);
    EXPECT_EQ(hold.bay().getUsedSpace(), 40.0f);
    EXPECT_EQ(hold.bay().getGoods().at("ore").good.price, 10.0f);

    // Five units at the stored size 2 free 10, so 40 falls to 30; the passed size 4 would have
    // freed 20. The ten units left would take 20 if counted afresh, which shows that the used
    // space is carried along and not recomputed.
    hold.bay().removeCargo(cheaper, 5); // the stored size counts
    EXPECT_EQ(hold.bay().getCargoAmount("ore"), 10);
    EXPECT_EQ(hold.bay().getUsedSpace(), 30.0f);
    EXPECT_THAT(hold.receiver.log, ElementsAre("ore 10", "ore 5", "ore -5"));
}

TEST(CargoBay, AGoodThatTakesNoRoomOrHasNoneLeftIsNotAdded)
{
    struct Case
    {
        const char* name;
        float size;
        int amount;
    };
    // Each row must leave the bay untouched. The hold has space 100, so size 101 misses by one,
    // and NaN has to be caught on its own because comparisons such as size <= 0 are false for it.
    // In the last row the quotient of space and size does not fit in an int, so it must not be
    // converted unchecked.
    const Case cases[] = {
        {"size 0", 0.0f, 5},
        {"NaN size", std::numeric_limits<float>::quiet_NaN(), 5},
        {"bigger than the hold", 101.0f, 1},
        {"no amount", 1.0f, 0},
        {"negative amount", 1.0f, -3},
        {"room beyond int", 1e-30f, 1}, // 1e32 units would fit
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new hold for each case keeps a good wrongly accepted in one from failing the next.
        Hold hold;
        hold.bay().addCargo(goodOfSize("x", test.size), test.amount);
        EXPECT_TRUE(hold.bay().empty());
        EXPECT_THAT(hold.receiver.log, IsEmpty());
    }
}

TEST(CargoBay, SpaceFollowsThePlanAndTheCargoHoldBonus)
{
    Hold hold(100);
    const TradingGood crate = goodOfSize("crate", 10);
    hold.bay().addCargo(crate, 8);

    // Eight crates of 10 use 80, so with space 50 the free space is 50 - 80 = -30. Code that
    // divides the free space by a size must therefore cope with a negative value; here the further
    // crate is simply refused.
    hold.plan().applyToPlan(cargoStatistics(50)); // the goods stay
    EXPECT_EQ(hold.bay().getSpace(), 50.0f);
    EXPECT_EQ(hold.bay().getFreeSpace(), -30.0f);
    EXPECT_EQ(hold.bay().getCargoAmount("crate"), 8);
    hold.bay().addCargo(crate, 1);
    EXPECT_EQ(hold.bay().getCargoAmount("crate"), 8);

    // The bonus takes effect without the plan being applied again: 50 * 2 = 100. It also stays for
    // later plan changes, where 60 * 2 = 120.
    hold.entity->get<cp::StatsBonuses>().addMultiplier(int(cp::StatType::CargoHold), 2.0f);
    EXPECT_EQ(hold.bay().getSpace(), 100.0f);
    hold.plan().applyToPlan(cargoStatistics(60));
    EXPECT_EQ(hold.bay().getSpace(), 120.0f);
    // Changes of space and the refused crate send no event; only the first addition is heard.
    EXPECT_THAT(hold.receiver.log, ElementsAre("crate 8"));

    // Either argument may be null. Without a plan there is no space to multiply, so the result is
    // 0; without bonuses the plan's 60 counts unchanged.
    hold.bay().updateSpace(nullptr, &hold.entity->get<cp::StatsBonuses>());
    EXPECT_EQ(hold.bay().getSpace(), 0.0f);
    hold.bay().updateSpace(&hold.plan(), nullptr);
    EXPECT_EQ(hold.bay().getSpace(), 60.0f);

    // A craft that has no cp::StatsBonuses component at all still gets the plan's space.
    Hold plain(70, false);
    EXPECT_EQ(plain.bay().getSpace(), 70.0f);
}

TEST(CargoBay, ChangesGoToReplicationAsRecordsThatAReplicaRepeats)
{
    // Declared before the hold, so that it is in place when the bay changes and collects the
    // records sent.
    RecordedReplication replication;
    Hold hold;
    const TradingGood ore = goodOfSize("ore", 3);
    hold.bay().addCargo(ore, 20);
    // Only 20 units are stored, but the record says -25, like the event. The replica gets the same
    // result because it limits the removal to its own stock in the same way.
    hold.bay().removeCargo(ore, 25);
    ASSERT_EQ(replication.records.size(), 2u);
    EXPECT_EQ(replication.records[0].bytes, changeRecord(1, ore, 20));
    EXPECT_EQ(replication.records[1].bytes, changeRecord(1, ore, -25));
    EXPECT_TRUE(replication.records[0].important);

    Hold replica;
    // Applying a record makes the replica's bay send one too, and a vector that grows during the
    // loop could invalidate the loop's iterators.
    const std::vector<RecordedReplication::Record> records = replication.records; // the replica adds its own
    for (const auto& record : records)
    {
        DataStream stream = streamOf(record.bytes);
        replica.bay().deserializeUpdate(stream);
        EXPECT_EQ(stream.getBytesLeft(), 0u);
    }
    EXPECT_THAT(replica.receiver.log, ElementsAre("ore 20", "ore -25"));
    EXPECT_TRUE(replica.bay().empty());
}

TEST(CargoBay, TheUpdateFormAppliesOnlyChangeRecords)
{
    Hold hold;
    const TradingGood ore = goodOfSize("ore", 1);
    hold.bay().addCargo(ore, 8);
    hold.receiver.log.clear();

    DataStream written;
    hold.bay().serializeUpdate(written);
    // The four bytes are a 32-bit kind of 0 and nothing else. A reader ignores that kind, so a
    // regular update never alters the goods; changes travel in their own records.
    EXPECT_EQ(bytesOf(written), std::vector<uint8_t>({0, 0, 0, 0}));

    struct Case
    {
        std::vector<uint8_t> record;
        int amountAfter;
        std::vector<std::string> told;
    };
    // Every case starts from 8 units, so -5 leaves 3 and 4 gives 12. INT32_MIN has no positive
    // counterpart in an int, so the removal is limited to 2147483647 units, which empties the bay
    // and is reported as that number negated.
    const Case cases[] = {
        {changeRecord(1, ore, -5), 3, {"ore -5"}}, {changeRecord(1, ore, 4), 12, {"ore 4"}},
        {changeRecord(1, ore, 0), 8, {}},          {changeRecord(0, ore, -5), 8, {}}, // nothing to apply
        {changeRecord(2, ore, -5), 8, {}},         {changeRecord(1, ore, INT32_MIN), 0, {"ore -2147483647"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.amountAfter);
        Hold replica;
        replica.bay().addCargo(ore, 8);
        // Drops the event of the filling above, so that the log holds only what the record caused.
        replica.receiver.log.clear();
        DataStream stream = streamOf(test.record);
        replica.bay().deserializeUpdate(stream);
        EXPECT_EQ(replica.bay().getCargoAmount("ore"), test.amountAfter);
        EXPECT_EQ(replica.receiver.log, test.told);
    }
}

TEST(CargoBay, DestroysWholeUnitsUntilTheVolumeIsGone)
{
    Hold hold;
    hold.bay().addCargo(goodOfSize("ore", 2), 4);
    hold.bay().addCargo(goodOfSize("ice", 2), 4);
    hold.receiver.log.clear();

    const std::list<cp::CargoBay::Cargo> destroyed = hold.bay().destroyCargo(5);

    // 3 units of 2 reach 5; one event per good hit, with minus its units.
    int units = 0;
    // The test does not fix how the three units are split between ore and ice, so the expected
    // events are built from the returned list. This still ties the two together: same goods, same
    // order, opposite sign.
    std::vector<std::string> expected;
    for (const auto& cargo : destroyed)
    {
        units += cargo.amount;
        expected.push_back(cargo.good.name + " " + std::to_string(-cargo.amount));
    }
    EXPECT_EQ(units, 3);
    EXPECT_EQ(hold.receiver.log, expected);
    // Eight units less three leave five, which at size 2 use 10. The destroyed volume is 6, more
    // than the 5 asked for, because units are not split.
    EXPECT_EQ(hold.bay().getCargoAmount("ore") + hold.bay().getCargoAmount("ice"), 5);
    EXPECT_EQ(hold.bay().getUsedSpace(), 10.0f);
}

TEST(CargoBay, DestroyingMoreThanIsStoredEmptiesTheBay)
{
    Hold hold;
    hold.bay().addCargo(goodOfSize("ore", 2), 2);
    hold.receiver.log.clear();

    // A volume of zero or below destroys nothing and sends no event.
    EXPECT_THAT(hold.bay().destroyCargo(0), IsEmpty());
    EXPECT_THAT(hold.bay().destroyCargo(-1), IsEmpty());
    // Two units of 2 hold only a volume of 4, so the request for 50 stops when the bay is empty.
    // Unlike removeCargo, the event gives the units actually lost, -2.
    const auto destroyed = hold.bay().destroyCargo(50);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed.front().amount, 2);
    EXPECT_TRUE(hold.bay().empty());
    EXPECT_EQ(hold.bay().getUsedSpace(), 0.0f);
    EXPECT_THAT(hold.receiver.log, ElementsAre("ore -2"));
    EXPECT_THAT(hold.bay().destroyCargo(5), IsEmpty());
}

TEST(CargoBay, SummarisesTheThreeLargestGoods)
{
    struct Case
    {
        std::map<std::string, int> amounts;
        std::string summary;
    };
    // Goods are ordered by falling amount and shown by their plural. In the third row d has the
    // smallest amount and is left out as the fourth.
    const Case cases[] = {
        {{}, ""},
        {{{"a", 2}}, "as"},
        {{{"a", 5}, {"b", 3}, {"c", 3}, {"d", 1}}, "as, cs, bs"}, // equal amounts: later name first
        {{{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}, "ds, cs, bs"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.summary);
        Hold hold(1000);
        for (const auto& [name, amount] : test.amounts)
            hold.bay().addCargo(goodOfSize(name, 1), amount);
        EXPECT_EQ(hold.bay().getCargoSummary(), test.summary);
    }
}

TEST(CargoBay, TheFullFormRestoresGoodsAndUsedSpaceSilently)
{
    Hold hold;
    hold.bay().addCargo(goodOfSize("ore", 2.5f), 4);
    hold.bay().addCargo(goodOfSize("ice", 1), 7);
    DataStream stream;
    // The used space is not written: the form has only the space, the count and the goods with
    // their amounts. A reader has to rebuild it, here as 7 * 1 + 4 * 2.5 = 17.
    hold.bay().serialize(stream);
    // Space, count, then the goods in name order: ice first.
    DataStream expected;
    expected << 100.0f << int32_t(2) << goodOfSize("ice", 1) << int32_t(7) << goodOfSize("ore", 2.5f) << int32_t(4);
    EXPECT_EQ(bytesOf(stream), bytesOf(expected));

    // Starting with no space shows that the 100 checked below comes from the stream and not from
    // the plan.
    Hold read(0);
    read.bay().addCargo(goodOfSize("old", 0.0f), 1);
    read.bay().deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(amountsOf(read.bay()), (std::map<std::string, int>{{"ice", 7}, {"ore", 4}}));
    EXPECT_EQ(read.bay().getUsedSpace(), 17.0f);
    EXPECT_EQ(read.bay().getSpace(), 100.0f);
    EXPECT_TRUE(read.bay() == hold.bay());
    EXPECT_THAT(read.receiver.log, IsEmpty());
}

TEST(CargoBay, TheTableFormKeepsTheGoodsInASubTableOfTheEntity)
{
    Hold hold;
    // The index must equal the key of the row made below, as both stand for the same entity.
    hold.entity->setIndex(7);
    hold.bay().addCargo(goodOfSize("ore", 2.5f), 4);
    hold.bay().addCargo(goodOfSize("ice", 1), 7);
    DataBase base;
    DataTable& rows = *base.createTable("entities", columnTypeId<int>);
    rows.newRow(7);
    hold.bay().saveToTable(rows);

    // The 7 in the name is the entity's number, which keeps the goods of different entities in one
    // database apart. The rows have no keys and are found by position, in name order.
    DataTable* goods = base.getTable("200_7_CargoBay");
    EXPECT_FALSE(goods->hasKeys());
    ASSERT_EQ(goods->getRowCount(), 2u);
    const DataTable::Row first = goods->getRow(0);
    // None of the expected values equals the second argument of get, so a result that merely fell
    // back on that argument would fail.
    EXPECT_EQ(first.get("name", ""), "ice");
    EXPECT_EQ(first.get("plural", ""), "ices");
    EXPECT_EQ(first.get("icon", ""), "data/textures/icons/ice.png");
    EXPECT_EQ(first.get("description", ""), "Some ice");
    EXPECT_EQ(first.get("amount", 0), 7);
    EXPECT_EQ(first.get("price", 0.0f), 10.0f);
    EXPECT_EQ(first.get("size", 0.0f), 1.0f);

    // This entity was not given index 7, so the sub-table has to be found through the key of the
    // current row.
    Hold read(0);
    read.bay().loadFromTable(rows);
    EXPECT_EQ(amountsOf(read.bay()), (std::map<std::string, int>{{"ice", 7}, {"ore", 4}}));
    EXPECT_EQ(read.bay().getGoods().at("ore").good.description, "Some ore");
    EXPECT_EQ(read.bay().getUsedSpace(), 17.0f);
    EXPECT_EQ(read.bay().getSpace(), 100.0f);
    EXPECT_THAT(read.receiver.log, IsEmpty());

    // The sub-table is created by each save, so a second save of the same entity into the same
    // database fails. Every save needs a fresh database.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { hold.bay().saveToTable(rows); }),
              "table 200_7_CargoBay exists already");
}

TEST(CargoBay, TheTableFormNeedsTheKeyOfTheRow)
{
    DataBase base;
    DataTable& unkeyed = *base.createTable("unkeyed");
    unkeyed.newRow();
    DataTable& keyed = *base.createTable("keyed", columnTypeId<int>);
    keyed.newRow(3);
    // A bay without an entity is enough, because loading takes the number from the row: key 3
    // leads to the name 200_3_CargoBay. A table without keys is refused with a different exception
    // type, before any sub-table is looked for.
    cp::CargoBay bay;

    EXPECT_EQ(errorOf<std::invalid_argument>([&] { bay.loadFromTable(unkeyed); }), "table has no keys");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { bay.loadFromTable(keyed); }), "table 200_3_CargoBay doesn't exist");
}

TEST(CargoBay, EqualityComparesNamesAmountsSizesAndPrices)
{
    struct Case
    {
        const char* change;
        void (*apply)(TradingGood& good, int& amount);
        bool equal;
    };
    // Description and icon are not compared, but the plural is. Price and size are compared
    // without a tolerance, so a difference of 0.001 already counts. The lambdas capture nothing,
    // which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"nothing", [](TradingGood&, int&) {}, true},
        {"description", [](TradingGood& good, int&) { good.description = "other"; }, true},
        {"icon", [](TradingGood& good, int&) { good.icon = "other.png"; }, true},
        {"amount", [](TradingGood&, int& amount) { amount = 2; }, false},
        {"plural", [](TradingGood& good, int&) { good.plural = "other"; }, false},
        {"price", [](TradingGood& good, int&) { good.price += 0.001f; }, false},
        {"size", [](TradingGood& good, int&) { good.size += 0.001f; }, false},
        {"name", [](TradingGood& good, int&) { good.name = "other"; }, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        Hold a(100);
        Hold b(50); // the space does not count
        TradingGood good = goodOfSize("ore", 1);
        int amount = 3;
        a.bay().addCargo(good, amount);
        // Runs between the two additions, so a holds the untouched good and b the changed one.
        test.apply(good, amount);
        b.bay().addCargo(good, amount);
        EXPECT_EQ(a.bay() == b.bay(), test.equal);
        EXPECT_EQ(a.bay() != b.bay(), !test.equal);
    }
    // The ore is the same in both bays, so only a comparison that notices the extra good tells
    // them apart.
    Hold more;
    more.bay().addCargo(goodOfSize("ore", 1), 3);
    more.bay().addCargo(goodOfSize("ice", 1), 3);
    Hold fewer;
    fewer.bay().addCargo(goodOfSize("ore", 1), 3);
    EXPECT_FALSE(more.bay() == fewer.bay());
}

TEST(CargoBay, ACloneHasTheGoodsButNoReceiver)
{
    Hold hold;
    hold.bay().addCargo(goodOfSize("ore", 2), 5);
    // The caller owns what clone returns. The copy carries the used space and the space with it,
    // although it is in no scene whose plan could report them.
    const std::unique_ptr<cp::CargoBay> clone(static_cast<cp::CargoBay*>(hold.bay().clone()));
    EXPECT_TRUE(*clone == hold.bay());
    EXPECT_EQ(clone->getUsedSpace(), 10.0f);
    EXPECT_EQ(clone->getSpace(), 100.0f);
    EXPECT_THAT(clone->receivers, IsEmpty());
}
