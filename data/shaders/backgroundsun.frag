// A large star of the sky, drawn additively: the star picture
// (diffuseTexture) times the vertex colour.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    FRAGMENT_COLOR = TEXTURE_2D(diffuseTexture, texCoord) * color;
}
