// The entity scripts component of the script API tests: the client supplies
// the real one, in a higher layer. Its scripts get the game environment (the
// default functions and types and every game type, CommonScriptAPI).
#pragma once

#include "Components/Scripts.h"
#include "Scripting/CommonScriptAPI.h"

class CommonTestScripts final : public cp::Scripts
{
public:
    explicit CommonTestScripts(Entity* owner = nullptr) : Scripts(owner) {}

    ScriptAPI& getScriptAPI() override { return api; }
    cp::BaseComponent* clone() const override { return new CommonTestScripts(); }

private:
    CommonScriptAPI api;
};
