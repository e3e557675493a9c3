// A translucent sheet for planes drawn with alpha blending: the vertex colour
// at 0.35 of its alpha, so that what lies behind shows through, and at its
// full alpha on a rim along the border of the quad (texture coordinates 0 and
// 1), so that the sheet's extent stays visible.
#include "level.glsl"

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    vec2 fromCentre = abs(texCoord * 2.0 - 1.0);
    float rim = step(0.98, max(fromCentre.x, fromCentre.y));
    FRAGMENT_COLOR = vec4(color.rgb, color.a * mix(0.35, 1.0, rim));
}
