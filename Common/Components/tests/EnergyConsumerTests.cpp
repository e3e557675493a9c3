/*
 * Checks the priority an energy consumer holds: when its default is taken, when receivers are
 * told, and how it is stored and cloned. A stored priority of -1 means that none was chosen yet,
 * and the first call of getPriority then fixes the default. HeardEngine pairs a test engine with a
 * logging receiver, so a test can see both the value and what was told about it.
 */
#include "Components/EnergyConsumer.h"
#include "EnergyTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// An engine (default priority 2) heard by one recording receiver.
struct HeardEngine
{
    // The engine keeps the address of the receiver, and the receiver writes to the log. The
    // members are declared so that the engine is destroyed first and the log last.
    HeardEngine() { engine.receivers.insert(&receiver); }

    std::vector<std::string> log;
    RecordingPriorityReceiver receiver{log};
    TestEngine engine{40.0, 2};
};

} // namespace

TEST(EnergyConsumer, StartsWithoutFactorOrPriority)
{
    const TestEngine engine;
    EXPECT_EQ(engine.getEnergyFactor(), 0.0f);
    EXPECT_EQ(engine.getStoredPriority(), -1);
    EXPECT_TRUE(engine.isRegularConsumer());
    EXPECT_THAT(engine.receivers, IsEmpty());
}

TEST(EnergyConsumer, TheFirstPriorityAskedForIsTheDefault)
{
    HeardEngine heard;
    // Reading the stored value does not fix the default; getPriority does, and it tells the
    // receivers once.
    EXPECT_EQ(heard.engine.getStoredPriority(), -1);
    EXPECT_EQ(heard.engine.getPriority(), 2);
    EXPECT_EQ(heard.engine.getStoredPriority(), 2);
    // Fixed once: a later default is not taken.
    heard.engine.defaultPriority = 7;
    EXPECT_EQ(heard.engine.getPriority(), 2);
    EXPECT_THAT(heard.log, ElementsAre("onPriorityChanged 303 2"));
}

TEST(EnergyConsumer, OnlyANewPriorityIsStoredAndTold)
{
    HeardEngine heard;
    std::vector<std::string> otherLog;
    RecordingPriorityReceiver other(otherLog);
    heard.engine.receivers.insert(&other);

    heard.engine.setPriority(5);
    heard.engine.setPriority(5);
    // Going back to -1 is a change like any other and is told. The repeated 5 before it is not.
    heard.engine.setPriority(-1);
    EXPECT_EQ(heard.engine.getStoredPriority(), -1);
    EXPECT_THAT(heard.log, ElementsAre("onPriorityChanged 303 5", "onPriorityChanged 303 -1"));
    EXPECT_EQ(otherLog, heard.log);

    // Tells the present value although nothing changed.
    heard.engine.notifyPriorityChanged();
    EXPECT_EQ(heard.log.back(), "onPriorityChanged 303 -1");
}

TEST(EnergyConsumer, StoredFormsHoldThePriorityAndReadingTellsNobody)
{
    struct Case
    {
        int priority;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {10000000, {0x80, 0x96, 0x98, 0x00}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.priority);
        // Written by a shield and read by an engine below, so the form cannot depend on the kind
        // of consumer.
        TestShield source;
        source.setPriority(row.priority);
        DataStream full;
        source.serialize(full);
        EXPECT_EQ(bytesOf(full), row.bytes);
        DataStream update;
        source.serializeUpdate(update);
        EXPECT_EQ(bytesOf(update), row.bytes);

        HeardEngine heard;
        heard.engine.deserialize(full);
        EXPECT_EQ(heard.engine.getStoredPriority(), row.priority);
        // Moves the priority away from the stored one, so that reading the update has something to
        // change. This change is told, which is why the log is cleared next.
        heard.engine.setPriority(3);
        heard.log.clear();
        heard.engine.deserializeUpdate(update);
        EXPECT_EQ(heard.engine.getStoredPriority(), row.priority);
        EXPECT_THAT(heard.log, IsEmpty());
    }
}

TEST(EnergyConsumer, TableColumnHoldsThePriority)
{
    HeardEngine heard;
    heard.engine.setPriority(4);
    DataTable table(nullptr);
    table.newRow();
    heard.engine.saveToTable(table);
    EXPECT_EQ(table.get("energy_consumer_priority", 0), 4);

    TestShield read;
    read.loadFromTable(table);
    EXPECT_EQ(read.getStoredPriority(), 4);

    // Without the column no priority is chosen; the next ask takes the default.
    heard.log.clear();
    // A table without rows or columns must not throw; it resets the 4 set above to -1.
    heard.engine.loadFromTable(DataTable(nullptr));
    EXPECT_EQ(heard.engine.getStoredPriority(), -1);
    EXPECT_THAT(heard.log, IsEmpty());
    EXPECT_EQ(heard.engine.getPriority(), 2);

    DataTable wrong(nullptr);
    wrong.newRow();
    // A float in the integer column fails to load instead of being converted.
    wrong.set("energy_consumer_priority", 4.0f);
    EXPECT_THROW(read.loadFromTable(wrong), std::bad_cast);
}

TEST(EnergyConsumer, ACloneCopiesFactorAndPriorityButNoReceivers)
{
    HeardEngine heard;
    heard.engine.setEnergyFactor(0.25f);
    heard.engine.setPriority(6);
    // The clone belongs to the caller. Were the receivers copied too, a change in the clone would
    // be told to the source's listeners.
    const std::unique_ptr<TestEngine> clone(static_cast<TestEngine*>(heard.engine.clone()));
    EXPECT_EQ(clone->getEnergyFactor(), 0.25f);
    EXPECT_EQ(clone->getStoredPriority(), 6);
    EXPECT_THAT(clone->receivers, IsEmpty());
}
