// Thrusters: plating with rows of nozzles. util0 holds the face's extents
// in plan units (xy) and the spacing of the nozzles (z); each cell of that
// spacing shows one nozzle of holeTexture, glowing faintly inside.
#include "surface.glsl"

uniform sampler2D platingTexture;
uniform sampler2D normalTexture;
uniform sampler2D holeTexture;

void main()
{
    vec3 albedo = tierOverlay(TEXTURE_2D(platingTexture, texCoord).rgb * color.rgb, texCoord);
    vec3 normal = mappedNormal(TEXTURE_2D(normalTexture, texCoord).rgb);
    vec3 shaded = litSurface(albedo, normal, 1.0) + tierGlow(texCoord);
    if (util0.z > 0.0)
    {
        vec2 cells = texWorld / util0.z;
        float hole = TEXTURE_2D(holeTexture, fract(cells)).a;
        shaded = mix(shaded, vec3(0.05, 0.1, 0.2) + blockLight, hole * 0.8);
    }
    FRAGMENT_COLOR = vec4(fogged(shaded), 1.0);
}
