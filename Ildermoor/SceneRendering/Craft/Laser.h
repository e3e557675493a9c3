// One beam as the beam group draws it: a camera-facing ribbon from start to
// end (or to what it hits first) with an aura band in the outer colour and a
// textured core in the inner colour, straight, as a lightning bolt (shape
// 2) or as a spiral (shape 3). A plain record of 21 four-byte fields.
//
// Units: world units and seconds; the texture offset in texture widths.
// Threads: a plain value; any thread.
#pragma once

#include "Utilities/Color.h"

#include <glm/vec3.hpp>

struct Laser
{
    static constexpr int lightningShape = 2;
    static constexpr int spiralShape = 3;

    // The entity the hit test skips: the firing ship.
    int ignoredEntity = 0;
    // The spiral's animation phase.
    float phase = 0.0f;
    glm::vec3 start{0.0f};
    // The far end without a hit.
    glm::vec3 end{0.0f};
    // Seconds since creation.
    float time = 0.0f;
    // 0 for continuous beams.
    float lifetime = 0.0f;
    // Seconds of fading before the end of the lifetime; 0: no fading.
    float fade = 0.0f;
    // The length without a hit.
    float length = 0.0f;
    int shape = 0;
    // The amplitude of the lightning or the spiral.
    float size = 0.0f;
    float width = 0.0f;
    float auraWidth = 0.0f;
    // The core's texture coordinate at the start.
    float textureOffset = 0.0f;
    // Change of the texture offset per second.
    float animationSpeed = 0.0f;
    // Change of the animation speed per second.
    float animationAcceleration = 0.0f;
    Color innerColor;
    Color outerColor;

    // time += dt; texture offset += dt x animation speed; then animation
    // speed += animation acceleration x dt.
    void update(float dt);
};

static_assert(sizeof(Laser) == 21 * 4, "a laser is 21 four-byte fields");
