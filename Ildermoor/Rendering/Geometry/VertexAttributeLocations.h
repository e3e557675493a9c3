// The one numbering of vertex shader inputs shared by every shader program and
// every GPU vertex format. The program builder binds each input name to its
// number before linking, and the formats describe their fields at the same
// numbers, so a buffer of any format draws with any shader that declares the
// inputs it reads, and no location is ever asked of a linked program.
//
// Threads: constants only.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <array>

constexpr GLuint LOCATION_POSITION = 0;      // "vPosition": 3 floats
constexpr GLuint LOCATION_NORMAL = 1;        // "vNormal": 3 floats
constexpr GLuint LOCATION_TEXCOORD = 2;      // "vTex": 2 floats
constexpr GLuint LOCATION_COLOR = 3;         // "vColor": red, green, blue, alpha as 4 floats
constexpr GLuint LOCATION_INDEX = 4;         // "vIndex": one unsigned integer, an integer attribute
constexpr GLuint LOCATION_INSTANCEINDEX = 5; // "vInstancedIndex": bound, fed by no format
constexpr GLuint LOCATION_SIZE = 6;          // "vSize": particle size, 1 float
constexpr GLuint LOCATION_TANGENT = 7;       // "vTangent": 3 floats
constexpr GLuint LOCATION_BITANGENT = 8;     // "vBitangent": 3 floats
constexpr GLuint LOCATION_UTIL0 = 9;         // "vUtil0": 4 floats, meaning up to the shader
constexpr GLuint LOCATION_UTIL1 = 10;        // "vUtil1": 4 floats
constexpr GLuint LOCATION_UTIL2 = 11;        // "vUtil2": bound, fed by no format
constexpr GLuint LOCATION_UTIL3 = 12;        // "vUtil3": bound, fed by no format
constexpr GLuint LOCATION_TEXWORLD = 13;     // "vTexWorld": second texture coordinate, 2 floats
constexpr GLuint LOCATION_LIGHT = 14;        // "vLight": light per vertex, 3 floats

// The shader input name of each location, by number.
constexpr std::array<const char*, 15> vertexAttributeNames = {
    "vPosition",  "vNormal", "vTex",   "vColor", "vIndex", "vInstancedIndex", "vSize",  "vTangent",
    "vBitangent", "vUtil0",  "vUtil1", "vUtil2", "vUtil3", "vTexWorld",       "vLight",
};
