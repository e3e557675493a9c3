// Holograms: the block colour in thin scan lines, added to what
// lies behind (additive blending), unlit.
#include "blockvaryings.glsl"

void main()
{
    float line = 0.55 + 0.45 * sin(texWorld.y * 40.0);
    FRAGMENT_COLOR = vec4(color.rgb * line * 0.6, color.a);
}
