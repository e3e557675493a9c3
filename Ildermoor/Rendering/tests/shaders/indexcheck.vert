// Green where the integer attribute arrives as 2^24 + 1, a value that a float
// cannot hold, red otherwise.
in vec3 vPosition;
in uint vIndex;

out vec4 color;

void main()
{
    color = vIndex == 16777217u ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(1.0, 0.0, 0.0, 1.0);
    gl_Position = vec4(vPosition, 1.0);
}
