// One spark of the SparkGroup: a point that moves along its direction and
// slows down, in world space or in the frame of the entity whose list holds
// it. Units: world units, seconds; colour red, green, blue as floats 0 to 1.
//
// Plain value; any thread.
#pragma once

#include <glm/vec3.hpp>

class Color;

struct Spark
{
    Spark() = default;
    // speed = length of the velocity, direction = velocity / speed (zero for
    // a zero velocity, which leaves the spark where it is), age 0; the
    // colour's alpha is not kept.
    Spark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, const Color& color,
          float damping);

    // age += dt; position += direction * speed * dt; speed -= dt * damping *
    // speed, in this order: the position moves at the old speed.
    void update(float dt);

    glm::vec3 position{0.0f};
    // Unit length, or zero.
    glm::vec3 direction{0.0f};
    float speed = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
    // The fraction of its speed that the spark loses per second.
    float damping = 0.0f;
    glm::vec3 color{0.0f};
};
