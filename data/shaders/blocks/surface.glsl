// The lighting that every lit block fragment stage shares: the sun (with its
// shadow under SHADOW, softened under SOFT_SHADOWS), the sky's ambient light,
// the tier's specular highlight and sky reflection, the light of nearby glow
// blocks, and the sector's fog. The tier's extras come with it: OVERLAY
// lays overlayTexture over the plates, GLOW_TEXTURE adds the glowing parts
// of glowTexture.
#include "blockvaryings.glsl"
#include "../scenelight.glsl"

uniform float specularity;
uniform float glossyness;
uniform float minReflectivity;
uniform float maxReflectivity;

#ifdef SHADOW
uniform sampler2DShadow shadowMap;
uniform float bias;
uniform float sampleSize;
#ifdef HIGH
#define SHADOW_2D(map, coord) texture(map, coord)
#else
#define SHADOW_2D(map, coord) shadow2D(map, coord).r
#endif
#endif
#ifdef OVERLAY
uniform sampler2D overlayTexture;
#endif
#ifdef GLOW_TEXTURE
uniform sampler2D glowTexture;
#endif

// 1 where the sun reaches the fragment, 0 in full shadow.
float sunVisibility()
{
#ifdef SHADOW
    vec3 coord = shadowPosition.xyz / shadowPosition.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0)
        return 1.0;
    coord.z -= bias;
#ifdef SOFT_SHADOWS
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += SHADOW_2D(shadowMap, coord + vec3(float(x) * sampleSize, float(y) * sampleSize, 0.0));
    return sum / 9.0;
#else
    return SHADOW_2D(shadowMap, coord);
#endif
#else
    return 1.0;
#endif
}

// The face normal bent by a normal map texel (0..1 per channel, z up).
vec3 mappedNormal(vec3 texel)
{
    vec3 n = normalize(worldNormal);
    vec3 bent = texel * 2.0 - 1.0;
    vec3 t = worldTangent - n * dot(n, worldTangent);
    vec3 b = worldBitangent - n * dot(n, worldBitangent);
    if (dot(t, t) < 1e-8 || dot(b, b) < 1e-8)
        return n;
    return normalize(normalize(t) * bent.x + normalize(b) * bent.y + n * max(bent.z, 0.2));
}

// The tier's overlay over the plate colour.
vec3 tierOverlay(vec3 albedo, vec2 uv)
{
#ifdef OVERLAY
    vec4 overlay = TEXTURE_2D(overlayTexture, uv);
    return mix(albedo, overlay.rgb, overlay.a);
#else
    return albedo;
#endif
}

// The glowing parts of the tier's plates.
vec3 tierGlow(vec2 uv)
{
#ifdef GLOW_TEXTURE
    vec4 glow = TEXTURE_2D(glowTexture, uv);
    return glow.rgb * glow.a;
#else
    return vec3(0.0);
#endif
}

// The surface lit by sun, sky and nearby blocks; shine scales the
// reflection (0 for a matt surface, 1 for the tier's own).
vec3 litSurface(vec3 albedo, vec3 normal, float shine)
{
    vec3 toEye = normalize(eye - worldPosition);
    vec3 toSun = -normalize(lightDir);
    float sun = max(dot(normal, toSun), 0.0) * sunVisibility();
    vec3 sky = TEXTURE_CUBE(ambientTexture, normal).rgb;
    vec3 diffuse = albedo * (lightColor * sun + (sky + vec3(1.0)) * ambient + blockLight);
    vec3 halfway = normalize(toSun + toEye);
    float highlight = pow(max(dot(normal, halfway), 0.0), max(glossyness, 1.0)) * specularity * sun;
    float facing = 1.0 - max(dot(normal, toEye), 0.0);
    float reflectivity = mix(minReflectivity, maxReflectivity, facing * facing) * shine;
    vec3 mirrored = TEXTURE_CUBE(skyTexture, reflect(-toEye, normal)).rgb;
    return mix(diffuse, mirrored, clamp(reflectivity, 0.0, 1.0)) + lightColor * highlight * shine;
}

// The sector's fog over a finished colour, by the distance from the eye.
vec3 fogged(vec3 shaded)
{
    return foggedAt(shaded, worldPosition);
}
