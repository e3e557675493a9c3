// Glass: a faint tint of the block colour over what lies behind (blended by
// alpha), strongly reflecting the sky and the sun at flat angles.
#include "surface.glsl"

uniform sampler2D normalTexture;
uniform sampler2D platingTexture;

void main()
{
    vec3 normal = mappedNormal(mix(vec3(0.5, 0.5, 1.0), TEXTURE_2D(normalTexture, texCoord).rgb, 0.2));
    vec3 frame = TEXTURE_2D(platingTexture, texCoord).rgb;
    vec3 albedo = tierOverlay(mix(color.rgb, frame, 0.1), texCoord);
    vec3 toEye = normalize(eye - worldPosition);
    float facing = 1.0 - abs(dot(normal, toEye));
    vec3 shaded = litSurface(albedo, normal, 1.0) + tierGlow(texCoord);
    float alpha = clamp(0.25 + 0.6 * facing * facing, 0.0, 1.0) * color.a;
    FRAGMENT_COLOR = vec4(fogged(shaded), alpha);
}
