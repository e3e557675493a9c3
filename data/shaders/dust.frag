// Dust and smoke puffs, blended over the scene by their alpha: the puff's
// colour, a little darker where the cloud thins out, as opaque as the
// texture's density (its alpha) times the puff's alpha, which carries its
// fade. Only the texture's alpha is read, so its colour may be
// premultiplied or not.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    float density = TEXTURE_2D(diffuseTexture, texCoord).a;
    float shade = mix(0.7, 1.0, density);
    FRAGMENT_COLOR = vec4(color.rgb * shade, color.a * density);
}
