// basic3D with the vertex colour multiplied by the uniform in_color, so that
// one white mesh is drawn in any colour and a coloured one is tinted.
uniform vec4 in_color;

#define VERTEX_COLOR (vColor * in_color)
#include "basic3D.vert"
