#include "Rendering.h"

#include "Texture.h"
#include "Utilities/ConsoleLog.h"

Rendering::Rendering() = default;

Rendering::~Rendering()
{
    // While this object is still the reachable one, so that they release
    // their GL objects.
    for (const auto& [path, texture] : textures)
        delete texture;
    if (instance == this)
        instance = nullptr;
}

void Rendering::setCamera(const Camera& camera)
{
    viewMatrix = camera.getViewMatrix();
    projectionMatrix = camera.getProjectionMatrix();
    this->camera = camera;
}

void Rendering::pushCamera()
{
    cameraStack.push_front(camera);
}

void Rendering::popCamera()
{
    if (cameraStack.empty())
        return logEmptyPop("the camera");
    const Camera saved = cameraStack.front();
    cameraStack.pop_front();
    setCamera(saved);
}

void Rendering::clearTextCache()
{
    // Text meshes are cached by the text renderer; while none is built there
    // is nothing to drop.
}

void Rendering::logEmptyPop(const std::string& what)
{
    consoleLog << "Can't pop " << what << ": nothing was pushed" << std::endl;
}
