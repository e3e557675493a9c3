#extension GL_VANTREL_no_such_extension : warn

in vec4 color;

out vec4 fragColor;

void main()
{
    fragColor = color;
}
