// basic3D with faces tinted by their direction: a vertex whose normal lies
// along highlightDir (the absolute cosine above highlightThreshold) takes
// highlightColor in place of its own colour. A threshold of -1 tints every
// face whatever the direction, one above 1 (1000) tints none. The normal is
// the mesh's own, before mWorld, so the direction is in the mesh's frame.
uniform vec4 highlightColor;
uniform float highlightThreshold;
uniform vec3 highlightDir;

#define VERTEX_COLOR (abs(dot(vNormal, highlightDir)) > highlightThreshold ? highlightColor : vColor)
#include "basic3D.vert"
