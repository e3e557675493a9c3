// A line of text: its glyph quads arrive in device coordinates with the
// line's top-left corner at the target's, and textPosition (device units)
// moves the whole line to where it is drawn; the layer depth stays as z.
#include "level.glsl"

uniform vec2 textPosition;

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec4 vColor;
ATTRIBUTE vec2 vTex;

VARYING vec4 color;
VARYING vec2 texCoord;

void main()
{
    color = vColor;
    texCoord = vTex;
    gl_Position = vec4(vPosition.xy + textPosition, vPosition.z, 1.0);
}
