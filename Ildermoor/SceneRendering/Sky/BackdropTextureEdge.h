// The edge of a texture of the backdrop (planet surfaces, belt rings) in
// texels: the full edge times a resolution factor of "client.ini"
// (Background.PlanetResolutionFactor and its kin), truncated.
//
// The factor is a hand-editable value. An edge below minimum (a factor of 0,
// a negative or non-finite one) becomes minimum, and one above maximum
// becomes maximum, each with one warning line on the console (and so in the
// log) naming what the texture is for; the drawing goes on.
//
// Threads: any; the warning goes through the console.
#pragma once

#include <string>

constexpr int minimumBackdropTextureEdge = 4;
// The largest edge that every context this client runs on allocates.
constexpr int maximumBackdropTextureEdge = 16384;

int backdropTextureEdge(int fullEdge, float factor, const std::string& what);
