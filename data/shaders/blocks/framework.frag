// Framework: struts of the plating where alphaTexture is opaque (texCoord
// repeats it about twice per plan unit), open between them; drawn blended,
// back faces first.
#include "surface.glsl"

uniform sampler2D platingTexture;
uniform sampler2D alphaTexture;

void main()
{
    float strut = TEXTURE_2D(alphaTexture, texCoord).a;
    if (strut < 0.05)
        discard;
    vec3 albedo = tierOverlay(TEXTURE_2D(platingTexture, texCoord * 0.2).rgb * color.rgb, texCoord);
    vec3 normal = normalize(worldNormal);
    if (!gl_FrontFacing)
        normal = -normal;
    vec3 shaded = litSurface(albedo, normal, 0.5) + tierGlow(texCoord);
    FRAGMENT_COLOR = vec4(fogged(shaded), strut);
}
