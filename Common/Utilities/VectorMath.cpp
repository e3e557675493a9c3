/*
 * Normalises float vectors in two ways, one exact with a zero guard, one from a refined reciprocal
 * square root without a guard.
 */
#include "VectorMath.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{

float reciprocalSquareRootEstimate(float x)
{
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
#else
    return 1.0f / std::sqrt(x);
#endif
}

} // namespace

glm::vec3 normalizeOrZero(const glm::vec3& v)
{
    const float squaredLength = glm::dot(v, v);
    if (squaredLength == 0.0f)
        return glm::vec3(0.0f);
    return v / std::sqrt(squaredLength);
}

glm::vec3 normalizeFast(const glm::vec3& v)
{
    const float squaredLength = glm::dot(v, v);
    const float estimate = reciprocalSquareRootEstimate(squaredLength);
    // For squared length 4 and estimate 0.499 this gives about 0.499997, against the exact 0.5.
    const float refined = 0.5f * estimate * (3.0f - squaredLength * estimate * estimate);
    return v * refined;
}
