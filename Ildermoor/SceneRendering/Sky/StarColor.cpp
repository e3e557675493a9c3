/*
 * Turns one draw of the caller's generator into a palette colour.
 */
#include "StarColor.h"

#include "Utilities/Random.h"

#include <cstddef>

Color pickStarColor(Random& random)
{
    const int last = int(starPalette.size()) - 1;
    return Color(starPalette[std::size_t(random.getInt(0, last))]);
}
