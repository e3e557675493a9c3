#include "LifeFade.h"

#include <algorithm>

float lifeFade(float age, float lifetime)
{
    // (0.6 - age / lifetime) * 2.5 + 1 in the form that comes out exactly 0
    // at the end of the lifetime.
    const float fade = 2.5f * (1.0f - age / lifetime);
    // Written so that NaN, which no comparison holds for, comes out as 0.
    if (!(fade > 0.0f))
        return 0.0f;
    return std::min(fade, 1.0f);
}
