// The entity scripts component of the component tests: the client supplies
// the real one, in a higher layer. Its scripts get the default environment
// (the default functions, "terminate" among them, and the types of the
// Default layer).
#pragma once

#include "Components/Scripts.h"
#include "Scripting/DefaultScriptAPI.h"

class TestScripts final : public cp::Scripts
{
public:
    explicit TestScripts(Entity* owner = nullptr) : Scripts(owner) {}

    ScriptAPI& getScriptAPI() override { return api; }
    cp::BaseComponent* clone() const override { return new TestScripts(); }

private:
    DefaultScriptAPI api;
};
