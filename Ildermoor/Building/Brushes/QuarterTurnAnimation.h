// The short animation the placing brushes show after a quarter turn: the
// ghost's rotation runs from one pose to another over Brush::animationSeconds
// (along the shorter arc), then stays at no rotation until the next turn.
#pragma once

#include "Brush.h"
#include "Utilities/Matrix.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Direction;

class QuarterTurnAnimation
{
public:
    // The unit axis of the direction the brushes turn about.
    static glm::vec3 unitAxisOf(Direction axis);

    // Starts again from the beginning, also while running.
    void start(const glm::quat& from, const glm::quat& to);
    // Advances the clock; the animation ends once the duration has passed.
    void advance(float dt);
    // The rotation of the moment; no rotation while not running.
    Matrix rotation() const;

    bool isRunning() const { return running; }
    const glm::quat& getFrom() const { return from; }
    const glm::quat& getTo() const { return to; }
    float getElapsed() const { return elapsed; }
    float getDuration() const { return duration; }

private:
    bool running = false;
    // Quaternions (x, y, z, w) = (0, 0, 0, 1) at first.
    glm::quat from = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::quat to = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float elapsed = 0.0f;
    float duration = Brush::animationSeconds;
};
