// Particles as point sprites: a world position projected with
// mWorldViewProjection, drawn as a square of vSize world units at its
// distance from the eye. The size in pixels is vSize * screenHeight /
// distance, what a vertical field of view of 2 * atan(0.5) (about 53
// degrees) would show; at least one pixel, so that far particles still
// glint.
#include "level.glsl"

uniform mat4 mWorldViewProjection;
uniform float screenHeight;
uniform vec3 eye;

ATTRIBUTE vec3 vPosition;
ATTRIBUTE float vSize;
ATTRIBUTE vec4 vColor;

VARYING vec4 color;

void main()
{
    color = vColor;
    gl_Position = mWorldViewProjection * vec4(vPosition, 1.0);
    float distanceToEye = max(length(vPosition - eye), 0.001);
    gl_PointSize = max(vSize * screenHeight / distanceToEye, 1.0);
}
