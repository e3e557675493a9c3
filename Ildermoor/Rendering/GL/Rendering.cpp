#include "Rendering.h"

#include "Ildermoor/Rendering/Drawing/DebugBoxRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugPlaneRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugSphereRenderer.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "Ildermoor/Rendering/PostProcessing/PostProcessor.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Utilities/ConsoleLog.h"

#include <SDL2/SDL_image.h>

Rendering::Rendering() = default;

Rendering::~Rendering()
{
    // An object that initialize never made reachable bound nothing and did
    // not start the image loader; it only deletes what it owns.
    const bool initialized = instance == this;
    if (initialized)
        setRenderTarget(backBuffer);
    delete textRenderer;
    delete debugBoxRenderer;
    delete debugSphereRenderer;
    delete debugPlaneRenderer;
    delete lineRenderer;
    // While this object is still the reachable one, so that they release
    // their GL objects.
    delete canvas;
    delete refractionTexture;
    delete postProcessor;
    for (const auto& [path, texture] : textures)
        delete texture;
    if (initialized)
    {
        IMG_Quit();
        instance = nullptr;
    }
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
    TextRenderer::clearMeshCache();
}

void Rendering::logEmptyPop(const std::string& what)
{
    consoleLog << "Can't pop " << what << ": nothing was pushed" << std::endl;
}
