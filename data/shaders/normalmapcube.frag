// The normals of a planet's surface from its height cube (texCube0, height
// in red), painted through basic3D from the centre of a sphere: the slope
// across the direction, measured a texel (texelSize, 1 / the edge) to either
// side, tilts the sphere's normal. Heights below waterLevel count as the
// water's flat surface. The unit normal, in the planet's own frame, is
// written as rgb x 0.5 + 0.5.
#include "level.glsl"

uniform samplerCube texCube0;
uniform float texelSize;
uniform float waterLevel;

VARYING vec3 fragmentPosition;

float surfaceHeight(vec3 direction)
{
    return max(TEXTURE_CUBE(texCube0, direction).r, waterLevel);
}

// The change of the height per radian along the tangent.
float slopeAlong(vec3 direction, vec3 tangent, float reach)
{
    return (surfaceHeight(normalize(direction + tangent * reach)) -
            surfaceHeight(normalize(direction - tangent * reach))) /
           (2.0 * reach);
}

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 helper = abs(direction.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 tangent = normalize(cross(helper, direction));
    vec3 bitangent = cross(direction, tangent);
    // A face spans two units across 1 / texelSize texels.
    float reach = 2.0 * texelSize;
    float relief = 0.08;
    vec3 normal = normalize(direction - relief * (tangent * slopeAlong(direction, tangent, reach) +
                                                  bitangent * slopeAlong(direction, bitangent, reach)));
    FRAGMENT_COLOR = vec4(normal * 0.5 + 0.5, 1.0);
}
