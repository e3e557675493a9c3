/*
 * Checks when a name change is announced, depending on how the name arrives: setters announce even
 * an equal name, reading a stream announces just a real change, and loading from a table stays
 * silent.
 */
#include "Components/Name.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "RecordingReceivers.h"
#include "ReplicationLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;

namespace
{

// Holds the bare name, the form in which deserialize reads it.
DataStream nameStream(const std::string& name)
{
    DataStream stream;
    stream << name;
    return stream;
}

} // namespace

TEST(Name, SettingAlwaysNotifiesAndReadingOnlyOnAChange)
{
    std::vector<std::string> log;
    // Replication and receiver write to the same log, which fixes their order: the update is
    // queued before the receiver is told.
    ReplicationLog replication(log);
    RecordingReceiver receiver(log, "r");
    cp::Name name;
    name.receivers.insert(&receiver);

    name.setName("Aurel");
    // Assigning a string acts like setName, and the equal name is announced again.
    name = "Aurel";
    EXPECT_THAT(log, ElementsAre("update 201 important", "r onNameChanged Aurel", //
                                 "update 201 important", "r onNameChanged Aurel"));

    log.clear();
    DataStream same = nameStream("Aurel");
    name.deserialize(same);
    EXPECT_TRUE(log.empty());
    DataStream longer = nameStream("Aurel2");
    name.deserialize(longer);
    EXPECT_THAT(log, ElementsAre("update 201 important", "r onNameChanged Aurel2"));

    log.clear();
    DataTable table(nullptr);
    table.newRow();
    table.set("name", std::string("Brisk"));
    name.loadFromTable(table);
    EXPECT_EQ(name.getName(), "Brisk");
    EXPECT_TRUE(log.empty());
}

TEST(Name, ACloneKeepsTheNameButNoReceiver)
{
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "r");
    cp::Name name;
    name.receivers.insert(&receiver);
    name.setName("Aurel");

    const std::unique_ptr<cp::BaseComponent> copy(name.clone());
    auto& clone = static_cast<cp::Name&>(*copy);
    EXPECT_EQ(clone.getName(), "Aurel");
    // The original does have a receiver, so an empty set shows that it was dropped in cloning.
    EXPECT_TRUE(clone.receivers.empty());
}
