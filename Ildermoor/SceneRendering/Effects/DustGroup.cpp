/*
 * Creates dust puffs, singly on a random layer or as a cloud of two bursts, and leaves their
 * movement and drawing to CloudGroup.
 */
#include "DustGroup.h"

#include "Utilities/Color.h"
#include "Utilities/Random.h"

#include <cstdint>

DustGroup::DustGroup(IClientPlayer* player) : CloudGroup(player, CloudKind::Dust)
{
}

void DustGroup::addDust(const glm::vec3& position, float size, Color color, float lifetime)
{
    Random& random = threadRandom();
    CloudParticle puff;
    puff.position = position + random.getVector(-0.25f * size, 0.25f * size);
    // Here the speed is drawn before the direction, the reverse of addBurst; swapping them changes
    // the random sequence.
    const float speedFactor = 1.0f + random.getFloat(1.0f);
    puff.velocity = random.getDirection() * 0.1f * size * speedFactor;
    puff.size = size;
    puff.color = color.toVec4();
    puff.lifetime = lifetime;
    // Unsigned arithmetic keeps the remainder within 0 to 9.
    const auto layer = uint32_t(random.next()) % uint32_t(layerCount);
    addParticle(int(layer), puff);
}

void DustGroup::addDustCloud(const glm::vec3& position, float size, Color color)
{
    // One puff per layer, then larger, faster, shorter-lived ones.
    const CloudBurst perLayer{layerCount, 1.0f, 1.0f, 0.25f, -0.25f, 0.45f, 1.5f, 0.75f};
    // Twenty puffs add two to each layer, with lifetimes of 0.45 to 1.55 seconds.
    const CloudBurst spread{20, 2.0f, 3.0f, 0.5f, -0.25f, 0.25f, 1.0f, 0.55f};
    addBurst(position, size, perLayer, color.toVec4());
    addBurst(position, size, spread, color.toVec4());
}
