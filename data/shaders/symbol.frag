// A symbol from its texture, tinted by the vertex colour, then lifted towards
// white by highlight (0 leaves the colour, 1 makes it white). With invert 1
// only the symbol's shape counts: it is drawn in the tint alone, so white
// icons on transparent ground come out in their colour (turning the texel
// over would make every one of them black before the tint). The alpha is the
// texel's times the vertex colour's, so the shape stays with alpha blending.
#include "level.glsl"

uniform sampler2D diffuseTexture;
uniform float invert;
uniform float highlight;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    vec4 texel = TEXTURE_2D(diffuseTexture, texCoord);
    vec3 shade = mix(texel.rgb, vec3(1.0), invert) * color.rgb;
    shade = mix(shade, vec3(1.0), clamp(highlight, 0.0, 1.0));
    FRAGMENT_COLOR = vec4(shade, texel.a * color.a);
}
