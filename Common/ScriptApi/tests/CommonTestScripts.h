// The entity scripts component of the script API tests: the client supplies
// the real one, in a higher layer. Its scripts get the environment of game
// scripts (the default functions and the types of the Default and Common
// layers), so they can use the game types as the client's scripts do.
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
