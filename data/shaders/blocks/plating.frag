// Hull blocks: the tier's plating with its normal map and lit windows where
// the window texture is opaque.
#include "surface.glsl"

uniform sampler2D platingTexture;
uniform sampler2D normalTexture;
uniform sampler2D windowTexture;
uniform vec3 windowColor;

void main()
{
    vec3 albedo = tierOverlay(TEXTURE_2D(platingTexture, texCoord).rgb * color.rgb, texCoord);
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, texCoord).rgb);
    vec3 shaded = litSurface(albedo, normal, 1.0);
    float window = TEXTURE_2D(windowTexture, texCoord).a;
    shaded = mix(shaded, windowColor * color.rgb, window) + tierGlow(texCoord);
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
