// A rocky planet behind planet.vert: its dust lit on the normals of
// normalMap, thin dust clouds of cloudMap over it, the lights of nightMap on
// the night side and the thin atmosphere (atmosphereColor) at the rim.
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
    float cover = TEXTURE_CUBE(cloudMap, direction).a * 0.6;
    vec3 colour = underClouds(litSurface(TEXTURE_CUBE(surfaceTexture, direction), normal), cover);
    colour += TEXTURE_CUBE(nightMap, direction).rgb * nightSide();
    FRAGMENT_COLOR = vec4(colour + atmosphereRim(atmosphereColor), 1.0);
}
