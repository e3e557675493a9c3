// The halo of a planet's atmosphere, drawn additively behind basic3D on the
// halo disc that Planet turns to face the camera: a fading ring outside the
// planet's outline (vertex alpha 1 at the outline, 0 at its outer edge)
// around a disc over the planet itself. Every normal is bent half way from
// the disc's face (its up axis, mWorld's second column) outward, the disc's
// centre excepted: so the disc brightens from its centre to the outline, and
// the side of the rim that faces the sun (against lightDir) glows most.
#include "level.glsl"

uniform mat4 mWorld;
uniform vec3 lightDir;
uniform vec3 atmosphereColor;

VARYING vec4 color;
VARYING vec3 worldNormal;

void main()
{
    vec3 normal = normalize(worldNormal);
    vec3 facing = normalize(mWorld[1].xyz);
    // 0.7071 on the rim and the ring (normals half way up), 1 at the centre.
    float inward = clamp((dot(normal, facing) - 0.7071) / (1.0 - 0.7071), 0.0, 1.0);
    float strength = color.a * (1.0 - inward) * (1.0 - inward);
    float lit = clamp(dot(normal, -lightDir) * 0.75 + 0.25, 0.0, 1.0);
    FRAGMENT_COLOR = vec4(atmosphereColor * strength * lit, strength);
}
