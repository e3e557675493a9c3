// The texture tinted by the vertex colour, its alpha kept within 0 to 1 so
// that alpha blending never overshoots, also from a floating-point texture.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    vec4 texel = TEXTURE_2D(diffuseTexture, texCoord) * color;
    FRAGMENT_COLOR = vec4(texel.rgb, clamp(texel.a, 0.0, 1.0));
}
