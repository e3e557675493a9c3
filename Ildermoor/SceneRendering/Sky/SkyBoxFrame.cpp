// The sky box's drawing of a frame: the background cube around the viewer,
// the sun, the planets and the fog overlay.
#include "SkyBoxRenderer.h"

#include "BackgroundObject.h"
#include "Ildermoor/SceneRendering/IGameInputView.h"
#include "Sun.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_keycode.h>

namespace
{

// The planets are drawn from next to the origin, so that they hardly move
// as the camera does.
const float planetParallax = 0.00001f;
const float planetNearPlane = 0.01f;
const float planetFarPlane = 10000.0f;

} // namespace

void SkyBoxRenderer::render()
{
    // A painter has no background cube and leaves here, before requireRendering could throw for
    // want of a context.
    if (!backgroundCube)
        return;
    Rendering& rendering = requireRendering("SkyBoxRenderer::render");
    // A copy is kept because the current camera is replaced below, while the planets still need
    // the viewer's real position.
    const Camera entryCamera = rendering.getCamera();
    rendering.pushCamera();
    Camera centred = entryCamera;
    // Taking the position off the target keeps the view direction: a camera at (100, 0, 0) looking
    // at (100, 0, -5) becomes one at the origin looking at (0, 0, -5).
    centred.lookAt(glm::vec3(0.0f), entryCamera.getTarget() - entryCamera.getPosition(), entryCamera.getUp());
    rendering.setCamera(centred);

    rendering.setBlendMode(Rendering::BlendMode::None);
    const bool showAmbient = IGameInputView::current().isKeyDown(SDLK_F7);
    // build makes ambientTexture before backgroundCube, so the test at the top covers both
    // pointers.
    drawSkyCube(showAmbient ? *ambientTexture : *backgroundCube);
    // Clearing between the steps keeps the depths written by one from hiding the next: the sun
    // goes over the cube and the planets over the sun.
    rendering.clearZBuffer();
    sun->render(lighting);
    rendering.clearZBuffer();
    renderObjects(entryCamera);

    rendering.glEnable(GL_CULL_FACE);
    rendering.enableZBuffer();
    if (overlayColor.a > 0)
        drawOverlay(rendering.getRenderTargetSize());
    // Depths left by the planets would otherwise hide parts of the scene drawn after the backdrop.
    rendering.clearZBuffer();
    rendering.popCamera();
}

void SkyBoxRenderer::drawOverlay(const glm::vec2& size)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::drawOverlay");
    rendering.disableZBuffer();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    QuadRenderer::renderRect(glm::vec2(0.0f), size, overlayColor, 0);
    // The depth buffer is switched on again, but the Alpha blend mode stays set for whatever is
    // drawn next.
    rendering.enableZBuffer();
}

void SkyBoxRenderer::drawSkyCube(const CubeTexture& cube)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::drawSkyCube");
    Shader shader("basic3D", "skybox");
    shader.setVector("lightDir", lighting.lightDir);
    shader.setVector("lightColor", lighting.lightColor);
    shader.setMatrix("mWorld", Matrix());
    shader.setTexture("skyTexture", &cube);
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());

    rendering.pushGlState(GL_CULL_FACE);
    rendering.pushZBufferState();
    // The viewer stands inside the cube, where culling could drop the very faces in view.
    rendering.glDisable(GL_CULL_FACE);
    rendering.disableZTest();
    shader.bind();
    cubeMesh->render();
    shader.unbind();
    rendering.popZBufferState();
    rendering.popGlState(GL_CULL_FACE);
}

void SkyBoxRenderer::renderObjects(const Camera& camera)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderObjects");
    rendering.pushZBufferState();
    rendering.pushGlState(GL_CULL_FACE);
    rendering.pushCamera();
    rendering.enableZBuffer();
    rendering.glEnable(GL_CULL_FACE);

    const glm::vec3 position = camera.getPosition();
    // A viewer at x = 200000 lands at x = 2. The same offset is added to the target below, so the
    // view direction is unchanged and only this small shift moves the planets.
    const glm::vec3 nearOrigin = position * planetParallax;
    Camera moved = camera;
    moved.lookAt(nearOrigin, camera.getTarget() - position + nearOrigin, camera.getUp());
    moved.setNearPlane(planetNearPlane);
    moved.setFarPlane(planetFarPlane);
    rendering.setCamera(moved);
    for (const std::unique_ptr<BackgroundObject>& object : objects)
        object->render(lighting);

    rendering.popCamera();
    rendering.popGlState(GL_CULL_FACE);
    rendering.popZBufferState();
}
