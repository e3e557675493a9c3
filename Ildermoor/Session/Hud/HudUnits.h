// How the HUD writes world distances and speeds: one world unit counts as
// 10 m. A distance is rounded half away from zero, made positive and shown
// in kilometres (times 0.01, as a float); a speed is rounded after the
// factor 10 and shown in metres per second. Both in the stream's default
// format, without unit: 1234 units read "12.34", 12.34 units/s "123".
//
// Pure functions: any thread.
#pragma once

#include <string>

std::string hudKilometresText(double worldUnits);
std::string hudMetresPerSecondText(double unitsPerSecond);
