// A soft round star: the particle picture (starTexture) across the point,
// faded to nothing at its inscribed circle and tinted by the vertex colour.
// Drawn additively.
#include "level.glsl"

uniform sampler2D starTexture;

VARYING vec4 color;

void main()
{
    vec2 fromCentre = gl_PointCoord * 2.0 - 1.0;
    float soft = clamp(1.0 - dot(fromCentre, fromCentre), 0.0, 1.0);
    FRAGMENT_COLOR = TEXTURE_2D(starTexture, gl_PointCoord) * color * soft;
}
