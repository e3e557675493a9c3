#include "ColorHSV.h"

#include <cmath>

namespace
{

// The hue's whole degrees in 0..359. The remainder wraps any finite hue in one
// step, where adding turns one at a time would never end for huge hues.
int wholeDegrees(float hue)
{
    if (!std::isfinite(hue))
        hue = 0.0f;
    hue = std::fmod(hue, 360.0f);
    if (hue < 0.0f)
        hue += 360.0f;
    return int(hue) % 360; // -0.0000001 wraps to 360.0, which is 0 again
}

} // namespace

Color ColorHSV(float hue, float saturation, float value)
{
    const float sixths = float(wholeDegrees(hue)) * (1.0f / 60.0f);
    const int sector = int(sixths);
    const float fraction = sixths - float(sector);

    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * fraction);
    const float t = value * (1.0f + (fraction - 1.0f) * saturation);

    switch (sector)
    {
    case 0:
        return Color(value, t, p);
    case 1:
        return Color(q, value, p);
    case 2:
        return Color(p, value, t);
    case 3:
        return Color(p, q, value);
    case 4:
        return Color(t, p, value);
    case 5:
        return Color(value, p, q);
    default:
        return Color(0.0f, 0.0f, 0.0f);
    }
}
