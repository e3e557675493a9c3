// The builders of the projectile guns with a box body: chaingun, bolter and
// cannon. Each comment lists the builder's draws in order.
#include "Ildermoor/SceneRendering/WeaponMeshGenerator.h"

#include "Ildermoor/SceneRendering/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/WeaponSpecials.h"
#include "Utilities/Random.h"

#include <array>

using namespace weaponMeshColors;

namespace
{
// The body box of the chaingun and the bolter. 3 raw values (z, y, x).
glm::vec3 drawGunBody(Random& random)
{
    return random.getVector(glm::vec3(0.125f, 0.125f, 0.3f), glm::vec3(0.2f, 0.2f, 0.6f));
}

// A hood over the barrels, shortened to a fraction of its depth and set from
// z = 0 forwards. Draws: the fraction (1), a coin for the hood's kind (1);
// with panels and a true coin, their count getInt(1, 4) (1) and 4 per panel.
void addGunCover(WeaponMeshGenerator& generator, Random& random, glm::vec3 cover, float height, float barrelLength,
                 bool withPanels)
{
    cover.z *= random.getFloat(0.5f, 0.75f);
    const glm::vec3 centre(0.0f, height, cover.z / 2.0f);
    if (!random.getBool())
    {
        generator.addFrame(centre, cover, 0.01f, midGrey);
        return;
    }
    generator.addFrame(centre, cover - glm::vec3(0.015f), 0.01f, darkGrey);
    if (!withPanels)
        return;
    const int32_t panels = random.getInt(1, 4);
    for (int32_t i = 0; i < panels; ++i)
    {
        const float depthFactor = random.getFloat(0.2f, 0.75f);
        const float heightFactor = random.getFloat(0.5f, 1.0f);
        const float z = random.getFloat(depthFactor * barrelLength / 2.0f, barrelLength - depthFactor * barrelLength);
        const float y = random.getFloat(-0.05f, 0.05f);
        generator.addFrame({0.0f, y, z}, {cover.x, heightFactor * cover.y, depthFactor * barrelLength}, 0.01f, midGrey);
    }
}

// One or two barrels with a muzzle each, dark grey; the second lies lower
// and is secondFactor times as long.
void addGunBarrels(WeaponMeshGenerator& generator, bool twin, float length, float secondFactor, float thickness,
                   float muzzleWidth, float muzzleDepth)
{
    const glm::vec3 barrel(thickness, thickness, length);
    const glm::vec3 muzzle(muzzleWidth, muzzleWidth, muzzleDepth);
    if (!twin)
    {
        generator.addBlock({0.0f, 0.0f, length / 2.0f}, barrel, darkGrey);
        generator.addBlock({0.0f, 0.0f, length}, muzzle, darkGrey);
        return;
    }
    const float secondLength = secondFactor * length;
    generator.addBlock({0.0f, 0.05f, length / 2.0f}, barrel, darkGrey);
    generator.addBlock({0.0f, 0.05f, length}, muzzle, darkGrey);
    generator.addBlock({0.0f, -0.05f, secondLength / 2.0f}, {thickness, thickness, secondLength}, darkGrey);
    generator.addBlock({0.0f, -0.05f, secondLength}, muzzle, darkGrey);
}
} // namespace

// Draws: twin test(0.25); barrel length L [0.3, 0.8]; second barrel factor R
// [0.8, 1.2]; barrel thickness d [0.02, 0.04]; muzzle length factor S
// [0.15, 0.25]; muzzle thickness factor U [1.5, 2]; the cover coin; the body
// (3); frame thickness g [0.01, 0.05]; the segment profiles h [0.15, 0.3], u1
// [0.05, 0.15], u2 [0.7, 0.8], w1 [0.05, 0.2], w2 [0.75, 1]. Then per body
// segment getInt(2) for the profile and getInt(1) for the colour; a single
// barrel's coin for the cover height; the cover's draws (addGunCover, with
// panels); last a coin for the top edge.
void WeaponMeshGenerator::buildChaingun()
{
    const bool twin = random->test(0.25f);
    const float length = random->getFloat(0.3f, 0.8f);
    const float secondFactor = random->getFloat(0.8f, 1.2f);
    const float thickness = random->getFloat(0.02f, 0.04f);
    const float muzzleLength = random->getFloat(0.15f, 0.25f);
    const float muzzleThickness = random->getFloat(1.5f, 2.0f);
    const bool cover = random->getBool();
    const glm::vec3 body = drawGunBody(*random);
    const float frame = random->getFloat(0.01f, 0.05f);
    const float h = random->getFloat(0.15f, 0.3f);
    const float u1 = random->getFloat(0.05f, 0.15f);
    const float u2 = random->getFloat(0.7f, 0.8f);
    const float w1 = random->getFloat(0.05f, 0.2f);
    const float w2 = random->getFloat(0.75f, 1.0f);

    // The body is a stack of segments from -bz/2 on, the full profile last
    // wherever another one could overrun the end.
    const std::array<glm::vec3, 3> profiles = {glm::vec3(body.x, body.y, h * body.z),
                                               glm::vec3(u2 * body.x, u2 * body.y, u1 * body.z),
                                               glm::vec3(w2 * body.x, w2 * body.y, w1 * body.z)};
    const float end = body.z / 2.0f;
    for (float position = -end; position < end;)
    {
        glm::vec3 profile = profiles[static_cast<std::size_t>(random->getInt(2))];
        if (position + profiles[0].z > end)
            profile = profiles[0];
        const bool full = profile.y >= body.y;
        const bool first = random->getInt(1) == 0;
        const Color& color = full ? (first ? white : lightGrey) : (first ? darkGrey : midGrey);
        position += profile.z / 2.0f;
        addFrame({0.0f, 0.0f, position - body.z / 4.0f}, profile, frame, color);
        position += profile.z / 2.0f;
    }

    addGunBarrels(*this, twin, length, secondFactor, thickness, muzzleThickness * thickness, muzzleLength * length);
    glm::vec3 coverSize(thickness + 0.03f, thickness + 0.13f, length + 0.03f);
    float coverHeight = 0.0f;
    if (!twin)
    {
        coverSize.y = thickness + 0.1f;
        coverHeight = random->getBool() ? 0.02f : -0.02f;
    }
    if (cover)
        addGunCover(*this, *random, coverSize, coverHeight, length, true);

    if (random->getBool())
        addBlock({0.0f, body.y / 2.0f, -0.15f * body.z}, {body.x - 2.0f * frame, 0.7f * body.y, 0.8f * body.z}, white,
                 Matrix(), edgeType);
}

// Draws: twin test(0.25); barrel length L [0.3, 0.8]; second barrel factor c
// [0.8, 1.2]; barrel thickness d [0.05, 0.08]; muzzle length factor e
// [0.15, 0.25]; muzzle thickness factor f [1.5, 2]; the cover coin; the back
// coin; the body (3); body frame thickness t [0.01, 0.05]; five numbers
// nothing uses ([0.15, 0.3], [0.05, 0.15], [0.7, 0.8], [0.05, 0.2],
// [0.75, 1]); then the cover's draws (addGunCover, without panels).
void WeaponMeshGenerator::buildBolter()
{
    const bool twin = random->test(0.25f);
    const float length = random->getFloat(0.3f, 0.8f);
    const float secondFactor = random->getFloat(0.8f, 1.2f);
    const float thickness = random->getFloat(0.05f, 0.08f);
    const float muzzleLength = random->getFloat(0.15f, 0.25f);
    const float muzzleThickness = random->getFloat(1.5f, 2.0f);
    const bool cover = random->getBool();
    const bool back = random->getBool();
    const glm::vec3 body = drawGunBody(*random);
    const float frame = random->getFloat(0.01f, 0.05f);
    // Drawn only to keep the sequence of every later draw.
    random->getFloat(0.15f, 0.3f);
    random->getFloat(0.05f, 0.15f);
    random->getFloat(0.7f, 0.8f);
    random->getFloat(0.05f, 0.2f);
    random->getFloat(0.75f, 1.0f);

    addFrame({0.0f, 0.0f, back ? -body.z / 4.0f : 0.0f}, body, frame, white);
    addGunBarrels(*this, twin, length, secondFactor, thickness, muzzleThickness * thickness, muzzleLength * length);
    const glm::vec3 coverSize(thickness + 0.03f, thickness + (twin ? 0.13f : 0.03f), length + 0.03f);
    if (cover)
        addGunCover(*this, *random, coverSize, 0.0f, length, false);
}

// Draws: barrel length L [1.2, 1.75]; barrel width r [0.1, 0.15]; muzzle
// depth factor c [0.15, 0.25] and width factor d [1.2, 1.5]; collar depth
// factor h [0.05, 0.25] and width factor l [1.3, 1.4]; the body (3, z, y, x
// in [(0.25, 0.17, 0.45), (0.45, 0.25, 0.8)]); body frame thickness u
// [0.01, 0.03]; the decoration count n getInt(1, 3); the table pick (1); the
// subset's draws.
void WeaponMeshGenerator::buildCannon()
{
    const float length = random->getFloat(1.2f, 1.75f);
    const float r = random->getFloat(0.1f, 0.15f);
    const float muzzleDepth = random->getFloat(0.15f, 0.25f);
    const float muzzleWidth = random->getFloat(1.2f, 1.5f);
    const float collarDepth = random->getFloat(0.05f, 0.25f);
    const float collarWidth = random->getFloat(1.3f, 1.4f);
    const glm::vec3 body = random->getVector(glm::vec3(0.25f, 0.17f, 0.45f), glm::vec3(0.45f, 0.25f, 0.8f));
    const float frame = random->getFloat(0.01f, 0.03f);
    const float t = r / 4.0f;
    const glm::vec3 muzzle(muzzleWidth * r, muzzleWidth * r, muzzleDepth * length);

    addFrame({0.0f, 0.0f, -body.z / 4.0f}, body, frame, white);
    addFrame({0.0f, 0.0f, length / 2.0f}, {r, r, length}, t, midGrey, allButCore);
    addFrame({0.0f, 0.0f, length}, muzzle, t, white, allButCore);
    addFrame({0.0f, 0.0f, length}, muzzle - glm::vec3(t), t, black);
    addFrame({0.0f, 0.0f, body.z / 4.0f}, {collarWidth * r, collarWidth * r, collarDepth * length}, t, midGrey);

    const int32_t n = random->getInt(1, 3);
    const BarrelHorizonalEdges sideEdges({1.5f * 0.1f, 0.015f, 1.5f * 0.2f}, r, r, length, n, midGrey);
    const BarrelVerticalEdges upperEdges({1.5f * 0.015f, 0.1f, 0.3f}, r, r, length, n, midGrey);
    const BarrelRings rings({1.1f * 0.015f * r, 1.1f * 0.1f * r, 0.1f * 0.2f * length}, r, r, length, n, midGrey);
    applyDecorations({&sideEdges, &upperEdges, &rings}, pickDecorationCount());
}
