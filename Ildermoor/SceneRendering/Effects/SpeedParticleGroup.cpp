/*
 * Draws motes around the camera as streaks along the craft's velocity. Update first lets the motes
 * follow the camera, then turns the velocity into one step and point count shared by all motes,
 * and writes the visible ones to the stream that render draws.
 */
#include "SpeedParticleGroup.h"

#include "Components/Entity.h"
#include "Components/Velocity.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "PointRowWriter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

SpeedParticleGroup::SpeedParticleGroup(IClientPlayer* player)
    : SurroundingParticles<glm::vec3>(moteDensity, moteCellSize, moteRadius), player(player)
{
}

void SpeedParticleGroup::update(float)
{
    const Camera* camera = player ? player->getCamera() : nullptr;
    if (camera == nullptr)
        return;
    // Comes before the craft is looked up, so the motes keep up with the camera also while there
    // is no craft.
    followCamera(*camera);

    const Entity* craft = player->getCraft();
    const cp::Velocity* velocity = craft ? craft->tryGet<cp::Velocity>() : nullptr;
    if (velocity == nullptr)
        return;
    writeStreaks(*camera, glm::vec3(velocity->getVelocity()));
}

void SpeedParticleGroup::render()
{
    requireRendering("SpeedParticleGroup").setBlendMode(Rendering::BlendMode::Additive);
    renderer.render(stream);
}

float SpeedParticleGroup::streakLength(float speed)
{
    // Both branches meet at 1.25 for a speed of 5, so the streak does not jump there; a speed of
    // 25 gives 3.25.
    return speed < 5.0f ? 0.25f * speed : 1.25f + (speed - 5.0f) * 0.1f;
}

float SpeedParticleGroup::streakPoints(float speed)
{
    return std::floor(streakLength(speed) * 3.3333333f);
}

void SpeedParticleGroup::followCamera(const Camera& camera)
{
    const glm::ivec3 cell = cellOf(camera.getPosition(), cellSize);
    // The call names the base class because this class's own update(float) hides the overload that
    // takes a cell.
    if (!hasCell() || cell != getCurrentCell())
        SurroundingParticles<glm::vec3>::update(cell);
}

void SpeedParticleGroup::writeStreaks(const Camera& camera, const glm::vec3& velocity)
{
    // In double: the square of a large float component would overflow.
    const auto speed = float(glm::length(glm::dvec3(velocity)));
    const glm::vec3 heading = velocity / speed;
    const float points = streakPoints(speed);
    // At speed 25 the length 3.25 is split over 10 points, 0.325 apart.
    const glm::vec3 step = heading * (streakLength(speed) / points);

    PointRowWriter writer(stream.lock());
    for (const glm::vec3& mote : particles)
    {
        if (writer.isFull())
            break;
        if (!camera.isVisible(mote))
            continue;
        const float distance = glm::distance(mote, camera.getPosition());
        if (distance > drawnDistance)
            continue;
        // Full brightness up to 375 units, 0.5 at 412.5 and zero at 450, so a mote does not pop
        // out at the drawing limit.
        const float fade = 1.0f - std::clamp((distance - fadeDistance) / moteCellSize, 0.0f, 1.0f);
        if (fade <= 0.0f)
            continue;
        writer.write(mote, step, points, 0.3f, glm::vec4(0.3f * fade));
    }
    stream.unlock(unsigned(writer.getCount()));
}
