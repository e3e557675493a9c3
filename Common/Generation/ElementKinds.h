// The ship element of each kind a style description lists, made with the
// generator's settings and generated:
// 0 body (ShipBodyElement), size randomSize times bodyScale;
// 1 arm (ShipArm), size randomSize times armScale, armWeight;
// 2 short arm (ShortArmElement), size randomSize times armScale, at most
//   getInt(1, 5) segments;
// 3 engine (ShipEngineElement), size randomSize times engineScale, always
//   towards -z;
// 4 spike (SpikeElement), spikeScale;
// 5 disc (CylindricalElement), always around y: with P = discScale a centre of
//   radius 5P and length 0.5P, radius 5P, length 2.5P, both colours color1;
// 6 spindle (CylindricalElement) of length L = spindleScale times getFloat(2,
//   10) and thickness t = getFloat(0.1, 0.4): either a centre of radius
//   L·getFloat(0.8, 0.99) and length L·getFloat(0.05, 0.4) in color2 or, for
//   a short spindle (L below 4) by a getBool that is drawn in any case, a
//   centre of radius L and length getFloat(1, 20 - L) in color1.
//
// Draws: those listed before the element's construction, in that order, then
// the element's own (see each element's header).
#pragma once

#include "Plans/Direction.h"

#include <memory>

class CraftStyleGenerator;
class ShipElement;

namespace elements
{

// The generated element of the kind, growing in direction (kinds 3 and 5
// choose their own). Throws std::invalid_argument "Unknown ship element kind:
// N" for a kind outside 0 to 6, before any draw.
std::unique_ptr<ShipElement> makeKindElement(CraftStyleGenerator& generator, int kind, Direction direction);

} // namespace elements
