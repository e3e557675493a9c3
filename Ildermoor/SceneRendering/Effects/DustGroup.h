// Dust and smoke: soft puffs that keep the colour they were given, drift
// slowly apart, fade in the last 40 % of their lifetime and are blended over
// the scene (fragment shader "dust", blend mode Alpha). Rocket smoke is
// single puffs; a destroyed stone block leaves a dust cloud.
//
// Random values come from threadRandom, in the order given per adder (s is
// the size; getVector(a, b) draws z, y, x; colours become floats by / 255,
// alpha included).
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "CloudGroup.h"

#include <glm/vec3.hpp>

class Color;

class DustGroup final : public CloudGroup
{
public:
    explicit DustGroup(IClientPlayer* player);

    // One puff: position + getVector(-0.25 s, 0.25 s); k = 1 + getFloat(1);
    // velocity getDirection * 0.1 s * k; size s; the lifetime in seconds;
    // layer = (low 32 bits of the next raw value) mod 10.
    void addDust(const glm::vec3& position, float size, Color color, float lifetime);
    // 30 puffs: first one per layer 0 to 9 (position + getVector(-0.25 s,
    // 0.25 s), velocity getDirection * 0.1 s * (1 + getFloat(1)), size
    // 0.25 s * (1 + getFloat(-0.25, 0.45)), lifetime 1.5 + getFloat(-0.75,
    // 0.75)); then 20 puffs, puff i to layer i mod 10 (velocity getDirection
    // * 0.1 s * (2 + getFloat(3)), size 0.5 s * (1 + getFloat(-0.25, 0.25)),
    // lifetime 1 + getFloat(-0.55, 0.55)).
    void addDustCloud(const glm::vec3& position, float size, Color color);
};
