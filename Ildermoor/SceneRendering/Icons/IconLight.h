// The light of icons. An entity in a scene with a sky (an IClientScene that
// has a light setup) is lit as in its scene; any other entity gets
// LightSetup::makeDefault with the icon cubes: iconSkyTexture (opaque
// black) as sky and fog, iconAmbientTexture (the grey of byte 6, opaque) as
// ambient.
//
// The two cubes are 1 x 1 RGBA, process-wide, made and cleared by the first
// call that needs them and kept until the end of the program.
//
// Errors: making the cubes needs a reachable Rendering (std::runtime_error).
// Threads: the thread of the GL context only; the cubes are not locked.
#pragma once

#include "Ildermoor/SceneRendering/Sky/LightSetup.h"

class CubeTexture;
class Entity;

namespace ui
{

CubeTexture& iconSkyTexture();
CubeTexture& iconAmbientTexture();

LightSetup makeIconLight(const Entity& entity);

} // namespace ui
