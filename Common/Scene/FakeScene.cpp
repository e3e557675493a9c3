#include "FakeScene.h"

#include "Components/Entity.h"
#include "Scene/FakeContext.h"
#include "Scripting/CommonScriptAPI.h"

#include <memory>

FakeScene::FakeScene() : Scene(&FakeContext::instance(), Coordinates(0, 0))
{
}

Entity* FakeScene::createEntity(const EntityDescriptor& descriptor)
{
    // Owned here until the scene holds it: an entity without a type is
    // refused by insertEntity and must not leak.
    auto made = std::make_unique<Entity>(this);
    made->createComponents(descriptor);
    insertEntity(made.get());
    Entity* held = made.release();
    held->activateComponents();
    return held;
}

ScriptAPI& FakeScene::getScriptAPI()
{
    return CommonScriptAPI::shared();
}
