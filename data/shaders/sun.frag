// The sun: a bright disc with a soft corona on the square that Sun places
// against the light, drawn additively behind basic3D. suncolor carries the
// brightness (zero draws nothing).
#include "level.glsl"

uniform vec3 suncolor;

VARYING vec2 texCoord;

void main()
{
    float distanceFromCentre = length(texCoord - vec2(0.5)) * 2.0;
    float disc = 1.0 - smoothstep(0.45, 0.55, distanceFromCentre);
    float corona = pow(clamp(1.0 - distanceFromCentre, 0.0, 1.0), 3.0) * 0.5;
    FRAGMENT_COLOR = vec4(suncolor * (disc + corona), 1.0);
}
