/*
 * Turns the scene's projectiles into rows of additive point sprites, rebuilt from nothing each
 * update. One PointRowWriter runs through the locked stream for all trails, and its count tells
 * unlock how many vertices to draw.
 */
#include "ProjectileParticleGroup.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "PointRowWriter.h"
#include "Scene/IClientScene.h"
#include "Scene/Projectile.h"
#include "Scene/Scene.h"

#include <cmath>
#include <glm/vec4.hpp>

ProjectileParticleGroup::ProjectileParticleGroup(IClientScene* scene) : scene(scene)
{
}

void ProjectileParticleGroup::update(float)
{
    PointRowWriter writer(stream.lock());
    if (scene != nullptr)
        for (const Projectile* projectile : scene->getScene().getProjectiles())
        {
            if (writer.isFull())
                break;
            writeTrail(writer, *projectile);
        }
    // Reached without a scene as well, with a count of 0, so the trails of the last frame
    // disappear.
    stream.unlock(unsigned(writer.getCount()));
}

void ProjectileParticleGroup::render()
{
    requireRendering("ProjectileParticleGroup").setBlendMode(Rendering::BlendMode::Additive);
    renderer.render(stream);
}

void ProjectileParticleGroup::writeTrail(PointRowWriter& writer, const Projectile& projectile)
{
    const float flight = projectile.velocity / 60.0f;
    const glm::vec4 color = projectile.color.toVec4();
    const glm::vec3& direction = projectile.direction;
    if (projectile.shape == 0)
    {
        // Velocity 600 and size 2 give a flight of 10 and floor(11) = 11 points, 10/11 apart. A
        // size of 0 makes the count infinite or NaN, which the writer reduces to the start point.
        const float points = std::floor(flight / projectile.size * 2.0f + 1.0f);
        writer.write(projectile.position, direction * (flight / points), points, projectile.size, color);
    }
    else if (projectile.shape == 1)
    {
        // Starts at the far end and runs back, so the trail thins towards the projectile's
        // position. The same numbers give 21 points here.
        const float points = std::floor(flight / projectile.size * 4.0f + 1.0f);
        writer.write(projectile.position + direction * flight, -direction * (flight / points), points, projectile.size,
                     taperedShrink, color);
    }
}
