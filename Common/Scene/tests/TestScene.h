// A scene for tests of components, entities and scenes: it numbers the
// entities that it creates from one counter shared by the whole process,
// starting at 1, so no two test entities share an index. An entity made from
// a descriptor without a cp::EntityType gets one of type 0, since the scene
// files every entity by its type and most fixtures do not care which.
#pragma once

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Scene/Scene.h"
#include "Scripting/ScriptAPI.h"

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
        if (made->getComponents().count(static_cast<int>(cp::ComponentType::EntityType)) == 0)
            made->addComponent(cp::EntityType(0, nullptr));
        made->setIndex(nextIndex());
        insertEntity(made);
        made->activateComponents();
        return made;
    }

    ScriptAPI& getScriptAPI() override { return api; }

    static int nextIndex()
    {
        static int counter = 0;
        return ++counter;
    }

private:
    // Sector scripts of tests see only the standard libraries.
    class BareScriptAPI final : public ScriptAPI
    {
    public:
        void registerTo(Script&) override {}
    };
    BareScriptAPI api;
};
