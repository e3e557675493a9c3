// The end of a frame with bloom: the blurred bright parts ("bloomTexture"),
// times "amplification", added onto the picture ("baseTexture"), then
// gamma-corrected: each channel to the power 1 / "gamma", so a gamma above 1
// brightens. The picture's alpha is kept.
#include "../level.glsl"

uniform sampler2D bloomTexture;
uniform sampler2D baseTexture;
uniform float gamma;
uniform float amplification;

VARYING vec2 texCoord;

void main()
{
    vec4 base = TEXTURE_2D(baseTexture, texCoord);
    vec3 bloom = TEXTURE_2D(bloomTexture, texCoord).rgb;
    vec3 sum = max(base.rgb + bloom * amplification, vec3(0.0));
    FRAGMENT_COLOR = vec4(pow(sum, vec3(1.0 / max(gamma, 0.001))), base.a);
}
