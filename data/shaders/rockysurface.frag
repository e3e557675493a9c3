// The colours of a rocky planet, painted through basic3D from the centre of
// a sphere: patches of noise from permTexture (placed by mDisplace1) mix the
// two dusts dirt0 and dirt1, the second taking the heights (texCube1) and
// the steep slopes (normals from texCube0). The alpha is the shininess.
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube texCube0;
uniform samplerCube texCube1;
uniform mat4 mDisplace1;
uniform float shininess;
uniform vec3 dirt0;
uniform vec3 dirt1;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float height = TEXTURE_CUBE(texCube1, direction).r;
    vec3 normal = normalize(TEXTURE_CUBE(texCube0, direction).rgb * 2.0 - 1.0);
    float steepness = 1.0 - clamp(dot(normal, direction), 0.0, 1.0);
    float patches = 0.5 + fractalNoise((mDisplace1 * vec4(direction, 0.0)).xyz * 6.0, 5);
    float share = clamp(patches + (height - 0.5) * 0.8 + steepness * 3.0, 0.0, 1.0);
    FRAGMENT_COLOR = vec4(mix(dirt0, dirt1, share), shininess);
}
