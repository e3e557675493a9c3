/*
 * Splits a starting velocity into a fixed unit direction and a speed; from then on only age,
 * position and speed change.
 */
#include "Spark.h"

#include "Utilities/Color.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

Spark::Spark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, const Color& color,
             float damping)
    : position(position), lifetime(lifetime), size(size), damping(damping), color(color.toVec3())
{
    // In double: the square of a large float component would overflow.
    const double length = glm::length(glm::dvec3(velocity));
    speed = float(length);
    if (length > 0.0)
        direction = glm::vec3(glm::dvec3(velocity) / length);
}

void Spark::update(float dt)
{
    age += dt;
    position += direction * speed * dt;
    // At damping 0.1 and dt 0.02 a speed of 30 falls to 29.94.
    speed -= dt * damping * speed;
}
