// One colour for every fragment, given by the caller.
#include "level.glsl"

uniform vec4 color;

void main()
{
    FRAGMENT_COLOR = color;
}
