// The words that differ between the two shader levels, so that a shader file
// is written once for both. The define lines in front of every source name
// the level (HIGH: GLSL 3.30 core; LOW, or none at all: GLSL 1.20) and the
// stage (VERTEX_SHADER or FRAGMENT_SHADER).
//
//   ATTRIBUTE       a vertex input, named as the program builder binds it (vPosition ...)
//   VARYING         an output of the vertex stage, the matching input of the fragment stage
//   FRAGMENT_COLOR  the colour that the fragment stage writes
//   TEXTURE_2D      a look-up in a sampler2D
//   TEXTURE_CUBE    a look-up in a samplerCube
#ifdef HIGH
#define ATTRIBUTE in
#define TEXTURE_2D texture
#define TEXTURE_CUBE texture
#ifdef VERTEX_SHADER
#define VARYING out
#else
#define VARYING in
out vec4 fragmentColor;
#define FRAGMENT_COLOR fragmentColor
#endif
#else
#define ATTRIBUTE attribute
#define VARYING varying
#define TEXTURE_2D texture2D
#define TEXTURE_CUBE textureCube
#define FRAGMENT_COLOR gl_FragColor
#endif
