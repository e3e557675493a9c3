// The vertex colour as it is.
#include "level.glsl"

VARYING vec4 color;

void main()
{
    FRAGMENT_COLOR = color;
}
