/*
 * Pins the binary record of an entity descriptor and how reading, copying and the client hooks
 * change the components it holds. A record is the index, the component count, and then a type id
 * and the component's own data for each component, in ascending id order. Reading merges into what
 * the descriptor already holds, while assignment replaces it. The test components store one
 * four-byte value, so a byte offset in a record tells exactly which field a broken read stopped
 * in.
 */
#include "Components/EntityDescriptor.h"
#include "Persistence/tests/StreamTesting.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{

DataStream recordOf(const EntityDescriptor& descriptor)
{
    DataStream stream;
    descriptor.serialize(stream);
    return stream;
}

} // namespace

TEST(EntityDescriptor, WritesTheEntityRecord)
{
    EntityDescriptor descriptor;
    descriptor.index = 7;
    addTestComponent<TestEntityType>(descriptor, 1);

    // Four bytes a field, low byte first: index 7, then three ones that are the count, the type id
    // and the component's value.
    EXPECT_THAT(bytesOf(recordOf(descriptor)), ElementsAre(0x07, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0));
}

TEST(EntityDescriptor, WritesComponentsInAscendingTypeOrder)
{
    EntityDescriptor descriptor;
    descriptor.index = -2;
    // Added in the reverse of the expected order, plan (3) before position (2), so insertion order
    // cannot pass for sorting. The negative index shows that the field is signed.
    addTestComponent<TestPlan>(descriptor, 0x33);
    addTestComponent<TestPosition>(descriptor, 0x22);

    EXPECT_THAT(bytesOf(recordOf(descriptor)),
                ElementsAre(0xfe, 0xff, 0xff, 0xff, 0x02, 0, 0, 0,                        // index -2, count 2
                            0x02, 0, 0, 0, 0x22, 0, 0, 0, 0x03, 0, 0, 0, 0x33, 0, 0, 0)); // position, then plan
}

TEST(EntityDescriptor, ReadingMergesIntoTheHeldComponents)
{
    InstalledClientHooks client;
    EntityDescriptor source;
    source.index = 9;
    addTestComponent<TestEntityType>(source, 4);
    addTestComponent<TestPlan>(source, 6);

    // Covers the three ways a type can meet a record: type 1 is on both sides and gets
    // overwritten, type 2 is held only here and stays, type 3 is only in the record and gets
    // created.
    EntityDescriptor target;
    auto* heldType = static_cast<TestEntityType*>(target.addComponent(1));
    auto* untouched = static_cast<TestPosition*>(target.addComponent(2));
    untouched->value = 5;
    DataStream record = recordOf(source);
    target.deserialize(record);

    EXPECT_EQ(record.getBytesLeft(), 0u);
    EXPECT_EQ(target.index, 9);
    EXPECT_THAT(typesOf(target), ElementsAre(1, 2, 3));
    // The same object as before the read, so pointers to a held component survive a merge.
    EXPECT_EQ(&target.get<TestEntityType>(), heldType);
    EXPECT_EQ(heldType->value, 4);
    EXPECT_EQ(untouched->value, 5);
    EXPECT_EQ(target.get<TestPlan>().value, 6);
    // A component created by reading belongs to no entity yet.
    EXPECT_EQ(target.get<TestPlan>().getEntity(), nullptr);

    // A round trip into an empty descriptor gives the same index and types.
    EntityDescriptor empty;
    DataStream again = recordOf(target);
    empty.deserialize(again);
    EXPECT_EQ(empty.index, 9);
    EXPECT_THAT(typesOf(empty), ElementsAreArray(typesOf(target)));
    EXPECT_EQ(bytesOf(recordOf(empty)), bytesOf(recordOf(target)));
}

TEST(EntityDescriptor, ARecordWithoutComponentsSetsOnlyTheIndex)
{
    EntityDescriptor descriptor;
    descriptor.addComponent(TestPosition());
    // Index 12, count 0. The position added above has to survive, as reading does not clear the
    // descriptor first.
    DataStream record = streamOf({0x0c, 0, 0, 0, 0, 0, 0, 0});
    descriptor.deserialize(record);
    EXPECT_EQ(descriptor.index, 12);
    EXPECT_THAT(typesOf(descriptor), ElementsAre(2));
}

TEST(EntityDescriptor, ABrokenRecordKeepsWhatWasRead)
{
    InstalledClientHooks client;
    const std::vector<uint8_t> bytes = {0x05, 0, 0, 0, 0x03, 0, 0, 0,  // index 5, count 3
                                        0x01, 0, 0, 0, 0x0a, 0, 0, 0,  // entity type 10
                                        0x02, 0, 0, 0, 0x0b, 0, 0, 0,  // position 11
                                        0x0f, 0, 0, 0, 0x0c, 0, 0, 0}; // an id no factory knows

    struct Case
    {
        size_t length;
        std::string error;
        int index;
        std::vector<int> types;
    };
    const std::string unknown = "unknown component type in entity record: 15";
    // Three bytes do not complete the index, so it stays 0; four do, and it stays set although the
    // count is missing. At 10 the first type id is cut, so nothing is added. At 23 the position
    // lacks its last byte but is already held. The full record fails on id 15 after both known
    // components went in.
    const Case cases[] = {
        {0, "DataStream", 0, {}},   {3, "DataStream", 0, {}},      {4, "DataStream", 5, {}},
        {10, "DataStream", 5, {}},  {12, "DataStream", 5, {1}}, // the component is stored before its data is read
        {16, "DataStream", 5, {1}}, {23, "DataStream", 5, {1, 2}}, {bytes.size(), unknown, 5, {1, 2}},
    };
    for (const Case& prefix : cases)
    {
        SCOPED_TRACE(prefix.length);
        EntityDescriptor descriptor;
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + prefix.length));
        // An unknown id is a runtime_error, a cut stream an access error, so each case needs its
        // own catcher. Only the start of the message is compared, which leaves the stream free to
        // add details.
        const std::string error = prefix.error == unknown
                                      ? errorOf<std::runtime_error>([&] { descriptor.deserialize(stream); })
                                      : accessErrorOf([&] { descriptor.deserialize(stream); });
        EXPECT_EQ(error.substr(0, prefix.error.size()), prefix.error);
        EXPECT_EQ(descriptor.index, prefix.index);
        EXPECT_THAT(typesOf(descriptor), ElementsAreArray(prefix.types));
    }

    // Every shorter prefix fails on the stream.
    for (size_t length = 0; length < 28; ++length)
    {
        // The loop ends at 28 = 8 + 2 * 8 + 4, where the unknown id is complete and the error
        // changes from the stream's to the descriptor's.
        SCOPED_TRACE(length);
        EntityDescriptor descriptor;
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
        EXPECT_NE(accessErrorOf([&] { descriptor.deserialize(stream); }), "");
    }
}

TEST(EntityDescriptor, CopiesHoldClones)
{
    EntityDescriptor source;
    source.index = 3;
    addTestComponent<TestPosition>(source, 8);

    EntityDescriptor copy(source);
    EntityDescriptor assigned;
    // Gives the target a component the source lacks. It has to be gone afterwards, unlike after a
    // merge by deserialize.
    assigned.addComponent(TestPlan());
    assigned = source;

    for (const EntityDescriptor* descriptor : {&copy, &assigned})
    {
        EXPECT_EQ(descriptor->index, 3);
        EXPECT_THAT(typesOf(*descriptor), ElementsAre(2));
        // Different addresses: a copy owns its components, so changing one descriptor leaves the
        // other alone.
        EXPECT_NE(&descriptor->get<TestPosition>(), &source.get<TestPosition>());
        EXPECT_EQ(descriptor->get<TestPosition>().value, 8);
    }
}

TEST(EntityDescriptor, ClientComponentsAndScriptsComeFromTheClientHooks)
{
    EntityDescriptor descriptor;
    // With no hooks installed both calls do nothing and do not fail.
    descriptor.addClientComponents();
    descriptor.addScripts();
    EXPECT_TRUE(descriptor.getComponents().empty());

    cp::ClientHooks hooks;
    hooks.addClientComponents = [](EntityDescriptor& target) { target.addComponent(TestPlan()); };
    hooks.addScripts = [](EntityDescriptor& target)
    { target.addComponent(TestComponent<cp::ComponentType::Scripts>()); };
    InstalledClientHooks client(hooks);
    // Each call runs its own hook and no other: the first adds only the plan (3), the second then
    // adds the scripts (10).
    descriptor.addClientComponents();
    EXPECT_THAT(typesOf(descriptor), ElementsAre(3));
    descriptor.addScripts();
    EXPECT_THAT(typesOf(descriptor), ElementsAre(3, 10));
}
