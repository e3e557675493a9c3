// Painting all six faces of a cube map from its centre: each face in turn
// becomes the render target and the mesh is drawn with the shader through
// the face's cube camera (createCubeFaceCamera), "mWorldViewProjection" set
// to that camera's view, then projection, and "mWorld" to the identity, so a
// mesh around the origin (a sphere seen from inside) shows the shader every
// direction once. Blending, culling and depth state are the caller's, and so
// is the render target afterwards: it is the last face.
//
// Errors: a null target throws std::invalid_argument from the rendering's
// setRenderTarget before the first draw. Threads: the thread of the GL
// context only.
#pragma once

class CubeTexture;
class Mesh;
class Rendering;
class Shader;

void paintCubeFaces(Rendering& rendering, CubeTexture* target, Shader& shader, const Mesh& mesh);
