/*
 * Keeps callbacks within one scene at both ends. registerCallback compares the scenes before the
 * base class stores anything, and invoke passes delivery to the GameScript, which compares them
 * again.
 */
#include "GameCallbackSender.h"

#include "GameScript.h"
#include "SceneNaming.h"

#include <stdexcept>

void GameCallbackSender::registerCallback(const std::string& callbackName, const std::string& functionName,
                                          GameScript* script)
{
    // A null scene on either side passes; two set scenes must be the same object.
    if (script->scene != nullptr && scene != nullptr && script->scene != scene)
        throw std::runtime_error("Script from scene " + Scripting::nameScene(*script->scene) +
                                 " wants to register a callback in a sender in scene " + Scripting::nameScene(*scene));
    CallbackSender::registerCallback(callbackName, functionName, script);
}

void GameCallbackSender::invoke(Script* script, const std::string& functionName,
                                const std::vector<ScriptValue>& arguments)
{
    if (auto* gameScript = dynamic_cast<GameScript*>(script))
        gameScript->receiveCallback(*this, functionName, arguments);
    else
        script->callIfExists(functionName, arguments);
}
