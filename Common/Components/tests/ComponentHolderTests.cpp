/*
 * Exercises a holder that owns at most one component per type id: lookup by class, adding by id or
 * by copy, replacing, removing, clearing and copying. The test components write "delete" and their
 * id to the shared log componentEvents when they are destroyed. Temporaries and replaced
 * components write there too, so a test clears the log right before the step it measures.
 */
#include "Components/ComponentHolder.h"
#include "Components/Entity.h"
#include "Persistence/tests/StreamTesting.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

using testing::ElementsAre;

TEST(ComponentHolder, GetAndTryGetFindByTheClassConstant)
{
    ComponentHolder holder;
    holder.addComponent(TestEntityType());
    holder.addComponent(DerivedPosition());
    const ComponentHolder& constant = holder;

    // A class derived from the asked one is found, in both forms.
    EXPECT_EQ(typeid(holder.get<TestPosition>()), typeid(DerivedPosition));
    EXPECT_EQ(&constant.get<TestPosition>(), holder.tryGet<TestPosition>());
    EXPECT_EQ(constant.tryGet<TestPosition>(), &holder.get<DerivedPosition>());
    // OtherPosition has the same id as the held component, so the lookup succeeds and just the
    // cast fails. tryGet then gives null, while get throws std::bad_cast and not the
    // std::runtime_error of a missing id.
    EXPECT_EQ(holder.tryGet<OtherPosition>(), nullptr);
    EXPECT_THROW(holder.get<OtherPosition>(), std::bad_cast);
    EXPECT_THROW(constant.get<OtherPosition>(), std::bad_cast);

    // A missing id is written to the standard output and thrown.
    EXPECT_EQ(holder.tryGet<TestPlan>(), nullptr);
    EXPECT_EQ(constant.tryGet<TestPlan>(), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(errorOf<std::runtime_error>([&] { holder.get<TestPlan>(); }), "Component Plan not found");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component Plan not found\n");
    // Reading the captured output ended the first capture, so the const overload needs one of its
    // own.
    testing::internal::CaptureStdout();
    EXPECT_EQ(errorOf<std::runtime_error>([&] { constant.get<TestPlan>(); }), "Component Plan not found");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component Plan not found\n");
}

TEST(ComponentHolder, AddingByTypeReplacesAndRefusesAnUnknownId)
{
    InstalledClientHooks client;
    ComponentHolder holder;
    // The cast holds only if id 2 was made as a TestPosition, which is why the hooks are installed
    // before this call.
    auto& first = static_cast<TestPosition&>(*holder.addComponent(2));
    first.value = 5;
    componentEvents.clear();

    // Destroys the component that first refers to, so first must not be used from here on. The new
    // one starts again at value 0.
    auto* second = holder.addComponent(2);
    EXPECT_NE(second, nullptr);
    EXPECT_THAT(componentEvents, ElementsAre("delete 2"));
    EXPECT_EQ(holder.get<TestPosition>().value, 0);

    // Scripts may pass any number: nothing is stored or replaced then.
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { holder.addComponent(2000); }), "unknown component type: 2000");
    // 10200 has a name but no class, 2000 has neither, and both are refused alike.
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { holder.addComponent(10200); }), "unknown component type: 10200");
    EXPECT_THAT(typesOf(holder), ElementsAre(2));
    EXPECT_EQ(holder.tryGet<TestPosition>(), second);
}

TEST(ComponentHolder, AddingACopyStoresACloneInPlaceOfTheHeldOne)
{
    ComponentHolder holder;
    TestPosition source;
    source.value = 3;
    auto* stored = holder.addComponent(source);
    EXPECT_NE(stored, &source);
    EXPECT_EQ(holder.get<TestPosition>().value, 3);

    source.value = 4;
    componentEvents.clear();
    // source itself lives on, so the single logged deletion is that of the clone held before.
    holder.replaceComponent(source);
    EXPECT_THAT(componentEvents, ElementsAre("delete 2"));
    EXPECT_EQ(holder.get<TestPosition>().value, 4);

    // Adding the held component itself keeps a valid clone.
    holder.addComponent(holder.get<TestPosition>());
    // The argument was the very object being replaced, so the clone has to be made before the old
    // component is deleted.
    EXPECT_EQ(holder.get<TestPosition>().value, 4);

    holder.removeComponent(2);
    // Removing an id that is no longer held does nothing.
    holder.removeComponent(2);
    EXPECT_TRUE(holder.getComponents().empty());
}

TEST(ComponentHolder, ClearingAndDestructionDeleteInAscendingTypeOrder)
{
    auto holder = std::make_unique<ComponentHolder>();
    // Added as 3, 1, 2 while the deletions come as 1, 2, 3, so the order follows the ids and not
    // the insertion.
    holder->addComponent(TestPlan());
    holder->addComponent(TestEntityType());
    holder->addComponent(TestPosition());
    ComponentHolder copy(*holder);

    componentEvents.clear();
    holder->clear();
    EXPECT_THAT(componentEvents, ElementsAre("delete 1", "delete 2", "delete 3"));
    EXPECT_TRUE(holder->getComponents().empty());

    componentEvents.clear();
    holder.reset(new ComponentHolder(copy));
    // Cleared once more so that only the deletions of the holder's destructor are compared.
    componentEvents.clear();
    holder.reset();
    EXPECT_THAT(componentEvents, ElementsAre("delete 1", "delete 2", "delete 3"));
}

TEST(ComponentHolder, CopyHoldsClonesThatKeepTheirOwner)
{
    Entity owner(nullptr);
    TestPosition position(&owner);
    position.value = 9;
    ComponentHolder holder;
    holder.addComponent(position);
    // Has id 2 like position and takes its place, so the copy below holds two components and not
    // three.
    holder.addComponent(OtherPosition());
    holder.addComponent(TestPlan());

    const ComponentHolder copy(holder);
    EXPECT_THAT(typesOf(copy), ElementsAre(2, 3));
    EXPECT_EQ(typeid(*copy.getComponents().at(2)), typeid(OtherPosition));
    // Both holders delete what they hold, so sharing a pointer would delete it twice.
    EXPECT_NE(copy.getComponents().at(3), holder.getComponents().at(3));

    ComponentHolder withOwner;
    withOwner.addComponent(position);
    const ComponentHolder ownerCopy(withOwner);
    // Copying a holder does not reset the owner: the clone still points to the entity of the
    // original.
    EXPECT_EQ(ownerCopy.get<TestPosition>().getEntity(), &owner);
    EXPECT_EQ(ownerCopy.get<TestPosition>().value, 9);
}
