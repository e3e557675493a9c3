// A Lua listener for the tests of entity callbacks: a game script made from
// tests/callbacks/listener.lua, which notes every call in its global `heard`.
// listen registers callbacks on a sender under the function names
// "<prefix>_<callback>", so the notes say which sender delivered each call.
#pragma once

#include "Scripting/GameCallbackSender.h"
#include "Scripting/GameScript.h"
#include "Scripting/ScriptAPI.h"

#include <boost/filesystem/path.hpp>
#include <string>
#include <vector>

class CallbackListener
{
public:
    CallbackListener() : script(boost::filesystem::path(VANTREL_SOURCE_DIR) / listenerPath, api) {}

    void listen(GameCallbackSender& sender, const std::string& prefix, const std::vector<std::string>& callbacks)
    {
        for (const std::string& callback : callbacks)
            sender.registerCallback(callback, prefix + "_" + callback, &script);
    }

    // The notes since the last call, one line each.
    std::string heard()
    {
        const std::string notes = std::get<std::string>(script.getGlobal("heard"));
        script.setGlobal("heard", ScriptValue(std::string()));
        return notes;
    }

    GameScript& getScript() { return script; }

private:
    static constexpr const char* listenerPath = "Common/Components/tests/callbacks/listener.lua";

    // The listener needs nothing beyond Lua's standard libraries.
    class BareAPI final : public ScriptAPI
    {
    public:
        void registerTo(Script&) override {}
    };

    BareAPI api;
    GameScript script;
};

// Every callback that an entity's script-callback component sends.
inline const std::vector<std::string>& everyEntityCallback()
{
    static const std::vector<std::string> names = {
        "onCargoChanged",   "onBlockPlanChanged", "onAllBlocksChanged", "onBlockChanged",   "onBlockDestroyed",
        "onBlockDamaged",   "onBlockHealed",      "onBlockRemove",      "onBlockRemoved",   "onBlockAdded",
        "onSystemsChanged", "onDamaged",          "onHealed",           "onCrewChanged",    "onTurretDestroyed",
        "onDestroyed",      "onShieldDamaged",    "onShieldHealed",     "onShieldActivate", "onShieldDeactivate"};
    return names;
}
