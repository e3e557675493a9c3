/*
 * Pins down which component ids an id requires and how completeComponents fills a descriptor from
 * those sets. A recording client factory makes a plain component for each id it knows and logs the
 * id in madeTypes, so the order of creation can be compared with a table. The hooks go in before a
 * descriptor is built, and scriptDescriptor empties the log last, which leaves just the ids that
 * completeComponents made.
 */
#include "Components/ComponentDependencies.h"
#include "Components/EntityDescriptor.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{

// The ids that the factory below made, in order.
std::vector<int> madeTypes;

// A component of any id, for a factory that knows every id below 90000.
class AnyComponent final : public cp::BaseComponent
{
public:
    explicit AnyComponent(int type) : BaseComponent(nullptr, cp::ComponentType(type)) {}
    cp::BaseComponent* clone() const override { return new AnyComponent(*this); }
};

cp::BaseComponent* makeAnyComponent(int type)
{
    // Null makes the addition fail; the last test relies on it when 95000 ends in
    // std::invalid_argument.
    if (type >= 90000)
        return nullptr;
    madeTypes.push_back(type);
    return new AnyComponent(type);
}

// A script descriptor's start: Position and EntityType.
EntityDescriptor scriptDescriptor(std::vector<int> more = {})
{
    EntityDescriptor descriptor;
    for (int type : {2, 1})
        descriptor.addComponent(type);
    // These go in without their own requirements, so a descriptor that holds 207 still lacks 5.
    for (int type : more)
        descriptor.addComponent(type);
    madeTypes.clear();
    return descriptor;
}

} // namespace

TEST(ComponentDependencies, AnswersEveryIdWithASetThatHoldsTypeAndPosition)
{
    struct Case
    {
        int type;
        // Direct requirements, not the whole closure: 303 lists 207 but not 5, which 207 brings
        // in.
        std::set<int> required;
    };
    const Case cases[] = {
        {207, {1, 2, 5, 7}}, // the logic control unit's pair comes before the client's
        {1, {1, 2}},
        {2, {1, 2}},
        {10, {1, 2}},
        {12, {1, 2}},
        {14, {1, 2}},
        {201, {1, 2}},
        {203, {1, 2}},
        {99999, {1, 2}}, // no component type at all
        {3, {1, 2}},
        {8, {1, 2, 3, 7}},
        {208, {1, 2, 10}},
        {303, {1, 2, 3, 7, 207}},
        {500, {1, 2, 501, 502, 503}},
        {504, {1, 2, 502, 503}},
        {10001, {1, 2, 500}},
        {10202, {1, 2, 303}},
        {11000, {1, 2}},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.type);
        EXPECT_EQ(ComponentDependencies(entry.type), entry.required);
    }
    // Equal addresses show that the answer is a reference to a lasting set and not a fresh one per
    // call.
    EXPECT_EQ(&ComponentDependencies(303), &ComponentDependencies(303));
    EXPECT_EQ(&ComponentDependencies(4), &ComponentDependencies(4));
}

TEST(ComponentDependencies, CompletesASetDepthFirstAndStopsAtHeldTypes)
{
    InstalledClientHooks factory(makeAnyComponent);
    struct Case
    {
        std::vector<int> held;
        std::vector<int> added;
        std::vector<int> made;
    };
    // For 303 the sets are walked in ascending order: 1 and 2 are held, 3 and 7 are made, then
    // 207, whose missing 5 follows at once. For 500, 503 is made before 502 because it is reached
    // while 501 is being completed.
    const Case cases[] = {
        {{}, {303}, {303, 3, 7, 207, 5}},
        {{}, {8}, {8, 3, 7}},
        {{207}, {303}, {303, 3, 7}}, // the control unit is held: its bounding sphere is not looked for
        {{}, {303, 8}, {303, 3, 7, 207, 5, 8}},
        {{}, {1, 2}, {}},
        {{}, {500}, {500, 501, 503, 502}},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(testing::PrintToString(entry.added));
        EntityDescriptor descriptor = scriptDescriptor(entry.held);
        completeComponents(descriptor, entry.added);
        EXPECT_THAT(madeTypes, ElementsAreArray(entry.made));
    }
}

TEST(ComponentDependencies, KeepsWhatWasAddedBeforeAnUnknownType)
{
    InstalledClientHooks factory(makeAnyComponent);
    EntityDescriptor descriptor = scriptDescriptor();

    // 8 is completed with 3 and 7 first, then 95000 throws, so 13 is not reached and nothing
    // already added is rolled back.
    EXPECT_THROW(completeComponents(descriptor, {8, 95000, 13}), std::invalid_argument);

    EXPECT_THAT(typesOf(descriptor), ElementsAre(1, 2, 3, 7, 8));
}
