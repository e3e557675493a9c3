// The direction from the origin to the fragment's world position as a colour:
// each component mapped from -1..1 to 0..1.
in vec3 fragmentPosition;

out vec4 fragColor;

void main()
{
    fragColor = vec4(normalize(fragmentPosition) * 0.5 + 0.5, 1.0);
}
