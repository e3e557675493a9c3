/*
 * Turns the fog particles around the camera into quads, written straight into the stream.
 * Particles are renewed only when the camera enters another cell, while visibility, fading and
 * corners are worked out on each update. The angle set from outside beforehand turns every quad
 * within its own plane. Colours are written back to the particles as well as to the vertices.
 */
#include "SpaceFogVisualizer.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Plans/Sphere.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace
{

const glm::vec3 fogRollAxis(0.0f, 0.0f, 1.0f);

} // namespace

// The two bases share one particle vector: SurroundingParticles holds it and BillboardVisualizer
// gets its address.
SpaceFogVisualizer::SpaceFogVisualizer(float density, float alpha, const Color& colour)
    : SurroundingParticles<ParticleVertex>(density, fogCellSize, fogRadius), BillboardVisualizer(&(SurroundingParticles<ParticleVertex>::particles)),
      alpha(alpha), colour(colour.normalized())
{
}

ParticleVertex SpaceFogVisualizer::makeParticle(const glm::vec3& position)
{
    ParticleVertex particle;
    particle.position = position;
    // The size slot carries the number of a puff texture, from 0 to textureCount - 1; the sprite's
    // real extent comes from halfWidth.
    particle.size = float(threadRandom().getInt(0, textureCount - 1));
    particle.color = glm::vec4(1.0f);
    return particle;
}

void SpaceFogVisualizer::update(BillboardStream& stream, const Camera& camera)
{
    const glm::ivec3 cell = cellOf(camera.getPosition(), cellSize);
    if (!hasCell() || cell != getCurrentCell())
        SurroundingParticles<ParticleVertex>::update(cell);

    const glm::vec3 cameraPosition = camera.getPosition();
    const glm::vec3 up = camera.getUp();
    // The sprites face a point behind the camera, not the camera itself, so their direction stays
    // defined even as the camera passes through one.
    const glm::vec3 eye = cameraPosition - camera.getDirection() * eyeDistance;
    // The roll acts first, then the sprite's own axes: only the roll's right
    // and up columns matter, as it turns within the sprite's plane.
    const Matrix roll = rotate(Matrix(), angle, fogRollAxis);
    const glm::vec3 rollRight = roll.getRight();
    const glm::vec3 rollUp = roll.getUp();
    const glm::vec3 rgb = colour.toVec3();

    std::vector<ParticleVertex>& vertices = stream.lock();
    const std::size_t capacity = vertices.size();
    std::size_t written = 0;
    for (ParticleVertex& particle : getParticles())
    {
        // written grows only after this test, so the unsigned subtraction cannot wrap. With room
        // for 10 vertices, two quads fit and the third stops the loop.
        if (capacity - written < 4)
            break;
        const glm::vec3 p = particle.position;
        const float distance = glm::distance(p, cameraPosition);
        // A skipped particle becomes fully transparent and uses no room in the stream.
        if (distance > drawnDistance || !camera.isVisible(Sphere(p, visibleRadius)))
        {
            particle.color = glm::vec4(0.0f);
            continue;
        }
        // Full strength up to fadeDistance, half at half a cell beyond it, and 0 from one whole
        // cell on.
        const float distanceFade = 1.0f - std::clamp((distance - fadeDistance) / fogCellSize, 0.0f, 1.0f);
        const glm::vec3 to = eye - p;
        const glm::vec3 x = normalizeOrZero(glm::cross(up, to)) * halfWidth;
        const glm::vec3 y = normalizeOrZero(glm::cross(to, x)) * halfWidth;
        // The camera's distance from the sprite's plane, not from its centre: the fade takes
        // effect wherever the camera crosses the sprite.
        const float fromPlane = std::abs(glm::dot(cameraPosition - p, normalizeOrZero(to)));
        const float planeFade = std::clamp((fromPlane - planeFadeStart) / planeFadeLength, 0.0f, 1.0f);
        particle.color = glm::vec4(rgb, distanceFade * planeFade * alpha);

        // A roll about z leaves the z parts at 0, so the unscaled vector to adds nothing. At angle
        // 0 the turned axes equal x and y.
        const glm::vec3 turnedX = rollRight.x * x + rollRight.y * y + rollRight.z * to;
        const glm::vec3 turnedY = rollUp.x * x + rollUp.y * y + rollUp.z * to;
        ParticleVertex* quad = &vertices[written];
        // The corners run round the quad in order; SpaceFogRenderer culls faces, so reversing them
        // would change which side is drawn.
        quad[0].position = p - turnedX - turnedY;
        quad[0].texcoord = glm::vec2(0.0f, 0.0f);
        quad[1].position = p - turnedX + turnedY;
        quad[1].texcoord = glm::vec2(0.0f, 1.0f);
        quad[2].position = p + turnedX + turnedY;
        quad[2].texcoord = glm::vec2(1.0f, 1.0f);
        quad[3].position = p + turnedX - turnedY;
        quad[3].texcoord = glm::vec2(1.0f, 0.0f);
        for (int corner = 0; corner < 4; ++corner)
        {
            quad[corner].color = particle.color;
            quad[corner].size = particle.size;
        }
        written += 4;
    }
    // Only the vertices written now count as used; leftovers of a fuller update behind them are
    // not drawn.
    stream.unlock(unsigned(written));
}
