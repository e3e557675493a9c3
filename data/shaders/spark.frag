// A round glow shaped from the position within the point sprite: the vertex
// colour at the centre, fading to nothing at the sprite's inscribed circle.
// Every channel fades, alpha included, so the glow suits additive and alpha
// blending alike. No texture is read.
#include "level.glsl"

VARYING vec4 color;

void main()
{
    vec2 fromCentre = gl_PointCoord * 2.0 - 1.0;
    float glow = clamp(1.0 - dot(fromCentre, fromCentre), 0.0, 1.0);
    FRAGMENT_COLOR = color * (glow * glow);
}
