in vec3 vPosition;
in vec4 vColor;

uniform mat4 transform;

out vec4 color;

void main()
{
    color = vColor;
    gl_Position = transform * vec4(vPosition, 1.0);
}
