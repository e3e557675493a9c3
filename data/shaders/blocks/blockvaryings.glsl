// What the block vertex stage hands every block fragment stage.
#include "../level.glsl"

VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
VARYING vec3 worldTangent;
VARYING vec3 worldBitangent;
VARYING vec2 texCoord;
VARYING vec2 texWorld;
VARYING vec4 color;
VARYING vec3 blockLight;
VARYING vec4 util0;
#ifdef SHADOW
VARYING vec4 shadowPosition;
#endif
