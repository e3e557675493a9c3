// A fog sprite, alpha-blended into the fog texture: one of the ten fog puffs
// (diffuseTexture0 to diffuseTexture9), chosen by the texture number that the
// sprite carries in its size slot (particleSize, a whole number 0 to 9), in
// the vertex colour. The puff's alpha is its density; the vertex alpha
// carries the sprite's fades.
#include "level.glsl"

uniform sampler2D diffuseTexture0;
uniform sampler2D diffuseTexture1;
uniform sampler2D diffuseTexture2;
uniform sampler2D diffuseTexture3;
uniform sampler2D diffuseTexture4;
uniform sampler2D diffuseTexture5;
uniform sampler2D diffuseTexture6;
uniform sampler2D diffuseTexture7;
uniform sampler2D diffuseTexture8;
uniform sampler2D diffuseTexture9;

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING float particleSize;

vec4 puff(int number)
{
    if (number <= 0)
        return TEXTURE_2D(diffuseTexture0, texCoord);
    if (number == 1)
        return TEXTURE_2D(diffuseTexture1, texCoord);
    if (number == 2)
        return TEXTURE_2D(diffuseTexture2, texCoord);
    if (number == 3)
        return TEXTURE_2D(diffuseTexture3, texCoord);
    if (number == 4)
        return TEXTURE_2D(diffuseTexture4, texCoord);
    if (number == 5)
        return TEXTURE_2D(diffuseTexture5, texCoord);
    if (number == 6)
        return TEXTURE_2D(diffuseTexture6, texCoord);
    if (number == 7)
        return TEXTURE_2D(diffuseTexture7, texCoord);
    if (number == 8)
        return TEXTURE_2D(diffuseTexture8, texCoord);
    return TEXTURE_2D(diffuseTexture9, texCoord);
}

void main()
{
    vec4 picture = puff(int(particleSize + 0.5));
    FRAGMENT_COLOR = vec4(color.rgb * picture.rgb, color.a * picture.a);
}
