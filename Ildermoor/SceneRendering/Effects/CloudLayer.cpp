/*
 * Simulates the puffs of one layer and turns them into camera-facing quads. An update first drops
 * expired puffs, then copies the rest into billboards, and only then fills the stream from these,
 * so that render draws no expired puff as long as there is a camera.
 */
#include "CloudLayer.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "LifeFade.h"

#include <cstddef>

CloudLayer::CloudLayer(int layerNumber, CloudKind kind)
    : kind(kind), renderer(kind == CloudKind::Dust ? "dust" : "texturedcolor", texturePath(layerNumber))
{
}

std::string CloudLayer::texturePath(int layerNumber)
{
    return "data/textures/fog" + std::to_string(layerNumber) + ".bmp";
}

void CloudLayer::update(float dt, const Camera* camera)
{
    advance(particles, dt, kind);
    writeBillboards();
    if (camera != nullptr)
        visualizer.fillBillboards(stream, camera->getPosition(), camera->getUp());
}

void CloudLayer::render()
{
    renderer.render(stream);
}

void CloudLayer::advance(std::vector<CloudParticle>& puffs, float dt, CloudKind kind)
{
    // One pass that moves every kept puff once, to the end of the kept ones:
    // erasing each expired puff on its own would move all behind it every time.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < puffs.size(); ++i)
    {
        CloudParticle& puff = puffs[i];
        puff.position += puff.velocity * dt;
        puff.age += dt;
        // Growth compounds per update: after 60 updates a puff is about 1.8 times its first size.
        puff.size = float(double(puff.size) * 1.01);
        if (kind == CloudKind::Explosion)
        {
            const float fade = lifeFade(puff.age, puff.lifetime);
            puff.color = glm::vec4(0.5f * fade, 0.35f * fade, 0.2f * fade, fade);
        }
        if (puff.age > puff.lifetime)
            continue;
        // If the second of three puffs expires, the third is copied to slot 1 and the list shrinks
        // to 2. A puff whose age equals its lifetime still stays.
        if (kept != i)
            puffs[kept] = puff;
        ++kept;
    }
    puffs.resize(kept);
}

void CloudLayer::writeBillboards()
{
    billboards.resize(particles.size());
    for (std::size_t j = 0; j < particles.size(); ++j)
    {
        const CloudParticle& puff = particles[j];
        ParticleVertex& billboard = billboards[j];
        billboard.position = puff.position;
        billboard.size = puff.size;
        // The dust fade goes into the billboard only; stored in the puff it would multiply up from
        // frame to frame. An explosion's colour already contains its fade.
        billboard.color = kind == CloudKind::Dust ? puff.color * lifeFade(puff.age, puff.lifetime) : puff.color;
    }
}
