#include "ClientScene.h"

#include "ClientPlayer.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Turrets.h"
#include "Game/ServerSettings.h"
#include "GameCamera.h"
#include "Generation/SectorSpecifics.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Craft/TurretRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Scripting/ClientScriptAPI.h"
#include "Session.h"

#include <vector>

ClientScene::ClientScene(Session& session, const Coordinates& sector)
    : Scene(&session, sector), session(session),
      specifics(std::make_shared<SectorSpecifics>(sector, serverSettings().galaxySeed)),
      skyBox(std::make_unique<SkyBoxRenderer>(*specifics, true)),
      planRenderer(std::make_unique<PlanRenderer>(skyBox->getLighting())),
      turretRenderer(std::make_unique<TurretRenderer>(skyBox->getLighting()))
{
    initializeScripts();
}

// The entities go with the Scene base, after the renderers that drew them.
ClientScene::~ClientScene() = default;

int& ClientScene::nextEntityIndex()
{
    static int next = 1;
    return next;
}

void ClientScene::update(float timeStep)
{
    processQueue();
    Scene::update(timeStep);
    skyBox->update(timeStep);
}

void ClientScene::render()
{
    std::vector<cp::Plan*> plans;
    for (cp::BaseComponent* component : getComponentsOfType(int(cp::ComponentType::Plan)))
        plans.push_back(static_cast<cp::Plan*>(component));
    planRenderer->renderEntities(plans);
    std::vector<cp::Turrets*> turrets;
    for (cp::BaseComponent* component : getComponentsOfType(int(cp::ComponentType::Turrets)))
        turrets.push_back(static_cast<cp::Turrets*>(component));
    turretRenderer->render(turrets);
}

void ClientScene::renderBackground()
{
    skyBox->render();
}

Entity* ClientScene::createEntity(const EntityDescriptor& descriptor)
{
    // Owned here until the scene holds it, so that a refused entity does not leak.
    auto made = std::make_unique<Entity>(this);
    made->createComponents(descriptor);
    made->setIndex(nextEntityIndex()++);
    insertEntity(made.get());
    Entity* held = made.release();
    held->activateComponents();
    return held;
}

ScriptAPI& ClientScene::getScriptAPI()
{
    return ClientScriptAPI::shared();
}

IClientPlayer* ClientScene::getPlayer()
{
    return session.getPlayer();
}

const LightSetup* ClientScene::getLighting() const
{
    return &skyBox->getLighting();
}

Entity* ClientScene::getCraft() const
{
    return session.getCraft();
}

Camera* ClientScene::getPlayerCamera() const
{
    ClientPlayer* player = session.getPlayer();
    return player == nullptr ? nullptr : player->getCamera();
}
