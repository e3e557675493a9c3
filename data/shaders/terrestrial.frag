// A terrestrial planet behind planet.vert: its surface lit on the normals of
// normalMap with the sea shining, the clouds of cloudMap over it, the city
// lights of nightMap on the night side below the clouds, and the atmosphere
// (atmosphereColor) at the rim.
#include "level.glsl"
#include "planetlight.glsl"

uniform samplerCube normalMap;
uniform samplerCube nightMap;
uniform samplerCube cloudMap;
uniform vec3 atmosphereColor;

void main()
{
    vec3 direction = planetDirection();
    vec3 normal = worldOfMapNormal(TEXTURE_CUBE(normalMap, direction).rgb);
    float cover = TEXTURE_CUBE(cloudMap, direction).a;
    vec3 colour = underClouds(litSurface(TEXTURE_CUBE(surfaceTexture, direction), normal), cover);
    colour += TEXTURE_CUBE(nightMap, direction).rgb * nightSide() * (1.0 - cover);
    FRAGMENT_COLOR = vec4(colour + atmosphereRim(atmosphereColor), 1.0);
}
