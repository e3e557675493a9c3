// A shot that flies along its direction at its velocity until its time runs
// out, testing the stretch just ahead of its new position in each pass; with
// a target it turns towards it at a fixed 2.5 radians per second about its
// up and right axes.
#pragma once

#include "Scene/Shot.h"
#include "Utilities/Color.h"

class Entity;

class Projectile final : public Shot
{
public:
    static constexpr float turnRate = 2.5f;

    Projectile();

    void update(Scene& scene, float timeStep) override;
    Sphere boundingSphere() const override;
    Ray segment() const override;
    bool isProjectile() const override { return true; }

    // Turns the direction towards the target's aim point by turnRate times dt
    // about each axis, whatever the size of the error.
    void steerTowardsTarget(const Entity& target, float timeStep);
    // The point the projectile steers at: one of the target's blocks (fixed
    // for the projectile's life), else its bounding box centre, else its
    // position, all in world space.
    glm::vec3 aimPoint(const Entity& target) const;

    int32_t target = 0;
    float time = 0.0f;
    float maxTime = 0.0f;
    float velocity = 0.0f;
    int32_t shape = 0;
    float size = 0.0f;
    // The distance moved in the latest update.
    float step = 0.0f;
    Color color;

private:
    // Picks the aim block; numbered by creation so runs repeat.
    uint32_t aimNumber;
};
