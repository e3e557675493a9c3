#include "Components/ComponentFactory.h"
#include "Components/ComponentRegistrar.h"
#include "TestComponents.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// An id outside the space of real components, so that no landed class
// competes for it in this program.
constexpr cp::ComponentType testId = cp::ComponentType(40000);

using RegisteredComponent = TestComponent<testId>;

class LaterComponent final : public TestComponent<testId>
{
public:
    cp::BaseComponent* clone() const override { return new LaterComponent(*this); }
};

class ClientTakeOver final : public TestComponent<testId>
{
public:
    cp::BaseComponent* clone() const override { return new ClientTakeOver(*this); }
};

const cp::ComponentRegistrar<RegisteredComponent> registeredInFactory(testId);

cp::BaseComponent* makeTakeOver(int type)
{
    return type == int(testId) ? new ClientTakeOver : nullptr;
}

} // namespace

TEST(ComponentFactory, MakesTheRegisteredClassAndKeepsTheFirstRegistration)
{
    cp::addLogicComponentMaker(testId, []() -> cp::BaseComponent* { return new LaterComponent; });
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(int(testId)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(RegisteredComponent));
    EXPECT_EQ(made->getType(), 40000);
    EXPECT_EQ(made->getEntity(), nullptr);
}

TEST(ComponentFactory, AsksTheClientFactoryFirst)
{
    InstalledClientHooks client(makeTakeOver);
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(int(testId)));
    EXPECT_EQ(typeid(*made), typeid(ClientTakeOver));
}
