// The glowing parts of turret weapons (muzzles, coils, lenses): their own
// colour, brighter than lit and unshaded; only the fog covers them.
#include "turretsurface.glsl"

void main()
{
    FRAGMENT_COLOR = vec4(fogged(color.rgb * 1.5), 1.0);
}
