// The energy barrier across a hangar opening, added to what lies behind
// (additive blending): innerColor in its middle turning to outerColor at its
// rim, streaked by clouds of noiseTexture that drift with noiseOffset. util0
// holds (±1, ±1) at the quad's corners, so its length grows towards the rim.
#include "blockvaryings.glsl"

uniform vec3 innerColor;
uniform vec3 outerColor;
uniform sampler2D noiseTexture;
uniform vec2 noiseOffset;

void main()
{
    vec2 across = abs(util0.xy);
    float rim = pow(max(across.x, across.y), 4.0);
    float clouds = TEXTURE_2D(noiseTexture, texWorld * 0.1 + noiseOffset).r;
    vec3 barrier = mix(innerColor, outerColor, rim) * (0.5 + clouds);
    FRAGMENT_COLOR = vec4(barrier, 1.0);
}
