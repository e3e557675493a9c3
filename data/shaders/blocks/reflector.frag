// Reflectors: a polished surface that mirrors the sky at the tier's highest
// reflectivity at every angle.
#include "surface.glsl"

uniform sampler2D normalTexture;
uniform sampler2D platingTexture;

void main()
{
    vec3 albedo = tierOverlay(mix(color.rgb, TEXTURE_2D(platingTexture, texCoord).rgb, 0.2), texCoord);
    vec3 normal = mappedNormal(mix(vec3(0.5, 0.5, 1.0), TEXTURE_2D(normalTexture, texCoord).rgb, 0.1));
    vec3 toEye = normalize(eye - worldPosition);
    vec3 mirrored = TEXTURE_CUBE(skyTexture, reflect(-toEye, normal)).rgb;
    vec3 shaded = mix(litSurface(albedo, normal, 1.0), mirrored, clamp(maxReflectivity, 0.0, 1.0) * 0.5);
    FRAGMENT_COLOR = vec4(fogged(shaded + tierGlow(texCoord)), 1.0);
}
