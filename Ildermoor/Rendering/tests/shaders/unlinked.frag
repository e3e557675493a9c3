// Reads "color" as a vec3 where the vertex stage writes a vec4: each stage
// compiles, but the two do not link.
in vec3 color;

out vec4 fragColor;

void main()
{
    fragColor = vec4(color, 1.0);
}
