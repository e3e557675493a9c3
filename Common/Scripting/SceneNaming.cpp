/*
 * Names a scene with the installed function, or by its address while the shared atomic pointer is
 * null.
 */
#include "SceneNaming.h"

#include <atomic>
#include <sstream>

namespace Scripting
{

namespace
{

std::atomic<SceneNamer>& installedNamer()
{
    static std::atomic<SceneNamer> namer{nullptr};
    return namer;
}

} // namespace

void setSceneNamer(SceneNamer namer)
{
    installedNamer() = namer;
}

std::string nameScene(const Scene& scene)
{
    // Loaded once, so the test and the call use the same function.
    if (SceneNamer namer = installedNamer())
        return namer(scene);
    std::ostringstream text;
    text << "(scene " << static_cast<const void*>(&scene) << ")";
    return text.str();
}

} // namespace Scripting
