// A normal map from a height map, texel for texel: the pixel at gl_FragCoord
// of a target of textureResolution texels takes the slope of heightTexture
// (its red channel) around the same texel, so the two maps line up whatever
// way the drawn rectangle maps its texture coordinates. textureDimensions is
// the extent of the map (width, height, height of a full red step) in the
// units of the surface it covers. Out: the unit normal mapped to 0..1 per
// channel (z up), the height in alpha.
#include "level.glsl"

uniform sampler2D heightTexture;
uniform vec2 textureResolution;
uniform vec3 textureDimensions;

VARYING vec4 color;

float heightAt(vec2 texel)
{
    return TEXTURE_2D(heightTexture, texel / textureResolution).r;
}

void main()
{
    vec2 texel = gl_FragCoord.xy;
    float left = heightAt(texel - vec2(1.0, 0.0));
    float right = heightAt(texel + vec2(1.0, 0.0));
    float below = heightAt(texel - vec2(0.0, 1.0));
    float above = heightAt(texel + vec2(0.0, 1.0));
    vec2 span = 2.0 * textureDimensions.xy / textureResolution;
    vec2 slope = vec2(right - left, above - below) * textureDimensions.z / span;
    vec3 normal = normalize(vec3(-slope, 1.0));
    FRAGMENT_COLOR = vec4(normal * 0.5 + 0.5, heightAt(texel)) * color;
}
