// The camera that renders one face of a cube map from the origin: aspect 1, a
// field of view of 1.570795 radians (just under a right angle) and a near
// plane at 0.01; far plane and projection kind are those of a new Camera.
// Faces are numbered as the cube-map targets: 0 to 5 look along +X, -X, +Y,
// -Y, +Z and -Z, with up -Y, -Y, +Z, -Z, -Y and -Y.
//
// Errors: a face outside 0 to 5 throws std::invalid_argument "Invalid cube
// face: <n>". Threads: any.
#pragma once

#include "Ildermoor/Rendering/Camera/Camera.h"

Camera createCubeFaceCamera(int face);
