// The vertex colour lit by a fixed light from above and in front through the
// world normal, never darker than 0.6 of it, so that a solid shape shows its
// roundness and keeps its hue; the alpha stays. Without a normal (zero) the
// colour is left as it is.
#include "level.glsl"

VARYING vec4 color;
VARYING vec3 worldNormal;

void main()
{
    float light = 1.0;
    if (dot(worldNormal, worldNormal) > 0.0)
        light = 0.6 + 0.4 * max(dot(normalize(worldNormal), normalize(vec3(0.3, 0.8, 0.5))), 0.0);
    FRAGMENT_COLOR = vec4(color.rgb * light, color.a);
}
