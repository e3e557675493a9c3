// Glyphs from the font atlas, white with the coverage in alpha, in the
// vertex colour: the colour's alpha scaled by the coverage.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    FRAGMENT_COLOR = TEXTURE_2D(diffuseTexture, texCoord) * color;
}
