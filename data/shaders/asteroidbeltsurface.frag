// The strip of rock that an asteroid belt's ring is textured with, painted
// once through basic2D over the whole belt texture. Across the strip (the
// texture's s) runs the way round the ring, which the noise follows on a
// circle so that the strip closes without a seam; along it (t) runs the
// radius, from the inner edge at t = 0 to the outer edge at t = 1. The
// rectangle's top row (texture coordinate y = 0) lands in the texture's last
// row, hence radius = 1 - y.
//
// The belt is densest at its inner edge and thins out outward, broken into
// lanes and clumps by noise from permTexture; the rock takes the three
// colours (color0 the rock, color1 its shadows, color2 a second mineral)
// and the density is its alpha.
#include "level.glsl"
#include "noise.glsl"

uniform vec3 color0;
uniform vec3 color1;
uniform vec3 color2;

VARYING vec2 texCoord;

void main()
{
    float radius = 1.0 - texCoord.y;
    float angle = texCoord.x * 6.2831853;
    vec3 around = vec3(cos(angle), sin(angle), 0.0);

    // Lanes depend on the radius alone; clumps and grains on the place.
    float lanes = gradientNoise(vec3(3.7, 1.3, radius * 24.0)) * 0.5 + 0.5;
    float clumps = gradientNoise(around * 6.0 + vec3(0.0, 0.0, radius * 8.0)) * 0.5 + 0.5;
    float grains = gradientNoise(around * 40.0 + vec3(0.0, 0.0, radius * 60.0)) * 0.5 + 0.5;

    float profile = smoothstep(0.0, 0.06, radius) * (1.0 - 0.85 * radius);
    float density = clamp(profile * (0.45 + 0.55 * lanes) * (0.7 + 0.6 * clumps), 0.0, 1.0);

    vec3 rock = mix(color1, color0, clamp(grains * 1.6 - 0.3, 0.0, 1.0));
    rock = mix(rock, color2, clamp(clumps * 2.0 - 1.2, 0.0, 1.0));
    FRAGMENT_COLOR = vec4(rock, density);
}
