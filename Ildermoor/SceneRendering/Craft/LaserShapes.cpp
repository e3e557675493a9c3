/*
 * Computes the points between a beam's two ends for a jagged bolt and for a waving spiral. The
 * bolt is refined by repeated halving and takes its displacements from a shared table whose index
 * moves on with each midpoint, so a call's result depends on the calls before it. The spiral keeps
 * no state and gives the same points for the same arguments.
 */
#include "LaserShapes.h"

#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>

namespace
{

struct LightningTable
{
    std::array<glm::vec3, lightningTableSize> vectors;
    std::size_t index = 0;

    LightningTable()
    {
        Random& random = threadRandom();
        for (glm::vec3& vector : vectors)
            vector = random.getVector(-1.0f, 1.0f);
    }
};

LightningTable& lightningState()
{
    // Initialised on the first call, which puts the table's draws from threadRandom at that moment
    // rather than at program start.
    static LightningTable table;
    return table;
}

// Each segment split at its displaced midpoint.
std::vector<glm::vec3> splitLightningSegments(const std::vector<glm::vec3>& points, float amplitude)
{
    LightningTable& table = lightningState();
    std::vector<glm::vec3> finer;
    // A chain of n points has n - 1 segments and so becomes 2n - 1 points. It must not be empty,
    // or this size would wrap round; lightningPoints starts with two points.
    finer.reserve(points.size() * 2 - 1);
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
    {
        finer.push_back(points[k]);
        finer.push_back((points[k] + points[k + 1]) * 0.5f + table.vectors[table.index] * 0.5f * amplitude);
        // 17 and 97 share no factor, so the index visits the whole table before it repeats: 0, 17,
        // 34, 51, 68, 85, then 102 % 97 = 5.
        table.index = (table.index + lightningTableStep) % lightningTableSize;
    }
    finer.push_back(points.back());
    return finer;
}

} // namespace

const std::array<glm::vec3, lightningTableSize>& lightningTable()
{
    return lightningState().vectors;
}

std::size_t lightningTableIndex()
{
    return lightningState().index;
}

std::vector<glm::vec3> lightningPoints(const glm::vec3& start, const glm::vec3& end, float length, float size,
                                       std::size_t maxSegments)
{
    std::vector<glm::vec3> points{start, end};
    float lengthLeft = length;
    float amplitude = size;
    // The second test looks at the segment count after one more split. Length 10 with maxSegments
    // 8 splits three times (10, 5, 2.5) and ends with 8 segments, hence 7 interior points; with
    // maxSegments 7 it stops at 4 segments.
    while (lengthLeft > 2.0f && (points.size() - 1) * 2 <= maxSegments)
    {
        points = splitLightningSegments(points, amplitude);
        lengthLeft *= 0.5f;
        amplitude *= 0.45f;
    }
    return std::vector<glm::vec3>(points.begin() + 1, points.end() - 1);
}

std::vector<glm::vec3> spiralPoints(const glm::vec3& start, const glm::vec3& end, float length, float size,
                                    float animationSpeed, float phase, double timeOfDay, std::size_t maxPoints)
{
    const float half = length * 0.5f;
    // Also false for a length that is not a number.
    if (!(half >= 1.0f))
        return {};
    // Compared as floats before the cast, because converting a float too large for the integer
    // type is undefined. Length 9 gives half = 4.5 and four points.
    const std::size_t count = half >= float(maxPoints) ? maxPoints : std::size_t(half);
    const double amplitude = size * 0.5;
    const double sign = animationSpeed > 0.0f ? 1.0 : animationSpeed < 0.0f ? -1.0 : 0.0;
    const double shift = sign * phase;
    const double pi = 3.14159;
    std::vector<glm::vec3> points;
    points.reserve(count);
    for (std::size_t j = 1; j <= count; ++j)
    {
        // Four points lie at t = 1/6 to 4/6, so the last gap, 2/6, is twice as long as the others.
        const double t = double(j) / double(count + 2);
        const double a1 = shift - 12.0 * timeOfDay + 3.0 * pi * t;
        const double a2 = shift + 2.0 + 2.0 * pi * t - 6.0 * timeOfDay;
        const double a3 = shift + 3.0 + pi * t - 8.0 * timeOfDay;
        const glm::dvec3 offset =
            amplitude * glm::dvec3(std::sin(a1) + std::cos(a2) + std::sin(a3),
                                   std::sin(a1) - std::sin(a2) + std::cos(a3), std::sin(a1) + std::sin(a2));
        const double rise = std::clamp(10.0 * t, 0.0, 1.0);
        points.push_back(start + (end - start) * float(t) + glm::vec3(rise * offset));
    }
    return points;
}
