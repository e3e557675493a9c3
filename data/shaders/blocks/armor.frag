// Plain plates: blank hull, lights, edges and corners, cargo bays and armor,
// each with the plating and normal map it is given.
#include "surface.glsl"

uniform sampler2D platingTexture;
uniform sampler2D normalTexture;

void main()
{
    vec3 albedo = tierOverlay(TEXTURE_2D(platingTexture, texCoord).rgb * color.rgb, texCoord);
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, texCoord).rgb);
    vec3 shaded = litSurface(albedo, normal, 1.0) + tierGlow(texCoord);
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
