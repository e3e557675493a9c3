// The shapes in which ship elements write their nodes and rules, shared by
// every element so that they all read alike:
// - a rule to a node along a direction, at a point or over a box: one
//   attachment range, noIntersection true, no mirroring; the counts are
//   given as min/max/probability (a max of 0 sets no limit, the probability
//   is a weight);
// - a size of length L along a direction and width W across: A(d)·L + M(d)·W
//   with A the unsigned axis and M the mask of the two other axes;
// - a random colour among the style's three, and a draw of 0 or 1.
//
// Draws: randomColor getInt(0, 2) (1 raw value); drawZeroOrOne getInt(0, 1)
// (1 raw value). Plain functions; the caller's thread.
#pragma once

#include "Generation/AttachRule.h"
#include "Plans/Direction.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <glm/vec3.hpp>

class CraftStyleGenerator;
class CraftStyleNode;
class Random;

namespace elements
{

// A rule along direction for a target not known yet (index 0), as a template
// for ShipElement::addAttachRule, which sets the drawn target's index.
AttachRule templateAlong(Direction direction, uint32_t minNumber, uint32_t maxNumber, int32_t probability);
// A rule to target whose one range is the signed unit vector of direction.
AttachRule ruleAlong(const CraftStyleNode& target, Direction direction, uint32_t minNumber, uint32_t maxNumber,
                     int32_t probability);
// A rule to target whose one range is the single point.
AttachRule ruleAt(const CraftStyleNode& target, const glm::vec3& point, uint32_t minNumber, uint32_t maxNumber,
                  int32_t probability);
// A rule to target whose one range is the box from one corner to the other.
AttachRule ruleOver(const CraftStyleNode& target, const glm::vec3& from, const glm::vec3& to, uint32_t minNumber,
                    uint32_t maxNumber, int32_t probability);

// Length along the direction's axis, width on the two other axes.
glm::vec3 sizeAlong(Direction direction, float length, float width);
// sizeFrom and sizeTo both.
void setSize(CraftStyleNode& node, const glm::vec3& size);

// color1, color2 or color3 of the generator for a draw of 0, 1 or 2.
Color randomColor(const CraftStyleGenerator& generator, Random& random);
// getInt(0, 1); throws std::runtime_error "Random didn't return 0 or 1" for
// any other result, which a sound random source never gives.
int drawZeroOrOne(Random& random);

} // namespace elements
