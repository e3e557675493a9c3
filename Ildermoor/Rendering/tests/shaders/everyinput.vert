// Declares all fifteen inputs, in an order of its own; each one is used, so
// that the linked program reports where it lies.
in vec3 vLight;
in vec4 vUtil3;
in vec4 vColor;
in uint vIndex;
in vec2 vTexWorld;
in vec3 vBitangent;
in vec4 vUtil0;
in int vInstancedIndex;
in vec3 vNormal;
in float vSize;
in vec4 vUtil2;
in vec2 vTex;
in vec3 vTangent;
in vec4 vUtil1;
in vec3 vPosition;

out vec4 color;

void main()
{
    vec4 sum = vColor + vUtil0 + vUtil1 + vUtil2 + vUtil3;
    sum.xyz += vLight + vBitangent + vNormal + vTangent;
    sum.xy += vTex + vTexWorld;
    sum.w += vSize + float(vIndex) + float(vInstancedIndex);
    color = sum;
    gl_Position = vec4(vPosition, 1.0);
}
