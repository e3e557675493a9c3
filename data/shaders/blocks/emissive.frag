// Glow blocks: their own colour, brighter than lit, unshaded; only the fog
// covers them.
#include "surface.glsl"

void main()
{
    vec3 glow = color.rgb * 1.5 + tierGlow(texCoord);
    FRAGMENT_COLOR = vec4(fogged(glow), 1.0);
}
