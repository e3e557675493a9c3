// The weapon barrels of a turret: the plating in the block colours, lit and
// fogged like the turret body.
#include "turretsurface.glsl"

void main()
{
    FRAGMENT_COLOR = vec4(fogged(litSurface(platedAlbedo())), 1.0);
}
