// The bands of a gas giant or a smooth planet, painted through basic3D from
// the centre of a sphere: bands along the latitudes in color1 and color0,
// with broad belts of color2, bent into eddies by noise from permTexture
// (placed by mDisplace1) as far as displacementStrength lets it, and grained
// finer the higher graininess. No shine (alpha 0).
#include "level.glsl"
#include "noise.glsl"

uniform mat4 mDisplace1;
uniform vec3 color0;
uniform vec3 color1;
uniform vec3 color2;
uniform float displacementStrength;
uniform float graininess;

VARYING vec3 fragmentPosition;

void main()
{
    vec3 direction = normalize(fragmentPosition);
    vec3 place = (mDisplace1 * vec4(direction, 0.0)).xyz;
    float eddies = fractalNoise(place * (2.0 * graininess), 5);
    float latitude = direction.y + displacementStrength * 0.3 * eddies;
    float bands = sin(latitude * 18.0) * 0.5 + 0.5;
    float belts = sin(latitude * 5.0 + 1.3) * 0.5 + 0.5;
    float grain = 0.5 + fractalNoise(place * (12.0 * graininess), 3);
    vec3 colour = mix(color1, color0, bands);
    colour = mix(colour, color2, smoothstep(0.55, 0.9, belts) * 0.8);
    FRAGMENT_COLOR = vec4(colour * (0.85 + 0.3 * grain), 0.0);
}
