// How strongly a particle of the given age and lifetime (seconds) shows:
// 1 until 60 % of its lifetime, then falling linearly to 0 at its end,
//   f = clamp((0.6 - age / lifetime) * 2.5 + 1, 0, 1).
// A particle without a lifetime (0, or a value that makes the quotient NaN)
// has faded out: 0.
//
// Pure function; any thread.
#pragma once

float lifeFade(float age, float lifetime);
