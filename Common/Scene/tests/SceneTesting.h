// Entities for the scene's tests, put together by hand from the test
// components and inserted without the scene's createEntity.
#pragma once

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/tests/TestComponents.h"
#include "Scene/Scene.h"

// A new entity of the scene under the index, with an entity type and the
// given components, inserted but not activated; the scene owns it.
template <typename... Components> Entity* insertNew(Scene& scene, int index)
{
    auto* made = new Entity(&scene);
    made->setIndex(index);
    made->addComponent(cp::EntityType(0, nullptr));
    (addTestComponent<Components>(*made), ...);
    made->initializeComponents();
    scene.insertEntity(made);
    return made;
}
