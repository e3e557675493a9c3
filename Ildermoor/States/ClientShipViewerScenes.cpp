// The ship viewer's test scenes as a whole: their names, the choice of one
// by name, the values they keep, and the steps several of them share. The
// scenes themselves live beside this file by theme: shapes and collisions
// (ClientShipViewerShapeScenes.cpp), the craft's trees, docks and a second
// craft (ClientShipViewerCraftScenes.cpp), and meshes, planets and turrets
// (ClientShipViewerDrawingScenes.cpp).

#include "ClientShipViewerState.h"
#include "ShipViewerSceneValues.h"
#include "ShipViewerTestBlock.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Sky/GasGiant.h"
#include "Ildermoor/SceneRendering/Sky/Moon.h"
#include "Ildermoor/SceneRendering/Sky/RockyPlanet.h"
#include "Ildermoor/SceneRendering/Sky/SmoothPlanet.h"
#include "Ildermoor/SceneRendering/Sky/TerrestrialPlanet.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <glm/vec3.hpp>
#include <ostream>

ShipViewerSceneValues::Planets::Planets() = default;
ShipViewerSceneValues::Planets::~Planets() = default;
ShipViewerSceneValues::ShipViewerSceneValues() = default;
ShipViewerSceneValues::~ShipViewerSceneValues() = default;

void ShipViewerSceneValues::release()
{
    pointAndBox.reset();
    linePoints = {};
    planets.reset();
    planetSeedCounter = 0;
    boxCollision.reset();
    rays.clear();
    satGrid.reset();
    dockPlacement.reset();
    lightBoundsTexture.reset();
    intersectionCraft.reset();
    timingCraft.reset();
    bspTiming.reset();
    turrets.clear();
    arrowHead.reset();
    blockA.reset();
    blockB.reset();
    planeIndex = 0;
    singleBlockAngle = 0.0f;
    singleBlockZoom = 10.0f;
}

ShipViewerSceneValues& ClientShipViewerState::sceneValues()
{
    static ShipViewerSceneValues values;
    return values;
}

const std::vector<ClientShipViewerState::NamedScene>& ClientShipViewerState::getScenes()
{
    static const std::vector<NamedScene> scenes = {
        {"testPointBoxDistance", &ClientShipViewerState::testPointBoxDistance},
        {"testLineIntersection", &ClientShipViewerState::testLineIntersection},
        {"renderTestPlanets", &ClientShipViewerState::renderTestPlanets},
        {"renderCraftParameters", &ClientShipViewerState::renderCraftParameters},
        {"testBlockPlanes", &ClientShipViewerState::testBlockPlanes},
        {"testLightBounds", &ClientShipViewerState::testLightBounds},
        {"testBoxCollision", &ClientShipViewerState::testBoxCollision},
        {"renderBspLevel", &ClientShipViewerState::renderBspLevel},
        {"testRays", &ClientShipViewerState::testRays},
        {"testSatSymmetry", &ClientShipViewerState::testSatSymmetry},
        {"testDockPlacement", &ClientShipViewerState::testDockPlacement},
        {"testSingleBlock", &ClientShipViewerState::testSingleBlock},
        {"testCraftIntersection", &ClientShipViewerState::testCraftIntersection},
        {"testBspTiming", &ClientShipViewerState::testBspTiming},
        {"renderTurrets", &ClientShipViewerState::renderTurrets},
        {"renderTesselation", &ClientShipViewerState::renderTesselation},
        {"renderArrowHead", &ClientShipViewerState::renderArrowHead},
        {"testBlockOverlap", &ClientShipViewerState::testBlockOverlap},
    };
    return scenes;
}

ClientShipViewerState::Scene ClientShipViewerState::findScene(const std::string& name)
{
    const std::vector<NamedScene>& scenes = getScenes();
    const auto found =
        std::find_if(scenes.begin(), scenes.end(), [&](const NamedScene& scene) { return name == scene.name; });
    if (found != scenes.end())
        return found->scene;
    consoleLog << "Unknown viewer scene \"" << name << "\", known scenes:";
    for (const NamedScene& scene : scenes)
        consoleLog << " " << scene.name;
    consoleLog << std::endl;
    return nullptr;
}

const Matrix& ClientShipViewerState::placementOf(const Entity& craft)
{
    return craft.get<cp::Position>().getCurrent().getTransform();
}

// The camera keeps its offset from its target but turns to the origin.
void ClientShipViewerState::aimCameraAtOrigin(const glm::vec3& up)
{
    camera->lookAt(camera->getPosition() - camera->getTarget(), glm::vec3(0.0f), up);
    requireRendering("ClientShipViewerState::aimCameraAtOrigin").setCamera(*camera);
}

std::shared_ptr<Entity> ClientShipViewerState::makeSecondCraft()
{
    std::shared_ptr<Entity> craft = generateCraft();
    craft->get<cp::Position>().jumpTo(glm::vec3(20.0f, 0.0f, 0.0f));
    return craft;
}

// One key pair per axis of the craft: D and A along or about its right axis,
// Q and E its up axis, W and S its look axis. With left Ctrl the craft turns
// by the frame time in radians, else it moves 15 units a second.
void ClientShipViewerState::steerSecondCraft(Entity& craft)
{
    Input& keys = input();
    auto pair = [&](SDL_Keycode plus, SDL_Keycode minus)
    { return (keys.isKeyDown(plus) ? 1.0f : 0.0f) - (keys.isKeyDown(minus) ? 1.0f : 0.0f); };
    const glm::vec3 steer(pair(SDLK_d, SDLK_a), pair(SDLK_q, SDLK_e), pair(SDLK_w, SDLK_s));
    cp::Position& position = craft.get<cp::Position>();
    const EntityPosition& current = position.getCurrent();
    const Matrix rotation = MatrixLookUpRight(current.getLook(), current.getUp(), current.getRight());
    if (keys.isKeyDown(SDLK_LCTRL))
    {
        Matrix turned = rotation;
        for (int axis = 0; axis < 3; ++axis)
            if (steer[axis] != 0.0f)
            {
                glm::vec3 about(0.0f);
                about[axis] = 1.0f;
                turned = rotate(Matrix(), steer[axis] * frameTime, about) * turned;
            }
        position.setRotation(turned);
        return;
    }
    const glm::vec3 step = (rotation.getRight() * steer.x + rotation.getUp() * steer.y + rotation.getLook() * steer.z) *
                           (15.0f * frameTime);
    position.moveBy(glm::dvec3(step));
}
