// A shield breaking down: breakDown falls from 1 to 0, and the shell falls
// apart along its cloud pattern, the brightest parts going last; where it is
// gone the fragment is dropped and the canvas stays. The edge of what is
// left glows.
#include "shieldsurface.glsl"

uniform float breakDown;

void main()
{
    float pattern = shellPattern();
    float left = pattern - (1.0 - breakDown);
    if (left < 0.0)
        discard;
    float strength = clamp(intensity * 20.0, 0.0, 1.0);
    float edge = 1.0 - smoothstep(0.0, 0.1, left);
    vec3 shell = shellColor(strength, vec2(0.0)) + shieldGlow * shieldColor * edge * breakDown;
    FRAGMENT_COLOR = vec4(shell, 1.0);
}
