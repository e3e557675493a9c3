// Small helpers on glm vectors: normalisation with a zero guard, rounding to
// decimals and the tolerance comparison. All pure, single precision for float
// vectors.
#pragma once

#include "NumberDisplay.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

// v divided by its length; a vector of squared length exactly 0 stays zero
// (no non-finite components).
glm::vec3 normalizeOrZero(const glm::vec3& v);

// v scaled by the processor's estimate of 1 / |v| refined by one Newton step:
// cheaper than a square root and a division, within about 1e-6 relative of
// the exact unit vector. A zero vector gives NaN components; callers that can
// meet one either check first or rely on every comparison with NaN failing.
glm::vec3 normalizeFast(const glm::vec3& v);

// Each component rounded to the given number of decimals, halves away from
// zero: 0.125 with 2 decimals gives 0.13, -0.125 gives -0.13. The factor 10^n
// is built by n single-precision multiplications.
template <int Length> glm::vec<Length, float> roundDecimals(glm::vec<Length, float> v, unsigned int decimals)
{
    float factor = 1.0f;
    for (unsigned int i = 0; i < decimals; ++i)
        factor *= 10.0f;
    for (int i = 0; i < Length; ++i)
    {
        const float scaled = v[i] * factor;
        const float rounded = scaled > 0.0f ? std::floor(scaled + 0.5f) : std::ceil(scaled - 0.5f);
        v[i] = rounded / factor;
    }
    return v;
}

// True when every component pair satisfies epsilon >= |a - b|, tested x, y,
// z, w; a NaN difference fails.
template <int Length, typename T>
bool equalsEpsilon(const glm::vec<Length, T>& a, const glm::vec<Length, T>& b, std::type_identity_t<T> epsilon)
{
    static_assert(std::is_floating_point_v<T>, "float and double vectors only");
    for (int i = 0; i < Length; ++i)
    {
        if (!equalsEpsilon(a[i], b[i], epsilon))
            return false;
    }
    return true;
}
