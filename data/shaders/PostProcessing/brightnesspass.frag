// The bright parts of the source, which the bloom blurs: of each colour only
// what its luminance has above "threshold" stays (in proportion, so the hue
// is kept); dark and middle tones become black. Alpha is 1.
#include "../level.glsl"

uniform sampler2D sourceTexture;
uniform float threshold;

VARYING vec2 texCoord;

void main()
{
    vec3 colour = max(TEXTURE_2D(sourceTexture, texCoord).rgb, vec3(0.0));
    float luminance = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    float excess = max(luminance - threshold, 0.0);
    FRAGMENT_COLOR = vec4(colour * (excess / max(luminance, 0.0001)), 1.0);
}
