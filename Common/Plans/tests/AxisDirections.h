// The six axis directions under the short names the tests of boxes and of
// generated elements use for looks and ups.
#pragma once

#include "Plans/Direction.h"

inline const Direction negativeX(DirectionType::NegativeX), x(DirectionType::PositiveX),
    negativeY(DirectionType::NegativeY), y(DirectionType::PositiveY), negativeZ(DirectionType::NegativeZ),
    z(DirectionType::PositiveZ);
