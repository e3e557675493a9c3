// The callback sender of the game world: every scene is one, and so is every
// entity's script-callback component. It keeps callbacks inside one sector:
// a script of one scene may not register with a sender of another, and a
// callback is not delivered across scenes. Registered scripts are GameScripts.
//
// Threads: as CallbackSender, main thread only.
#pragma once

#include "CallbackSender.h"

class Entity;
class GameScript;
class Scene;

class GameCallbackSender : public CallbackSender
{
public:
    using CallbackSender::registerCallback;

    // Throws std::runtime_error "Script from scene <script's scene> wants to
    // register a callback in a sender in scene <sender's scene>" when both
    // have a scene and they differ; nothing is registered then.
    void registerCallback(const std::string& callbackName, const std::string& functionName, GameScript* script);

    // The scene whose events are sent (a scene points to itself; an entity's
    // component follows its entity's scene and is null while it has none).
    Scene* scene = nullptr;
    // The entity of a script-callback component; null for a scene.
    Entity* entity = nullptr;

protected:
    // Hands the callback to GameScript::receiveCallback; a script of another
    // kind is called only when it defines the function.
    void invoke(Script* script, const std::string& functionName, const std::vector<ScriptValue>& arguments) override;
};
