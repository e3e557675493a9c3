// The builders of the projectile guns with a box body: chaingun, bolter and
// cannon. Each comment lists the builder's draws in order.
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Ildermoor/SceneRendering/Craft/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/Craft/WeaponSpecials.h"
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

// The barrels of the chaingun and the bolter.
struct GunBarrels
{
    bool twin;
    float length;
    // The second barrel's length over the first's.
    float secondFactor;
    float thickness;
    // The muzzle's depth over the barrel's length and its width over the barrel's.
    float muzzleLength;
    float muzzleThickness;
};

// Draws: twin test(0.25); length [0.3, 0.8]; second factor [0.8, 1.2];
// thickness in the given range; muzzle length factor [0.15, 0.25]; muzzle
// thickness factor [1.5, 2]. 6 raw values.
GunBarrels drawGunBarrels(Random& random, float thinnest, float thickest)
{
    GunBarrels barrels{};
    barrels.twin = random.test(0.25f);
    barrels.length = random.getFloat(0.3f, 0.8f);
    barrels.secondFactor = random.getFloat(0.8f, 1.2f);
    barrels.thickness = random.getFloat(thinnest, thickest);
    barrels.muzzleLength = random.getFloat(0.15f, 0.25f);
    barrels.muzzleThickness = random.getFloat(1.5f, 2.0f);
    return barrels;
}

// The chaingun's body segment factors h, u1, u2, w1, w2, in draw order. 5 raw values.
std::array<float, 5> drawSegmentFactors(Random& random)
{
    std::array<float, 5> factors{};
    factors[0] = random.getFloat(0.15f, 0.3f);
    factors[1] = random.getFloat(0.05f, 0.15f);
    factors[2] = random.getFloat(0.7f, 0.8f);
    factors[3] = random.getFloat(0.05f, 0.2f);
    factors[4] = random.getFloat(0.75f, 1.0f);
    return factors;
}

// One or two barrels with a muzzle each, dark grey; the second lies lower.
void addGunBarrels(WeaponMeshGenerator& generator, const GunBarrels& barrels)
{
    const float length = barrels.length;
    const float thickness = barrels.thickness;
    const glm::vec3 barrel(thickness, thickness, length);
    const float muzzleWidth = barrels.muzzleThickness * thickness;
    const glm::vec3 muzzle(muzzleWidth, muzzleWidth, barrels.muzzleLength * length);
    if (!barrels.twin)
    {
        generator.addBlock({0.0f, 0.0f, length / 2.0f}, barrel, darkGrey);
        generator.addBlock({0.0f, 0.0f, length}, muzzle, darkGrey);
        return;
    }
    const float secondLength = barrels.secondFactor * length;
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
    const GunBarrels barrels = drawGunBarrels(*random, 0.02f, 0.04f);
    const bool cover = random->getBool();
    const glm::vec3 body = drawGunBody(*random);
    const float frame = random->getFloat(0.01f, 0.05f);
    const auto [h, u1, u2, w1, w2] = drawSegmentFactors(*random);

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

    addGunBarrels(*this, barrels);
    const float thickness = barrels.thickness;
    glm::vec3 coverSize(thickness + 0.03f, thickness + 0.13f, barrels.length + 0.03f);
    float coverHeight = 0.0f;
    if (!barrels.twin)
    {
        coverSize.y = thickness + 0.1f;
        coverHeight = random->getBool() ? 0.02f : -0.02f;
    }
    if (cover)
        addGunCover(*this, *random, coverSize, coverHeight, barrels.length, true);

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
    const GunBarrels barrels = drawGunBarrels(*random, 0.05f, 0.08f);
    const bool cover = random->getBool();
    const bool back = random->getBool();
    const glm::vec3 body = drawGunBody(*random);
    const float frame = random->getFloat(0.01f, 0.05f);
    // The chaingun's segment factors, unused here but drawn all the same, so
    // that every later draw keeps its place in the sequence.
    drawSegmentFactors(*random);

    addFrame({0.0f, 0.0f, back ? -body.z / 4.0f : 0.0f}, body, frame, white);
    addGunBarrels(*this, barrels);
    const float thickness = barrels.thickness;
    const glm::vec3 coverSize(thickness + 0.03f, thickness + (barrels.twin ? 0.13f : 0.03f), barrels.length + 0.03f);
    if (cover)
        addGunCover(*this, *random, coverSize, 0.0f, barrels.length, false);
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
