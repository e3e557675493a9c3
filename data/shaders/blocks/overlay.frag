// Docks: plating with the docking marks (overlayTexture with its own normal
// map overlayNormals) on the faces across the dock's direction, where
// texCoord runs from 0 to 1; the other faces have texCoord 0 and show plain
// plating. The marks take the place of a tier overlay.
#include "surface.glsl"

uniform sampler2D normalTexture;
uniform sampler2D platingTexture;
#ifndef OVERLAY
uniform sampler2D overlayTexture;
#endif
uniform sampler2D overlayNormals;

void main()
{
    vec3 albedo = TEXTURE_2D(platingTexture, texWorld * 0.2).rgb * color.rgb;
    vec3 texel = TEXTURE_2D(normalTexture, texWorld * 0.2).rgb;
    vec4 marks = TEXTURE_2D(overlayTexture, texCoord);
    float marked = dot(texCoord, texCoord) > 0.0 ? marks.a : 0.0;
    albedo = mix(albedo, marks.rgb, marked);
    texel = mix(texel, TEXTURE_2D(overlayNormals, texCoord).rgb, marked);
    vec3 shaded = litSurface(albedo, mappedNormal(texel), 1.0) + tierGlow(texWorld * 0.2);
    FRAGMENT_COLOR = vec4(fogged(shaded + marks.rgb * marked * 0.25), 1.0);
}
