// Computer cores: plating with the core's circuit picture in the tier colour
// (util0), brightest along slow bands that run across the block.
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
    vec4 circuit = TEXTURE_2D(highlightTexture, fract(texWorld * 0.5));
    float band = 0.6 + 0.4 * sin(texWorld.y * 3.0);
    shaded += circuit.rgb * circuit.a * util0.rgb * highlightIntensity * band;
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
