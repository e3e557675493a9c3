// The end of a frame without bloom: the picture ("source") gamma-corrected,
// each channel to the power 1 / "gamma", so a gamma above 1 brightens and 1
// leaves the picture as it is. The picture's alpha is kept.
#include "../level.glsl"

uniform sampler2D source;
uniform float gamma;

VARYING vec2 texCoord;

void main()
{
    vec4 picture = TEXTURE_2D(source, texCoord);
    FRAGMENT_COLOR = vec4(pow(max(picture.rgb, vec3(0.0)), vec3(1.0 / max(gamma, 0.001))), picture.a);
}
