// The heights of a terrestrial planet, painted through basic3D from the
// centre of a sphere, one direction per fragment: continents of noise from
// permTexture (placed by mDisplace1), with mountain ridges (placed by
// mDisplace2) raised only on the land above waterLevel. size scales the
// pattern; at 1 a planet has a handful of continents. The height, 0 to 1,
// goes into red, green and blue.
#include "level.glsl"
#include "noise.glsl"

uniform mat4 mDisplace1;
uniform mat4 mDisplace2;
uniform float waterLevel;
uniform float size;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 continentPlace = (mDisplace1 * vec4(direction, 0.0)).xyz * (1.6 * size);
    vec3 ridgePlace = (mDisplace2 * vec4(direction, 0.0)).xyz * (5.0 * size);
    float height = 0.5 + 2.0 * fractalNoise(continentPlace, 6);
    float ridges = 1.0 - abs(2.0 * fractalNoise(ridgePlace, 4));
    float land = smoothstep(waterLevel, waterLevel + 0.08, height);
    height += land * ridges * ridges * 0.2;
    FRAGMENT_COLOR = vec4(vec3(clamp(height, 0.0, 1.0)), 1.0);
}
