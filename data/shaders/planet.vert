// The sphere of a backdrop planet (NormalMappedVertex): the position
// projected with mWorldViewProjection. The fragment programs of the planet
// kinds look their surface cubes up by surfaceDirection, the direction from
// the planet's centre in the planet's own frame, which turns with it, and
// light it by the world normal, tangent and bitangent (turned by
// mOrientation, the world transform without its translation). The world
// position (mWorld applied) goes on as fragmentPosition, colour and texture
// coordinate under the names of the other vertex programs.
#include "level.glsl"

uniform mat4 mWorldViewProjection;
uniform mat4 mWorld;
uniform mat4 mOrientation;

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec3 vNormal;
ATTRIBUTE vec3 vTangent;
ATTRIBUTE vec3 vBitangent;
ATTRIBUTE vec2 vTex;
ATTRIBUTE vec4 vColor;

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING vec3 fragmentPosition;
VARYING vec3 surfaceDirection;
VARYING vec3 worldNormal;
VARYING vec3 worldTangent;
VARYING vec3 worldBitangent;

void main()
{
    color = vColor;
    texCoord = vTex;
    fragmentPosition = (mWorld * vec4(vPosition, 1.0)).xyz;
    surfaceDirection = vPosition;
    mat3 turn = mat3(mOrientation);
    worldNormal = turn * vNormal;
    worldTangent = turn * vTangent;
    worldBitangent = turn * vBitangent;
    gl_Position = mWorldViewProjection * vec4(vPosition, 1.0);
}
