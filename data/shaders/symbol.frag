// A symbol from its texture. Our symbols are white shapes on transparent
// texels, so turning their colours over (invert 1) would leave them black
// whatever the tint: inverted, the symbol is drawn as its shape (the texel's
// alpha) in the vertex colour instead, and not inverted, the texel's colours
// are tinted by it. Then highlight lifts the colour towards white (0 leaves
// it, 1 makes it white). The alpha is the texel's times the vertex colour's,
// so the symbol's shape stays with alpha blending.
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
