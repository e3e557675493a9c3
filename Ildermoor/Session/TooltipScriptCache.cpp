#include "TooltipScriptCache.h"

#include "Scripting/ClientScriptAPI.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"

#include <boost/filesystem/path.hpp>
#include <map>
#include <memory>

namespace
{

// One per thread, destroyed when the thread ends. The script index is made
// first, so that it is destroyed after the scripts, which leave it then.
struct TooltipScripts
{
    TooltipScripts() { ScriptIndex::instance(); }

    std::map<std::string, std::shared_ptr<Script>> scripts;
};

TooltipScripts& threadTooltipScripts()
{
    thread_local TooltipScripts cache;
    return cache;
}

} // namespace

Script& getTooltipScript(const std::string& path)
{
    std::shared_ptr<Script>& slot = threadTooltipScripts().scripts[path];
    if (!slot)
    {
        // An interface object of the script's own: nothing is shared with
        // another thread's scripts.
        ClientScriptAPI api;
        slot = std::make_shared<Script>(boost::filesystem::path(path), api);
    }
    return *slot;
}

void clearTooltipScriptCache()
{
    threadTooltipScripts().scripts.clear();
}
