// Plain noise: red, green and blue are three independent gradient noises
// (noise.glsl) of one octave at fragmentPosition times size times 4, each
// mapped from -1..1 to 0..1; opaque. Behind basic3D with a sphere of radius
// 1 / size the position is a point of the unit sphere, so the noise wraps
// around a cube map without seams.
#include "level.glsl"
#include "noise.glsl"

uniform float size;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 p = fragmentPosition * size * 4.0;
    vec3 noise = vec3(gradientNoise(p), gradientNoise(p + vec3(31.7, 0.0, 0.0)),
                      gradientNoise(p + vec3(0.0, 47.3, 0.0)));
    FRAGMENT_COLOR = vec4(clamp(noise * 0.5 + 0.5, 0.0, 1.0), 1.0);
}
