/*
 * Gives an entity a depth texture that starts as a placeholder and is exchanged on resizing. Both
 * size checks read through the texture pointer directly, so it must never be set to null.
 */
#include "ShadowMap.h"

#include "Ildermoor/Rendering/Textures/DepthTexture.h"

namespace cp
{

ShadowMap::ShadowMap(Entity* owner) : BaseComponent(owner, componentType), texture(std::make_shared<DepthTexture>(1, 1))
{
}

ShadowMap::~ShadowMap() = default;

BaseComponent* ShadowMap::clone() const
{
    return new ShadowMap();
}

void ShadowMap::setSize(int edge)
{
    if (texture->getWidth() == edge && texture->getHeight() == edge)
        return;
    // Other holders of the shared pointer keep the old texture.
    texture = std::make_shared<DepthTexture>(edge, edge);
}

bool ShadowMap::hasTexture() const
{
    return texture->getWidth() != 1 || texture->getHeight() != 1;
}

} // namespace cp
