// Rockets (projectiles of shape 2) burn and smoke: every rocket of the scene
// gets two glows at its position, of size 3 z and 1.5 z (z the projectile's
// size), each in Color(0.8, 0.6, 0) x getFloat(0.7, 1.3) (one draw each, in
// that order); a rocket within 150 units of the eye of Rendering's camera
// also lays a smoke trail over the distance it flies in 1/60 s (m = speed /
// 60): int(1 + m / z) puffs, puff i at position + i (m / count) direction,
// of size 2 z, white (Color(0.6, 0.6, 0.6) x 3, clamped), lasting 0.35 s.
// Without a reachable Rendering there is no eye, and no smoke; a rocket of
// size 0 gets a single puff instead of a division by zero.
//
// Units: world units and seconds. Random draws: threadRandom. Threads: the
// main thread only.
#pragma once

#include "Effect.h"

class Projectile;

class RocketSmokeEffect final : public Effect
{
public:
    static constexpr int rocketShape = 2;
    static constexpr float smokeDistance = 150.0f;
    static constexpr float puffLifetime = 0.35f;

    explicit RocketSmokeEffect(IClientScene* scene);

    void update(float dt) override;

private:
    void addSmoke(const Projectile& rocket);
};
