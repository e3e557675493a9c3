// The rocket launcher's builder: a box of one, two, four or six tubes.
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Game/Weapon.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/Craft/WeaponSpecials.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <span>

using namespace weaponMeshColors;

namespace
{
// Tube positions in pitches, by layout: one, two stacked, two by two, two by three.
const std::array<glm::vec2, 1> oneTube = {glm::vec2(0.0f, 0.0f)};
const std::array<glm::vec2, 2> twoTubes = {glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, -0.5f)};
const std::array<glm::vec2, 4> fourTubes = {glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, 0.5f),
                                            glm::vec2(-0.5f, -0.5f)};
const std::array<glm::vec2, 6> sixTubes = {glm::vec2(0.5f, 1.0f),  glm::vec2(0.5f, 0.0f),  glm::vec2(0.5f, -1.0f),
                                           glm::vec2(-0.5f, 1.0f), glm::vec2(-0.5f, 0.0f), glm::vec2(-0.5f, -1.0f)};

std::span<const glm::vec2> tubeLayout(int32_t layout)
{
    switch (layout)
    {
    case 1:
        return twoTubes;
    case 2:
        return fourTubes;
    case 3:
        return sixTubes;
    default:
        return oneTube;
    }
}

// Width and height of the box around the tubes of that pitch and width, 0.1
// wider than the tubes in each direction; the extremes start at 0.
glm::vec2 launcherFront(std::span<const glm::vec2> tubes, float pitch, float tubeWidth)
{
    glm::vec2 largest(0.0f);
    glm::vec2 smallest(0.0f);
    for (const glm::vec2& tube : tubes)
    {
        largest = glm::max(largest, tube * pitch + tubeWidth / 2.0f);
        smallest = glm::min(smallest, tube * pitch - tubeWidth / 2.0f);
    }
    return largest + 0.1f - smallest;
}
} // namespace

// Draws: tube length a [0.5, 1]; tube width O [0.12, 0.17]; the layout
// getInt(3); frame thickness G [0.03, 0.05]. Without seeker rockets: the tube
// kind, Random::pick over [0, 1] (1), and for kind 0 the extension s
// [0.1, 0.5]. Then the ring count 1 + getInt(2) and the table pick (1).
void WeaponMeshGenerator::buildRocketLauncher()
{
    const float depth = random->getFloat(0.5f, 1.0f);
    const float tubeWidth = random->getFloat(0.12f, 0.17f);
    const std::span<const glm::vec2> tubes = tubeLayout(random->getInt(3));
    const float pitch = tubeWidth + 0.015f;
    const glm::vec2 front = launcherFront(tubes, pitch, tubeWidth);

    const float frame = random->getFloat(0.03f, 0.05f);
    addFrame({0.0f, 0.0f, 0.0f}, {front.x, front.y, depth}, frame, white, allButCore);
    addBlock({0.0f, 0.0f, 0.0f}, {front.x - frame, front.y - frame, depth - 0.1f}, white);

    const glm::vec3 tubeInside(tubeWidth - 0.025f, tubeWidth - 0.025f, 0.0f);
    if (weapon->seeker)
    {
        for (const glm::vec2& tube : tubes)
            addHullBlock({tube * pitch, 0.1f}, tubeInside + glm::vec3(0.0f, 0.0f, depth - 0.15f), darkRed);
    }
    else
    {
        const std::array<int32_t, 2> kinds = {0, 1};
        float shift = 0.0f;
        float tubeLength = depth;
        if (random->pick(kinds) == 0)
        {
            const float extension = random->getFloat(0.1f, 0.5f);
            shift = extension * depth / 2.0f;
            tubeLength = depth + extension * depth;
        }
        for (const glm::vec2& tube : tubes)
        {
            const glm::vec3 centre(tube * pitch, shift + 0.1f);
            addFrame(centre, {tubeWidth, tubeWidth, tubeLength - 0.1f}, 0.025f, darkGrey, allButCore);
            addHullBlock(centre, tubeInside + glm::vec3(0.0f, 0.0f, tubeLength - 0.15f), black);
        }
    }

    const int32_t ringCount = 1 + random->getInt(2);
    const BodyRings rings(front.x, front.y, depth, {0.0f, 0.0f, 0.0f}, {front.x + 0.05f, front.y + 0.05f, 0.2f * depth},
                          ringCount, 0.05f, white);
    applyDecorations({&rings}, pickDecorationCount());
}
