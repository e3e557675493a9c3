/*
 * Draws one mesh six times, once into each cube face, changing only the render target and the view
 * and projection between the passes.
 */
#include "CubeFacePainting.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "CubeFaceCamera.h"
#include "CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

#include "Utilities/Matrix.h"

void paintCubeFaces(Rendering& rendering, CubeTexture* target, Shader& shader, const Mesh& mesh)
{
    // Nothing is pushed or popped here; a caller that needs its old target back brackets the call,
    // as CubeTexture::clearFaces does for its own loop.
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        rendering.setRenderTarget(target, face);
        const Camera camera = createCubeFaceCamera(face);
        // The mesh stays where it is: the world matrix is the identity.
        shader.setMatrix("mWorldViewProjection", camera.getViewMatrix() * camera.getProjectionMatrix());
        shader.setMatrix("mWorld", Matrix());
        shader.bind();
        mesh.render();
        shader.unbind();
    }
}
