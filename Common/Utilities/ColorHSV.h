// Colours from hue, saturation and value.
#pragma once

#include "Color.h"

// Hue in degrees (360 a full turn; only its whole degrees count, so 10.9
// gives the colour of 10), saturation and value 0..1 (not clamped: the byte
// rule limits the channels). Any hue wraps into 0..359, also a huge one; a
// hue that is not finite counts as 0. Alpha is 255.
Color ColorHSV(float hue, float saturation, float value);
