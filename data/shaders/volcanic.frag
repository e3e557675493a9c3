// A volcanic planet behind planet.vert: its rock lit on the normals of
// normalMap, the lava of glowMap glowing by day and brighter by night, and
// the hazy atmosphere (atmosphereColor) at the rim.
#include "level.glsl"
#include "planetlight.glsl"

uniform samplerCube normalMap;
uniform samplerCube glowMap;
uniform vec3 atmosphereColor;

void main()
{
    vec3 direction = planetDirection();
    vec3 normal = worldOfMapNormal(TEXTURE_CUBE(normalMap, direction).rgb);
    vec3 colour = litSurface(TEXTURE_CUBE(surfaceTexture, direction), normal);
    colour += TEXTURE_CUBE(glowMap, direction).rgb * (0.6 + 0.4 * nightSide());
    FRAGMENT_COLOR = vec4(colour + atmosphereRim(atmosphereColor), 1.0);
}
