// Billboard corners: world positions projected with mWorldViewProjection;
// colour and texture coordinate pass on to the fragment stage under the
// names of the 2D fragment shaders, so those draw billboards too. A corner's
// texture coordinate runs upwards on the quad as seen, while textures keep
// their first image row at coordinate 0: the coordinate is turned over so
// that a picture stands upright, its first row at the top. The size slot
// passes on as particleSize, for programs that keep a number there.
#include "level.glsl"

uniform mat4 mWorldViewProjection;

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec4 vColor;
ATTRIBUTE vec2 vTex;
ATTRIBUTE float vSize;

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING float particleSize;

void main()
{
    color = vColor;
    texCoord = vec2(vTex.x, 1.0 - vTex.y);
    particleSize = vSize;
    gl_Position = mWorldViewProjection * vec4(vPosition, 1.0);
}
