// The heights of a moon, painted through basic3D from the centre of a
// sphere: gentle ground of noise from permTexture (placed by mDisplace1)
// pitted by craters of three sizes (placed by mDisplace2), each a bowl
// where the noise runs high, ringed by a raised rim. The height, 0 to 1,
// goes into red, green and blue.
#include "level.glsl"
#include "noise.glsl"

uniform mat4 mDisplace1;
uniform mat4 mDisplace2;

VARYING vec3 fragmentPosition;

// The bowl (negative) and rim (positive) of the craters of one size.
float craters(vec3 place)
{
    float n = gradientNoise(place);
    float bowl = smoothstep(0.25, 0.45, n);
    float rim = smoothstep(0.12, 0.25, n) * (1.0 - smoothstep(0.25, 0.35, n));
    return rim * 0.5 - bowl;
}

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 craterPlace = (mDisplace2 * vec4(direction, 0.0)).xyz;
    float height = 0.55 + 0.6 * fractalNoise((mDisplace1 * vec4(direction, 0.0)).xyz * 2.0, 5);
    height += 0.2 * craters(craterPlace * 4.0) + 0.12 * craters(craterPlace * 9.0 + vec3(3.3)) +
              0.06 * craters(craterPlace * 20.0 + vec3(7.1));
    FRAGMENT_COLOR = vec4(vec3(clamp(height, 0.0, 1.0)), 1.0);
}
