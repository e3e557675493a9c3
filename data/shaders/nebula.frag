// A nebula billboard, drawn additively: the pale nebula picture
// (diffuseTexture) tinted by the vertex colour, whose alpha is the nebula's
// intensity.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    vec4 picture = TEXTURE_2D(diffuseTexture, texCoord);
    FRAGMENT_COLOR = vec4(picture.rgb * color.rgb * color.a, picture.a * color.a);
}
