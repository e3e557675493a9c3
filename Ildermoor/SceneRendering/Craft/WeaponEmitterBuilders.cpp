// The builders of the repair beam and the plasma gun: a glowing barrel in
// rings, on a shared first part. Each comment lists the builder's draws in order.
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Ildermoor/SceneRendering/Craft/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/Craft/WeaponSpecials.h"
#include "Utilities/Random.h"

#include <algorithm>

using namespace weaponMeshColors;

// The measures that the decorations of both builders read.
struct WeaponMeshGenerator::EmitterParts
{
    // Shortened by a quarter of the body's depth when the body sits back.
    float length;
    // Barrel height c and width d.
    float height, width;
    // Muzzle (f·d, f·c, e·L), its depth from the unshortened length.
    glm::vec3 muzzle;
    // Ring thickness m.
    float ring;
};

// Draws: the back coin; barrel length L [0.5, 0.65]; barrel height c and
// width d [0.05, 0.12] each; muzzle depth factor e [0.15, 0.25] and width
// factor f [1.2, 1.5]; collar depth factor g [0.05, 0.25] and width factor h
// [1.3, 1.4]; ring factor o [0.05, 0.25]; the body (3, in [(0.125, 0.125,
// 0.45), (0.2, 0.2, 0.6)]); body frame thickness t [0.01, 0.03]; the ring
// steps n getInt(15, 20).
WeaponMeshGenerator::EmitterParts WeaponMeshGenerator::buildEmitterBody(const Color& glowColor)
{
    const bool back = random->getBool();
    float length = random->getFloat(0.5f, 0.65f);
    const float c = random->getFloat(0.05f, 0.12f);
    const float d = random->getFloat(0.05f, 0.12f);
    const float e = random->getFloat(0.15f, 0.25f);
    const float f = random->getFloat(1.2f, 1.5f);
    const float g = random->getFloat(0.05f, 0.25f);
    const float h = random->getFloat(1.3f, 1.4f);
    const float ring = std::min(c, d) * random->getFloat(0.05f, 0.25f);
    const glm::vec3 body = random->getVector(glm::vec3(0.125f, 0.125f, 0.45f), glm::vec3(0.2f, 0.2f, 0.6f));
    const float frame = random->getFloat(0.01f, 0.03f);
    // Muzzle and collar keep the depths of the unshortened barrel.
    const glm::vec3 muzzle(f * d, f * c, e * length);
    const glm::vec3 collar(h * d, h * c, g * length);
    if (back)
        length -= body.z / 4.0f;
    const float bodyZ = back ? -body.z / 4.0f : 0.0f;

    addFrame({0.0f, 0.0f, bodyZ}, body, frame, white);
    addBlock({0.0f, 0.0f, length / 2.0f}, {d, c, length}, glowColor, Matrix(), glowType);

    const int32_t steps = random->getInt(15, 20);
    const glm::vec3 ringSize(d + 1.5f * ring, c + 1.5f * ring, 0.5f * length / static_cast<float>(steps));
    for (int32_t i = 1; i < steps; i += 2)
        addFrame({0.0f, 0.0f, length * static_cast<float>(i) / static_cast<float>(steps)}, ringSize, ring, darkGrey);

    addFrame({0.0f, 0.0f, length}, muzzle, ring, darkGrey);
    addFrame({0.0f, 0.0f, bodyZ + body.z / 2.0f}, collar, ring, darkGrey);
    return {length, c, d, muzzle, ring};
}

// Draws: the first part (buildEmitterBody); the sticks' factor s
// [0.25, 0.6]; the decoration count getInt(0, 3); the subset's draws.
void WeaponMeshGenerator::buildRepairBeam()
{
    const EmitterParts parts = buildEmitterBody(beamColor());
    const float length = parts.length;
    const glm::vec3& muzzle = parts.muzzle;

    const BarrelRing ring(parts.ring, muzzle.x, muzzle.y, length, darkGrey);
    const BarrelHolder holder(parts.ring, parts.ring + parts.height / 2.0f, length, darkGrey);
    const float stickFactor = random->getFloat(0.25f, 0.6f);
    const BarrelSticks sticks(length * stickFactor + muzzle.z, 0.015f, muzzle.y, muzzle.x, length - muzzle.z / 2.0f);
    applyDecorations({&ring, &holder, &sticks}, static_cast<uint32_t>(random->getInt(0, 3)));
}

// Draws: the first part (buildEmitterBody); the sticks' factor s
// [0.25, 0.6]; the front edges' coin, and when true their factor s2
// [0.25, 0.4]; the coin between front edges (true) and sticks; the hood's
// length factor p [0.4, 0.5] and centre z [L·p/2, L − L·p/2]; the decoration
// count getInt(0, 3); the subset's draws.
void WeaponMeshGenerator::buildPlasmaGun()
{
    const EmitterParts parts = buildEmitterBody(projectileColor());
    const float length = parts.length;
    const glm::vec3& muzzle = parts.muzzle;
    const float front = length - muzzle.z / 2.0f;

    const BarrelRing ring(parts.ring, muzzle.x, muzzle.y, length, darkGrey);
    const BarrelHolder holder(parts.ring, parts.ring + parts.height / 2.0f, length, darkGrey);
    const float stickFactor = random->getFloat(0.25f, 0.6f);
    const BarrelSticks sticks(length * stickFactor + muzzle.z, 0.015f, muzzle.y, muzzle.x, front);
    const float edgeLength = random->getBool() ? random->getFloat(0.25f, 0.4f) * length + muzzle.z : muzzle.z;
    const BarrelFrontEdges edges(edgeLength, std::min(muzzle.y, muzzle.x), 0.015f, muzzle.y, muzzle.x, front);
    const WeaponSpecial* third = random->getBool() ? static_cast<const WeaponSpecial*>(&edges) : &sticks;
    const float hoodLength = length * random->getFloat(0.4f, 0.5f);
    const float hoodZ = random->getFloat(hoodLength / 2.0f, length - hoodLength / 2.0f);
    const BarrelTopProtection hood(parts.ring, parts.width, parts.height, hoodLength, {0.0f, 0.0f, hoodZ}, white);
    applyDecorations({&ring, &holder, third, &hood}, static_cast<uint32_t>(random->getInt(0, 3)));
}
