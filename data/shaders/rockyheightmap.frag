// The heights of a rocky planet, painted through basic3D from the centre of
// a sphere: rolling ground of noise from permTexture (placed by mDisplace1)
// under sharp crags (placed by mDisplace2); size scales both. The height, 0
// to 1, goes into red, green and blue.
#include "level.glsl"
#include "noise.glsl"

uniform mat4 mDisplace1;
uniform mat4 mDisplace2;
uniform float size;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float ground = 0.5 + 1.2 * fractalNoise((mDisplace1 * vec4(direction, 0.0)).xyz * (2.0 * size), 6);
    float crags = 1.0 - abs(2.0 * fractalNoise((mDisplace2 * vec4(direction, 0.0)).xyz * (6.0 * size), 4));
    float height = ground * 0.8 + crags * crags * 0.25;
    FRAGMENT_COLOR = vec4(vec3(clamp(height, 0.0, 1.0)), 1.0);
}
