// The sky around the viewer, behind basic3D on a cube centred on the eye:
// each fragment's world position is a direction of view, along which the
// cube map skyTexture is read. Towards the sun (against lightDir) the sky is
// brightened a little in the light's colour (lightColor; zero adds nothing).
// The sky is opaque.
#include "level.glsl"

uniform samplerCube skyTexture;
uniform vec3 lightDir;
uniform vec3 lightColor;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 view = normalize(fragmentPosition);
    vec3 sky = TEXTURE_CUBE(skyTexture, view).rgb;
    float towardsSun = clamp(dot(view, -normalize(lightDir + vec3(0.0, 0.0, 0.000001))), 0.0, 1.0);
    vec3 glow = lightColor * pow(towardsSun, 8.0) * 0.1;
    FRAGMENT_COLOR = vec4(sky + glow, 1.0);
}
