// The icons that draw plain geometry rather than entities: building
// templates, boxes and colour swatches (declared in IconRendering.h).
#include "IconRendering.h"

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "IconRenderScope.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugBoxRenderer.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"
#include "Plans/BlockPlan.h"
#include "Plans/Box.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace
{

// 45 degrees, the view of templates and boxes.
constexpr float shapeIconFov = 0.7853975f;
// The eye of a template stands 2.4 bounding radii away along (1, 1, -1).
constexpr float templateEyeFactor = 1.3856406f;
// 1 / sqrt(3): the eye of a box stands the distance away along (1, 1, -1).
constexpr float boxEyeFactor = 0.5773503f;

const Color shapeIconWhite(255, 255, 255);

// Puts the eye at (c, c, -c) looking at the origin, so it stands c times the square root of 3
// away: a coordinate of 10 means a distance of about 17.3. The geometry is expected around the
// origin and within the far plane of 100.
Camera shapeIconCamera(const Texture& texture, float eyeCoordinate)
{
    Camera camera;
    camera.setAspectRatio(float(texture.getWidth()) / float(texture.getHeight()));
    camera.setNearPlane(0.1f);
    camera.setFarPlane(100.0f);
    camera.setFov(shapeIconFov);
    camera.lookAt(glm::vec3(eyeCoordinate, eyeCoordinate, -eyeCoordinate), glm::vec3(0.0f),
                  glm::vec3(0.0f, 1.0f, 0.0f));
    return camera;
}

// The template's faces and, drawn after them with the faces pushed back, its edges.
void drawTemplateGeometry(Rendering& rendering, const BlockPlan& plan)
{
    GameVertexData solid;
    solid.addBlocks(plan, -1);
    solid.setColor(Color(255, 0, 204, 0));
    VertexData edges;
    // The edges are derived from the solid's geometry, so the blocks must have been added before
    // this. They are separate vertex data with a colour of their own, which leaves the green faces
    // as they are.
    edges.createWireframe(solid);
    edges.setColor(shapeIconWhite);
    const std::unique_ptr<Mesh> solidMesh = createIndexedMesh<Vertex>(solid);
    const std::unique_ptr<Mesh> edgeMesh = createLineMesh(edges);

    Shader shader("basic3D", "monocolor");
    // The identity matrix leaves the blocks at their plan coordinates, the space in which
    // shapeIconCamera looks at the origin.
    setWorldMatrices(shader, rendering, Matrix());
    shader.bind();
    rendering.glEnable(GL_POLYGON_OFFSET_FILL);
    // Edges lie exactly on the faces and would fight with them in the depth test. The offset moves
    // filled polygons slightly away from the eye and does not affect lines.
    GL_CHECK(glPolygonOffset(1.0f, 1.0f));
    solidMesh->render();
    // Switched off again at once, or filled polygons drawn later would be shifted too.
    rendering.glDisable(GL_POLYGON_OFFSET_FILL);
    edgeMesh->render();
    shader.unbind();
}

// Darkens the swatch towards its rim: a ring from transparent black inside to
// opaque black outside, laid into the picture's plane.
void drawSwatchRim()
{
    VertexData ring;
    // The colour runs between the radii 0.4 and 2.0, so at 1.2 the black is about half opaque;
    // inside 0.4 nothing is drawn.
    ring.createDoubleSidedRing(0.4f, 2.0f, 15, Color(0u), Color(255, 0, 0, 0));
    // A quarter turn about x carries the x-z plane onto the x-y plane.
    ring.transform(rotate(Matrix(), 1.570795f, glm::vec3(1.0f, 0.0f, 0.0f)));
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex2D>(ring);
    Shader shader("basic2D", "monocolor");
    shader.bind();
    mesh->render();
    shader.unbind();
}

} // namespace

namespace ui
{

void renderBlockPlanTemplateToTexture(Texture& texture, const BlockPlan& plan)
{
    // Handled before the blend mode is changed and before meshes would be built from no geometry.
    if (plan.size() == 0)
    {
        texture.clear(Color(255, 0, 0, 0));
        return;
    }
    Rendering& rendering = requireRendering("ui::renderBlockPlanTemplateToTexture");
    rendering.setBlendMode(Rendering::BlendMode::None);
    // A bounding radius of 5 gives the coordinate 6.93 and thus a distance of 12.
    const Camera camera = shapeIconCamera(texture, templateEyeFactor * plan.boundingSphere.radius);
    {
        // The inner block ends the scope before createVariant runs, so the halo is made with the
        // caller's target and camera back in place.
        const IconRenderScope scope(rendering, IconRenderScope::ZBuffer::Kept);
        rendering.setCamera(camera);
        rendering.setRenderTarget(&texture);
        rendering.clear(Color(0u));
        rendering.setBlendMode(Rendering::BlendMode::Alpha);
        drawTemplateGeometry(rendering, plan);
    }
    texture.createVariant(shapeIconWhite);
}

void renderBoxToTexture(Texture& texture, const Box& box, float distance)
{
    Rendering& rendering = requireRendering("ui::renderBoxToTexture");
    rendering.setBlendMode(Rendering::BlendMode::None);
    // A distance of 10 gives the coordinate 5.77, whose diagonal is 10 again.
    const Camera camera = shapeIconCamera(texture, boxEyeFactor * distance);
    {
        const IconRenderScope scope(rendering, IconRenderScope::ZBuffer::Kept);
        rendering.setCamera(camera);
        rendering.setRenderTarget(&texture);
        rendering.clear(Color(0u));
        DebugBoxRenderer::renderDebugBox(box, Matrix(), Color(0, 255, 0), false);
        // The edges come second so that they lie over the solid faces.
        DebugBoxRenderer::renderDebugBox(box, Matrix(), shapeIconWhite, true);
    }
    texture.createVariant(shapeIconWhite);
}

void renderColorToTexture(Texture& texture, const Color& color)
{
    Rendering& rendering = requireRendering("ui::renderColorToTexture");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    // The z-buffer state is saved here because the drawing below switches it off. The scope lasts
    // to the end of the function, and scratch, declared later, is destroyed before the scope pops.
    const IconRenderScope scope(rendering, IconRenderScope::ZBuffer::Saved);
    rendering.disableZBuffer();
    rendering.setRenderTarget(&texture);
    rendering.clear(color);

    // Has the picture's size, so the full-size copies below map pixel to pixel.
    Texture scratch(texture.getWidth(), texture.getHeight(), GL_RGBA);
    CloudRenderer(threadRandom().createSeed()).render(&scratch, 1.0f);

    const glm::vec2 whole = texture.getSize();
    // Blend mode and z state are set again so that the quad does not depend on what the cloud
    // drawing left. The render target is not set again: this relies on CloudRenderer leaving the
    // picture as the target.
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    rendering.disableZBuffer();
    // Only the fourth component is scaled, from 1 to 0.3 for an opaque colour, so the clouds tint
    // the swatch without covering it.
    const Color tint(color.toVec4() * glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
    QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), whole, tint, &scratch, 0);
    drawSwatchRim();

    // The picture goes through the scratch texture and back under the opaque
    // mode, which writes its colours and alpha as they are.
    rendering.setBlendMode(Rendering::BlendMode::Opaque);
    // OpenGL leaves the result undefined when a texture is sampled while it is being drawn into,
    // so the target switches to scratch while the picture is read.
    rendering.setRenderTarget(&scratch);
    QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), whole, shapeIconWhite, &texture, 0);
    // Besides receiving the copy, this takes scratch off as the target before it is destroyed.
    rendering.setRenderTarget(&texture);
    QuadRenderer::renderRenderedTexture(glm::vec2(0.0f), whole, shapeIconWhite, &scratch, 0);
}

} // namespace ui
