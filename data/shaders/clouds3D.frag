// Clouds: five octaves of gradient noise (noise.glsl), each of twice the
// frequency and half the weight of the one before, at fragmentPosition times
// size. Behind basic2D that is the device position, so size scales the
// pattern across the target; behind basic3D it is the world position, on a
// sphere of radius 1 / size a point of the unit sphere, so the pattern wraps
// around a cube map without seams. The density, about 0.5 on average, tints
// the vertex colour; the alpha is the vertex colour's.
#include "level.glsl"
#include "noise.glsl"

uniform float size;

VARYING vec4 color;
VARYING vec3 fragmentPosition;

void main()
{
    vec3 p = fragmentPosition * size * 2.0;
    float sum = 0.0;
    float weight = 0.5;
    for (int octave = 0; octave < 5; ++octave)
    {
        sum += weight * gradientNoise(p);
        // Shifted so that no octave's lattice lines up with the first one's.
        p = p * 2.0 + vec3(17.31, 5.17, 11.73);
        weight *= 0.5;
    }
    float density = clamp(0.5 + sum, 0.0, 1.0);
    FRAGMENT_COLOR = vec4(density * color.rgb, color.a);
}
