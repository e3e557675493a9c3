// A standing shield: the picture behind it, bent and split into its colours
// by separation while a strong hit shakes the shell, with the shell's glow
// and reflections on top (shieldsurface.glsl).
#include "shieldsurface.glsl"

uniform vec2 separation;

void main()
{
    float strength = clamp(intensity * 20.0, 0.0, 1.0);
    FRAGMENT_COLOR = vec4(shellColor(strength, separation), 1.0);
}
