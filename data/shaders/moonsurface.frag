// The colours of a moon, painted through basic3D from the centre of a
// sphere: between dirt0 (dark) and dirt1 (light grey), lighter on the
// heights (texCube0), with dark plains and fine dust of noise from
// permTexture (placed by mDisplace1). No shine (alpha 0).
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube texCube0;
uniform mat4 mDisplace1;
uniform vec3 dirt0;
uniform vec3 dirt1;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 place = (mDisplace1 * vec4(direction, 0.0)).xyz;
    float height = TEXTURE_CUBE(texCube0, direction).r;
    float plains = smoothstep(0.45, 0.65, 0.5 + fractalNoise(place * 1.5, 4));
    float dust = fractalNoise(place * 14.0, 3);
    float light = clamp(0.2 + height * 0.8 + dust * 0.3 - plains * 0.4, 0.0, 1.0);
    FRAGMENT_COLOR = vec4(mix(dirt0, dirt1, light), 0.0);
}
