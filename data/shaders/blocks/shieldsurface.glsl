// What the two shield fragment stages share: the shell's look, drawn without
// blending over the canvas. The picture behind the shield arrives only
// through refractionTexture (the canvas before the first shield), read at
// the fragment's screen position (gl_FragCoord over resolution) and bent by
// the normal map shieldTexture; heightTexture is the cloud pattern of the
// energy shell. Both patterns lie on the world texture coordinates and drift
// with offset. intensity (0 to 0.05) scales the glow and the bending,
// reflectivity (0 to 1) the sky and sun reflected at grazing angles, and
// shieldColor tints the glow.
#include "blockvaryings.glsl"

uniform vec2 offset;
uniform float intensity;
uniform float reflectivity;
uniform vec3 shieldColor;
uniform sampler2D refractionTexture;
uniform sampler2D shieldTexture;
uniform sampler2D heightTexture;
uniform samplerCube skyTexture;
uniform vec3 eye;
uniform vec3 lightDir;
uniform vec3 lightColor;
uniform vec2 resolution;

const vec3 shieldGlow = vec3(0.25, 0.55, 1.0);

vec2 patternCoord()
{
    return texWorld * 0.05 + offset;
}

// The cloud pattern of the shell, 0 to 1.
float shellPattern()
{
    return TEXTURE_2D(heightTexture, patternCoord()).r;
}

// The bend of the normal map in the face's plane, -1 to 1 on each axis.
vec2 shellBend()
{
    return TEXTURE_2D(shieldTexture, patternCoord() * 2.0).xy * 2.0 - 1.0;
}

// The canvas behind the fragment, moved by shift (in screen fractions) and
// split into its colours by separation.
vec3 behind(vec2 shift, vec2 separation)
{
    vec2 screen = gl_FragCoord.xy / resolution + shift;
    float red = TEXTURE_2D(refractionTexture, screen + separation).r;
    float green = TEXTURE_2D(refractionTexture, screen).g;
    float blue = TEXTURE_2D(refractionTexture, screen - separation).b;
    return vec3(red, green, blue);
}

// Sky and sun reflected by the shell, strongest at its rim.
vec3 reflected()
{
    vec3 normal = normalize(worldNormal);
    vec3 toEye = normalize(eye - worldPosition);
    float facing = dot(normal, toEye);
    vec3 mirror = facing < 0.0 ? -normal : normal;
    float rim = pow(1.0 - abs(facing), 3.0);
    vec3 sky = TEXTURE_CUBE(skyTexture, reflect(-toEye, mirror)).rgb;
    float sun = pow(max(dot(reflect(normalize(lightDir), mirror), toEye), 0.0), 32.0);
    return (sky * rim + lightColor * sun) * reflectivity * 0.5;
}

// The colour of the shell where the glow has the strength (0 to 1).
vec3 shellColor(float strength, vec2 separation)
{
    float pattern = shellPattern();
    vec3 picture = behind(shellBend() * 0.02 * strength, separation);
    vec3 glow = shieldGlow * shieldColor * (0.35 + pattern) * strength;
    return picture + glow + reflected();
}
