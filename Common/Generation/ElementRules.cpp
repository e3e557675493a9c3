/*
 * Builds attach rules, node sizes and small random choices for the ship elements. The rule
 * functions narrow down to one private builder: ruleAlong hands its unit vector to ruleAt, ruleAt
 * passes its point as both corners to ruleOver, and ruleOver supplies the target's index, so the
 * shared settings stand in one place. templateAlong goes straight to the builder with index 0.
 */
#include "Generation/ElementRules.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Utilities/Random.h"

#include <stdexcept>

namespace elements
{

namespace
{

AttachRule rangeRule(int32_t index, const glm::vec3& from, const glm::vec3& to, uint32_t minNumber, uint32_t maxNumber,
                     int32_t probability)
{
    AttachRule rule;
    rule.index = index;
    rule.directions.emplace_back(from, to);
    rule.minNumber = minNumber;
    rule.maxNumber = maxNumber;
    rule.probability = probability;
    rule.noIntersection = true;
    // Callers that want mirroring set it on the returned rule, as the element placer does for its
    // links.
    rule.mirrorDirection = -1;
    return rule;
}

} // namespace

AttachRule ruleOver(const CraftStyleNode& target, const glm::vec3& from, const glm::vec3& to, uint32_t minNumber,
                    uint32_t maxNumber, int32_t probability)
{
    return rangeRule(target.index, from, to, minNumber, maxNumber, probability);
}

AttachRule ruleAt(const CraftStyleNode& target, const glm::vec3& point, uint32_t minNumber, uint32_t maxNumber,
                  int32_t probability)
{
    return ruleOver(target, point, point, minNumber, maxNumber, probability);
}

AttachRule ruleAlong(const CraftStyleNode& target, Direction direction, uint32_t minNumber, uint32_t maxNumber,
                     int32_t probability)
{
    return ruleAt(target, direction.toVector(), minNumber, maxNumber, probability);
}

AttachRule templateAlong(Direction direction, uint32_t minNumber, uint32_t maxNumber, int32_t probability)
{
    return rangeRule(0, direction.toVector(), direction.toVector(), minNumber, maxNumber, probability);
}

glm::vec3 sizeAlong(Direction direction, float length, float width)
{
    // Towards -z with length 4 and width 2 this is (0, 0, 1) * 4 + (1, 1, 0) * 2 = (2, 2, 4); the
    // signed vector would give a negative length.
    return direction.getAxis() * length + direction.getPlaneMask() * width;
}

void setSize(CraftStyleNode& node, const glm::vec3& size)
{
    node.sizeFrom = size;
    node.sizeTo = size;
}

Color randomColor(const CraftStyleGenerator& generator, Random& random)
{
    switch (random.getInt(0, 2))
    {
    case 0:
        return generator.color1;
    case 1:
        return generator.color2;
    default:
        return generator.color3;
    }
}

int drawZeroOrOne(Random& random)
{
    const int value = random.getInt(0, 1);
    if (value != 0 && value != 1)
        throw std::runtime_error("Random didn't return 0 or 1");
    return value;
}

} // namespace elements
