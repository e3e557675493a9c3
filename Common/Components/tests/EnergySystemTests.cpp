/*
 * Checks how a craft's energy system takes its generation, capacity and charge rate from the plan
 * and the stats bonuses, shares energy among the consumers by priority, and keeps what is left.
 * EnergyCraft creates the entity in a scene, which lets the system collect its consumers, and then
 * feeds statistics through the plan. Tests of pure arithmetic use a bare system with setters and
 * addConsumer instead. Recorded replication shows which priority changes are sent, and other tests
 * read such records back, store the energy and clone the system.
 */
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "EnergyTesting.h"
#include "PlanTesting.h"
#include "Plans/BlockStatistics.h"
#include "TestComponents.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <typeinfo>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace
{

using TestTurrets = TestConsumer<cp::ComponentType::Turrets>;
using TestShipSystem = TestConsumer<cp::ComponentType::ShipSystem>;
using TestHangar = TestConsumer<cp::ComponentType::Hangar>;
using TestLifeSupport = TestConsumer<cp::ComponentType::LifeSupport>;
using TestThrusters = TestConsumer<cp::ComponentType::Thrusters>;
using TestHyperspaceEngine = TestConsumer<cp::ComponentType::HyperspaceEngine>;
using TestIntegrity = TestConsumer<cp::ComponentType::StructuralIntegrity>;

// Statistics that generate and store the given amounts.
BlockStatistics energyStatistics(double generated, double storable)
{
    BlockStatistics statistics;
    statistics.energyGeneration = generated;
    statistics.energyStorage = storable;
    return statistics;
}

// A craft of one cube with an energy system, stats bonuses unless left out,
// and the given components, made in a scene so that every start-up step has
// run; then its plan reports the given energy statistics.
struct EnergyCraft
{
    explicit EnergyCraft(const std::vector<const cp::BaseComponent*>& parts, bool bonuses = true,
                         const BlockStatistics& statistics = energyStatistics(100, 3000))
    {
        // Statistics are applied after creation, because the system then already listens to the
        // plan and recomputes from them. By default 100 is generated per second and 3000 fits, so
        // up to 3000 / 30 = 100 can be charged per second.
        EntityDescriptor descriptor;
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(chainPlan(1));
        descriptor.addComponent(cp::EnergySystem());
        if (bonuses)
            descriptor.addComponent(cp::StatsBonuses());
        for (const cp::BaseComponent* part : parts)
            descriptor.addComponent(*part);
        entity = scene.createEntity(descriptor);
        plan().applyToPlan(statistics);
    }

    cp::Plan& plan() { return entity->get<cp::Plan>(); }
    cp::EnergySystem& store() { return entity->get<cp::EnergySystem>(); }
    // For crafts made with bonuses; without them the entity has no such component.
    cp::StatsBonuses& bonuses() { return entity->get<cp::StatsBonuses>(); }
    // The component the entity holds, not the object that was passed to the constructor.
    template <typename T> T& part() { return entity->get<T>(); }

    CountingScene scene;
    Entity* entity = nullptr;
};

// The ids of the consumers in a group or list.
template <typename Consumers> std::vector<int> consumerTypes(const Consumers& consumers)
{
    std::vector<int> types;
    for (const cp::EnergyConsumer* consumer : consumers)
        types.push_back(consumer->getType());
    // Sorted, so that the result does not depend on the order within a group. A test that cares
    // about the order has to read the consumers itself.
    std::sort(types.begin(), types.end());
    return types;
}

std::map<int, std::vector<int>> groupsOf(const cp::EnergySystem& store)
{
    // Groups that lost their last consumer appear with an empty list.
    std::map<int, std::vector<int>> groups;
    for (const auto& [priority, group] : store.getPriorityGroups())
        groups[priority] = consumerTypes(group);
    return groups;
}

std::vector<uint8_t> priorityRecord(int type, int priority)
{
    DataStream stream;
    // Kind byte 1, then type and priority as 32-bit integers, lowest byte first: 9 bytes. Kind 0
    // carries the energy instead.
    stream << char(1) << int32_t(type) << int32_t(priority);
    return bytesOf(stream);
}

} // namespace

TEST(EnergySystem, ActivationCollectsTheConsumersInAscendingTypeIdWithTheirDefaultPriorities)
{
    // Made before the craft, so that anything sent during its creation would be recorded.
    RecordedReplication replication;
    const TestTurrets turrets(5, 1);
    const TestShipSystem shipSystem(7, 10'000'000);
    const TestHangar hangar(0, 1);
    const TestShield shield(20, 2);
    const TestLifeSupport lifeSupport(3, 25);
    const TestEngine engine(40, 2);
    const TestThrusters thrusters(10, 5);
    const TestHyperspaceEngine hyperspace(0, 1);
    const TestIntegrity integrity(2, 3);
    const TestComponent<cp::ComponentType::Crew> crew; // no consumer
    // The parts are handed over out of type order, so the ascending order checked below has to
    // come from the system. The crew must be left out.
    EnergyCraft craft(
        {&integrity, &hyperspace, &thrusters, &engine, &lifeSupport, &shield, &hangar, &shipSystem, &turrets, &crew});

    std::vector<int> order;
    for (const cp::EnergyConsumer* consumer : craft.store().getConsumers())
    {
        order.push_back(consumer->getType());
        // The system is registered once with each consumer, which is how it hears of later
        // priority changes.
        EXPECT_THAT(consumer->receivers, ElementsAre(&craft.store()));
    }
    EXPECT_THAT(order, ElementsAre(206, 208, 210, 301, 302, 303, 304, 305, 308));
    const std::map<int, std::vector<int>> groups = {{1, {206, 210, 305}}, {2, {301, 303}}, {3, {308}},
                                                    {5, {304}},           {25, {302}},     {10'000'000, {208}}};
    EXPECT_EQ(groupsOf(craft.store()), groups);
    // Fixing the defaults announced nothing.
    EXPECT_THAT(replication.records, IsEmpty());
    // The demands add up: 5 + 7 + 0 + 20 + 3 + 40 + 10 + 0 + 2 = 87.
    EXPECT_EQ(craft.store().getConsumption(), 87.0);
}

TEST(EnergySystem, RecomputesFromThePlanAndTheBonusesOfStats10To12)
{
    // The charge rate is a share of the capacity per second, one thirtieth without bonuses.
    const float third = float(1.0 / 30.0);
    struct Case
    {
        const char* name;
        bool bonuses;
        void (*add)(cp::StatsBonuses&);
        double generated, storable, chargeRate;
    } const cases[] = {
        {"no bonus component: the plan's values", false, nullptr, 123.4, 5000.3, 1.0 / 30.0},
        // Passed through float even without a bonus.
        {"no bonus", true, [](cp::StatsBonuses&) {}, double(123.4f), double(5000.3f), double(third)},
        {"bonuses", true,
         [](cp::StatsBonuses& bonuses)
         {
             bonuses.addMultiplier(10, 2.0f);
             bonuses.addAbsoluteBias(11, 100.0f);
             bonuses.addBaseMultiplier(12, 1.0f);
         },
         double(123.4f * 2.0f), double(5000.3f + 100.0f), double(third * 2.0f)},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EnergyCraft craft({}, row.bonuses, energyStatistics(123.4, 5000.3));
        // Added after the statistics, so the system has to recompute when a bonus changes, without
        // a new plan.
        if (row.add != nullptr)
            row.add(craft.bonuses());
        EXPECT_EQ(craft.store().getGeneratedEnergy(), row.generated);
        EXPECT_EQ(craft.store().getStorableEnergy(), row.storable);
        EXPECT_EQ(craft.store().getChargeRate(), row.chargeRate);
    }
}

TEST(EnergySystem, ALowerCapacityCutsTheStoreAndAHigherOneAddsNothing)
{
    EnergyCraft craft({});
    craft.store().setEnergy(2500);
    // 2500 is cut to 1000. Halving the capacity by a bonus then cuts it to 500.
    craft.plan().applyToPlan(energyStatistics(100, 1000));
    EXPECT_EQ(craft.store().getEnergy(), 1000.0);
    craft.bonuses().addMultiplier(11, 0.5f);
    EXPECT_EQ(craft.store().getEnergy(), 500.0);
    craft.plan().applyToPlan(energyStatistics(100, 8000));
    // The bonus still holds: 8000 * 0.5 = 4000. The larger capacity leaves the stored 500 as it
    // is.
    EXPECT_EQ(craft.store().getStorableEnergy(), 4000.0);
    EXPECT_EQ(craft.store().getEnergy(), 500.0);
}

TEST(EnergySystem, ServesTheGroupsInAscendingPriorityAndChargesUpToItsRate)
{
    struct Member
    {
        int priority;
        double demand;
    };
    struct Case
    {
        const char* name;
        double generated, storable, stored;
        std::vector<Member> members;
        float step;
        std::vector<float> factors; // in the order of members
        double storedAfter, surplus;
    } const cases[] = {
        // 100 in; group 1 takes 30, group 2 gets the 70 left of 120; net 100 - 150 < 0.
        {"generation short of demand", 100, 3000, 0, {{1, 30}, {2, 120}}, 1, {1, float(70.0 / 120.0)}, 0, 0},
        {"one factor for a whole group", 0, 100, 20, {{1, 10}, {1, 30}}, 1, {0.5f, 0.5f}, 0, 0},
        {"no demand, empty store", 0, 100, 0, {{1, 0}}, 1, {1}, 0, 0},
        {"served after the store ran dry", 0, 100, 10, {{1, 10}, {2, 5}}, 1, {1, 0}, 0, 0},
        // Grows by at most 300 / 30 per second; the rest is surplus.
        {"charging", 10, 300, 0, {}, 1, {}, 10, 0},
        {"charge limit", 50, 300, 0, {}, 1, {}, 10, 40},
        {"charge limit in a short step", 50, 300, 100, {{3, 20}}, 0.5f, {1}, 105, 10},
        {"full store", 50, 300, 295, {}, 1, {}, 300, 40},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        cp::EnergySystem store;
        store.setGeneratedEnergy(row.generated);
        // The capacity has to be set before the energy: 295 would otherwise be cut at the default
        // capacity of 100.
        store.setStorableEnergy(row.storable);
        store.setEnergy(row.stored);
        std::vector<std::unique_ptr<TestEngine>> members;
        for (const Member& member : row.members)
        {
            // The system keeps pointers to the consumers, so each lives on the heap and stays put
            // while the vector grows.
            members.push_back(std::make_unique<TestEngine>(member.demand, member.priority));
            store.addConsumer(members.back().get());
        }

        store.update(row.step);
        std::vector<float> factors;
        for (const auto& member : members)
            factors.push_back(member->getEnergyFactor());
        EXPECT_EQ(factors, row.factors);
        EXPECT_DOUBLE_EQ(store.getEnergy(), row.storedAfter);
        EXPECT_DOUBLE_EQ(store.getSurplusEnergy(), row.surplus);
    }
}

TEST(EnergySystem, UpdatesInEveryStepAsleepOrNotAndInTheWeakUpdate)
{
    // Held still: a frame whose sub-steps outlast its time step on the wall
    // clock drops the rest, and the energy counts both sub-steps.
    const ManualTimeSource stillClock;
    EnergyCraft craft({});
    ASSERT_TRUE(craft.store().hasWeakUpdate());
    // Two sub-steps of 0.05 s at 100 per second.
    craft.scene.update(0.1f);
    EXPECT_NEAR(craft.store().getEnergy(), 10.0, 1e-5);
    craft.scene.putToSleep(craft.entity);
    // Asleep, the craft gets its time through the weak update: 0.5 s at 100 per second adds 50.
    craft.scene.weakUpdate(0.5f);
    EXPECT_NEAR(craft.store().getEnergy(), 60.0, 1e-5);
    // Still asleep, yet the normal step counts too and adds another 5.
    craft.scene.update(0.05f);
    EXPECT_NEAR(craft.store().getEnergy(), 65.0, 1e-5);
}

TEST(EnergySystem, ConsumingTakesTheSurplusFirst)
{
    struct Case
    {
        double surplus, stored, amount;
        double surplusAfter, storedAfter;
    } const cases[] = {
        {10, 100, 15, 0, 95},
        {10, 100, 4, 6, 100},
        {0, 100, 150, 0, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.amount);
        cp::EnergySystem store;
        store.setStorableEnergy(300);
        // What the charge limit of 10 per second cuts off is the surplus.
        store.setGeneratedEnergy(10 + row.surplus);
        store.update(1.0f);
        // Set after the update, which changed the store; setEnergy leaves the surplus as it is.
        store.setEnergy(row.stored);
        // Makes sure that the setup gave the wanted surplus before it is spent.
        ASSERT_DOUBLE_EQ(store.getSurplusEnergy(), row.surplus);

        store.consumeEnergy(row.amount);
        EXPECT_DOUBLE_EQ(store.getSurplusEnergy(), row.surplusAfter);
        EXPECT_DOUBLE_EQ(store.getEnergy(), row.storedAfter);
    }
}

TEST(EnergySystem, SettersKeepTheStoreWithinItsCapacity)
{
    cp::EnergySystem store;
    EXPECT_EQ(store.getGeneratedEnergy(), 10.0);
    EXPECT_EQ(store.getStorableEnergy(), 100.0);
    EXPECT_EQ(store.getChargeRate(), 1.0 / 30.0);
    store.setEnergy(150);
    EXPECT_EQ(store.getEnergy(), 100.0);
    // A negative amount takes energy out, and the result is held at 0 as with setEnergy.
    store.addEnergy(-30);
    EXPECT_EQ(store.getEnergy(), 70.0);
    store.addEnergy(-80);
    EXPECT_EQ(store.getEnergy(), 0.0);
    store.setEnergy(60);
    store.setStorableEnergy(40);
    EXPECT_EQ(store.getEnergy(), 40.0);
    // Making room again does not bring back the 20 lost to the lower capacity.
    store.setStorableEnergy(90);
    EXPECT_EQ(store.getEnergy(), 40.0);
    store.setEnergy(-5);
    EXPECT_EQ(store.getEnergy(), 0.0);
}

TEST(EnergySystem, ANewPriorityMovesTheConsumerAndIsAnnounced)
{
    const TestEngine engine(40, 2);
    const TestShield shield(20, 2);
    EnergyCraft craft({&engine, &shield});
    // Made after the craft, so the list starts with the first change below.
    RecordedReplication replication;

    craft.part<TestEngine>().setPriority(7);
    // The same value again: the engine does not tell the system, so two records are expected for
    // three calls.
    craft.part<TestEngine>().setPriority(7);
    craft.part<TestShield>().setPriority(9);

    ASSERT_EQ(replication.records.size(), 2u);
    EXPECT_EQ(replication.records[0].bytes, priorityRecord(303, 7));
    // The bytes spelled out: 303 is 0x012F, so 0x2F comes before 1.
    EXPECT_EQ(replication.records[0].bytes, std::vector<uint8_t>({1, 0x2F, 1, 0, 0, 7, 0, 0, 0}));
    EXPECT_TRUE(replication.records[0].important);
    EXPECT_EQ(replication.records[1].bytes, priorityRecord(301, 9));
    // The emptied group stays; the list keeps its order.
    const std::map<int, std::vector<int>> groups = {{2, {}}, {7, {303}}, {9, {301}}};
    EXPECT_EQ(groupsOf(craft.store()), groups);
    EXPECT_THAT(consumerTypes(craft.store().getConsumers()), ElementsAre(301, 303));
    EXPECT_EQ(craft.store().getConsumers().front()->getType(), 301);

    // The craft has no consumer of type 304. The record is sent as asked, without looking the
    // consumer up.
    craft.store().sendPriority(304, 12);
    EXPECT_EQ(replication.records.back().bytes, priorityRecord(304, 12));
}

TEST(EnergySystem, UpdateRecordsOfBothKindsAreReadByTheirFirstByte)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> record;
        size_t bytesLeft;
        double energy;
        int enginePriority;
        size_t announced;
    } const cases[] = {
        // Energy 5000, above the capacity: taken as it is.
        {"energy", {0, 0, 0, 0, 0, 0, 0x88, 0xB3, 0x40}, 0, 5000, 2, 0},
        {"engine priority", priorityRecord(303, 4), 0, 50, 4, 1},
        {"same engine priority", priorityRecord(303, 2), 0, 50, 2, 0},
        {"absent hyperspace engine", priorityRecord(305, 4), 0, 50, 2, 0},
        {"plan, no consumer", priorityRecord(3, 4), 0, 50, 2, 0},
        {"unknown kind", {2, 0x2F, 1, 0, 0, 4, 0, 0, 0}, 9, 50, 2, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const TestEngine engine(40, 2);
        EnergyCraft craft({&engine});
        craft.store().setEnergy(50);
        RecordedReplication replication;

        DataStream stream = streamOf(row.record);
        craft.store().deserializeUpdate(stream);
        EXPECT_EQ(stream.getBytesLeft(), row.bytesLeft);
        EXPECT_EQ(craft.store().getEnergy(), row.energy);
        EXPECT_EQ(craft.part<TestEngine>().getStoredPriority(), row.enginePriority);
        // The emptied group 2 stays, so the highest group is the engine's, whether it kept 2 or
        // moved to 4.
        EXPECT_EQ(craft.store().getPriorityGroups().rbegin()->first, row.enginePriority);
        EXPECT_EQ(replication.records.size(), row.announced);
    }
}

TEST(EnergySystem, StoredFormsHoldTheEnergy)
{
    cp::EnergySystem store;
    store.setEnergy(62.5);
    DataStream full;
    store.serialize(full);
    EXPECT_EQ(bytesOf(full), std::vector<uint8_t>({0, 0, 0, 0, 0, 0x40, 0x4F, 0x40}));
    DataStream update;
    store.serializeUpdate(update);
    // The same 8 bytes as the full form, behind kind byte 0.
    EXPECT_EQ(bytesOf(update), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0x40, 0x4F, 0x40}));

    // 5000 as a double, far above the default capacity of 100. Reading takes it uncut, unlike
    // setEnergy.
    DataStream above = streamOf({0, 0, 0, 0, 0, 0x88, 0xB3, 0x40});
    cp::EnergySystem read;
    read.deserialize(above);
    EXPECT_EQ(read.getEnergy(), 5000.0);

    DataTable table(nullptr);
    table.newRow();
    store.saveToTable(table);
    EXPECT_EQ(table.get("energy", 0.0), 62.5);
    read.loadFromTable(table);
    EXPECT_EQ(read.getEnergy(), 62.5);
    // Without the column the energy falls to 0; the 62.5 loaded before is not kept.
    read.loadFromTable(DataTable(nullptr));
    EXPECT_EQ(read.getEnergy(), 0.0);
    DataTable wrong(nullptr);
    wrong.newRow();
    // A float where a double is expected fails to load instead of being converted.
    wrong.set("energy", 62.5f);
    EXPECT_THROW(read.loadFromTable(wrong), std::bad_cast);
}

TEST(EnergySystem, ACloneKeepsTheValuesAndCollectsItsOwnConsumers)
{
    const TestEngine engine(40, 2);
    EnergyCraft craft({&engine});
    craft.store().setEnergy(70);
    // The engine uses 40 of the 100 generated and the other 60 are stored, so the clone is
    // compared at 70 + 60 = 130.
    craft.store().update(1.0f);
    const std::unique_ptr<cp::EnergySystem> clone(static_cast<cp::EnergySystem*>(craft.store().clone()));
    EXPECT_EQ(clone->getEntity(), craft.entity);
    EXPECT_EQ(clone->getGeneratedEnergy(), craft.store().getGeneratedEnergy());
    EXPECT_EQ(clone->getStorableEnergy(), craft.store().getStorableEnergy());
    EXPECT_EQ(clone->getChargeRate(), craft.store().getChargeRate());
    EXPECT_EQ(clone->getEnergy(), craft.store().getEnergy());
    EXPECT_EQ(clone->getSurplusEnergy(), craft.store().getSurplusEnergy());
    // The clone has not been through a start-up, so it knows no consumers. Taking over the
    // source's lists would tie it to consumers that do not report to it.
    EXPECT_THAT(clone->getConsumers(), IsEmpty());
    EXPECT_THAT(clone->getPriorityGroups(), IsEmpty());

    EntityDescriptor descriptor;
    // The full way to copy a craft: creation in the scene lets the new system collect the new
    // engine, and neither craft's system listens to the other's consumers.
    craft.entity->makeDescriptor(descriptor);
    Entity* copy = craft.scene.createEntity(descriptor);
    EXPECT_THAT(copy->get<cp::EnergySystem>().getConsumers(), ElementsAre(&copy->get<TestEngine>()));
    EXPECT_THAT(copy->get<TestEngine>().receivers, ElementsAre(&copy->get<cp::EnergySystem>()));
    EXPECT_THAT(craft.part<TestEngine>().receivers, ElementsAre(&craft.store()));
}

TEST(EnergySystem, StatisticsHelpersReadTheBlockTotals)
{
    BlockStatistics statistics = energyStatistics(12.5, 400);
    // The required energy is the sum over the types, whichever they are: 1.5 + 2.25 + 4 = 7.75.
    statistics.typeValues = {{3, 1.5}, {7, 2.25}, {50, 4}};
    EXPECT_EQ(cp::EnergySystem::calculateRequiredEnergy(statistics), 7.75);
    EXPECT_EQ(cp::EnergySystem::calculateGeneratedEnergy(statistics), 12.5);
    EXPECT_EQ(cp::EnergySystem::calculateStorableEnergy(statistics), 400.0);
}

TEST(EnergySystem, NeedsAPlan)
{
    Entity entity(nullptr);
    entity.addComponent(cp::EnergySystem());
    // Adding the system without a plan is accepted; the lookup fails when the components are
    // initialised.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { entity.initializeComponents(); }), "Component Plan not found");
}
