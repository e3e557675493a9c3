// A planet's cloud cover, painted through basic3D into a cube map from the
// centre of a sphere: the cloud picture (diffuseTexture, wrapping round the
// equator, poles at its top and bottom rows) looked up by the longitude and
// latitude of the direction; its brightness is the cover, written as white
// of that opacity.
#include "level.glsl"

uniform sampler2D diffuseTexture;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    float longitude = atan(direction.z, direction.x) / 6.2831853 + 0.5;
    float latitude = 0.5 - asin(clamp(direction.y, -1.0, 1.0)) / 3.1415927;
    vec3 picture = TEXTURE_2D(diffuseTexture, vec2(longitude, latitude)).rgb;
    float cover = clamp(dot(picture, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    FRAGMENT_COLOR = vec4(1.0, 1.0, 1.0, cover);
}
