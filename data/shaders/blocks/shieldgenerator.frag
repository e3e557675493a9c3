// Shield generators, generators, energy containers and integrity field
// generators: plating with the block's emblem (highlightTexture) glowing in
// the tier colour (util0) times highlightIntensity.
#include "surface.glsl"

uniform sampler2D platingTexture;
uniform sampler2D normalTexture;
uniform sampler2D highlightTexture;
uniform float highlightIntensity;

void main()
{
    vec3 albedo = tierOverlay(TEXTURE_2D(platingTexture, texCoord).rgb * color.rgb, texCoord);
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, texCoord).rgb);
    vec3 shaded = litSurface(albedo, normal, 1.0) + tierGlow(texCoord);
    vec4 emblem = TEXTURE_2D(highlightTexture, fract(texWorld));
    shaded += emblem.rgb * emblem.a * util0.rgb * highlightIntensity;
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
