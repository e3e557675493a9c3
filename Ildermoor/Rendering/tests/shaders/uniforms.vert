// One uniform of every kind that Shader sets, two elements per array; each
// one feeds the output, so that the linked program keeps them all.
in vec3 vPosition;

uniform float aFloat;
uniform int anInt;
uniform int intArray[2];
uniform vec2 aVec2;
uniform vec3 aVec3;
uniform vec4 aVec4;
uniform mat4 aMatrix;
uniform mat4 matrixArray[2];
uniform vec4 vec4Array[2];
uniform vec3 vec3Array[2];
uniform vec2 vec2Array[2];

out vec4 color;

void main()
{
    vec4 sum = aVec4 + vec4Array[0] + vec4Array[1];
    sum.xyz += aVec3 + vec3Array[0] + vec3Array[1];
    sum.xy += aVec2 + vec2Array[0] + vec2Array[1];
    sum.x += aFloat + float(anInt + intArray[0] + intArray[1]);
    color = sum;
    gl_Position = aMatrix * matrixArray[0] * matrixArray[1] * vec4(vPosition, 1.0);
}
