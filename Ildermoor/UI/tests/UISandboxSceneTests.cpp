// The preview scene: numbering of created and copied entities, the left-out
// component types, copies of child entities and the empty game context.
#include "Ildermoor/UI/UISandboxScene.h"

#include "Components/Children.h"
#include "Components/ComponentType.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Name.h"
#include "Components/ParentEntity.h"
#include "Scripting/ClientScriptAPI.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int sandboxShipType = 1;

// Name serves as the component type to exclude, and Children lets an entity take others below it.
EntityDescriptor sandboxDescriptor(int index)
{
    EntityDescriptor descriptor;
    descriptor.index = index;
    descriptor.addComponent(cp::EntityType(sandboxShipType, nullptr));
    descriptor.addComponent(int(cp::ComponentType::Name));
    descriptor.addComponent(int(cp::ComponentType::Children));
    return descriptor;
}

// A new entity of the scene attached to the parent.
Entity* addChildOf(UISandboxScene& scene, Entity& parent)
{
    // ParentEntity has to be in the descriptor before the entity is created, because the link is
    // set through that component.
    EntityDescriptor childDescriptor = sandboxDescriptor(0);
    childDescriptor.addComponent(int(cp::ComponentType::ParentEntity));
    Entity* child = scene.createEntity(childDescriptor);
    // Setting the link also enters the child in the parent's Children, which the copy test checks
    // before it copies.
    child->get<cp::ParentEntity>().setParent(&parent);
    return child;
}

TEST(UISandboxScene, CreatedEntitiesCountOnFromTheLargestIndexWithoutTheExcludedTypes)
{
    UISandboxScene scene;
    scene.excludedComponents = {int(cp::ComponentType::Name)};
    // The descriptors ask for 40 and 7, but the empty scene numbers its entities 1 and 2 in order
    // of creation.
    const Entity* first = scene.createEntity(sandboxDescriptor(40));
    const Entity* second = scene.createEntity(sandboxDescriptor(7));
    EXPECT_EQ(first->getIndex(), 1);
    EXPECT_EQ(second->getIndex(), 2);
    EXPECT_EQ(scene.getEntity(2), second);
    EXPECT_EQ(second->tryGet<cp::Name>(), nullptr);
    // Children is not on the excluded list, so leaving out Name must not cost the entity its other
    // components.
    EXPECT_NE(second->tryGet<cp::Children>(), nullptr);
}

TEST(UISandboxScene, CopyKeepsTheIndexAndCopiesAndAttachesTheChildren)
{
    UISandboxScene source;
    Entity* parent = source.createEntity(sandboxDescriptor(0));
    Entity* child = addChildOf(source, *parent);
    // Without a child in the source, the checks on the copied child would have nothing to look at.
    ASSERT_EQ(parent->get<cp::Children>().getChildren().size(), 1u);

    UISandboxScene copies;
    copies.excludedComponents = {int(cp::ComponentType::Name)};
    // Only the parent is passed in; the child has to come along through the parent's Children.
    Entity* copy = copies.copyEntity(*parent);
    EXPECT_EQ(copy->getIndex(), parent->getIndex());
    EXPECT_EQ(copy->getScene(), &copies);
    EXPECT_EQ(copy->tryGet<cp::Name>(), nullptr);

    const std::set<Entity*>& copiedChildren = copy->get<cp::Children>().getChildren();
    ASSERT_EQ(copiedChildren.size(), 1u);
    Entity* childCopy = *copiedChildren.begin();
    EXPECT_NE(childCopy, child);
    EXPECT_EQ(childCopy->getScene(), &copies);
    EXPECT_EQ(childCopy->getIndex(), child->getIndex());
    EXPECT_EQ(childCopy->get<cp::ParentEntity>().getParent(), copy);
    // Parent and child, each copied once: a child copied twice would show up here as a third
    // entity.
    EXPECT_EQ(copies.getEntities().size(), 2u);
    // The source keeps its own.
    EXPECT_EQ(*parent->get<cp::Children>().getChildren().begin(), child);
}

TEST(UISandboxScene, CopiedChildWithoutParentLinkIsRefused)
{
    UISandboxScene source;
    Entity* parent = source.createEntity(sandboxDescriptor(0));
    addChildOf(source, *parent);

    UISandboxScene copies;
    // The child's copy then has no component to hold its link to the copied parent, so copyEntity
    // throws instead of leaving it unattached.
    copies.excludedComponents = {int(cp::ComponentType::ParentEntity)};
    EXPECT_THROW(copies.copyEntity(*parent), std::runtime_error);
}

TEST(UISandboxScene, IsAContextWithoutPlayersOrFactions)
{
    UISandboxScene scene;
    IGameContext& context = scene;
    EXPECT_EQ(context.getRelation(1, 2), 0);
    EXPECT_EQ(context.getPlayer(1), nullptr);
    EXPECT_EQ(context.getFaction(1), nullptr);
    EXPECT_EQ(context.findFaction("Anyone"), nullptr);
    EXPECT_FALSE(context.isPlayer(1));
    // Compares addresses: the scene hands out the shared script API, not one of its own.
    EXPECT_EQ(&scene.getScriptAPI(), &ClientScriptAPI::shared());
}

} // namespace
