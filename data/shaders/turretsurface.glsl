// The lighting of the turret passes (body, weapons, glowing parts), drawn
// behind basic3D or turret.vert: the sun, the sky's ambient light and a faint
// sky reflection, and the sector's fog over the finished colour.
//
// lightDir is the direction in which the sunlight travels; eye is the
// camera's world position. The three cube textures may be absent (black).
#include "level.glsl"

uniform sampler2D platingTexture;
uniform vec3 lightDir;
uniform vec3 lightColor;
uniform samplerCube skyTexture;
uniform samplerCube ambientTexture;
uniform samplerCube fogTexture;
uniform float ambient;
uniform vec3 fogColor;
uniform float maxFoggyness;
uniform float maxViewDistance;
uniform vec3 eye;

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING vec3 fragmentPosition;
VARYING vec3 worldNormal;

// The plated surface in the vertex colour.
vec3 platedAlbedo()
{
    return TEXTURE_2D(platingTexture, texCoord).rgb * color.rgb;
}

// The albedo under sun and sky, with a weak highlight and sky reflection.
vec3 litSurface(vec3 albedo)
{
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(eye - fragmentPosition);
    vec3 toSun = -normalize(lightDir);
    float sun = max(dot(normal, toSun), 0.0);
    vec3 sky = TEXTURE_CUBE(ambientTexture, normal).rgb;
    vec3 diffuse = albedo * (lightColor * sun + (sky + vec3(1.0)) * ambient);
    float highlight = pow(max(dot(normal, normalize(toSun + toEye)), 0.0), 24.0) * 0.3 * sun;
    vec3 mirrored = TEXTURE_CUBE(skyTexture, reflect(-toEye, normal)).rgb;
    return diffuse + mirrored * 0.08 + lightColor * highlight;
}

// The sector's fog over a finished colour, by the distance from the eye.
vec3 fogged(vec3 shaded)
{
    vec3 fromEye = fragmentPosition - eye;
    float range = length(fromEye);
    float amount = maxViewDistance > 0.0 ? clamp(range / maxViewDistance, 0.0, 1.0) * maxFoggyness : 0.0;
    vec3 fog = fogColor + TEXTURE_CUBE(fogTexture, fromEye).rgb;
    return mix(shaded, fog, amount);
}
