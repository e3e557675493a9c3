// One planet of a sector's backdrop: its kind, three per-kind trait flags,
// its size, where it hangs in the sky and its companion (nothing, one moon or
// an asteroid belt). The backdrop places a planet at `position` and scales it
// by `size`, both in backdrop units; it reads no trait.
//
// Draws, in order, from the Random the caller hands in (each getBool and
// next 1 raw value, getFloat 1, getDirection 3, getInt 1 unless its range
// holds one value):
//   generate: the kind (next), the kind's draws of the table in
//     PlanetSpecifics.cpp, the size (getFloat), the companion pick (getInt,
//     none when nothing but "no companion" is possible), the position
//     (randomPlanetOffset: 4), and for a moon the moon's draws (makeMoon).
//   makeMoon: the kind (next), its trait draws (0 to 3), the provisional
//     position (randomPlanetOffset: 4).
// A type-4 planet thus takes 7 raw values: kind, trait, size, distance and
// three for the direction.
//
// A plain value: copies are deep (the moons come along); no lock.
#pragma once

#include "Utilities/Random.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

class PlanetSpecifics
{
public:
    // The kinds the backdrop builds.
    enum Type : int32_t
    {
        Terrestrial = 0,
        Rocky = 1,
        GasGiant = 2,
        Smooth = 3,
        Moon = 4,
        Volcanic = 5,
    };

    // Overwrites the record with a new planet; afterwards `moons` holds one
    // moon or none, and `hasBelt` is set only when it holds none.
    void generate(Random& random);
    // Overwrites the record with a moon of size 1 at a provisional position
    // (a random direction at a distance from 0.7 to 2); generate moves it.
    void makeMoon(Random& random);

    // Where a moon of the given size goes whose provisional position points
    // in moonDirection, next to a planet at planetPosition: along the
    // direction at (planetSize + moonSize) * 1.25 (on the planet for the zero
    // direction), then, when that lies within 0.7 * moonSize of the origin,
    // 0.5 * moonSize further out from it.
    static glm::vec3 moonPosition(const glm::vec3& planetPosition, float planetSize, const glm::vec3& moonDirection,
                                  float moonSize);

    bool operator==(const PlanetSpecifics&) const = default;

    int32_t type = 0;
    bool trait0 = false;
    bool trait1 = false;
    bool trait2 = false;
    bool hasBelt = false;
    float size = 0.0f;
    glm::vec3 position = glm::vec3(0.0f);
    std::vector<PlanetSpecifics> moons;

private:
    // The kind's trait draws and size; returns whether a moon is possible
    // and leaves in hasBelt whether a belt is.
    bool drawKind(Random& random);
    // 0 none, 1 moon, 2 belt, picked among those possible.
    int32_t pickCompanion(Random& random, bool moonPossible);
    void addMoon(Random& random);
};

// A point at a distance from 0.7 * size toward 2 * size (getFloat, 1 raw
// value) in a random direction (getDirection, 3 raw values), drawn in that order.
glm::vec3 randomPlanetOffset(Random& random, float size);
