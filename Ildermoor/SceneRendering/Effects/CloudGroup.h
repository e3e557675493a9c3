// What dust and explosion clouds share: ten CloudLayers, layer i drawn with
// fog texture i, updated in order 0 to 9 with the camera of the player and
// drawn in the same order after setting the blend mode of the kind (Alpha
// for dust, Additive for explosions). The particle lists have no bound; each
// layer draws at most 20000 puffs per frame.
//
// The player is not owned and must outlive the group; without a player or
// camera the puffs still advance, but the streams keep what they held. GL
// objects: those of the layers, made by the constructor; destroy the group
// while the context lives. Errors: render throws std::runtime_error without
// a reachable Rendering.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "CloudLayer.h"
#include "ParticleGroup.h"

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

class IClientPlayer;

// The shape of a burst of count puffs around a centre, for a size s: puff i
// goes to layer i mod 10; per puff, from threadRandom in this order, its
// position centre + getVector(-0.25 s, 0.25 s), velocity getDirection * 0.1 s
// * (speedBase + getFloat(speedRange)), size sizeFactor * s * (1 +
// getFloat(sizeLow, sizeHigh)) and lifetime lifetime +
// getFloat(-lifetimeSpread, lifetimeSpread).
struct CloudBurst
{
    int count;
    float speedBase;
    float speedRange;
    float sizeFactor;
    float sizeLow;
    float sizeHigh;
    float lifetime;
    float lifetimeSpread;
};

class CloudGroup : public ParticleGroup
{
public:
    static constexpr int layerCount = 10;

    void update(float dt) override;
    void render() override;

    CloudLayer& getLayer(int layerNumber) { return *layers[std::size_t(layerNumber)]; }
    const CloudLayer& getLayer(int layerNumber) const { return *layers[std::size_t(layerNumber)]; }
    // The puffs of all layers together.
    std::size_t countParticles() const;

protected:
    CloudGroup(IClientPlayer* player, CloudKind kind);

    // Appends the puff to the layer's list (the number taken modulo 10).
    void addParticle(int layerNumber, const CloudParticle& puff);
    void addBurst(const glm::vec3& centre, float size, const CloudBurst& burst, const glm::vec4& color);

private:
    IClientPlayer* player;
    CloudKind kind;
    std::array<std::unique_ptr<CloudLayer>, layerCount> layers;
};
