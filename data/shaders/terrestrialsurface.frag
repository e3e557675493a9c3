// The colours of a terrestrial planet, painted through basic3D from the
// centre of a sphere: below waterLevel (heights from texCube1) the sea, turq
// in the shallows deepening to water; above it grass, giving way to dirt
// higher up and to rock on the heights and steep slopes (normals from
// texCube0), broken up by noise from permTexture (placed by mDisplace1). The
// colours' alpha is the surface's shininess: the sea shines, the land not.
#include "level.glsl"
#include "noise.glsl"

uniform samplerCube texCube0;
uniform samplerCube texCube1;
uniform mat4 mDisplace1;
uniform float waterLevel;
uniform vec4 grass;
uniform vec4 dirt;
uniform vec4 rock;
uniform vec4 water;
uniform vec4 turq;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float height = TEXTURE_CUBE(texCube1, direction).r;
    vec3 normal = normalize(TEXTURE_CUBE(texCube0, direction).rgb * 2.0 - 1.0);
    float steepness = 1.0 - clamp(dot(normal, direction), 0.0, 1.0);
    float detail = fractalNoise((mDisplace1 * vec4(direction, 0.0)).xyz * 16.0, 4);

    vec4 colour;
    if (height <= waterLevel)
    {
        float depth = (waterLevel - height) / max(waterLevel, 0.001);
        colour = mix(turq, water, smoothstep(0.0, 0.15, depth));
    }
    else
    {
        float above = (height - waterLevel) / max(1.0 - waterLevel, 0.001) + detail * 0.15;
        colour = mix(grass, dirt, smoothstep(0.3, 0.6, above));
        colour = mix(colour, rock, smoothstep(0.6, 0.9, above + steepness * 4.0));
    }
    FRAGMENT_COLOR = colour;
}
