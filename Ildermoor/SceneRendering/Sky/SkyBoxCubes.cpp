// The cube maps of the sky box, painted once while it is built: the star and
// nebula background, the reflection cube, the ambient cube and the fog cube.
#include "SkyBoxRenderer.h"

#include "LensFlareRenderer.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/CubeFaceCamera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Utilities/Random.h"

#include <map>
#include <memory>

namespace
{

// The background's extra star passes and star billboards, drawn at dust
// levels 0 and 1 only.
const float extraStarsPerDensity = 2500.0f;
const int starBillboardsPerTexture = 450;
const float smallestStarBillboard = 0.001f;
const float largestStarBillboard = 0.015f;
const int highestClearSkyDustLevel = 1;

const Color skyBlack(0, 0, 0);
const Color halvingTint(255, 255, 255);

} // namespace

glm::vec3 SkyBoxRenderer::getGalaxyPosition() const
{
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
        camera.lookAt(camera.getPosition() + offset, camera.getTarget() + offset, camera.getUp());
        if (farPlane)
            camera.setFarPlane(*farPlane);
        rendering.setCamera(camera);
        draw();
    }
    rendering.popCamera();
    rendering.popRenderTarget();
}

void SkyBoxRenderer::paintStarsAndNebulas(CubeTexture& target, Random& r, bool clearStars)
{
    renderStarParticles(target, r, starCount(coordinates), 2.0f, 5.0f, 0.0f, 1.0f);
    darkenStarField(target, r);
    // The star passes still take their random values, so the nebulas come
    // out as in the background.
    if (clearStars)
        target.clear(skyBlack);
    renderNebulas(target, r);
    addStarNoise(target, r);
    renderDarkNebulas(target, r);
}

void SkyBoxRenderer::renderBackground()
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderBackground");
    rendering.pushRenderTarget();
    rendering.disableZTest();
    backgroundCube->clear(skyBlack);

    Random r(backgroundSeed);
    paintStarsAndNebulas(*backgroundCube, r, false);
    if (dustLevel <= highestClearSkyDustLevel)
    {
        const int extraStars = int(starDensity(coordinates) * extraStarsPerDensity);
        renderStarParticles(*backgroundCube, r, extraStars, 2.0f, 4.0f, 0.3f, 1.0f);
        renderStarParticles(*backgroundCube, r, extraStars, 2.0f, 5.0f, 0.7f, 1.0f);
        renderStarBillboards(*backgroundCube, r, starBillboardsPerTexture, smallestStarBillboard,
                             largestStarBillboard);
    }

    {
        LensFlareRenderer glare(getSunSize(), lighting, dustLevel);
        drawIntoFaces(*backgroundCube, glm::vec3(0.0f), std::nullopt, [&] { glare.draw(flareStrength); });
    }
    rendering.enableZTest();
    rendering.popRenderTarget();
}

void SkyBoxRenderer::renderSkyTexture()
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderSkyTexture");
    rendering.disableZTest();
    // Reflections show the sky without the sun's brightening.
    const glm::vec3 lightColor = lighting.lightColor;
    lighting.lightColor = glm::vec3(0.0f);
    drawIntoFaces(*skyTexture, glm::vec3(0.0f), std::nullopt, [this] { render(); });
    lighting.lightColor = lightColor;
    rendering.enableZTest();
}

void SkyBoxRenderer::renderAmbientTexture()
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderAmbientTexture");
    rendering.pushRenderTarget();
    rendering.pushCamera();
    rendering.pushZBufferState();
    rendering.disableZTest();

    // The sky as the scene sees it, but without the fog overlay.
    CubeTexture sky(skyTexture->getSize(), GL_RGBA);
    sky.clear(skyBlack);
    const Color overlay = overlayColor;
    overlayColor = Color(0, 0, 0, 0);
    drawIntoFaces(sky, glm::vec3(0.0f), std::nullopt, [this] { render(); });
    overlayColor = overlay;

    // Averaged down on the graphics card: each halving samples between four
    // texels. A rendered texture holds its bottom row first, so each one is
    // drawn as rendered and stays upright.
    std::map<int, std::unique_ptr<Texture>> halvings;
    for (int edge = backgroundCube->getSize() / 2; edge > 0; edge /= 2)
        halvings.emplace(edge, std::make_unique<Texture>(edge, edge, GL_RGBA));
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        int edge = backgroundCube->getSize() / 2;
        rendering.setRenderTarget(halvings.at(edge).get());
        rendering.setCamera(createCubeFaceCamera(face));
        // The sky covers the whole texture, whatever blending the planets left.
        rendering.setBlendMode(Rendering::BlendMode::None);
        drawSkyCube(sky);
        renderObjects(rendering.getCamera());
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.disableZBuffer();
        while (edge > ambientTextureEdge)
        {
            const Texture* larger = halvings.at(edge).get();
            edge /= 2;
            rendering.setRenderTarget(halvings.at(edge).get());
            QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), glm::vec2(float(edge)), halvingTint, larger, 0);
        }
        rendering.setRenderTarget(ambientTexture.get(), face);
        QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), glm::vec2(float(ambientTextureEdge)), halvingTint,
                                            halvings.at(edge).get(), 0);
    }

    rendering.popZBufferState();
    rendering.popRenderTarget();
    rendering.popCamera();
}

void SkyBoxRenderer::renderFogTexture()
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderFogTexture");
    rendering.pushRenderTarget();
    rendering.pushZBufferState();
    rendering.disableZTest();
    Random r(backgroundSeed);
    paintStarsAndNebulas(*fogTexture, r, true);
    rendering.enableZTest();
    if (overlayColor.a > 0)
        for (int face = 0; face < CubeTexture::faceCount; ++face)
        {
            rendering.setRenderTarget(fogTexture.get(), face);
            drawOverlay(glm::vec2(float(fogTexture->getSize())));
        }
    rendering.popZBufferState();
    rendering.popRenderTarget();
}
