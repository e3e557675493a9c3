#include "GameVertexData.h"

#include "NearLightSources.h"
#include "OcclusionDirections.h"
#include "RayHitsBlock.h"

#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BoundsTests.h"
#include "Plans/BspTree.h"
#include "Utilities/Logger.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <glm/geometric.hpp>
#include <ostream>
#include <utility>
#include <vector>

struct GameVertexData::LightPass
{
    const BlockTree& occluders;
    const BlockTree& lights;
    int sampleCount;
    const std::vector<glm::vec3>& directions;
    float brightRange;
    float darkRange;
    // Within the larger of the two ranges; the thread's own.
    NearLightSources* nearLights;
    // What the probe queries find; the thread's own, kept for its memory.
    std::vector<const BlockPlanItem*>* probeFound;
};

namespace
{

// Block categories that give light.
constexpr int occlusionEngineCategory = 2;
constexpr int occlusionFirstSystemCategory = 8; // shield generator
constexpr int occlusionLastSystemCategory = 12; // computer core
constexpr int occlusionGlowCategory = 15;

// How far a vertex's rays start in front of its face, and the side of the
// probe around that point: it reaches 0.115 behind the face, so blocks that
// merely touch the vertex's own block never enclose it.
constexpr float occlusionRayLift = 0.01f;
constexpr float occlusionProbeSize = 0.25f;
// System blocks shine at half the strength of glow blocks and engines.
constexpr float systemBlockStrength = 0.5f;
// An engine lights with the area of its exhaust face, up to this.
constexpr float largestEngineFace = 2.0f;
// Light within a unit of its source is not made brighter than at one unit.
constexpr float nearestLightFalloff = 1.0f;
// Luminance lifts the colour factor by a third of itself: light of
// luminance 3 keeps the full colour however dark the vertex.
constexpr float luminanceLift = 1.0f / 3.0f;

// Joins the threads it holds in start order, also when the caller's own
// share of the work ends in an exception.
struct LightThreadsJoinedInOrder
{
    std::vector<std::thread> threads;

    LightThreadsJoinedInOrder() = default;
    LightThreadsJoinedInOrder(const LightThreadsJoinedInOrder&) = delete;
    LightThreadsJoinedInOrder& operator=(const LightThreadsJoinedInOrder&) = delete;
    ~LightThreadsJoinedInOrder()
    {
        for (std::thread& thread : threads)
            if (thread.joinable())
                thread.join();
    }
};

bool isFullCube(const BlockType& type)
{
    return type.shape == 0 || type.shape == 1;
}

// The first item of the tree, in the set order of the box query (by
// address), whose block is a cube (of the glow category when glowOnly) that
// encloses the probe. found is the caller's list for the query.
const BlockPlanItem* cubeEnclosing(const GameVertexData::BlockTree& tree, const Box& probe, bool glowOnly,
                                   std::vector<const BlockPlanItem*>& found)
{
    found.clear();
    tree.query(probe, found);
    const BlockPlanItem* first = nullptr;
    for (const BlockPlanItem* item : found)
    {
        if (first != nullptr && !std::less<const BlockPlanItem*>()(item, first))
            continue;
        const BlockType& type = item->block.getType();
        if (isFullCube(type) && (!glowOnly || type.category == occlusionGlowCategory) && probe.isInside(item->block.box))
            first = item;
    }
    return first;
}

float luminanceOf(const glm::vec3& light)
{
    return 0.299f * light.r + 0.587f * light.g + 0.114f * light.b;
}

void warnOfUnstartedLightThread(unsigned number, unsigned wanted, const char* reason)
{
    Logger::getInstance().getTraceStream(TraceType::Warning)
        << "ambient occlusion: could not start thread " << number << " of " << wanted << " (" << reason
        << "); going on with " << number - 1 << std::endl;
}

} // namespace

void GameVertexData::computeOcclusion(const BlockTree& occluders, const BlockTree& lights, int sampleCount)
{
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const float rayLength = tuning.OcclusionRayLength;
    // The caller always works, so 0 means the caller alone as 1 does.
    const unsigned threadCount = std::max(tuning.AOLightCalculatorThreads.load(), 1u);
    const std::vector<glm::vec3>& directions = prepareOcclusionDirections(sampleCount, rayLength);

    std::atomic<uint32_t> counter{0};
    LightThreadsJoinedInOrder helpers;
    for (unsigned number = 2; number <= threadCount; ++number)
    {
        helpers.threads.emplace_back();
        try
        {
            // The list is copied here, on the calling thread, before the thread starts.
            helpers.threads.back() = startLightThread(
                [this, &occluders, &lights, sampleCount, ownDirections = directions, &counter]
                { computeLightValues(occluders, lights, sampleCount, ownDirections, &counter); });
        }
        catch (const std::exception& error)
        {
            // The threads already running and this one share out every
            // vertex anyway: fewer threads give the same result.
            helpers.threads.pop_back();
            warnOfUnstartedLightThread(number, threadCount, error.what());
            break;
        }
    }
    computeLightValues(occluders, lights, sampleCount, directions, &counter);
}

void GameVertexData::computeLightValues(const BlockTree& occluders, const BlockTree& lights, int sampleCount,
                                        const std::vector<glm::vec3>& directions, std::atomic<uint32_t>* counter)
{
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const float brightRange = tuning.BrightLightRange;
    const float darkRange = tuning.DarkLightRange;
    NearLightSources nearLights(lights, std::max(brightRange, darkRange));
    std::vector<const BlockPlanItem*> probeFound;
    const LightPass pass{occluders, lights, sampleCount, directions, brightRange, darkRange, &nearLights, &probeFound};
    for (;;)
    {
        const uint32_t position = counter->fetch_add(1);
        if (position >= vertices.size())
            return;
        shadeVertex(vertices[position], pass);
    }
}

std::thread GameVertexData::startLightThread(std::function<void()> work)
{
    return std::thread(std::move(work));
}

bool GameVertexData::castRay(const BlockTree& occluders, const Ray& ray, const BlockPlanItem* excluded) const
{
    return rayHitsBlock(occluders, rootOf(occluders), ray, excluded);
}

void GameVertexData::shadeVertex(FullVertex& vertex, const LightPass& pass) const
{
    const glm::vec3 normal = vertex.normal;
    const glm::vec3 origin = vertex.position + occlusionRayLift * normal;
    const Box probe(origin, glm::vec3(occlusionProbeSize));
    if (const BlockPlanItem* glow = cubeEnclosing(pass.lights, probe, true, *pass.probeFound))
    {
        vertex.light = glow->block.color.toVec3();
        return;
    }
    if (cubeEnclosing(pass.occluders, probe, false, *pass.probeFound) != nullptr)
    {
        vertex.color = Color(glm::vec3(0.0f));
        return;
    }

    int rays = 0;
    int hits = 0;
    for (const glm::vec3& direction : pass.directions)
    {
        if (rays >= pass.sampleCount)
            break;
        // Only the hemisphere in front of the face.
        if (glm::dot(direction, normal) < 0.0f)
            continue;
        ++rays;
        if (castRay(pass.occluders, Ray(origin, direction), nullptr))
            ++hits;
    }

    const glm::vec3 light = gatherLight(pass, origin, normal);
    vertex.light = light;
    // Without a ray the vertex counts as wholly open.
    const float visibility = rays == 0 ? 1.0f : std::min(1.0f - float(hits) / float(rays), 1.0f);
    const float factor = std::min(visibility + luminanceOf(light) * luminanceLift, 1.0f);
    vertex.color *= factor;
}

glm::vec3 GameVertexData::gatherLight(const LightPass& pass, const glm::vec3& origin, const glm::vec3& normal) const
{
    // The near sources serve both ranges: each source is held to its own
    // range by the rule of the tree's sphere query, and both loops keep the
    // set order of that query. The glow blocks and engines come first, then
    // the system blocks.
    const float brightRange2 = pass.brightRange * pass.brightRange;
    const float darkRange2 = pass.darkRange * pass.darkRange;
    const std::vector<NearLightSources::Source>& near = pass.nearLights->around(origin);
    const auto withinRange = [&origin](const NearLightSources::Source& source, float range2)
    { return distance2ToBounds(origin, source.lower, source.upper) <= range2; };
    const auto isSystemBlock = [](int category)
    { return category >= occlusionFirstSystemCategory && category <= occlusionLastSystemCategory; };

    glm::vec3 sums(0.0f);
    for (const NearLightSources::Source& source : near)
    {
        if (source.category != occlusionGlowCategory && source.category != occlusionEngineCategory)
            continue;
        if (!withinRange(source, brightRange2))
            continue;
        if (source.category == occlusionGlowCategory)
            sums += lightThroughCandidates(pass, *source.item, origin, normal, source.item->block.color.toVec3());
        else
            sums += engineLight(pass, *source.item, origin, normal);
    }
    for (const NearLightSources::Source& source : near)
    {
        if (isSystemBlock(source.category) && withinRange(source, darkRange2))
            sums += lightThroughCandidates(pass, *source.item, origin, normal,
                                           source.item->block.material.getColor().toVec3() * systemBlockStrength);
    }
    return sums;
}

glm::vec3 GameVertexData::lightThroughCandidates(const LightPass& pass, const BlockPlanItem& source,
                                                 const glm::vec3& origin, const glm::vec3& normal,
                                                 const glm::vec3& color) const
{
    const Box& box = source.block.box;
    glm::vec3 nearest;
    const float distance = Box::distanceTo(origin, box, nearest);
    const float falloff = std::max(distance * distance, nearestLightFalloff);
    for (const glm::vec3& candidate : {nearest, box.position})
    {
        const glm::vec3 toLight = candidate - origin;
        if (!(glm::dot(toLight, normal) > 0.0f) || castRay(pass.occluders, Ray(origin, toLight), &source))
            continue;
        return color * glm::dot(toLight / glm::length(toLight), normal) / falloff;
    }
    return glm::vec3(0.0f);
}

glm::vec3 GameVertexData::engineLight(const LightPass& pass, const BlockPlanItem& engine, const glm::vec3& origin,
                                      const glm::vec3& normal) const
{
    const Box& box = engine.block.box;
    const glm::vec3 toEngine = box.position - origin;
    // Engines shine backwards only: out of their -z face, in plan coordinates.
    const bool behindExhaust = origin.z < box.position.z - box.size.z * 0.5f;
    if (!(glm::dot(toEngine, normal) > 0.0f) || !behindExhaust ||
        castRay(pass.occluders, Ray(origin, toEngine), &engine))
        return glm::vec3(0.0f);
    const float distance = Box::distanceTo(origin, box);
    const float falloff = std::max(distance * distance, nearestLightFalloff);
    const float area = std::min(box.size.x * box.size.y, largestEngineFace);
    const glm::vec3 tierColor = engine.block.material.getColor().toVec3();
    return tierColor * area * glm::dot(toEngine / glm::length(toEngine), normal) / falloff;
}
