// The scripts component of entities on the client (type 10): the entity's
// Lua scripts with the client's script interface (ClientScriptAPI::shared()).
// A script is scheduled when it defines "update" or "updateClient"; when due
// it gets "update" and then "updateClient", each with the time since its
// last update (seconds, as a number) when it is valid, not terminated and
// defines the function; results are dropped. Resetting the scripts asks
// them for no "secure" values; saving and cloning do.
//
// A clone has no entity and carries the attached-script list (index to
// path), the named script values and what each script's "secure" returns
// (Scriptable::copyScriptsTo); no live script is copied, so nothing runs
// until the clone is activated, when each script gets "initialize" and then
// "restore" with those values. So an upgrade script of a copied ship goes on
// with the values it was installed with.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Scripts.h"

namespace cp
{

class ClientScripts final : public Scripts
{
public:
    explicit ClientScripts(Entity* owner = nullptr);

    BaseComponent* clone() const override;

    ScriptAPI& getScriptAPI() override;
    bool hasUpdateFunction(Script* script) override;
    void updateScript(Script* script, float timeStep) override;
    void secureScripts() override;
};

} // namespace cp
