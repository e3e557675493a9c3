#include "PilotedCraft.h"

#include "Components/ParentEntity.h"
#include "Ildermoor/SceneRendering/AimPicker.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace
{

// Installs a pick for one test that answers from a table by entity index
// (no hit elsewhere, the point untouched) and writes down what it was asked.
class ScriptedAimPick
{
public:
    struct Answer
    {
        bool hit;
        glm::vec3 point;
    };

    explicit ScriptedAimPick(std::map<int, Answer> answers)
        : answers(std::move(answers)), previous(AimPicker::install(
                                           [this](glm::vec3& hitPoint, const glm::vec2& screenPoint,
                                                  const Entity& entity, const Camera&, const glm::vec2& screenSize)
                                           {
                                               asked.push_back({entity.getIndex(), screenPoint, screenSize});
                                               const auto found = this->answers.find(entity.getIndex());
                                               if (found == this->answers.end())
                                                   return false;
                                               hitPoint = found->second.point;
                                               return found->second.hit;
                                           }))
    {
    }
    ~ScriptedAimPick() { AimPicker::install(std::move(previous)); }
    ScriptedAimPick(const ScriptedAimPick&) = delete;
    ScriptedAimPick& operator=(const ScriptedAimPick&) = delete;

    struct Question
    {
        int index;
        glm::vec2 screenPoint;
        glm::vec2 screenSize;
    };
    std::vector<Question> asked;

private:
    std::map<int, Answer> answers;
    AimPicker::Pick previous;
};

// The aim through the screen point when nothing is hit.
glm::vec3 farAimThrough(const Camera& camera, const glm::vec2& screenPoint)
{
    const glm::vec3 farPoint = camera.unProject(glm::vec3(screenPoint, 1.0f), glm::vec2(800.0f, 600.0f));
    return camera.getPosition() + (farPoint - camera.getPosition()) * 10000.0f;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace

TEST(ClientControlUnitAim, AimsFarOutThroughTheMouseOrTheScreenCentreWhenNothingIsHit)
{
    struct Case
    {
        int style;
        glm::vec2 aimedThrough;
    };
    // The mouse stands at (100, 50); the mouse style aims through the centre.
    const Case cases[] = {{IGameInputView::keyboardSteering, {100, 50}}, {IGameInputView::mouseSteering, {400, 300}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        PilotedCraft world;
        world.input.setStyle(c.style);
        world.input.setMousePosition(glm::vec2(100.0f, 50.0f));
        world.frame();
        const glm::vec3 expected = farAimThrough(world.camera(), c.aimedThrough);
        expectNear(world.unit().desiredVelocity, expected, 1e-5f * glm::length(expected));
    }

    // Through the centre, the far plane lies 2000 ahead of the camera (the
    // unprojection of depth 1 is good to a few parts in 100000).
    PilotedCraft world;
    world.input.setStyle(IGameInputView::mouseSteering);
    world.frame();
    expectNear(world.unit().desiredVelocity, glm::vec3(0.0f, 0.0f, 2e7f), 2e3f);
}

TEST(ClientControlUnitAim, TheNearestHitOnTheRayWinsAndTheOwnCraftIsNeverPicked)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::keyboardSteering);
    world.input.setMousePosition(glm::vec2(400.0f, 300.0f));
    for (int index : {2, 3, 4, 5})
        world.scene.createEntity(blockEntityAt(index, glm::vec3(0.0f, 0.0f, 30.0f * float(index))));
    world.unit().target = glm::vec3(7.0f);
    ScriptedAimPick pick({
        {PilotedCraft::craftIndex, {true, glm::vec3(0.0f, 0.0f, -0.5f)}},
        {2, {false, glm::vec3(0.0f, 0.0f, 59.5f)}}, // no hit, however near
        {3, {true, glm::vec3(0.0f, 0.5f, 89.5f)}},
        {4, {true, glm::vec3(0.0f, 0.0f, 119.5f)}},
        {5, {true, glm::vec3(0.0f, 0.0f, 89.6f)}}, // a little farther than 3
    });

    world.frame();

    EXPECT_EQ(world.unit().desiredVelocity, glm::vec3(0.0f, 0.5f, 89.5f));
    EXPECT_EQ(world.unit().target, glm::vec3(7.0f));
    // Every entity on the ray but the craft was asked, at the screen point
    // and the size of the render target.
    ASSERT_EQ(pick.asked.size(), 4u);
    for (const ScriptedAimPick::Question& question : pick.asked)
    {
        EXPECT_NE(question.index, PilotedCraft::craftIndex);
        EXPECT_EQ(question.screenPoint, glm::vec2(400.0f, 300.0f));
        EXPECT_EQ(question.screenSize, glm::vec2(1024.0f, 768.0f));
    }
}

TEST(ClientControlUnitAim, AimsAThousandAheadOfTheOwnCraftOrChildWhenSelected)
{
    EntityDescriptor craft = craftAt(PilotedCraft::craftIndex, glm::vec3(1.0f, 2.0f, 3.0f));
    craft.addComponent(cp::Children());
    craft.get<cp::Position>().jumpOrientation(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    PilotedCraft world(craft);
    world.input.setStyle(IGameInputView::keyboardSteering);
    EntityDescriptor turret = blockEntityAt(2, glm::vec3(0.0f, 5.0f, 0.0f), 4);
    turret.get<cp::Position>().jumpOrientation(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    static_cast<cp::ParentEntity&>(*turret.addComponent(cp::ParentEntity())).setParentIndex(1);
    world.scene.createEntity(turret);
    world.unit().target = glm::vec3(7.0f);
    // The pick is not asked for the own craft.
    ScriptedAimPick pick({});

    world.unit().setSelectedObject(PilotedCraft::craftIndex);
    world.frame();
    EXPECT_EQ(world.unit().desiredVelocity, glm::vec3(1001.0f, 2.0f, 3.0f));

    world.unit().setSelectedObject(2);
    world.frame();
    EXPECT_EQ(world.unit().desiredVelocity, glm::vec3(0.0f, 1005.0f, 0.0f));
    EXPECT_TRUE(pick.asked.empty());
    EXPECT_EQ(world.unit().target, glm::vec3(7.0f));
}

TEST(ClientControlUnitAim, AnotherSelectedEntityIsAimedAtItsPickedPoint)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::mouseSteering);
    world.scene.createEntity(blockEntityAt(2, glm::vec3(5.0f, 6.0f, 7.0f)));
    world.unit().setSelectedObject(2);

    // Without a pick of the session's: its position.
    world.frame();
    EXPECT_EQ(world.unit().desiredVelocity, glm::vec3(5.0f, 6.0f, 7.0f));

    // A pick's point counts whether it hit or not.
    ScriptedAimPick pick({{2, {false, glm::vec3(9.0f, 9.0f, 9.0f)}}});
    world.frame();
    EXPECT_EQ(world.unit().desiredVelocity, glm::vec3(9.0f, 9.0f, 9.0f));
    ASSERT_EQ(pick.asked.size(), 1u);
    EXPECT_EQ(pick.asked[0].screenPoint, glm::vec2(400.0f, 300.0f));
}
