// Star points of the sky's cube map (ParticleVertex): the position projected
// with mWorldViewProjection, drawn as a point of vSize pixels in the vertex
// colour.
#include "level.glsl"

uniform mat4 mWorldViewProjection;

ATTRIBUTE vec3 vPosition;
ATTRIBUTE float vSize;
ATTRIBUTE vec4 vColor;

VARYING vec4 color;

void main()
{
    color = vColor;
    gl_Position = mWorldViewProjection * vec4(vPosition, 1.0);
    gl_PointSize = vSize;
}
