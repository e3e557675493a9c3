// Solar panels: dark blue cells in a plated frame. util0.xy are the face's
// extents in plan units; the cells are half a unit wide.
#include "surface.glsl"

uniform sampler2D normalTexture;
uniform sampler2D platingTexture;

void main()
{
    vec3 frame = tierOverlay(TEXTURE_2D(platingTexture, texCoord).rgb * color.rgb, texCoord);
    vec2 cell = fract(texWorld * 2.0);
    float inside = step(0.06, cell.x) * step(cell.x, 0.94) * step(0.06, cell.y) * step(cell.y, 0.94);
    vec3 albedo = mix(frame, vec3(0.05, 0.08, 0.25), inside);
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, texCoord).rgb);
    vec3 shaded = litSurface(albedo, normal, 0.5 + inside) + tierGlow(texCoord);
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
