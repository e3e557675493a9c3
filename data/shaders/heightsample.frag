// The flash of blocks that come under an integrity field. The noise texture,
// sampled at the face coordinate times sampleSize, gives every point of a
// face a height; a bright front in color runs across the heights as
// sampleHeight falls from 1 to 0, over a faint glow in baseColor, and the
// whole flash fades out with it. Drawn additively.
#include "level.glsl"

uniform sampler2D heightTexture;
uniform float sampleSize;
uniform float sampleHeight;
uniform vec4 baseColor;
uniform vec4 color;

VARYING vec2 texCoord;

void main()
{
    float height = TEXTURE_2D(heightTexture, texCoord * sampleSize).r;
    float front = clamp(1.0 - abs(height - sampleHeight) * 6.0, 0.0, 1.0);
    float fade = clamp(sampleHeight, 0.0, 1.0);
    FRAGMENT_COLOR = (baseColor + color * front) * fade;
}
