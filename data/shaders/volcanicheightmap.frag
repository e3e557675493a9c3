// The heights of a volcanic planet, painted through basic3D from the centre
// of a sphere: plateaus of noise from permTexture (placed by mDisplace1) cut
// by a web of deep cracks where a second noise (placed by mDisplace2)
// passes zero; size scales both. The height, 0 to 1, goes into red, green
// and blue.
#include "level.glsl"
#include "noise.glsl"

uniform mat4 mDisplace1;
uniform mat4 mDisplace2;
uniform float size;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float plateaus = 0.6 + 0.9 * fractalNoise((mDisplace1 * vec4(direction, 0.0)).xyz * (2.0 * size), 5);
    float cracks = abs(2.0 * fractalNoise((mDisplace2 * vec4(direction, 0.0)).xyz * (4.0 * size), 4));
    float height = plateaus * smoothstep(0.0, 0.3, cracks);
    FRAGMENT_COLOR = vec4(vec3(clamp(height, 0.0, 1.0)), 1.0);
}
