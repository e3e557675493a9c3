// A symbol from its texture: the texel's colours turned over when invert is
// 1 (alpha kept), tinted by the vertex colour, then lifted towards white by
// highlight (0 leaves the colour, 1 makes it white). The alpha is the texel's
// times the vertex colour's, so the symbol's shape stays with alpha blending.
#include "level.glsl"

uniform sampler2D diffuseTexture;
uniform float invert;
uniform float highlight;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    vec4 texel = TEXTURE_2D(diffuseTexture, texCoord);
    vec3 shade = mix(texel.rgb, vec3(1.0) - texel.rgb, invert) * color.rgb;
    shade = mix(shade, vec3(1.0), clamp(highlight, 0.0, 1.0));
    FRAGMENT_COLOR = vec4(shade, texel.a * color.a);
}
