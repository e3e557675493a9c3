#include "Components/tests/TestComponents.h"
#include "Scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace
{

std::vector<std::string> updateOrder;

// Notes its updates in updateOrder; its first update may register another component.
template <cp::ComponentType Type> class OrderedComponent final : public TestComponent<Type>
{
public:
    explicit OrderedComponent(Scene& scene, cp::BaseComponent* registersOnFirstUpdate = nullptr)
        : scene(scene), registersOnFirstUpdate(registersOnFirstUpdate)
    {
    }

    void update(float timeStep) override
    {
        TestComponent<Type>::update(timeStep);
        updateOrder.push_back(std::to_string(this->getType()));
        if (registersOnFirstUpdate != nullptr)
            scene.registerForUpdate(std::exchange(registersOnFirstUpdate, nullptr));
    }
    cp::BaseComponent* clone() const override { return new OrderedComponent(*this); }

private:
    Scene& scene;
    cp::BaseComponent* registersOnFirstUpdate;
};

} // namespace

TEST(Scene, CutsTheTimeStepIntoSubStepsOfAtMostAFiftieth)
{
    struct Case
    {
        float timeStep;
        std::vector<float> steps;
        double time;
    };
    const Case cases[] = {
        {0.12f, {0.05f, 0.05f, 0.019999992f}, 0.11999999731779099}, // float steps, time widened from float
        {0.05f, {0.05f}, 0.05000000074505806},
        {0.25f, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 7.4505806e-09f}, 0.25}, // five float fiftieths fall short by 2^-27
        {0.01f, {0.01f}, 0.009999999776482582},
        {0.0f, {}, 0.0},
        {-0.5f, {}, -0.5}, // no update, but the time still moves
    };
    for (const Case& frame : cases)
    {
        SCOPED_TRACE(frame.timeStep);
        Scene scene;
        TestPosition position;
        scene.registerForUpdate(&position);
        scene.updateComponents(frame.timeStep);
        EXPECT_THAT(position.steps, ElementsAreArray(frame.steps));
        EXPECT_EQ(scene.getTime(), frame.time);
    }
}

TEST(Scene, UpdatesByAscendingTypeAndTakesNewRegistrationsAtTheNextSubStep)
{
    Scene scene;
    OrderedComponent<cp::ComponentType::EntityType> late(scene);
    OrderedComponent<cp::ComponentType::Engine> engine(scene);
    OrderedComponent<cp::ComponentType::Plan> plan(scene, &late);
    OrderedComponent<cp::ComponentType::Position> position(scene);
    scene.registerForUpdate(&engine);
    scene.registerForUpdate(&plan);
    scene.registerForUpdate(&position);
    scene.registerForUpdate(&position);
    updateOrder.clear();

    scene.updateComponents(0.1f);

    EXPECT_THAT(updateOrder, ElementsAre("2", "3", "303", "1", "2", "3", "303"));
    EXPECT_THAT(position.steps, ElementsAre(0.05f, 0.05f));
}

TEST(Scene, UnregisteredAndAwakeRegisteredComponentsAreNotUpdated)
{
    Scene scene;
    TestPosition leaving;
    TestPlan awakeOnly;
    TestEntityType staying;
    scene.unregisterFromUpdate(&leaving);
    scene.registerForUpdate(&leaving);
    scene.registerForUpdate(&staying);
    scene.unregisterFromUpdate(&leaving);
    scene.unregisterFromUpdate(&leaving);
    // Awake updates start when the entity is next woken, not at registration.
    scene.registerForAwakeUpdate(&awakeOnly);
    scene.registerForAwakeUpdate(&awakeOnly);
    scene.unregisterFromAwakeUpdate(&staying);

    scene.updateComponents(0.05f);

    EXPECT_THAT(leaving.steps, IsEmpty());
    EXPECT_THAT(awakeOnly.steps, IsEmpty());
    EXPECT_THAT(staying.steps, ElementsAre(0.05f));
}

TEST(Scene, DeferredUpdatesComeOnceEachWithTheTimeSinceScheduling)
{
    Scene scene;
    TestPosition late;
    TestPlan early;
    TestEntityType twice;
    scene.scheduleDeferredUpdate(&late, 0.3);
    scene.scheduleDeferredUpdate(&early, 0.1);
    scene.scheduleDeferredUpdate(&twice, 0.25);
    scene.scheduleDeferredUpdate(&twice, 0.0);

    scene.updateComponents(0.0f); // no step, but the due update of delay 0 runs
    EXPECT_THAT(twice.steps, ElementsAre(0.0f));
    scene.updateComponents(0.25f);
    EXPECT_THAT(early.steps, ElementsAre(0.25f));
    EXPECT_THAT(twice.steps, ElementsAre(0.0f, 0.25f));
    EXPECT_THAT(late.steps, IsEmpty());
    scene.registerForUpdate(&late);
    scene.updateComponents(0.25f);
    // Its every-step updates first, then the deferred one with the whole half second.
    EXPECT_THAT(late.steps, ElementsAre(0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 7.4505806e-09f, 0.5f));

    scene.updateComponents(10.0f);
    EXPECT_THAT(early.steps, ElementsAre(0.25f));
    EXPECT_THAT(twice.steps, ElementsAre(0.0f, 0.25f));
}
