/*
 * Holds the scene for the concrete effects and answers their questions about its player, asking
 * anew on each call.
 */
#include "Effect.h"

#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Scene/IClientScene.h"

#include <stdexcept>

Effect::Effect(IClientScene* scene) : scene(scene)
{
    // Checked once here, so that getPlayer can use the scene without a test.
    if (scene == nullptr)
        throw std::invalid_argument("Effect: no scene to show the effect in");
}

Effect::~Effect() = default;

IClientPlayer* Effect::getPlayer() const
{
    return scene->getPlayer();
}

const Camera* Effect::getPlayerCamera() const
{
    const IClientPlayer* player = getPlayer();
    return player != nullptr ? player->getCamera() : nullptr;
}

int Effect::getPlayerCraftIndex() const
{
    const IClientPlayer* player = getPlayer();
    return player != nullptr ? player->getCraftIndex() : -1;
}
