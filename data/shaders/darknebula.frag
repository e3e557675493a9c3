// A dark nebula billboard, drawn subtractively: it takes light away where
// the nebula picture (diffuseTexture) is dense, the more the darker the
// vertex colour and the higher its alpha (25 x alpha at full density in
// black). The alpha it subtracts is 0, so the sky stays opaque.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    float density = TEXTURE_2D(diffuseTexture, texCoord).a;
    FRAGMENT_COLOR = vec4((vec3(1.0) - color.rgb) * density * color.a * 25.0, 0.0);
}
