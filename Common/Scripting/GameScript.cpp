/*
 * Receives callbacks for a script and cuts its ties to game senders. The three detach methods
 * differ only in the condition they hand to detachFromGameSenders; senders of other kinds stay
 * attached.
 */
#include "GameScript.h"

#include "GameCallbackSender.h"
#include "SceneNaming.h"

#include <stdexcept>

void GameScript::receiveCallback(GameCallbackSender& sender, const std::string& functionName,
                                 const std::vector<ScriptValue>& arguments)
{
    // Checked again at delivery, since either scene pointer may have changed after registration.
    if (sender.scene != nullptr && scene != nullptr && sender.scene != scene)
        throw std::runtime_error("Callback from scene " + Scripting::nameScene(*sender.scene) +
                                 " to receiver in scene " + Scripting::nameScene(*scene));
    callIfExists(functionName, arguments);
}

template <typename Matches> void GameScript::detachFromGameSenders(Matches matches)
{
    // Collected first because unregisterAll can remove the sender from callbackSenders, which
    // would break a loop running over that set.
    std::set<CallbackSender*> picked;
    for (CallbackSender* sender : callbackSenders)
    {
        auto* gameSender = dynamic_cast<GameCallbackSender*>(sender);
        if (gameSender != nullptr && matches(*gameSender))
            picked.insert(sender);
    }
    for (CallbackSender* sender : picked)
    {
        sender->unregisterAll(this);
        callbackSenders.erase(sender);
    }
}

void GameScript::detachFromOtherSenders(const std::set<CallbackSender*>& keep)
{
    detachFromGameSenders([&keep](GameCallbackSender& sender) { return keep.count(&sender) == 0; });
}

void GameScript::detachFromScene(Scene* scene)
{
    detachFromGameSenders([scene](const GameCallbackSender& sender) { return sender.scene == scene; });
}

void GameScript::detachFromEntity(Entity* entity)
{
    // A null entity matches the senders without one, which includes scenes.
    detachFromGameSenders([entity](const GameCallbackSender& sender) { return sender.entity == entity; });
}
