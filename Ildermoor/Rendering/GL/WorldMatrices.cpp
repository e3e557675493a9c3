/*
 * Uploads both matrices under fixed uniform names; the order of the factors matters, since matrix
 * products do not commute.
 */
#include "WorldMatrices.h"

#include "Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

#include "Utilities/Matrix.h"

void setWorldMatrices(Shader& shader, const Rendering& rendering, const Matrix& world)
{
    shader.setMatrix("mWorldViewProjection", world * rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.setMatrix("mWorld", world);
}
