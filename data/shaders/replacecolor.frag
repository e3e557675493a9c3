// The texture's shape painted in one colour: the colour where the texture is
// visible, with the texture's own alpha (times the vertex colour's).
#include "level.glsl"

uniform sampler2D diffuseTexture;
uniform vec3 replacingColor;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    float alpha = TEXTURE_2D(diffuseTexture, texCoord).a;
    FRAGMENT_COLOR = vec4(replacingColor, alpha) * color;
}
