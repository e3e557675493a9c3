/*
 * Hands out one Lua script per thread. It is made on the first request and stays in a thread-local
 * slot, so one load serves many sectors. The prelude keeps a single Lua object behind global
 * functions, and initialize must run before the others: specs is nil until then, and indexing it
 * raises a Lua error.
 */
#include "SectorSpecificsScript.h"

#include "Scripting/GameScript.h"
#include "Scripting/LocalScriptAPI.h"
#include "Scripting/ScriptIndex.h"

const char* const sectorSpecificsPrelude = R"lua(
package.path = package.path .. ";data/scripts/?.lua"
SectorSpecifics = require("sectorspecifics")

-- One object per Lua state, made for the first sector and re-initialised for
-- every later one.
local specs = nil

function initialize(seed, x, y, serverSeed)
    if specs == nil then
        specs = SectorSpecifics(seed, x, y, serverSeed)
    else
        specs:initialize(seed, x, y, serverSeed)
    end
end

function name()
    return specs.name
end

function regular()
    return specs.regular
end

function offgrid()
    return specs.offgrid
end

function dustyness()
    return specs.dustyness
end

function gates()
    return specs.gates
end

function getScript()
    return specs:getScript()
end
)lua";

namespace
{

// The script index is made before the slot, so that it is destroyed after
// it: the script leaves the index when the thread's storage goes.
struct ThreadScriptSlot
{
    // The index finishes construction inside this constructor, thus before the slot does, and
    // destruction runs in the reverse order.
    ThreadScriptSlot() { ScriptIndex::instance(); }

    std::shared_ptr<GameScript> script;
};

std::shared_ptr<GameScript>& threadScript()
{
    thread_local ThreadScriptSlot slot;
    return slot.script;
}

} // namespace

std::shared_ptr<GameScript> sectorSpecificsScript()
{
    std::shared_ptr<GameScript>& slot = threadScript();
    if (!slot)
    {
        auto script = std::make_shared<GameScript>();
        LocalScriptAPI environment;
        script->initFromString(sectorSpecificsPrelude, environment);
        // Filled last: if anything above throws, the slot stays empty and the next request starts
        // over.
        slot = std::move(script);
    }
    return slot;
}

void resetSectorSpecificsScripts()
{
    threadScript().reset();
}
