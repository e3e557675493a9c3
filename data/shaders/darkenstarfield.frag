// Darkens the painted star field (starTexture, read along the direction of
// the sphere that basic3D draws around the cube's centre) under veils of
// noise from permTexture: where the veil is thick the stars fade towards a
// dim tint of the vertex colour, where it is thin they stay as they were.
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube starTexture;

VARYING vec4 color;
VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 stars = TEXTURE_CUBE(starTexture, direction).rgb;
    float veil = clamp(0.5 + 1.4 * fractalNoise(direction * 2.5, 5), 0.0, 1.0);
    vec3 kept = mix(color.rgb * 0.25, vec3(1.0), veil);
    FRAGMENT_COLOR = vec4(stars * kept, 1.0);
}
