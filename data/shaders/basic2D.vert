// 2D drawing: the position arrives in device coordinates with the layer depth
// as z; colour and texture coordinate pass on to the fragment stage.
#include "level.glsl"

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec4 vColor;
ATTRIBUTE vec2 vTex;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    color = vColor;
    texCoord = vTex;
    gl_Position = vec4(vPosition, 1.0);
}
