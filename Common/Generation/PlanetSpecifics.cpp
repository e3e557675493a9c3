#include "PlanetSpecifics.h"

#include <glm/geometric.hpp>

namespace
{

// Dividing by the length, in single precision; the zero vector stays zero.
glm::vec3 normalized(const glm::vec3& vector)
{
    const float length = glm::length(vector);
    return length == 0.0f ? vector : vector / length;
}

} // namespace

// Per kind, the fixed traits and the draws in draw order (each flag one
// getBool), then the size:
//   0 terrestrial  trait2, trait1 true         moon?, trait0, belt?                [10, 14]
//   1 rocky        -                           trait2, trait1, trait0, moon?, belt? [2, 10]
//   2 gas giant    trait2 true, trait1, trait0 moon?, belt?                        [50, 140]
//   3 smooth       -                           trait2, trait1, trait0, moon?, belt? [2, 8]
//   4 moon         trait2, trait1, no moon, no belt; trait0                         [0.5, 4]
//   5 volcanic     trait2 true, trait1, trait0 moon?, belt?                        [9, 15.05]
// (fixed flags not marked true are false)
bool PlanetSpecifics::drawKind(Random& random)
{
    bool moonPossible = false;
    switch (type)
    {
    case Terrestrial:
        trait2 = true;
        trait1 = true;
        moonPossible = random.getBool();
        trait0 = random.getBool();
        hasBelt = random.getBool();
        size = random.getFloat(10.0f, 14.0f);
        break;
    case Rocky:
    case Smooth:
        trait2 = random.getBool();
        trait1 = random.getBool();
        trait0 = random.getBool();
        moonPossible = random.getBool();
        hasBelt = random.getBool();
        size = type == Rocky ? random.getFloat(2.0f, 10.0f) : random.getFloat(2.0f, 8.0f);
        break;
    case Moon:
        trait2 = false;
        trait1 = false;
        hasBelt = false;
        trait0 = random.getBool();
        size = random.getFloat(0.5f, 4.0f);
        break;
    default: // gas giant and volcanic planet
        trait2 = true;
        trait1 = false;
        trait0 = false;
        moonPossible = random.getBool();
        hasBelt = random.getBool();
        size = type == GasGiant ? random.getFloat(50.0f, 140.0f) : random.getFloat(9.0f, 15.05f);
        break;
    }
    return moonPossible;
}

int32_t PlanetSpecifics::pickCompanion(Random& random, bool moonPossible)
{
    std::vector<int32_t> options{0};
    if (hasBelt)
        options.push_back(2);
    if (moonPossible)
        options.push_back(1);
    return options[std::size_t(random.getInt(int32_t(options.size()) - 1))];
}

void PlanetSpecifics::generate(Random& random)
{
    type = int32_t(uint32_t(random.next()) % 6u);
    const bool moonPossible = drawKind(random);
    const int32_t companion = pickCompanion(random, moonPossible);
    position = randomPlanetOffset(random, size);

    hasBelt = companion == 2;
    moons.clear();
    if (companion == 1)
        addMoon(random);
}

void PlanetSpecifics::addMoon(Random& random)
{
    PlanetSpecifics moon;
    moon.makeMoon(random);
    moon.position = moonPosition(position, size, moon.position, moon.size);
    moons.push_back(std::move(moon));
}

// Only the direction of the moon's provisional position survives: the moon
// sits just outside the planet, and a moon that would hang in the viewer's
// face is pushed half its size further out.
glm::vec3 PlanetSpecifics::moonPosition(const glm::vec3& planetPosition, float planetSize,
                                        const glm::vec3& moonDirection, float moonSize)
{
    glm::vec3 placed = planetPosition;
    if (moonDirection != glm::vec3(0.0f))
        placed = planetPosition + normalized(moonDirection) * (planetSize + moonSize) * 1.25f;
    if (0.7f * moonSize > glm::length(placed))
        placed = placed + normalized(placed) * 0.5f * moonSize;
    return placed;
}

// Per kind, from the lowest two bits of one raw value:
//   0 rocky     draws trait2, trait1, trait0
//   1 smooth    draws trait2, trait1, trait0
//   2 moon      trait2, trait1 false; draws trait0
//   3 volcanic  trait2 true, trait1, trait0 false; no draw
void PlanetSpecifics::makeMoon(Random& random)
{
    static constexpr int32_t kinds[] = {Rocky, Smooth, Moon, Volcanic};
    type = kinds[random.next() & 3u];
    size = 1.0f;
    hasBelt = false;
    moons.clear();
    if (type == Volcanic)
    {
        trait2 = true;
        trait1 = false;
        trait0 = false;
    }
    else if (type == Moon)
    {
        trait2 = false;
        trait1 = false;
        trait0 = random.getBool();
    }
    else
    {
        trait2 = random.getBool();
        trait1 = random.getBool();
        trait0 = random.getBool();
    }
    position = randomPlanetOffset(random, 1.0f);
}

glm::vec3 randomPlanetOffset(Random& random, float size)
{
    const float distance = random.getFloat(0.7f * size, 2.0f * size);
    return random.getDirection() * distance;
}
