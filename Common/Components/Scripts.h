// The entity's own Lua scripts: a component that is also a Scriptable, so it
// keeps the scripts under their indexes, with their paths and values. The
// class is abstract; the client supplies the concrete one with its script
// interface, its stored forms and its clone, and the client factory makes it
// for the scripts id (10).
//
// Receivers: sibling components insert their CallbackReceiver into
// `receivers` (nothing removes them; they live and die with the entity). Each
// is told, once and in set order, when a script is about to be removed, while
// the script is still attached; an index without a live script tells nobody.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Scripting/Scriptable.h"

#include <set>

class Script;

namespace cp
{

class Scripts : public BaseComponent, public Scriptable
{
public:
    static constexpr ComponentType componentType = ComponentType::Scripts;

    // The script events of an entity. The operations do nothing unless a
    // receiver overrides them. No one deletes a receiver through this class.
    class CallbackReceiver
    {
    public:
        // Before the script leaves the scripts component and is deleted.
        virtual void onScriptRemoving(Scripts& scripts, Script* script);

    protected:
        CallbackReceiver() = default;
        CallbackReceiver(const CallbackReceiver&) = default;
        CallbackReceiver& operator=(const CallbackReceiver&) = default;
        ~CallbackReceiver() = default;
    };

    ~Scripts() override;

    // Tells every receiver, in set order.
    void onScriptRemoving(Script* script) override;

    // Not owned.
    std::set<CallbackReceiver*> receivers;

protected:
    explicit Scripts(Entity* owner);
};

} // namespace cp
