// A nebula billboard, drawn additively: the pale nebula picture
// (diffuseTexture) tinted by the vertex colour, whose alpha is the nebula's
// intensity. The picture keeps its colour whole and its density in the alpha,
// and an additive blend does not weigh by alpha, so the density is applied
// here: without it every billboard adds its whole square to the sky.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    vec4 picture = TEXTURE_2D(diffuseTexture, texCoord);
    FRAGMENT_COLOR = vec4(picture.rgb * picture.a * color.rgb * color.a, picture.a * color.a);
}
