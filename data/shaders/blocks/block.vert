// The vertex stage of every block shader: places the plan mesh's vertices by
// mWorldViewProjection and hands the fragment stage the world position, the
// world frame of the face (normal, tangent, bitangent), both texture
// coordinates, the vertex colour (ambient occlusion already in it), the light
// of nearby glow and system blocks, and util0, which some categories fill
// (engine plate colour, thruster and solar panel extents, system tier colour).
// With SHADOW the position in the shadow map comes from shadowWVP, which maps
// model coordinates into the map.
//
// The face direction in vIndex is an integer input that GLSL 1.20 cannot
// take; no block shader reads it.
#include "blockvaryings.glsl"

uniform mat4 mWorldViewProjection;
uniform mat4 mWorld;
#ifdef SHADOW
uniform mat4 shadowWVP;
#endif

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec3 vNormal;
ATTRIBUTE vec3 vTangent;
ATTRIBUTE vec3 vBitangent;
ATTRIBUTE vec2 vTex;
ATTRIBUTE vec2 vTexWorld;
ATTRIBUTE vec4 vColor;
ATTRIBUTE vec3 vLight;
ATTRIBUTE vec4 vUtil0;

void main()
{
    vec4 position = vec4(vPosition, 1.0);
    worldPosition = (mWorld * position).xyz;
    worldNormal = (mWorld * vec4(vNormal, 0.0)).xyz;
    worldTangent = (mWorld * vec4(vTangent, 0.0)).xyz;
    worldBitangent = (mWorld * vec4(vBitangent, 0.0)).xyz;
    texCoord = vTex;
    texWorld = vTexWorld;
    color = vColor;
    blockLight = vLight;
    util0 = vUtil0;
#ifdef SHADOW
    shadowPosition = shadowWVP * position;
#endif
    gl_Position = mWorldViewProjection * position;
}
