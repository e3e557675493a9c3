// Engines: plated sides with windows, and an exhaust plate (texCoord from -1
// to 1 across it, util0 the tier colour, zero elsewhere) glowing from its
// centre in innerEngineColor towards the tier colour at its rim.
#include "surface.glsl"

uniform sampler2D platingTexture;
uniform sampler2D normalTexture;
uniform sampler2D windowTexture;
uniform vec3 innerEngineColor;

void main()
{
    bool plate = dot(util0.rgb, util0.rgb) > 0.0;
    vec2 uv = plate ? texWorld : texCoord;
    vec3 albedo = tierOverlay(TEXTURE_2D(platingTexture, uv).rgb * color.rgb, uv);
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, uv).rgb);
    vec3 shaded = litSurface(albedo, normal, 1.0) + tierGlow(uv);
    if (plate)
    {
        float rim = clamp(length(texCoord), 0.0, 1.0);
        vec3 exhaust = mix(innerEngineColor, util0.rgb, rim) * (1.0 - rim * rim);
        shaded = shaded * rim + exhaust * 1.5;
    }
    else
        shaded = mix(shaded, albedo * 2.0, TEXTURE_2D(windowTexture, uv).a * 0.5);
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
