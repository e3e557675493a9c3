// The lights of a planet's cities, painted through basic3D from the centre
// of a sphere: clusters of noise from permTexture, only where the source
// (texCube0, a height or a colour in red) lies above waterLevel. Warm light,
// opaque; black where no city is.
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube texCube0;
uniform float waterLevel;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float land = step(waterLevel + 0.005, TEXTURE_CUBE(texCube0, direction).r);
    float regions = 0.5 + fractalNoise(direction * 5.0 + vec3(3.1, 7.3, 1.7), 3);
    float towns = 0.5 + fractalNoise(direction * 28.0, 3);
    float lights = land * smoothstep(0.55, 0.75, regions) * smoothstep(0.45, 0.7, towns);
    FRAGMENT_COLOR = vec4(vec3(1.0, 0.8, 0.5) * lights, 1.0);
}
