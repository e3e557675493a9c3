// The matrix uniforms of a 3D draw of a mesh placed by a world matrix and seen
// through the current camera of Rendering: "mWorldViewProjection" (the world
// matrix, then the view, then the projection) and "mWorld" (the world matrix
// alone).
//
// Threads: the thread of the GL context only.
#pragma once

class Matrix;
class Rendering;
class Shader;

void setWorldMatrices(Shader& shader, const Rendering& rendering, const Matrix& world);
