/*
 * Fills the explosion cloud by handing finished puff records to CloudGroup. An explosion adds two
 * bursts and, on a coin toss, a ring in a randomly turned plane. They draw from the same thread
 * random in sequence, so reordering the steps changes what a given seed shows.
 */
#include "ExplosionGroup.h"

#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <cmath>

ExplosionGroup::ExplosionGroup(IClientPlayer* player) : CloudGroup(player, CloudKind::Explosion)
{
}

void ExplosionGroup::addExplosion(const glm::vec3& position, float size)
{
    // Puffs start black; the update gives them their colour.
    const glm::vec4 unlit(0.0f, 0.0f, 0.0f, 1.0f);
    const CloudBurst fire{50, 10.0f, 10.0f, 0.5f, -0.25f, 0.45f, 0.7f, 0.25f};
    const CloudBurst blast{150, 20.0f, 20.0f, 1.0f, -0.25f, 0.25f, 0.5f, 0.15f};
    addBurst(position, size, fire, unlit);
    addBurst(position, size, blast, unlit);
    if (threadRandom().getBool())
        return;
    addRing(position, size);
}

void ExplosionGroup::addRing(const glm::vec3& position, float size)
{
    Random& random = threadRandom();
    // Speed and start jitter scale with the explosion: at size 10 the unit is 1 and the ring
    // expands at 110 units per second.
    const float unit = 0.1f * size;
    const float yaw = random.getFloat(6.28318f);
    const float pitch = random.getFloat(6.28318f);
    const float roll = random.getFloat(6.28318f);
    const Matrix plane = rotateYawPitchRoll(Matrix(), yaw, pitch, roll);
    const float speed = 110.0f * unit;
    for (int i = 0; i < 360; ++i)
    {
        const float angle = float(i) * 0.01745328f;
        CloudParticle puff;
        puff.position = position + random.getVector(-1.0f, 1.0f) * unit;
        // Sine and cosine give a direction of length 1, so the ring stays round.
        puff.velocity = plane.transformNormal(glm::vec3(std::sin(angle) * speed, 0.0f, std::cos(angle) * speed));
        puff.size = 0.4f * size;
        puff.lifetime = 0.3f + random.getFloat(-0.15f, 0.15f);
        addParticle(i, puff);
    }
}
