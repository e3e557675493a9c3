// The script side of SystemUpgradeTemplate: the per-thread script cache and
// the four values that the upgrade's script answers.
#include "Game/SystemUpgradeTemplate.h"

#include "Components/RarityArgument.h"
#include "Scripting/CommonScriptAPI.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"
#include "Scripting/ScriptPathRules.h"
#include "Scripting/ScriptValue.h"
#include "Utilities/ConsoleLog.h"

#include <map>
#include <set>

namespace
{

// One per thread. The script index is made before the cache, so that it is
// destroyed after it: the scripts leave the index when the thread's storage goes.
struct SystemUpgradeScriptCache
{
    SystemUpgradeScriptCache() { ScriptIndex::instance(); }

    std::map<std::string, std::shared_ptr<Script>> scripts;
    // Paths outside the script folder that were asked for and logged.
    std::set<std::string> refusedPaths;
};

SystemUpgradeScriptCache& threadSystemUpgradeScripts()
{
    thread_local SystemUpgradeScriptCache cache;
    return cache;
}

void reportRefusedUpgradeScript(SystemUpgradeScriptCache& cache, const std::string& path)
{
    if (!cache.refusedPaths.insert(path).second)
        return;
    consoleLog << "system upgrade script " << boost::filesystem::path(path)
               << " refused: upgrade scripts must be regular files inside \"data/scripts/\"" << std::endl;
}

} // namespace

Script* SystemUpgradeTemplate::getScript(const std::string& path)
{
    SystemUpgradeScriptCache& cache = threadSystemUpgradeScripts();
    const auto cached = cache.scripts.find(path);
    if (cached != cache.scripts.end())
        return cached->second.get();
    if (!Scripting::isAllowedScriptPath(path))
    {
        // The empty path of a default template names no script at all.
        if (!path.empty())
            reportRefusedUpgradeScript(cache, path);
        return nullptr;
    }
    // Each script gets an API object of its own: nothing of one thread's
    // scripts is shared with another's.
    CommonScriptAPI api;
    std::shared_ptr<Script>& slot = cache.scripts[path];
    slot = std::make_shared<Script>(boost::filesystem::path(path), api);
    return slot.get();
}

void SystemUpgradeTemplate::clearScriptCache()
{
    SystemUpgradeScriptCache& cache = threadSystemUpgradeScripts();
    cache.scripts.clear();
    cache.refusedPaths.clear();
}

std::vector<ScriptValue> SystemUpgradeTemplate::askScript(const char* function) const
{
    Script* upgradeScript = getScript(script);
    if (upgradeScript == nullptr)
        return {};
    return upgradeScript->callIfExists<std::vector<ScriptValue>>(function, int(seed.toInt()),
                                                                 cp::RarityArgument(rarity));
}

std::string SystemUpgradeTemplate::getName() const
{
    const std::vector<ScriptValue> answers = askScript("getName");
    return answers.empty() ? std::string() : Scripting::toString(answers.front());
}

std::string SystemUpgradeTemplate::getIcon() const
{
    const std::vector<ScriptValue> answers = askScript("getIcon");
    return answers.empty() ? std::string() : Scripting::toString(answers.front());
}

double SystemUpgradeTemplate::getEnergy() const
{
    const std::vector<ScriptValue> answers = askScript("getEnergy");
    return answers.empty() ? 0.0 : Scripting::toDouble(answers.front());
}

int SystemUpgradeTemplate::getPrice() const
{
    const std::vector<ScriptValue> answers = askScript("getPrice");
    return answers.empty() ? 0 : Scripting::toInt(answers.front());
}
