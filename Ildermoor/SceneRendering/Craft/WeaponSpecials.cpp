/*
 * Turns the measures of each weapon decoration into hull blocks, frames and sloped edges appended
 * to a WeaponMeshGenerator. A decoration only holds values; its apply reads them and changes
 * nothing but the generator's block list, so the order of apply calls, and of the calls inside
 * each, fixes the block order. Positions are weapon-local with the barrel's axis at x = y = 0, and
 * the generator scales them to block units. The spread decorations share one spacing rule, which
 * also places the rings along a body.
 */
#include "Ildermoor/SceneRendering/Craft/WeaponSpecials.h"

#include "Ildermoor/SceneRendering/Craft/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"
#include "Utilities/Transforms.h"

namespace
{
// Every edge decoration faces backwards, its slope towards the body.
const glm::vec3 weaponSpecialBackwards(0.0f, 0.0f, -1.0f);

// The z of the i-th of count items spread evenly over length, ends excluded.
float evenlySpreadZ(float length, int32_t i, int32_t count)
{
    // Dividing by count + 1 leaves equal gaps at both ends: length 2 and count 3 give 0.5, 1 and
    // 1.5 for i = 1 to 3. Callers loop from 1 to count, so the divisor is at least 2 whenever this
    // runs.
    return length * static_cast<float>(i) / static_cast<float>(count + 1);
}
} // namespace

BarrelRing::BarrelRing(float thickness, float width, float height, float length, const Color& color)
    : thickness(thickness), width(width), height(height), length(length), color(color)
{
}

void BarrelRing::apply(WeaponMeshGenerator& generator) const
{
    // The default mask keeps the core, so the frame is a closed plate across the barrel, not an
    // open ring.
    generator.addFrame({0.0f, 0.0f, length / 2.0f}, {width, height, 0.05f}, thickness, color);
}

BarrelSpread::BarrelSpread(const glm::vec3& size, float offset, float spare, float length, int32_t count,
                           const Color& color)
    : size(size), offset(offset), spare(spare), length(length), count(count), color(color)
{
}

float BarrelSpread::distance() const
{
    // Puts the piece's inner face at offset / 2 from the axis: offset 0.2 and height 0.1 give
    // 0.15, so the piece covers 0.1 to 0.2.
    return (offset + size.y) / 2.0f;
}

float BarrelSpread::stepZ(int32_t i) const
{
    return evenlySpreadZ(length, i, count);
}

void BarrelRings::apply(WeaponMeshGenerator& generator) const
{
    // Steps start at 1 because step 0 would lie at z = 0, the barrel's very start.
    for (int32_t i = 1; i <= count; ++i)
        generator.addFrame({0.0f, distance(), stepZ(i)}, size, 0.05f, color, WeaponMeshGenerator::allButCore);
}

BarrelHolder::BarrelHolder(float spare, float height, float length, const Color& color)
    : spare(spare), height(height), length(length), color(color)
{
}

void BarrelHolder::apply(WeaponMeshGenerator& generator) const
{
    // Centre and length together make the rod run from -0.025 to 0.725 of the length; for length 2
    // that is -0.05 to 1.45.
    generator.addHullBlock({0.0f, height / 2.0f, 0.35f * length}, {0.05f, 0.05f, 0.75f * length}, color);
}

BarrelSticks::BarrelSticks(float length, float thickness, float height, float width, float start)
    : length(length), thickness(thickness), height(height), width(width), start(start)
{
}

void BarrelSticks::apply(WeaponMeshGenerator& generator) const
{
    const glm::vec3 rod(thickness, thickness, length);
    // Blocks are placed by their centre, so half the length is added to make the rods begin
    // exactly at start.
    const float z = start + length / 2.0f;
    generator.addHullBlock({0.0f, height / 2.0f, z}, rod, weaponMeshColors::darkGrey);
    generator.addHullBlock({0.0f, -height / 2.0f, z}, rod, weaponMeshColors::darkGrey);
    generator.addHullBlock({width / 2.0f, 0.0f, z}, rod, weaponMeshColors::darkGrey);
    generator.addHullBlock({-width / 2.0f, 0.0f, z}, rod, weaponMeshColors::darkGrey);
}

void BarrelVisor::apply(WeaponMeshGenerator& generator) const
{
    // The qualified call runs the base version; a plain apply here would call itself without end.
    BarrelSticks::apply(generator);
    // The bars are centred on the rods' front ends, so they reach half a thickness beyond them.
    const float z = start + length;
    const glm::vec3 crossBar(width, thickness, thickness);
    const glm::vec3 sideBar(thickness, height, thickness);
    generator.addHullBlock({0.0f, height / 2.0f, z}, crossBar, weaponMeshColors::darkGrey);
    generator.addHullBlock({0.0f, -height / 2.0f, z}, crossBar, weaponMeshColors::darkGrey);
    generator.addHullBlock({width / 2.0f, 0.0f, z}, sideBar, weaponMeshColors::darkGrey);
    generator.addHullBlock({-width / 2.0f, 0.0f, z}, sideBar, weaponMeshColors::darkGrey);
}

BarrelCoolingLow::BarrelCoolingLow(float start, int32_t count, float width, float height, float thickness)
    : start(start), count(count), width(width), height(height), thickness(thickness)
{
}

void BarrelCoolingLow::apply(WeaponMeshGenerator& generator) const
{
    // Fins 0.025 deep at steps of 0.05 leave gaps of 0.025. Counting from 0 puts the first fin at
    // start itself. Each fin's top lies on the barrel's axis and its bottom a full height below.
    for (int32_t i = 0; i < count; ++i)
        generator.addFrame({0.0f, -height / 2.0f, start + 0.05f * static_cast<float>(i)}, {width, height, 0.025f},
                           thickness, weaponMeshColors::darkGrey);
}

BarrelFrontEdges::BarrelFrontEdges(float length, float thickness, float span, float height, float width, float start)
    : length(length), thickness(thickness), span(span), height(height), width(width), start(start)
{
}

void BarrelFrontEdges::apply(WeaponMeshGenerator& generator) const
{
    const float z = start + length / 2.0f;
    // Half of both measures sets the edge's inner face on the barrel's surface, at height / 2, and
    // likewise at width / 2 for the sides.
    const float above = (thickness + height) / 2.0f;
    const float beside = (thickness + width) / 2.0f;
    const glm::vec3 lying(span, thickness, length);
    // The side pair swaps x and y of the size, so the thin measure points away from the barrel in
    // both pairs.
    const glm::vec3 standing(thickness, span, length);
    const Color& color = weaponMeshColors::darkGrey;
    const int32_t edge = WeaponMeshGenerator::edgeType;
    generator.addBlock({0.0f, above, z}, lying, color, MatrixLookUp(weaponSpecialBackwards, {0, 1, 0}), edge);
    generator.addBlock({0.0f, -above, z}, lying, color, MatrixLookUp(weaponSpecialBackwards, {0, -1, 0}), edge);
    generator.addBlock({beside, 0.0f, z}, standing, color, MatrixLookUp(weaponSpecialBackwards, {1, 0, 0}), edge);
    generator.addBlock({-beside, 0.0f, z}, standing, color, MatrixLookUp(weaponSpecialBackwards, {-1, 0, 0}), edge);
}

BarrelTopProtection::BarrelTopProtection(float thickness, float width, float height, float length,
                                         const glm::vec3& centre, const Color& color)
    : thickness(thickness), width(width), height(height), length(length), centre(centre), color(color)
{
}

void BarrelTopProtection::apply(WeaponMeshGenerator& generator) const
{
    // The added thicknesses keep the opening inside the bars at width by height / 2, starting at
    // centre.y. With height 0.4 and thickness 0.05 the frame spans centre.y - 0.05 to centre.y +
    // 0.25. The mask drops the core and bottom bar but keeps the lower corners.
    generator.addFrame({centre.x, centre.y + height / 4.0f, centre.z},
                       {width + 2.0f * thickness, 2.0f * thickness + height / 2.0f, length}, thickness, color,
                       WeaponMeshGenerator::allButCoreAndBottomBar);
}

void BarrelVerticalEdges::apply(WeaponMeshGenerator& generator) const
{
    // The up vector points away from the barrel on each side, which makes the lower edge mirror
    // the upper one.
    const Matrix upward = MatrixLookUp(weaponSpecialBackwards, {0, 1, 0});
    const Matrix downward = MatrixLookUp(weaponSpecialBackwards, {0, -1, 0});
    for (int32_t i = 1; i <= count; ++i)
    {
        generator.addBlock({0.0f, distance(), stepZ(i)}, size, color, upward, WeaponMeshGenerator::edgeType);
        generator.addBlock({0.0f, -distance(), stepZ(i)}, size, color, downward, WeaponMeshGenerator::edgeType);
    }
}

void BarrelHorizonalEdges::apply(WeaponMeshGenerator& generator) const
{
    const Matrix rightward = MatrixLookUp(weaponSpecialBackwards, {1, 0, 0});
    const Matrix leftward = MatrixLookUp(weaponSpecialBackwards, {-1, 0, 0});
    for (int32_t i = 1; i <= count; ++i)
    {
        generator.addBlock({distance(), 0.0f, stepZ(i)}, size, color, rightward, WeaponMeshGenerator::edgeType);
        generator.addBlock({-distance(), 0.0f, stepZ(i)}, size, color, leftward, WeaponMeshGenerator::edgeType);
    }
}

BodyRings::BodyRings(float spareWidth, float spareHeight, float length, const glm::vec3& centre, const glm::vec3& size,
                     int32_t count, float thickness, const Color& color)
    : spareWidth(spareWidth), spareHeight(spareHeight), length(length), centre(centre), size(size), count(count),
      thickness(thickness), color(color)
{
}

void BodyRings::apply(WeaponMeshGenerator& generator) const
{
    // The spread starts at 0, so subtracting half the length centres it on the body: length 2,
    // count 3 and centre.z 0 give -0.5, 0 and 0.5.
    for (int32_t i = 1; i <= count; ++i)
        generator.addFrame({centre.x, centre.y, evenlySpreadZ(length, i, count) + centre.z - length / 2.0f}, size,
                           thickness, color, WeaponMeshGenerator::allButCore);
}
