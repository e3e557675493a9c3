// Four samplers at the locations 0 to 3 of their names.
#extension GL_ARB_explicit_uniform_location : require

in vec4 color;

layout(location = 0) uniform sampler2D sampler0;
layout(location = 1) uniform sampler2D sampler1;
layout(location = 2) uniform sampler2D sampler2;
layout(location = 3) uniform sampler2D sampler3;

out vec4 fragColor;

void main()
{
    vec2 at = color.xy;
    fragColor = texture(sampler0, at) + texture(sampler1, at) + texture(sampler2, at) + texture(sampler3, at);
}
