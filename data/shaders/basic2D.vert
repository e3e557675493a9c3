// 2D drawing: the position arrives in device coordinates with the layer depth
// as z; colour and texture coordinate pass on to the fragment stage, and so
// does the position as fragmentPosition, under the name basic3D gives its
// world position, so that one fragment shader (clouds3D) works behind both.
#include "level.glsl"

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec4 vColor;
ATTRIBUTE vec2 vTex;

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING vec3 fragmentPosition;

void main()
{
    color = vColor;
    texCoord = vTex;
    fragmentPosition = vPosition;
    gl_Position = vec4(vPosition, 1.0);
}
