// The share a HUD bar shows: part / whole, and 0 when the whole is 0 (a craft
// without engine power, storage or production), so that no bar is handed an
// infinite or not-a-number value, whose colour would mean nothing.
//
// A pure function: any thread.
#pragma once

inline float hudRatio(double part, double whole)
{
    if (whole == 0.0)
        return 0.0f;
    return float(part / whole);
}
