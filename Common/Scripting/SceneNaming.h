// How the scripting core names a scene in its messages: by its sector
// coordinates, "(x:y)". Scenes belong to a higher layer than the scripting
// core, so that layer installs the function that reads a scene's coordinates
// once at start-up, before any scene exists; until then a scene is named by
// its address. Reading and installing are safe from any thread.
#pragma once

#include <string>

class Scene;

namespace Scripting
{

using SceneNamer = std::string (*)(const Scene& scene);

void setSceneNamer(SceneNamer namer);
std::string nameScene(const Scene& scene);

} // namespace Scripting
