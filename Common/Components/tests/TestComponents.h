// Small components for the tests of components, entities and scenes. Each
// writes what happens to it into componentEvents ("initialize 2",
// "onIndexChanged 1 (-1, 5)", "delete 3") and keeps the time steps of its
// updates. The full form is the int32 value.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/ClientHooks.h"
#include "Components/ComponentHolder.h"
#include "Persistence/ValueEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> componentEvents;

template <cp::ComponentType Type> class TestComponent : public cp::BaseComponent
{
public:
    static constexpr cp::ComponentType componentType = Type;

    explicit TestComponent(Entity* owner = nullptr) : BaseComponent(owner, Type) {}
    ~TestComponent() override { record("delete"); }

    void serialize(IOutDataStream& stream) const override { stream << value; }
    void deserialize(IInDataStream& stream) override { stream >> value; }
    void initialize() override { record("initialize"); }
    void setup() override { record("setup"); }
    void activate() override { record("activate"); }
    void postInitialize() override { record("postInitialize"); }
    void postActivate() override { record("postActivate"); }
    void onEntitySet() override { record("onEntitySet"); }
    void lateInitialize() override { record("lateInitialize"); }
    void deactivate() override { record("deactivate"); }
    void onSceneChanged(Scene* previous, Scene* current) override
    {
        record("onSceneChanged", previous == nullptr ? "null" : "scene", current == nullptr ? "null" : "scene");
    }
    void onIndexChanged(int previous, int current) override
    {
        record("onIndexChanged", std::to_string(previous), std::to_string(current));
    }
    void update(float timeStep) override { steps.push_back(timeStep); }
    cp::BaseComponent* clone() const override { return new TestComponent(*this); }

    int32_t value = 0;
    std::vector<float> steps;

protected:
    TestComponent(const TestComponent&) = default;

    void record(const std::string& event) const { componentEvents.push_back(event + " " + std::to_string(getType())); }
    void record(const std::string& event, const std::string& previous, const std::string& current) const
    {
        componentEvents.push_back(event + " " + std::to_string(getType()) + " (" + previous + ", " + current + ")");
    }
};

using TestEntityType = TestComponent<cp::ComponentType::EntityType>;
using TestPosition = TestComponent<cp::ComponentType::Position>;
using TestPlan = TestComponent<cp::ComponentType::Plan>;

// A position class derived from the test position: found by get<TestPosition>.
class DerivedPosition final : public TestPosition
{
public:
    cp::BaseComponent* clone() const override { return new DerivedPosition(*this); }
};

// Another class under the position's id: get<TestPosition> of it is a bad cast.
class OtherPosition final : public cp::BaseComponent
{
public:
    static constexpr cp::ComponentType componentType = cp::ComponentType::Position;

    OtherPosition() : BaseComponent(nullptr, componentType) {}
    cp::BaseComponent* clone() const override { return new OtherPosition(*this); }
};

// Adds a T by copy and sets the clone's value.
template <typename T> T& addTestComponent(ComponentHolder& holder, int32_t value = 0)
{
    auto& component = static_cast<T&>(*holder.addComponent(T()));
    component.value = value;
    return component;
}

// The ids held, in the holder's order.
inline std::vector<int> typesOf(const ComponentHolder& holder)
{
    std::vector<int> types;
    for (const auto& [type, component] : holder.getComponents())
        types.push_back(type);
    return types;
}

// The client factory of the tests: test components for the ids 1, 2 and 3.
inline cp::BaseComponent* makeTestComponent(int type)
{
    switch (cp::ComponentType(type))
    {
    case cp::ComponentType::EntityType:
        return new TestEntityType;
    case cp::ComponentType::Position:
        return new TestPosition;
    case cp::ComponentType::Plan:
        return new TestPlan;
    default:
        return nullptr;
    }
}

// Installs client hooks for the lifetime of the object, then none.
class InstalledClientHooks
{
public:
    explicit InstalledClientHooks(const cp::ClientHooks& hooks) { cp::installClientHooks(hooks); }
    explicit InstalledClientHooks(cp::BaseComponent* (*factory)(int) = makeTestComponent)
    {
        cp::ClientHooks hooks;
        hooks.createComponent = factory;
        cp::installClientHooks(hooks);
    }
    ~InstalledClientHooks() { cp::installClientHooks({}); }

    InstalledClientHooks(const InstalledClientHooks&) = delete;
    InstalledClientHooks& operator=(const InstalledClientHooks&) = delete;
};
