/*
 * Checks that the replication hooks pass updates and messages to the registered observer, and drop
 * them when there is none.
 */
#include "Components/Replication.h"
#include "Components/ReplicationObserver.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{

class RecordingObserver final : public cp::ReplicationObserver
{
public:
    void onComponentUpdate(cp::BaseComponent* component, bool important) override
    {
        records.push_back("update " + std::to_string(component->getType()) + (important ? " important" : ""));
    }
    void onComponentMessage(cp::BaseComponent* component, const DataStream& record, bool important) override
    {
        // Writes the record's size, not its content, which is enough to tell that the record
        // arrived whole.
        records.push_back("message " + std::to_string(component->getType()) + " of " +
                          std::to_string(record.getBuffer().size()) + " bytes" + (important ? " important" : ""));
    }

    std::vector<std::string> records;
};

} // namespace

TEST(Replication, HooksDropEverythingUnlessObserved)
{
    TestPlan plan;
    DataStream record;
    // Four bytes for the int32_t and one for the character give the 5 bytes expected below.
    record << int32_t(7) << 'c';
    cp::sendComponentUpdate(&plan, true);
    cp::sendComponentMessage(&plan, record, false);

    RecordingObserver observer;
    cp::observeReplication(&observer);
    cp::sendComponentUpdate(&plan, true);
    cp::sendComponentMessage(&plan, record, false);
    // The hooks keep a pointer to a local object, so it is taken out before the object's life
    // ends. The update after it must leave no third line.
    cp::observeReplication(nullptr);
    cp::sendComponentUpdate(&plan, false);

    EXPECT_THAT(observer.records, ElementsAre("update 3 important", "message 3 of 5 bytes"));
}
