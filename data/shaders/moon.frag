// A moon behind planet.vert: its grey ground lit on the normals of
// normalMap, the lights of nightMap on the night side; no atmosphere.
#include "level.glsl"
#include "planetlight.glsl"

uniform samplerCube normalMap;
uniform samplerCube nightMap;

void main()
{
    vec3 direction = planetDirection();
    vec3 normal = worldOfMapNormal(TEXTURE_CUBE(normalMap, direction).rgb);
    vec3 colour = litSurface(TEXTURE_CUBE(surfaceTexture, direction), normal);
    FRAGMENT_COLOR = vec4(colour + TEXTURE_CUBE(nightMap, direction).rgb * nightSide(), 1.0);
}
