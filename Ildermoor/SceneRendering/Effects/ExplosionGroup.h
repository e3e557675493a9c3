// Explosion clouds: puffs that glow in an orange that fades with age,
// (0.5 f, 0.35 f, 0.2 f, f) of their life fade f, added to the scene
// (fragment shader "texturedcolor", blend mode Additive). Puffs start with
// the colour (0, 0, 0, 1); the update gives them theirs.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "CloudGroup.h"

#include <glm/vec3.hpp>

class ExplosionGroup final : public CloudGroup
{
public:
    explicit ExplosionGroup(IClientPlayer* player);

    // 200 puffs, half of the time with a ring of 360 more; random values
    // from threadRandom in this order (s the size, a = 0.1 s):
    //  1. 50 puffs, puff i to layer i mod 10: position + getVector(-0.25 s,
    //     0.25 s), velocity getDirection * a * (10 + getFloat(10)), size
    //     0.5 s * (1 + getFloat(-0.25, 0.45)), lifetime 0.7 +
    //     getFloat(-0.25, 0.25);
    //  2. 150 puffs alike with velocity getDirection * a * (20 +
    //     getFloat(20)), size s * (1 + getFloat(-0.25, 0.25)), lifetime
    //     0.5 + getFloat(-0.15, 0.15);
    //  3. unless getBool is true, a shock wave: yaw, pitch and roll of
    //     getFloat(6.28318) each turn the ring's plane; puff i of 360 (angle
    //     i * 0.01745328, layer i mod 10) starts at position +
    //     getVector(-1, 1) * a and flies at 110 a in the plane, with size
    //     0.4 s and lifetime 0.3 + getFloat(-0.15, 0.15).
    void addExplosion(const glm::vec3& position, float size);

private:
    void addRing(const glm::vec3& position, float size);
};
