/*
 * Adds glows and smoke for the scene's rockets each frame through the scene's adders, keeping no
 * state of its own. The glows are added at any distance, while the smoke depends on the camera.
 * Smoke puffs outlast the frame, so those of successive frames join into a trail.
 */
#include "RocketSmokeEffect.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Scene/IClientScene.h"
#include "Scene/Projectile.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

RocketSmokeEffect::RocketSmokeEffect(IClientScene* scene) : Effect(scene)
{
}

void RocketSmokeEffect::update(float)
{
    const Rendering* rendering = Rendering::getInstance();
    const Color flame(0.8f, 0.6f, 0.0f);
    Random& random = threadRandom();
    for (const Projectile* projectile : scene->getScene().getProjectiles())
    {
        if (projectile->shape != rocketShape)
            continue;
        const glm::vec3& position = projectile->position;
        scene->addGlow(position, 3.0f * projectile->size, flame * random.getFloat(0.7f, 1.3f));
        scene->addGlow(position, 1.5f * projectile->size, flame * random.getFloat(0.7f, 1.3f));
        // Tested after the glows, so that they appear even without a camera.
        if (rendering == nullptr)
            continue;
        const glm::vec3 offset = position - rendering->getCamera().getPosition();
        // Squared lengths are compared, which saves a square root.
        if (glm::dot(offset, offset) < smokeDistance * smokeDistance)
            addSmoke(*projectile);
    }
}

void RocketSmokeEffect::addSmoke(const Projectile& rocket)
{
    // One frame's flight at 60 frames per second, whatever the time step.
    const float flight = rocket.velocity / 60.0f;
    // A rocket of size 0 would divide by zero: it gets the one puff of a
    // rocket that stands still.
    const float lengths = flight / rocket.size;
    // Velocity 600 and size 2 give a flight of 10, 5 lengths and so 6 puffs, 10/6 apart. The last
    // lies at 8.3, short of the flight's end. The extra 1 keeps the spacing below the rocket's
    // size, so puffs of twice that size overlap.
    const int count = std::isfinite(lengths) ? int(1.0f + lengths) : 1;
    const Color white = Color(0.6f, 0.6f, 0.6f) * 3.0f;
    for (int i = 0; i < count; ++i)
        scene->addDust(rocket.position + float(i) * (flight / float(count)) * rocket.direction, 2.0f * rocket.size,
                       white, puffLifetime);
}
