// Stone blocks: rock with its normal map, tinted by the block colour and
// lifted by materialColor.
#include "surface.glsl"

uniform sampler2D stoneTexture;
uniform sampler2D normalTexture;
uniform vec3 materialColor;

void main()
{
    vec3 albedo = TEXTURE_2D(stoneTexture, texCoord).rgb * color.rgb + materialColor;
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, texCoord).rgb);
    vec3 shaded = litSurface(tierOverlay(albedo, texCoord), normal, 0.25) + tierGlow(texCoord);
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
