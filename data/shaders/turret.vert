// The turret body: every vertex belongs to one part (0 the mount plate, 1 the
// column that turns with the yaw, 2 the cradle that also pitches), and the
// part number in vIndex picks the vertex's pair from mWorld and
// mWorldViewProjection. The outputs are those of basic3D, so the turret's
// fragment stages read one set of inputs.
//
// vIndex is an integer input. GLSL 1.20 takes one only through
// GL_EXT_gpu_shader4; without it (or under FLOAT_PART_INDEX) the number is
// read as a float. A number above 2 counts as 0, so a broken vertex stays on
// the mount.
#if !defined(HIGH) && defined(GL_EXT_gpu_shader4) && !defined(FLOAT_PART_INDEX)
#extension GL_EXT_gpu_shader4 : enable
#define INTEGER_PART_INDEX
#endif
#include "level.glsl"

uniform mat4 mWorld[3];
uniform mat4 mWorldViewProjection[3];

ATTRIBUTE vec3 vPosition;
ATTRIBUTE vec3 vNormal;
ATTRIBUTE vec2 vTex;
ATTRIBUTE vec4 vColor;
#if defined(HIGH)
ATTRIBUTE uint vIndex;
#elif defined(INTEGER_PART_INDEX)
ATTRIBUTE unsigned int vIndex;
#else
ATTRIBUTE float vIndex;
#endif

VARYING vec4 color;
VARYING vec2 texCoord;
VARYING vec3 fragmentPosition;
VARYING vec3 worldNormal;

int partIndex()
{
#if defined(HIGH) || defined(INTEGER_PART_INDEX)
    int part = int(vIndex);
#else
    int part = int(vIndex + 0.5);
#endif
    if (part < 0 || part > 2)
        part = 0;
    return part;
}

void main()
{
    int part = partIndex();
    vec4 position = vec4(vPosition, 1.0);
    color = vColor;
    texCoord = vTex;
    fragmentPosition = (mWorld[part] * position).xyz;
    worldNormal = (mWorld[part] * vec4(vNormal, 0.0)).xyz;
    gl_Position = mWorldViewProjection[part] * position;
}
