// The turret body: the plating in the vertex colour, lit and fogged.
#include "turretsurface.glsl"

void main()
{
    FRAGMENT_COLOR = vec4(fogged(litSurface(platedAlbedo())), 1.0);
}
