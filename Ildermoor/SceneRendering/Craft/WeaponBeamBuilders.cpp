// The builders of the beam weapons with a box body: laser, mining laser,
// railgun and lightning gun. Each comment lists the builder's draws in order.
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Ildermoor/SceneRendering/Craft/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/Craft/WeaponSpecials.h"
#include "Utilities/Random.h"

#include <algorithm>

using namespace weaponMeshColors;

namespace
{
// The body box of the laser kinds and the lightning gun. 3 raw values (z, y, x).
glm::vec3 drawBeamBody(Random& random)
{
    return random.getVector(glm::vec3(0.125f, 0.125f, 0.45f), glm::vec3(0.2f, 0.2f, 0.6f));
}

// Where a body sits: pushed back by a quarter of its depth when the back coin
// was true, else centred.
float bodyCentreZ(const glm::vec3& body, bool back)
{
    return back ? -body.z / 4.0f : 0.0f;
}

// Where barrel parts start: the body's front when it sits back, else half its depth.
float barrelStartZ(const glm::vec3& body, bool back)
{
    return back ? body.z / 4.0f : body.z / 2.0f;
}
} // namespace

// The ranges in which the laser and the mining laser differ.
struct WeaponMeshGenerator::LaserRanges
{
    float lengthLow, lengthHigh;
    float widthLow, widthHigh;
    float muzzleWidthLow, muzzleWidthHigh;
    float thicknessHigh;
};

void WeaponMeshGenerator::buildLaser()
{
    buildLaserKind({0.5f, 0.65f, 0.075f, 0.1f, 1.1f, 1.2f, 0.25f}, beamColor());
}

void WeaponMeshGenerator::buildMiningLaser()
{
    buildLaserKind({0.4f, 0.6f, 0.1f, 0.14f, 1.3f, 1.6f, 0.2f}, materialColor());
}

// Draws: barrel length L; barrel width r; muzzle depth factor c [0.15, 0.25];
// muzzle width factor d; collar width factor e [1.2, 1.4]; thickness factor
// f [0.05, thicknessHigh]; the back coin; the body (3); body frame thickness
// t [0.01, 0.03]; the glow strips getInt(0, 2); the fin count getInt(4, 6);
// the visor factor s [0.25, 0.6]; the decoration count getInt(0, 3); the
// subset's draws.
void WeaponMeshGenerator::buildLaserKind(const LaserRanges& ranges, const Color& glowColor)
{
    const float length = random->getFloat(ranges.lengthLow, ranges.lengthHigh);
    const float r = random->getFloat(ranges.widthLow, ranges.widthHigh);
    const float muzzleDepth = random->getFloat(0.15f, 0.25f);
    const float muzzleWidth = random->getFloat(ranges.muzzleWidthLow, ranges.muzzleWidthHigh);
    const float collarWidth = random->getFloat(1.2f, 1.4f);
    const float f = random->getFloat(0.05f, ranges.thicknessHigh);
    const bool back = random->getBool();
    const glm::vec3 body = drawBeamBody(*random);
    const float frame = random->getFloat(0.01f, 0.03f);
    const float collarZ = barrelStartZ(body, back);
    const float collarThickness = f * collarWidth * r;
    const float mr = muzzleWidth * r;

    addFrame({0.0f, 0.0f, bodyCentreZ(body, back)}, body, frame, white);
    addFrame({0.0f, 0.0f, length / 2.0f}, {r, r, length}, r * f, darkGrey);
    addFrame({0.0f, 0.0f, length}, {mr, mr, muzzleDepth * length}, mr * f, darkGrey);
    addFrame({0.0f, 0.0f, collarZ}, {collarWidth * r, collarWidth * r, muzzleDepth * length}, collarThickness,
             darkGrey);

    const int32_t strips = random->getInt(0, 2);
    const float across = 1.05f * r;
    if (strips != 1)
        addBlock({0.0f, 0.0f, length / 2.0f}, {0.025f, across, length}, glowColor, Matrix(), glowType);
    if (strips != 0)
        addBlock({0.0f, 0.0f, length / 2.0f}, {across, 0.025f, length}, glowColor, Matrix(), glowType);

    const BarrelRing ring(collarThickness, mr, mr, length, darkGrey);
    const BarrelHolder holder(collarThickness, r / 2.0f, length, darkGrey);
    const BarrelCoolingLow fins(collarZ, random->getInt(4, 6), r, r, collarThickness);
    const float visorFactor = random->getFloat(0.25f, 0.6f);
    const BarrelVisor visor(muzzleDepth * length + length * visorFactor, 0.015f, mr, mr,
                            length - muzzleDepth * length / 2.0f);
    applyDecorations({&ring, &holder, &fins, &visor}, static_cast<uint32_t>(random->getInt(0, 3)));
}

// Draws: the back coin; barrel length L [0.5, 0.65]; barrel width r
// [0.05, 0.08]; muzzle depth factor k [0.15, 0.25]; muzzle width factor m
// [1.2, 1.5]; muzzle frame factor q [0.05, 0.25]; the body (3); body frame
// thickness t [0.01, 0.03]; last a coin for the cap.
void WeaponMeshGenerator::buildLightningGun()
{
    const bool back = random->getBool();
    float length = random->getFloat(0.5f, 0.65f);
    const float r = random->getFloat(0.05f, 0.08f);
    const float depthFactor = random->getFloat(0.15f, 0.25f);
    const float widthFactor = random->getFloat(1.2f, 1.5f);
    const float frameFactor = random->getFloat(0.05f, 0.25f);
    const glm::vec3 body = drawBeamBody(*random);
    const float frame = random->getFloat(0.01f, 0.03f);
    // The muzzle keeps the depth of the unshortened barrel.
    const glm::vec3 muzzle(widthFactor * r, widthFactor * r, depthFactor * length);
    if (back)
        length -= body.z / 4.0f;

    addFrame({0.0f, 0.0f, bodyCentreZ(body, back)}, body, frame, white);
    addBlock({0.0f, 0.0f, length / 2.0f}, {1.5f * r, 1.5f * r, 0.9f * length}, beamColor(), Matrix(), glowType);
    addBlock({0.0f, 0.0f, length / 2.0f}, {r, r, length}, white);

    const float start = barrelStartZ(body, back);
    const float run = length - start;
    for (int32_t i = 0; i < 6; ++i)
    {
        const float along = static_cast<float>(i) / 6.0f;
        const float width = (4.0f - 2.2f * along) * r;
        addFrame({0.0f, 0.0f, along * run + start}, {width, width, 0.1f * run}, width / 4.0f, darkGrey);
    }
    addFrame({0.0f, 0.0f, length}, muzzle, r * frameFactor, darkGrey);

    if (random->getBool())
    {
        const float edge = 1.5f * std::max({muzzle.x, muzzle.y, muzzle.z});
        addFrame({0.0f, 0.0f, length + muzzle.z}, glm::vec3(edge), edge / 4.0f, darkGrey);
    }
}

// Draws: the back coin; rail length L [0.8, 1.2]; rail height w [0.08, 0.1];
// rail width x [0.05, 0.07]; trim factor e [0.05, 0.25]; closed test(0.2),
// and when open the gap f [0.1, 0.3]; plates, rings and shields test(0.3)
// each; the body (3, in [(0.125, 0.24, 0.45), (0.2, 0.3, 0.6)]); body frame
// thickness t [0.01, 0.03]; the glow inset F [0, w/2]; the trim coin, and
// when false the trim factor s [0.8, 1.2].
void WeaponMeshGenerator::buildRailgun()
{
    const bool back = random->getBool();
    float length = random->getFloat(0.8f, 1.2f);
    const float w = random->getFloat(0.08f, 0.1f);
    const float x = random->getFloat(0.05f, 0.07f);
    const float trim = std::min(w, x) * random->getFloat(0.05f, 0.25f);
    const bool closed = random->test(0.2f);
    const float gap = closed ? 0.0f : random->getFloat(0.1f, 0.3f);
    const bool plates = random->test(0.3f);
    const bool rings = random->test(0.3f);
    const bool shields = random->test(0.3f);
    glm::vec3 body = random->getVector(glm::vec3(0.125f, 0.24f, 0.45f), glm::vec3(0.2f, 0.3f, 0.6f));
    body.y += 2.0f * w * gap;
    const float frame = random->getFloat(0.01f, 0.03f);
    if (back)
        length -= body.z / 4.0f;
    const float rail = w * (gap + 0.5f);
    const float start = barrelStartZ(body, back);

    addFrame({0.0f, 0.0f, bodyCentreZ(body, back)}, body, frame, white);
    addHullBlock({0.0f, rail, length / 2.0f}, {x, w, length}, darkGrey);
    addHullBlock({0.0f, -rail, length / 2.0f}, {x, w, length}, darkGrey);
    addBlock({0.0f, 0.0f, start}, {0.9f * x, 0.9f * w, 0.18f}, darkGrey);

    const float inset = random->getFloat(0.0f, w / 2.0f);
    const glm::vec3 glow(x + 0.005f, 0.08f * w, length + 0.005f);
    addBlock({0.0f, rail - inset, length / 2.0f}, glow, beamColor(), Matrix(), glowType);
    addBlock({0.0f, -rail + inset, length / 2.0f}, glow, beamColor(), Matrix(), glowType);

    const float trimLength = random->getBool() ? length + 0.01f : length * random->getFloat(0.8f, 1.2f);
    const float o = 0.75f * trim;
    const glm::vec3 cap(x + 2.0f * o, w / 2.0f + 2.0f * o, trimLength);
    addFrame({0.0f, rail + w / 4.0f, length / 2.0f}, cap, o, white, allButCoreAndBottomBar);
    addFrame({0.0f, -rail - w / 4.0f, length / 2.0f}, cap, o, white, allButCoreAndTopBar);

    // A closed railgun has no gap between its rails for plates to fill.
    if (plates && gap > 0.0f)
        for (float z = start; z < 0.8f * length; z += 0.1f)
            addBlock({0.0f, 0.0f, z}, {0.9f * x, 0.9f * w, 0.0225f}, darkGrey);
    if (rings)
    {
        const glm::vec3 size(0.9f * (x + 2.0f * trim), 0.9f * (w + 2.0f * trim), 0.0225f);
        for (float z = start; z < 0.95f * length; z += 0.1f)
        {
            addFrame({0.0f, rail, z}, size, trim, darkGrey);
            addFrame({0.0f, -rail, z}, size, trim, darkGrey);
        }
    }
    if (shields)
    {
        const glm::vec3 size(x + 4.0f * trim, w / 2.0f + 4.0f * trim, 0.02f);
        for (float z = start; z < 0.95f * length; z += 0.1f)
        {
            addFrame({0.0f, rail + w / 4.0f, z}, size, trim, darkGrey);
            addFrame({0.0f, -rail - w / 4.0f, z}, size, trim, darkGrey);
        }
    }
}
