// The cube samplers of a scene shader ("skyTexture", "ambientTexture",
// "fogTexture") while the light has no sky texture for them: a shader binds
// only the textures it was given, so such a sampler would stay on unit 0,
// which the shader's first 2D texture takes, and a draw with a 2D and a cube
// sampler on one unit fails (GL_INVALID_OPERATION). parkMissingSkySamplers
// points each of them at a unit of their own that holds no cube texture, so
// it reads black. A sampler the program lacks is passed over by GL.
//
// Threads: the thread of the GL context only.
#pragma once

class LightSetup;
class Shader;

// The last of the 16 units that every context of the client has for its
// fragment stages; no shader binds as many textures.
constexpr int spareCubeSamplerUnit = 15;

// Sets the sampler of each null cube texture of the light to the spare unit,
// at once (the shader's program becomes current).
void parkMissingSkySamplers(Shader& shader, const LightSetup& lighting);
