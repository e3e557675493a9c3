// The entities each shot of a pass may hit on its shield and on its hull:
// the octree's answers for the shot's two search spheres, gathered for all
// shots before the pass tests any of them.
//
// Why gathered: the scene asks the octree twice per shot every frame, and a
// query's time goes mostly into loading nodes. Shots are queried in the order
// of the Morton code of their search centres, so shots near each other come
// one after another and find the nodes they share still in the cache, and
// one walk answers both spheres of a shot. The pass itself still takes the
// shots in their own order, and each list holds the very entities, in the
// very order, that the octree gives for that sphere; so what a shot hits,
// and the order of the hit handlers, is what per-shot queries would give.
//
// If the octree changes after gathering (a hit handler's hook filing or
// removing an entity), the lists asked for afterwards are queried afresh.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Plans/Sphere.h"
#include "Scene/Octree.h"

#include <cstdint>
#include <span>
#include <vector>

class Entity;

class ShotCandidates
{
public:
    // A shot's two searches: the shield's and the hull's.
    struct Searches
    {
        Sphere shield;
        Sphere hull;
    };

    explicit ShotCandidates(const Octree<Entity*>& octree) : octree(octree) {}

    // Forgets the last pass's lists and gathers one shield and one hull
    // list per entry of searches, which is kept for refreshing.
    void gather(std::vector<Searches> searches);
    // The number of shots gathered.
    std::size_t size() const { return searches.size(); }
    // The octree's answers for shot i's searches; valid until the next call.
    std::span<Entity* const> forShield(std::size_t shot);
    std::span<Entity* const> forHull(std::size_t shot);

private:
    // Where one list lies in its flat buffer.
    struct Range
    {
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    // Where shot i's lists lie.
    struct Lists
    {
        Range shield;
        Range hull;
    };

    // The shot indices in the order of their search centres' Morton codes.
    std::vector<uint32_t> coherentOrder() const;
    uint32_t mortonCode(const glm::vec3& point) const;
    bool stillCurrent() const { return octree.changeCount() == gatheredAt; }
    // The gathered list, or the octree's answer for the sphere as it is now.
    std::span<Entity* const> listed(const Sphere& sphere, const std::vector<Entity*>& gathered, Range range);

    const Octree<Entity*>& octree;
    std::vector<Searches> searches;
    std::vector<Lists> lists;
    std::vector<Entity*> shieldCandidates;
    std::vector<Entity*> hullCandidates;
    // For lists asked for after the octree changed.
    std::vector<Entity*> fresh;
    unsigned long long gatheredAt = 0;
};
