// What the six mesh and glow components share: each looks its sibling up as
// every component does, and a clone is a new, empty component without entity.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Shield.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Ildermoor/SceneRendering/Craft/WeaponFireGlow.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"
#include "Plans/BlockPlan.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// One row per component: the name for the trace, the type that getType() has to report, and what
// is needed to create the component and to predict its error.
struct MeshComponentCase
{
    const char* name;
    cp::ComponentType type;
    // Makes a fresh component at each call, so the tests never share one between two entities.
    std::function<std::unique_ptr<cp::BaseComponent>()> make;
    // The sibling it cannot start without.
    const char* sibling;
};

// The sibling's name goes literally into the expected error text, so it has to match the name that
// the component lookup reports.
const MeshComponentCase meshComponentCases[] = {
    {"PlanMesh", cp::ComponentType::PlanMesh, [] { return std::make_unique<cp::PlanMesh>(); }, "Plan"},
    {"HangarDoorMesh", cp::ComponentType::HangarDoorMesh, [] { return std::make_unique<cp::HangarDoorMesh>(); },
     "Plan"},
    {"TurretMesh", cp::ComponentType::TurretMesh, [] { return std::make_unique<cp::TurretMesh>(); }, "Turret"},
    {"WeaponMesh", cp::ComponentType::WeaponMesh, [] { return std::make_unique<cp::WeaponMesh>(); }, "Weapons"},
    {"WeaponFireGlow", cp::ComponentType::WeaponFireGlow, [] { return std::make_unique<cp::WeaponFireGlow>(); },
     "Weapons"},
    {"ShieldMesh", cp::ComponentType::ShieldMesh, [] { return std::make_unique<cp::ShieldMesh>(); }, "Shield"},
};

// An entity with every sibling the six need, a hangar block in its plan.
void addEverySibling(Entity& entity)
{
    // One hangar block is enough for both the plan mesh and the door mesh to get a group. Without
    // it the components would start empty and an empty clone would prove nothing.
    BlockPlan plan;
    plan.addBlock({0, 0, 0}, {1, 1, 1}, -1, -1, Color(), Material(0), Matrix(), cp::HangarDoorMesh::hangarBlockType);
    cp::Plan body;
    body.setPlan(plan);
    entity.addComponent(body);
    entity.addComponent(cp::Shield());
    cp::Turret turret;
    turret.size = 1.0f;
    entity.addComponent(turret);
    entity.addComponent(cp::Weapons());
}

} // namespace

TEST(MeshComponents, FailToStartWithoutTheirSiblingAsEveryLookupDoes)
{
    for (const MeshComponentCase& c : meshComponentCases)
    {
        SCOPED_TRACE(c.name);
        // The entity has no scene and gets nothing but the component under test, so the first
        // sibling it looks up is missing.
        Entity entity(nullptr);
        entity.addComponent(*c.make());
        const std::string expected = std::string("Component ") + c.sibling + " not found";

        // GoogleTest allows one capture of the standard output at a time. The read at the end of
        // the round closes it, whether or not the start threw, so that the next row can open its
        // own.
        testing::internal::CaptureStdout();
        try
        {
            entity.initializeComponents();
            ADD_FAILURE() << "started without " << c.sibling;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), expected);
        }
        // The lookup also prints its message. Comparing the whole output makes sure that it
        // appears exactly once, with nothing before or after it.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected + "\n");
    }
}

TEST(MeshComponents, CloneIsANewEmptyComponentWithoutEntity)
{
    for (const MeshComponentCase& c : meshComponentCases)
    {
        SCOPED_TRACE(c.name);
        Entity entity(nullptr);
        addEverySibling(entity);
        // The component from make() is a temporary that is gone after this statement. The returned
        // pointer is therefore the one to use for the component inside the entity.
        cp::BaseComponent* started = entity.addComponent(*c.make());
        entity.initializeComponents();

        // The clone comes back as a raw pointer that the caller owns, so it is wrapped at once and
        // freed even if a check fails.
        const std::unique_ptr<cp::BaseComponent> clone(started->clone());

        EXPECT_EQ(clone->getType(), int(c.type));
        EXPECT_EQ(started->getType(), int(c.type));
        EXPECT_EQ(clone->getEntity(), nullptr);
        // A clone has to be a separate object. With the same pointer, the entity and the
        // unique_ptr would both delete it.
        EXPECT_NE(clone.get(), started);
    }

    // The second part shows that a clone does not take over what a started component has built. It
    // covers the four components whose groups or meshes can be read here; the two others are
    // covered by the loop alone.
    Entity entity(nullptr);
    addEverySibling(entity);
    entity.addComponent(cp::PlanMesh());
    entity.addComponent(cp::HangarDoorMesh());
    entity.addComponent(cp::TurretMesh());
    entity.addComponent(cp::WeaponMesh());
    entity.initializeComponents();
    // These checks make sure that there is content to lose. They stop the test on failure, since
    // the comparisons with the clones would otherwise pass without meaning.
    ASSERT_EQ(entity.get<cp::PlanMesh>().groups.size(), 1u);
    ASSERT_EQ(entity.get<cp::HangarDoorMesh>().groups.size(), 1u);
    ASSERT_NE(entity.get<cp::TurretMesh>().getMesh(), nullptr);
    ASSERT_NE(entity.get<cp::WeaponMesh>().getMesh(), nullptr);

    // clone() returns the base type. The casts hold because the loop above has checked that a
    // clone reports the type of its source.
    const std::unique_ptr<cp::PlanMesh> blocks(static_cast<cp::PlanMesh*>(entity.get<cp::PlanMesh>().clone()));
    const std::unique_ptr<cp::HangarDoorMesh> doors(
        static_cast<cp::HangarDoorMesh*>(entity.get<cp::HangarDoorMesh>().clone()));
    const std::unique_ptr<cp::TurretMesh> turret(static_cast<cp::TurretMesh*>(entity.get<cp::TurretMesh>().clone()));
    const std::unique_ptr<cp::WeaponMesh> weapons(static_cast<cp::WeaponMesh*>(entity.get<cp::WeaponMesh>().clone()));
    EXPECT_TRUE(blocks->groups.empty());
    EXPECT_TRUE(doors->groups.empty());
    EXPECT_TRUE(doors->meshes.empty());
    EXPECT_EQ(turret->getMesh(), nullptr);
    EXPECT_EQ(weapons->getMesh(), nullptr);
    // The bounds are derived from the built mesh, so they too have to start from zero in the
    // clone.
    EXPECT_EQ(weapons->getBounds().size, glm::vec3(0.0f));
}
