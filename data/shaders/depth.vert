// Depth passes of the shadow maps: only the position counts, projected with
// mWorldViewProjection into the light's clip space.
#include "level.glsl"

uniform mat4 mWorldViewProjection;

ATTRIBUTE vec3 vPosition;

void main()
{
    gl_Position = mWorldViewProjection * vec4(vPosition, 1.0);
}
