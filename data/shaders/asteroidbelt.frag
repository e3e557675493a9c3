// An asteroid belt's ring, drawn behind basic3D with alpha blending. The
// ring's texture coordinates run round it (s) and from its inner to its outer
// edge (t), as the belt texture was painted. The rock is lit by the sun
// (light travelling along lightDir, lightColor) from whichever side of the
// ring it shines on, plus a little ambient light, and lies dark where the
// planet (planetRadius around planetPosition) stands between it and the sun.
#include "level.glsl"

uniform float planetRadius;
uniform vec3 planetPosition;
uniform vec3 lightDir;
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform sampler2D surfaceTexture;

VARYING vec2 texCoord;
VARYING vec3 fragmentPosition;
VARYING vec3 worldNormal;

void main()
{
    vec4 surface = TEXTURE_2D(surfaceTexture, texCoord);
    vec3 toSun = -lightDir;

    // The planet shades the point when the line towards the sun passes
    // through it on the sun's side.
    vec3 toPlanet = planetPosition - fragmentPosition;
    float along = dot(toPlanet, toSun);
    float missBy = length(toPlanet - along * toSun);
    float shadow = (along > 0.0 && missBy < planetRadius) ? 0.0 : 1.0;

    // Rocks are lumps: both faces of the ring catch the light.
    float facing = abs(dot(normalize(worldNormal), toSun));
    float diffuse = 0.35 + 0.65 * facing;
    vec3 light = lightColor * diffuse * shadow + ambientColor * 0.1;
    FRAGMENT_COLOR = vec4(surface.rgb * light, surface.a);
}
