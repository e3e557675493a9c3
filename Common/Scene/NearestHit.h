// The hit nearest to an origin among candidates offered one by one, by
// squared distance; of equally near hits the first offered stays.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>

template <typename Candidate> class NearestHit
{
public:
    explicit NearestHit(const glm::vec3& origin) : origin(origin) {}

    void offer(const Candidate& candidate, const glm::vec3& point)
    {
        const glm::vec3 offset = point - origin;
        const float distance = glm::dot(offset, offset);
        if (distance < bestDistance)
        {
            best = candidate;
            bestPoint = point;
            bestDistance = distance;
        }
    }

    bool found() const { return bestDistance != std::numeric_limits<float>::infinity(); }
    const Candidate& candidate() const { return best; }
    const glm::vec3& point() const { return bestPoint; }

private:
    glm::vec3 origin;
    Candidate best{};
    glm::vec3 bestPoint{0.0f};
    float bestDistance = std::numeric_limits<float>::infinity();
};
