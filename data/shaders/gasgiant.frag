// A gas giant behind planet.vert: its bands lit on the sphere's normal,
// with a haze of atmosphereColor at the rim.
#include "level.glsl"
#include "planetlight.glsl"

uniform vec3 atmosphereColor;

void main()
{
    vec3 colour = litSurface(TEXTURE_CUBE(surfaceTexture, planetDirection()), sphereNormal());
    FRAGMENT_COLOR = vec4(colour + atmosphereRim(atmosphereColor), 1.0);
}
