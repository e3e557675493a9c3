/*
 * Draws the fog in two stages: sprites into an own texture, which may be smaller than the window,
 * then that texture over the scene. update turns the sprites against the camera's roll and has the
 * visualizer refill the stream; render draws whatever the stream then holds. Camera vectors kept
 * from one update to the next are what the roll is measured against, so update has to run for the
 * sprites to follow the camera.
 */
#include "SpaceFogGroup.h"

#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "SpaceFogRenderer.h"
#include "SpaceFogVisualizer.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/GL/DepthBufferFormat.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Utilities/Matrix.h"
#include "Utilities/SaturatingTruncation.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iostream>

namespace
{

// The fog texture is cleared to black of the smallest alpha above 0.
const Color fogClearColor(1, 0, 0, 0);
// Clip space runs from -1 to 1 on both axes, so an edge of 2 spans the screen.
const float fullScreenQuadEdge = 2.0f;

float usableFogDensity(float density)
{
    if (std::isfinite(density) && density >= 0.0f)
        return density;
    std::cout << "Warning: space fog density " << density << " is unusable; using 0" << std::endl;
    return 0.0f;
}

} // namespace

SpaceFogGroup::SpaceFogGroup(float density, float alpha, const Color& colour, IClientPlayer* player,
                             float resolutionFactor)
    : player(player)
{
    // The checked density goes to both the visualizer and the stream's capacity, so the two are
    // sized from the same value.
    const float usedDensity = usableFogDensity(density);
    visualizer = std::make_unique<SpaceFogVisualizer>(usedDensity, alpha, colour);
    stream = std::make_unique<BillboardStream>(quadCapacity(usedDensity) * 4);
    renderer = std::make_unique<SpaceFogRenderer>();
    setResolution(resolutionFactor);

    // The quad's texture coordinates run up the screen, as the rows of a
    // texture that was rendered into do: the fog comes out upright.
    VertexData data;
    data.createQuad(fullScreenQuadEdge, fullScreenQuadEdge);
    quad = createIndexedMesh<Vertex2D>(data);
}

SpaceFogGroup::~SpaceFogGroup() = default;

// A density of 0.5 gives 665.5, cut to 665 sprites and so 5320 quads; the constructor multiplies
// by 4 again for vertices. The test repeats the one in usableFogDensity because callers can reach
// this function directly.
unsigned SpaceFogGroup::quadCapacity(float density)
{
    if (!std::isfinite(density) || density < 0.0f)
        return 0;
    return unsigned(quadsPerSprite) * unsigned(saturatingTruncation<int>(double(float(cellsAround) * density)));
}

void SpaceFogGroup::setResolution(float factor)
{
    const glm::vec2 resolution = requireRendering("SpaceFogGroup::setResolution").getResolution();
    // A width of 1920 with a factor of 0.5 gives 960 texels. A factor of 0 still gives 1, so the
    // texture never has an empty side.
    const int width = std::max(1, saturatingTruncation<int>(double(resolution.x) * double(factor)));
    const int height = std::max(1, saturatingTruncation<int>(double(resolution.y) * double(factor)));
    texture = std::make_shared<Texture>(width, height, GL_RGBA);
    texture->setFiltering(Texture::Filter::Linear);
}

void SpaceFogGroup::update(float)
{
    // Without a camera the stream and the previous vectors stay as they are, so the roll is later
    // measured from the last camera seen.
    const Camera* camera = player ? player->getCamera() : nullptr;
    if (camera == nullptr)
        return;
    const glm::vec3 up = camera->getUp();
    const glm::vec3 view = camera->getDirection();
    const glm::vec3 right = normalizeOrZero(glm::cross(view, up));

    // The new right vector in the axes of the previous camera.
    Matrix previous;
    previous.setRight(previousRight);
    previous.setUp(previousUp);
    previous.setLook(previousView);
    const glm::vec3 p = previous.getInverse().transformNormal(right);
    // Rolling by 0.1 puts the new right vector at (cos 0.1, sin 0.1, 0) in the old axes, so the
    // angle falls by 0.1. A small turn to the side changes only p.x and p.z; atan2 then gives 0
    // and the sprites keep their angle.
    visualizer->setAngle(visualizer->getAngle() - std::atan2(p.y, p.x));

    // Comes after setAngle, as the quads are built with the angle set at this moment.
    visualizer->update(*stream, *camera);
    previousUp = up;
    previousView = view;
    previousRight = right;
}

void SpaceFogGroup::render()
{
    Rendering* rendering = &requireRendering("SpaceFogGroup::render");
    const glm::vec2 vp = rendering->getRenderTargetSize();

    // The scene's depth, so that sprites behind its geometry stay hidden. The
    // copy needs the scene's depth format on both sides: the window's own
    // frame buffer (a scene drawn without the canvas) may differ from a
    // texture's.
    const GLuint scene = rendering->getCurrentRenderTarget().frameBuffer;
    // The scene is bound for reading first because readFrameBufferDepthFormat takes the format
    // from the bound frame buffer.
    GL_CHECK(glBindFramebuffer(GL_READ_FRAMEBUFFER, scene));
    texture->setDepthBufferFormat(readFrameBufferDepthFormat());
    const GLuint copy = texture->getFrameBuffer();
    // Bound again so that the blit reads the scene, whatever frame buffer the calls above left
    // bound.
    GL_CHECK(glBindFramebuffer(GL_READ_FRAMEBUFFER, scene));
    GL_CHECK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy));
    // GL accepts only GL_NEAREST for a depth blit, even when the sizes differ.
    GL_CHECK(glBlitFramebuffer(0, 0, vp.x, vp.y, 0, 0, texture->getSize().x, texture->getSize().y, GL_DEPTH_BUFFER_BIT, GL_NEAREST));

    rendering->pushRenderTarget();
    rendering->pushZBufferState();
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    rendering->setRenderTarget(texture.get());
    rendering->disableZWrite();
    rendering->clearColorBuffer(fogClearColor);
    renderer->render(*stream);
    // The target must change back before the quad is drawn, or the fog texture would be sampled
    // while it is being drawn into.
    rendering->popRenderTarget();
    // The quad covers the whole screen and must not be tested against the scene's depth, which has
    // already done its work on the sprites.
    rendering->disableZBuffer();

    Shader shader("basic2D", "blitfog");
    shader.setTexture("diffuseTexture", texture.get());
    shader.setVector("fogColor", visualizer->getColor().toVec3());
    shader.bind();
    quad->render();
    shader.unbind();
    rendering->popZBufferState();
}
