// 3D drawing of Vertex meshes: the position projected with
// mWorldViewProjection; colour and texture coordinate pass on to the
// fragment stage under the names of the 2D fragment shaders, the world
// position (mWorld applied) as fragmentPosition and the world normal as
// worldNormal. A shader that includes this file may define VERTEX_COLOR
// first to hand on another colour than vColor (colored3D does).
#include "level.glsl"

#ifndef VERTEX_COLOR
#define VERTEX_COLOR vColor
#endif

uniform mat4 mWorldViewProjection;
uniform mat4 mWorld;

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec3 vNormal;
ATTRIBUTE vec2 vTex;
ATTRIBUTE vec4 vColor;

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING vec3 fragmentPosition;
VARYING vec3 worldNormal;

void main()
{
    color = VERTEX_COLOR;
    texCoord = vTex;
    fragmentPosition = (mWorld * vec4(vPosition, 1.0)).xyz;
    worldNormal = mat3(mWorld) * vNormal;
    gl_Position = mWorldViewProjection * vec4(vPosition, 1.0);
}
