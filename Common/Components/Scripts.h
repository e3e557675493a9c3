// The entity's own Lua scripts: a component that is also a Scriptable, so it
// keeps the scripts under their indexes, with their paths and values. The
// class is abstract; the client supplies the concrete one with its script
// interface and its clone, and the client factory makes it for the scripts
// id (10).
//
// Life: activate starts the scripts (Scriptable::initializeScripts: new ones
// run "initialize", loaded ones "restore"). Each new script knows the
// component's entity and scene. The component is in its scene's per-frame
// update set exactly while some script is scheduled (updateRegistration after
// every start, removal and update); update runs the due scripts and then
// removes the terminated ones. Moving to a scene tells every script
// "onSectorChanged" (no arguments), a new entity index "onIndexChanged" (the
// index); removing a script tells it "onDelete" after the receivers heard
// onScriptRemoving. A missing function is no error, and a script's failure
// inside a callback stays with the script layer.
//
// Receivers: sibling components insert their CallbackReceiver into
// `receivers` (nothing removes them; they live and die with the entity). Each
// hears, in set order: onScriptCreated right after a script is made (before
// its "initialize"), onScriptAdded once it has started, onScriptRemoving
// while it is still attached, onScriptRemoved once it is detached and before
// it is deleted. An index without a live script tells nobody.
//
// Stored forms: the full and the update form are the Scriptable's index-to-
// path map (Scriptable::serialize); reading the update form syncs the
// scripts (adds the new indexes, removes the missing ones). The table form
// writes no column of the row: it creates the tables "10_<index>_Scripts"
// and "10_<index>_ScriptValues" in the row's database (index: the entity's)
// and fills them with Scriptable::saveScripts; loading takes the index from
// the row's key (std::invalid_argument "table has no keys" without one) and
// reads the two tables back (the database's std::runtime_error when one is
// missing or, on saving, exists already). A component without entity, or a
// table of no database, is refused with std::invalid_argument.
//
// Script paths: besides the Scriptable's own, "data/scripts/entity/",
// "data/scripts/entity", "data/scripts/systems/" and "data/scripts/systems"
// are tried first, each without and with ".lua".
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Scripting/Scriptable.h"

#include <set>
#include <string>
#include <vector>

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
        // After the new script ran "initialize" and was scheduled.
        virtual void onScriptAdded(Scripts& scripts, Script* script);
        // Right after the script was made, before its "initialize".
        virtual void onScriptCreated(Scripts& scripts, Script* script);
        // Before the script leaves the scripts component and is deleted.
        virtual void onScriptRemoving(Scripts& scripts, Script* script);
        // After the script left, before it is deleted.
        virtual void onScriptRemoved(Scripts& scripts, Script* script);

    protected:
        CallbackReceiver() = default;
        CallbackReceiver(const CallbackReceiver&) = default;
        CallbackReceiver& operator=(const CallbackReceiver&) = default;
        ~CallbackReceiver() = default;
    };

    ~Scripts() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void activate() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void onIndexChanged(int previous, int current) override;
    void update(float timeStep) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    bool hasWeakUpdate() const override;

    std::vector<std::string> getScriptPathCandidates(const std::string& path) const override;

    void onScriptRemoving(Script* script) override;
    void onScriptAdded(Script* script) override;
    void onScriptCreated(Script* script) override;
    void onScriptRemoved(Script* script) override;

    // Joins the scene's per-frame update set while the update schedule holds
    // a script, leaves it otherwise.
    void updateRegistration();

    // The names of the two tables of an entity's scripts.
    static std::string scriptTableName(int entityIndex);
    static std::string valueTableName(int entityIndex);

    // Not owned.
    std::set<CallbackReceiver*> receivers;

protected:
    explicit Scripts(Entity* owner);

private:
    // The function in every live script that defines it, ascending by index;
    // a script removed by an earlier call is skipped.
    void callInEveryScript(const char* function, const std::vector<ScriptValue>& arguments);
};

} // namespace cp
