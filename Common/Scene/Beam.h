// A shot that is a segment from position along direction · length and
// exists for exactly one collision pass: its first update marks it updated,
// its second spends it.
#pragma once

#include "Scene/Shot.h"
#include "Utilities/Color.h"

class Beam final : public Shot
{
public:
    void update(Scene& scene, float timeStep) override;
    Sphere boundingSphere() const override;
    Ray segment() const override;
    bool isBeam() const override { return true; }

    float length = 0.0f;
    bool updated = false;
    int32_t shape = 0;
    float size = 0.0f;
    float width = 0.0f;
    float auraWidth = 0.0f;
    float animationSpeed = 0.0f;
    float animationAcceleration = 0.0f;
    Color innerColor;
    Color outerColor;
};
