// The glare of the sun, drawn additively behind basic3D on a cube around the
// viewer: each fragment's world position is a direction of view. Around the
// direction of the sun (against lightDir) lie a bright core, a wide soft
// halo and faint rays whose pattern comes from permTexture, in the light's
// hue (lightColor, of unit length) and scaled by haloIntensity (0 draws
// nothing).
#include "level.glsl"
#include "noise.glsl"

uniform vec3 lightDir;
uniform vec3 lightColor;
uniform float haloIntensity;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 view = normalize(fragmentPosition);
    vec3 sun = -normalize(lightDir);
    float closeness = clamp(dot(view, sun), 0.0, 1.0);

    float core = pow(closeness, 2000.0) * 2.0;
    float halo = pow(closeness, 60.0) * 0.6;
    float wide = pow(closeness, 6.0) * 0.15;

    // Rays: noise round the sun's direction, stretched outward.
    vec3 across = view - sun * dot(view, sun);
    float rays = gradientNoise(normalize(across + vec3(0.000001)) * 9.0) * 0.5 + 0.5;
    float streaks = pow(closeness, 20.0) * rays * rays * 0.5;

    float glare = (core + halo + wide + streaks) * haloIntensity;
    FRAGMENT_COLOR = vec4(lightColor * glare, 1.0);
}
