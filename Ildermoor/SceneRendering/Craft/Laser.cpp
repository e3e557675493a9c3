/*
 * Ages a beam by one step, moving its texture with the speed held before this step's acceleration.
 */
#include "Laser.h"

void Laser::update(float dt)
{
    time += dt;
    textureOffset += dt * animationSpeed;
    animationSpeed += animationAcceleration * dt;
}
