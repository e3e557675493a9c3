/*
 * Keeps the living sparks in lists by entity index and rewrites the vertex stream from them on
 * each update, so render only sets the blending and draws what the last update wrote. Sparks age
 * and move in their own frame; an entity's transform is looked up once per list and applied only
 * to the points written.
 */
#include "SparkGroup.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "LifeFade.h"
#include "PointRowWriter.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/vec4.hpp>

SparkGroup::SparkGroup(IClientScene* scene) : scene(scene)
{
}

void SparkGroup::addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                          const Color& color)
{
    addSpark(position, velocity, size, lifetime, color, worldDamping, worldSparks);
}

void SparkGroup::addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                          const Color& color, float damping, int entityIndex)
{
    sparks[entityIndex].emplace_back(position, velocity, size, lifetime, color, damping);
}

float SparkGroup::streakTime(float dt)
{
    // A dt of 0.005 gives 0.015; from 1/150 s upward the result stays at 0.02.
    return std::clamp(3.0f * dt, 0.01f, 0.02f);
}

void SparkGroup::update(float dt)
{
    const float streak = streakTime(dt);
    PointRowWriter writer(stream.lock());
    for (auto& [entityIndex, list] : sparks)
    {
        advance(list, dt);
        const Matrix* transform = transformOf(entityIndex);
        for (const Spark& spark : list)
        {
            // Ends the writing of this list only: the outer loop goes on, because the sparks of
            // later lists must still age and expire.
            if (writer.isFull())
                break;
            writeStreak(writer, spark, transform, streak);
        }
    }
    stream.unlock(unsigned(writer.getCount()));
}

void SparkGroup::render()
{
    requireRendering("SparkGroup").setBlendMode(Rendering::BlendMode::Additive);
    renderer.render(stream);
}

void SparkGroup::advance(std::vector<Spark>& list, float dt)
{
    std::size_t i = 0;
    while (i < list.size())
    {
        // A spark moved here from the end is advanced in its turn.
        list[i].update(dt);
        if (list[i].age < list[i].lifetime)
        {
            ++i;
            continue;
        }
        // Constant-time removal that gives up the order of the list. The index stays put, since a
        // different spark now sits there; when the expired spark is itself the last, the pop alone
        // removes it.
        list[i] = list.back();
        list.pop_back();
    }
}

const Matrix* SparkGroup::transformOf(int entityIndex) const
{
    if (entityIndex == worldSparks || scene == nullptr)
        return nullptr;
    const Entity* entity = scene->getScene().getEntity(entityIndex);
    const cp::Position* position = entity ? entity->tryGet<cp::Position>() : nullptr;
    return position ? &position->getCurrent().getTransform() : nullptr;
}

void SparkGroup::writeStreak(PointRowWriter& writer, const Spark& spark, const Matrix* transform, float streak)
{
    const glm::vec3 position = transform ? transform->transformCoord(spark.position) : spark.position;
    const glm::vec3 direction = transform ? transform->transformNormal(spark.direction) : spark.direction;
    const float fade = lifeFade(spark.age, spark.lifetime);
    const float length = spark.speed * streak;
    // Speed 30 with a streak time of 0.02 is 0.6 long; at size 0.5 that gives int(3.4) = 3 points,
    // 0.2 apart. The added 1 leaves a spark at rest with one point and keeps the division below
    // from having a zero divisor.
    const float points = std::floor(length / spark.size * 2.0f + 1.0f);
    writer.write(position, -direction * (length / points), points, spark.size, glm::vec4(spark.color * fade, fade));
}
