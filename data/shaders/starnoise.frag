// Lays a faint haze of the vertex colour over the star field (starTexture,
// read along the direction of the sphere that basic3D draws around the
// cube's centre) and lets the stars inside it shine brighter: clouds of
// noise from permTexture, dense in few places.
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube starTexture;

VARYING vec4 color;
VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 stars = TEXTURE_CUBE(starTexture, direction).rgb;
    float density = clamp(0.5 + fractalNoise(direction * 3.0 + vec3(7.7, 1.9, 4.3), 5), 0.0, 1.0);
    float haze = density * density * density;
    FRAGMENT_COLOR = vec4(stars * (0.7 + 0.6 * haze) + color.rgb * haze * 0.08, 1.0);
}
