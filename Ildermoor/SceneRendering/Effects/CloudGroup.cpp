/*
 * Spreads the puffs of one cloud over its layers and passes each frame's update and drawing on to
 * them. Derived groups add puffs through addParticle or addBurst; update then ages them and render
 * draws what the layers last wrote to their streams.
 */
#include "CloudGroup.h"

#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Utilities/Random.h"

CloudGroup::CloudGroup(IClientPlayer* player, CloudKind kind) : player(player), kind(kind)
{
    for (int i = 0; i < layerCount; ++i)
        layers[std::size_t(i)] = std::make_unique<CloudLayer>(i, kind);
}

void CloudGroup::update(float dt)
{
    const Camera* camera = player ? player->getCamera() : nullptr;
    for (const std::unique_ptr<CloudLayer>& layer : layers)
        layer->update(dt, camera);
}

void CloudGroup::render()
{
    const Rendering::BlendMode mode =
        kind == CloudKind::Dust ? Rendering::BlendMode::Alpha : Rendering::BlendMode::Additive;
    // The blend mode is set once for all layers, so it has to come before the first of them is
    // drawn.
    requireRendering(kind == CloudKind::Dust ? "DustGroup" : "ExplosionGroup").setBlendMode(mode);
    for (const std::unique_ptr<CloudLayer>& layer : layers)
        layer->render();
}

std::size_t CloudGroup::countParticles() const
{
    std::size_t count = 0;
    for (const std::unique_ptr<CloudLayer>& layer : layers)
        count += layer->getParticles().size();
    return count;
}

void CloudGroup::addParticle(int layerNumber, const CloudParticle& puff)
{
    // Number 23 lands in layer 3. The number must not be negative, as the remainder would be
    // negative too and index outside the array.
    layers[std::size_t(layerNumber % layerCount)]->getParticles().push_back(puff);
}

void CloudGroup::addBurst(const glm::vec3& centre, float size, const CloudBurst& burst, const glm::vec4& color)
{
    Random& random = threadRandom();
    for (int i = 0; i < burst.count; ++i)
    {
        CloudParticle puff;
        puff.position = centre + random.getVector(-0.25f * size, 0.25f * size);
        // The direction is drawn in a statement of its own: within one product the order of the
        // two draws would be unspecified, and so would the random sequence.
        const glm::vec3 direction = random.getDirection();
        puff.velocity = direction * 0.1f * size * (burst.speedBase + random.getFloat(burst.speedRange));
        // With sizeFactor 0.25, size 2 and a range of -0.25 to 0.45, puffs measure 0.375 to 0.725.
        puff.size = burst.sizeFactor * size * (1.0f + random.getFloat(burst.sizeLow, burst.sizeHigh));
        puff.lifetime = burst.lifetime + random.getFloat(-burst.lifetimeSpread, burst.lifetimeSpread);
        puff.color = color;
        addParticle(i, puff);
    }
}
