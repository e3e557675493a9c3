/*
 * Gives the passes a shared way to draw one full-screen quad with a shader and to reject a missing
 * source. The quad is built on the first draw and reused by the later ones.
 */
#include "PostProcessingPass.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include <memory>
#include <stdexcept>
#include <string>

PostProcessingPass::PostProcessingPass() = default;

PostProcessingPass::~PostProcessingPass() = default;

void PostProcessingPass::renderQuad(Shader& shader)
{
    if (!quad)
    {
        VertexData data;
        // Two units wide and high, matching device coordinates, which run from -1 to 1.
        data.createQuad(2.0f, 2.0f);
        quad = createIndexedMesh<Vertex2D>(data);
    }
    shader.bind();
    quad->render();
    shader.unbind();
}

const Texture& PostProcessingPass::requireSource(const Texture* source, const char* user)
{
    if (source == nullptr)
        throw std::runtime_error(std::string(user) + ": no source texture to process");
    return *source;
}
