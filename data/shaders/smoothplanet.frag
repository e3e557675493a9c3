// A smooth planet behind planet.vert: its bands lit on the sphere's normal,
// the clouds of cloudMap over them, the lights of nightMap on the night side
// below the clouds and the atmosphere (atmosphereColor) at the rim.
#include "level.glsl"
#include "planetlight.glsl"

uniform samplerCube nightMap;
uniform samplerCube cloudMap;
uniform vec3 atmosphereColor;

void main()
{
    vec3 direction = planetDirection();
    float cover = TEXTURE_CUBE(cloudMap, direction).a;
    vec3 colour = underClouds(litSurface(TEXTURE_CUBE(surfaceTexture, direction), sphereNormal()), cover);
    colour += TEXTURE_CUBE(nightMap, direction).rgb * nightSide() * (1.0 - cover);
    FRAGMENT_COLOR = vec4(colour + atmosphereRim(atmosphereColor), 1.0);
}
