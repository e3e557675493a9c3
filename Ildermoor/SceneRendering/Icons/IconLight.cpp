/*
 * Chooses the light for an icon, the entity's own scene first and a default setup otherwise. The
 * default setup points at two shared cubes, which are built on first use and outlive the setups
 * that refer to them.
 */
#include "IconLight.h"

#include "Components/Entity.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"

#include <memory>

namespace
{

std::unique_ptr<CubeTexture> makeClearedIconCube(const Color& color)
{
    auto cube = std::make_unique<CubeTexture>(1, GL_RGBA);
    cube->clear(color);
    return cube;
}

} // namespace

namespace ui
{

CubeTexture& iconSkyTexture()
{
    static const std::unique_ptr<CubeTexture> sky = makeClearedIconCube(Color(255, 0, 0, 0));
    return *sky;
}

CubeTexture& iconAmbientTexture()
{
    static const std::unique_ptr<CubeTexture> ambient = makeClearedIconCube(Color(255, 6, 6, 6));
    return *ambient;
}

LightSetup makeIconLight(const Entity& entity)
{
    // The cast gives null both for a scene of another kind and for a null scene pointer, so both
    // cases fall through to the default light.
    if (const auto* scene = dynamic_cast<const IClientScene*>(entity.getScene()))
    {
        if (const LightSetup* lighting = scene->getLighting())
            return *lighting;
    }
    LightSetup light;
    light.makeDefault();
    light.skyTexture = &iconSkyTexture();
    light.ambientTexture = &iconAmbientTexture();
    light.fogTexture = &iconSkyTexture();
    return light;
}

} // namespace ui
