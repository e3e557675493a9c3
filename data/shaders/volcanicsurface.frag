// The rock of a volcanic planet, painted through basic3D from the centre of
// a sphere: dark basalt in the planet's tone, lighter on the heights
// (texCube1) and darker on steep slopes (normals from texCube0), dusted
// with ash of noise from permTexture (placed by mDisplace1). A dull shine
// (alpha 0.15).
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube texCube0;
uniform samplerCube texCube1;
uniform mat4 mDisplace1;
uniform vec3 tone;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float height = TEXTURE_CUBE(texCube1, direction).r;
    vec3 normal = normalize(TEXTURE_CUBE(texCube0, direction).rgb * 2.0 - 1.0);
    float steepness = 1.0 - clamp(dot(normal, direction), 0.0, 1.0);
    float ash = 0.5 + fractalNoise((mDisplace1 * vec4(direction, 0.0)).xyz * 8.0, 4);
    vec3 basalt = vec3(0.06, 0.055, 0.05) + tone * 0.6;
    vec3 colour = basalt * (0.6 + 0.8 * ash) * (0.5 + height) * (1.0 - 0.5 * steepness);
    FRAGMENT_COLOR = vec4(colour, 0.15);
}
