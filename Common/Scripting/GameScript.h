// The script that every object carrying scripts creates (Scriptable): a
// Script that knows the scene, the entity and the player it works for, as far
// as its owner sets them (in its onScriptCreated hook, after the main chunk
// has run and before "initialize").
//
// Threads: like every game script, used on the main thread only; the detach
// operations take no lock of the script.
#pragma once

#include "Script.h"

#include <set>
#include <string>
#include <vector>

class Entity;
class GameCallbackSender;
class Player;
class Scene;

class GameScript : public Script
{
public:
    GameScript() = default;
    GameScript(const boost::filesystem::path& path, ScriptAPI& api) : Script(path, api) {}

    // Calls the function if the script defines it (a missing one does no
    // harm). Throws std::runtime_error "Callback from scene <sender's scene>
    // to receiver in scene <script's scene>" when both have a scene and they
    // differ.
    virtual void receiveCallback(GameCallbackSender& sender, const std::string& functionName,
                                 const std::vector<ScriptValue>& arguments);

    // Drop every registration at the game senders that match: those not in
    // `keep`, those of the scene, those of the entity. Other senders stay.
    virtual void detachFromOtherSenders(const std::set<CallbackSender*>& keep);
    virtual void detachFromScene(Scene* scene);
    virtual void detachFromEntity(Entity* entity);

    // Not owned; null unless the owner sets them.
    Player* player = nullptr;
    Scene* scene = nullptr;
    Entity* entity = nullptr;

private:
    template <typename Matches> void detachFromGameSenders(Matches matches);
};
