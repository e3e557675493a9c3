#include "PostProcessingPass.h"

#include "IndexedSubSet.h"
#include "Mesh.h"
#include "Shader.h"
#include "Vertex2D.h"
#include "VertexData.h"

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
