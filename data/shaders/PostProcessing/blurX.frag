// A Gaussian blur of the source along x, all four channels alike.
// Defines: STEPSIZE_X, the size of one texel along x in texture coordinates;
// RADIUS, the number of texels taken on either side (the Gaussian's sigma is
// a third of it). Sample positions stay within the centres of the edge
// texels, so the picture does not wrap around to the opposite edge.
#include "../level.glsl"

uniform sampler2D sourceTexture;

VARYING vec2 texCoord;

void main()
{
    float sigma = max(float(RADIUS) / 3.0, 0.5);
    float lowest = 0.5 * STEPSIZE_X;
    float highest = 1.0 - lowest;
    vec4 sum = vec4(0.0);
    float weightSum = 0.0;
    for (int i = -RADIUS; i <= RADIUS; ++i)
    {
        float offset = float(i);
        float weight = exp(-offset * offset / (2.0 * sigma * sigma));
        vec2 position = texCoord;
        position.x = clamp(texCoord.x + offset * STEPSIZE_X, lowest, highest);
        sum += TEXTURE_2D(sourceTexture, position) * weight;
        weightSum += weight;
    }
    FRAGMENT_COLOR = sum / weightSum;
}
