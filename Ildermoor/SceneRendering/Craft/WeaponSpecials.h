// The decorations of weapon models. Measures are weapon-local units (see
// WeaponMeshGenerator.h); a barrel runs from z = 0 along +z. Fields are kept
// in the order the builders fill them, spare values included: some builders
// set a field that no decoration reads.
//
// BarrelSticks, BarrelVisor and BarrelFrontEdges are always dark grey; the
// others take the colour they are given. A count of 0 or below adds nothing.
#pragma once

#include "Ildermoor/SceneRendering/Craft/WeaponSpecial.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <glm/vec3.hpp>

// One frame around the barrel at half its length, 0.05 deep.
class BarrelRing : public WeaponSpecial
{
public:
    BarrelRing(float thickness, float width, float height, float length, const Color& color);
    void apply(WeaponMeshGenerator& generator) const override;

    float thickness, width, height, length;
    Color color;
};

// The measures of pieces spread evenly along a barrel of the given length,
// count steps with the ends left out, at a distance of half of offset plus
// the piece's height from the barrel's axis.
class BarrelSpread : public WeaponSpecial
{
public:
    BarrelSpread(const glm::vec3& size, float offset, float spare, float length, int32_t count, const Color& color);

    glm::vec3 size;
    float offset;
    float spare;
    float length;
    int32_t count;
    Color color;

protected:
    // Half of offset plus the piece's height.
    float distance() const;
    // The z of step i, 1 to count.
    float stepZ(int32_t i) const;
};

// count coreless frames of the given size above the barrel, thickness 0.05.
class BarrelRings : public BarrelSpread
{
public:
    using BarrelSpread::BarrelSpread;
    void apply(WeaponMeshGenerator& generator) const override;
};

// A thin rod along the top of the barrel.
class BarrelHolder : public WeaponSpecial
{
public:
    BarrelHolder(float spare, float height, float length, const Color& color);
    void apply(WeaponMeshGenerator& generator) const override;

    float spare;
    float height;
    float length;
    Color color;
};

// Four rods around the barrel's front: above, below, right, left.
class BarrelSticks : public WeaponSpecial
{
public:
    BarrelSticks(float length, float thickness, float height, float width, float start);
    void apply(WeaponMeshGenerator& generator) const override;

    float length, thickness, height, width, start;
};

// The four rods of BarrelSticks, closed at their front end by four bars.
class BarrelVisor : public BarrelSticks
{
public:
    using BarrelSticks::BarrelSticks;
    void apply(WeaponMeshGenerator& generator) const override;
};

// count thin fins under the barrel, 0.05 apart from start on.
class BarrelCoolingLow : public WeaponSpecial
{
public:
    BarrelCoolingLow(float start, int32_t count, float width, float height, float thickness);
    void apply(WeaponMeshGenerator& generator) const override;

    float start;
    int32_t count;
    float width, height, thickness;
};

// Four sloped edges facing backwards around the muzzle.
class BarrelFrontEdges : public WeaponSpecial
{
public:
    BarrelFrontEdges(float length, float thickness, float span, float height, float width, float start);
    void apply(WeaponMeshGenerator& generator) const override;

    float length, thickness, span, height, width, start;
};

// An open-bottomed hood over part of the barrel.
class BarrelTopProtection : public WeaponSpecial
{
public:
    BarrelTopProtection(float thickness, float width, float height, float length, const glm::vec3& centre,
                        const Color& color);
    void apply(WeaponMeshGenerator& generator) const override;

    float thickness, width, height, length;
    glm::vec3 centre;
    Color color;
};

// count pairs of sloped edges above and below the barrel.
class BarrelVerticalEdges : public BarrelSpread
{
public:
    using BarrelSpread::BarrelSpread;
    void apply(WeaponMeshGenerator& generator) const override;
};

// The same pairs to the right and left of the barrel. The distance from the
// barrel follows the edge's height, as the vertical pairs do.
class BarrelHorizonalEdges : public BarrelSpread
{
public:
    using BarrelSpread::BarrelSpread;
    void apply(WeaponMeshGenerator& generator) const override;
};

// count coreless frames spread evenly along a body of the given length
// centred on centre.
class BodyRings : public WeaponSpecial
{
public:
    BodyRings(float spareWidth, float spareHeight, float length, const glm::vec3& centre, const glm::vec3& size,
              int32_t count, float thickness, const Color& color);
    void apply(WeaponMeshGenerator& generator) const override;

    float spareWidth, spareHeight;
    float length;
    glm::vec3 centre;
    glm::vec3 size;
    int32_t count;
    float thickness;
    Color color;
};
