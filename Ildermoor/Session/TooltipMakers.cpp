#include "TooltipMakers.h"

#include "TooltipScriptCache.h"

#include "Game/IInventoryItem.h"
#include "Game/InventoryItemType.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Game/TurretTemplate.h"
#include "ScriptApi/ScriptRarity.h"
#include "ScriptApi/ScriptTurretTemplate.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptPathRules.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/TracedError.h"
#include "Utilities/ConsoleLog.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// Every result of the script's function; none when the script cannot answer
// or answers with a value that has no native form (a table, a function).
template <typename... Arguments>
std::vector<ScriptValue> callTooltipFunction(const std::string& path, const char* function,
                                             const Arguments&... arguments)
{
    std::vector<ScriptValue> results;
    try
    {
        getTooltipScript(path).callInto(results, function, arguments...);
    }
    catch (const Scripting::traced_error& refused)
    {
        consoleLog << "tooltip function '" << function << "' of \"" << path
                   << "\" returned a value without native form: " << refused.what() << std::endl;
        results.clear();
    }
    return results;
}

// A copy of the first result when it is a Tooltip, else the empty one.
Tooltip tooltipFromResults(const std::vector<ScriptValue>& results)
{
    if (results.empty())
        return Tooltip();
    const Tooltip* made = Scripting::userObjectCast<Tooltip>(results.front());
    return made != nullptr ? *made : Tooltip();
}

} // namespace

Tooltip makeInventoryItemTooltip(const IInventoryItem& item)
{
    switch (InventoryItemType(item.getItemType()))
    {
    case InventoryItemType::Turret:
    case InventoryItemType::TurretTemplate:
        return makeTurretTooltip(dynamic_cast<const TurretTemplate&>(item));
    case InventoryItemType::SystemUpgrade:
        return makeSystemUpgradeTooltip(dynamic_cast<const SystemUpgradeTemplate&>(item));
    }
    return Tooltip();
}

Tooltip makeTurretTooltip(const TurretTemplate& turret)
{
    return tooltipFromResults(
        callTooltipFunction(turretTooltipScriptPath, "makeTurretTooltip", ScriptTurretTemplate(turret)));
}

Tooltip makeSystemUpgradeTooltip(const SystemUpgradeTemplate& upgrade)
{
    // The path travels with the item (streams, tables, mails, scripts) and
    // is run as Lua: only the script folder's files, as the upgrade itself loads.
    if (!Scripting::isAllowedScriptPath(upgrade.script))
        return Tooltip();
    return tooltipFromResults(
        callTooltipFunction(upgrade.script, "makeTooltip", int(upgrade.seed.toInt()), ScriptRarity(upgrade.rarity)));
}
