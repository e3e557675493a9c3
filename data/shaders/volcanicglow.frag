// The glow of a volcanic planet's lava, painted through basic3D from the
// centre of a sphere: the lower the ground (heights from texCube0) the
// hotter, sharpened by lavaExponent, flickering with noise from permTexture
// and tinged with the planet's tone. Opaque; black where nothing glows.
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube texCube0;
uniform float lavaExponent;
uniform vec3 tone;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float low = clamp(1.0 - TEXTURE_CUBE(texCube0, direction).r * 2.5, 0.0, 1.0);
    float flicker = 0.6 + 0.8 * (0.5 + fractalNoise(direction * 10.0, 3));
    float heat = pow(low, lavaExponent) * flicker;
    FRAGMENT_COLOR = vec4(vec3(1.0, 0.35, 0.05) * heat + tone * heat * 0.5, 1.0);
}
