// The fog texture laid over the finished scene, alpha-blended, on the
// full-screen quad behind basic2D: the fog in its colour (fogColor, of unit
// length) wherever the sprites covered the texture, as opaque as they left it.
#include "level.glsl"

uniform sampler2D diffuseTexture;
uniform vec3 fogColor;

VARYING vec2 texCoord;

void main()
{
    vec4 fog = TEXTURE_2D(diffuseTexture, texCoord);
    FRAGMENT_COLOR = vec4(fogColor * mix(0.5, 1.0, clamp(fog.a, 0.0, 1.0)), clamp(fog.a, 0.0, 1.0));
}
