/*
 * Computes a sector's viewpoint in the galaxy model and runs a drawing callback once for each face
 * of a cube texture. The render target and camera are pushed before the first face and popped in
 * reverse order after the last.
 */
#include "SkyBoxRenderer.h"

#include "Ildermoor/Rendering/Camera.h"
#include "Ildermoor/Rendering/CubeFaceCamera.h"
#include "Ildermoor/Rendering/CubeTexture.h"
#include "Ildermoor/Rendering/Rendering.h"
#include "Ildermoor/Rendering/RequireRendering.h"

SkyBoxRenderer::SkyBoxRenderer(const Coordinates& coordinates, const Color& mainColor, const Color& shiftedColor)
    : coordinates(coordinates), mainColor(mainColor), secondColor(mainColor), shiftedColor(shiftedColor)
{
}

glm::vec3 SkyBoxRenderer::getGalaxyPosition() const
{
    // Sector (10, -5) gives (0.4, 0, -0.2): the sector's y becomes the model's z.
    return glm::vec3(float(coordinates.x) * galaxyScale, 0.0f, float(coordinates.y) * galaxyScale);
}

void SkyBoxRenderer::drawIntoFaces(CubeTexture& target, const glm::vec3& offset, std::optional<float> farPlane,
                                   const std::function<void()>& draw)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer");
    rendering.pushRenderTarget();
    rendering.pushCamera();
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        rendering.setRenderTarget(&target, face);
        Camera camera = createCubeFaceCamera(face);
        // Position and target move by the same offset, so the view direction of the face stays
        // unchanged.
        camera.lookAt(camera.getPosition() + offset, camera.getTarget() + offset, camera.getUp());
        if (farPlane)
            camera.setFarPlane(*farPlane);
        rendering.setCamera(camera);
        draw();
    }
    rendering.popCamera();
    rendering.popRenderTarget();
}
