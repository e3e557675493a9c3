// Ships and turrets for the tests of the entity hierarchy: a ship is an
// entity type, a position and a children component; a turret an entity
// type, a position, a parent link and a local positioner. Entities are made
// in a TestScene the way it makes them, but under an index that the test
// chooses, so that a turret can name a ship that has not entered yet.
#pragma once

#include "Components/Children.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/LocalPositioner.h"
#include "Components/ParentEntity.h"
#include "Components/Position.h"
#include "Scene/tests/TestScene.h"

#include <string>

inline EntityDescriptor shipDescriptor()
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::EntityType(1, nullptr));
    descriptor.addComponent(cp::Position());
    descriptor.addComponent(cp::Children());
    return descriptor;
}

inline EntityDescriptor turretDescriptor(int parentIndex, const Matrix& local = Matrix())
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::EntityType(4, nullptr));
    descriptor.addComponent(cp::Position());
    auto& link = static_cast<cp::ParentEntity&>(*descriptor.addComponent(cp::ParentEntity()));
    link.setParentIndex(parentIndex);
    auto& positioner = static_cast<cp::LocalPositioner&>(*descriptor.addComponent(cp::LocalPositioner()));
    positioner.setLocalTransform(local);
    return descriptor;
}

// Indices from here on lie far beyond those that TestScene counts out.
constexpr int chosenIndex = 900000;

// Made from the descriptor under the index, not yet in the scene.
inline Entity* makeWithIndex(TestScene& scene, const EntityDescriptor& descriptor, int index)
{
    auto* made = new Entity(&scene);
    made->createComponents(descriptor);
    made->setIndex(index);
    return made;
}

// Inserted and activated, as TestScene::createEntity finishes; the scene owns it.
inline Entity* enter(TestScene& scene, Entity* made)
{
    scene.insertEntity(made);
    made->activateComponents();
    return made;
}

inline Entity* createWithIndex(TestScene& scene, const EntityDescriptor& descriptor, int index)
{
    return enter(scene, makeWithIndex(scene, descriptor, index));
}

inline std::string indexText(const Entity* entity)
{
    return std::to_string(entity->getIndex());
}
