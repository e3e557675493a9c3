// A scene for tests of components, entities and scenes: it numbers the
// entities that it creates from one counter shared by the whole process,
// starting at 1, so no two test entities share an index.
#pragma once

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Scene/Scene.h"

class TestScene : public Scene
{
public:
    explicit TestScene(IGameContext* context = nullptr, const Coordinates& sector = {}) : Scene(context, sector) {}

    // The entity takes the descriptor's index while its components start up,
    // then the next counter value; it is inserted (and so woken) before its
    // components are activated.
    Entity* createEntity(const EntityDescriptor& descriptor) override
    {
        auto* made = new Entity(this);
        made->createComponents(descriptor);
        made->setIndex(nextIndex());
        insertEntity(made);
        made->activateComponents();
        return made;
    }

    static int nextIndex()
    {
        static int counter = 0;
        return ++counter;
    }
};
