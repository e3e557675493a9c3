// The ship viewer's files: the fixed plan, saving into the ships and styles
// folders, and loading the ships folder. A file that cannot be read or
// written costs a log line, never the frame.

#include "ClientShipViewerState.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Generation/CraftStyle.h"
#include "Ildermoor/Session/ShipFiles.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/SettingsFolder.h"
#include "Plans/BlockPlan.h"
#include "Utilities/ConsoleLog.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <ostream>
#include <utility>

const char* const ClientShipViewerState::fixedPlanPath = "data/plans/shipviewer.xml";

BlockPlan ClientShipViewerState::readPlanFile(const boost::filesystem::path& path)
{
    BlockPlan plan;
    try
    {
        plan.load(path);
    }
    catch (const std::exception& error)
    {
        consoleLog << "Not a readable plan, the craft stays empty: " << path << ": " << error.what() << std::endl;
        return BlockPlan();
    }
    return plan;
}

// A write that fails leaves nothing behind (saveXmlFile takes back what it
// began), so the viewer logs it and goes on.
void ClientShipViewerState::saveCraft(bool withStyle) const
{
    boost::filesystem::path path;
    try
    {
        path = makeShipFileName();
        shownCraft->get<cp::Plan>().getBlockPlan().save(path, "plan");
        consoleLog << "Saved ship." << std::endl;
    }
    catch (const std::exception& error)
    {
        consoleLog << failedSaveLine("ship", path, error.what()) << std::endl;
    }
    if (withStyle)
        saveStyle();
}

void ClientShipViewerState::saveStyle() const
{
    boost::filesystem::path path;
    try
    {
        const boost::filesystem::path folder = gut::getSettingsFolder() / "styles";
        createFolder(folder);
        path = findFreeFileName(folder / "style", ".xml");
        currentStyle->save(path, "root");
        consoleLog << "Saved style:" << path << std::endl;
    }
    catch (const std::exception& error)
    {
        consoleLog << failedSaveLine("style", path, error.what()) << std::endl;
    }
}

// Every ship file (listShipFiles) that holds a plan becomes an entity, in the
// order of the paths; the craft on show stays until the next Page Up or
// Page Down.
void ClientShipViewerState::loadShipsFolder()
{
    shared.loadedObjects.clear();
    std::vector<std::pair<std::string, std::shared_ptr<Entity>>> loaded;
    std::vector<boost::filesystem::path> files;
    try
    {
        files = listShipFiles();
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not list the ships folder: " << error.what() << std::endl;
    }
    for (const boost::filesystem::path& file : files)
    {
        try
        {
            BlockPlan plan;
            plan.load(file);
            ShipDescriptor descriptor;
            descriptor.get<cp::Plan>().setPlan(std::move(plan));
            auto entity = std::make_shared<Entity>(nullptr);
            entity->takeComponents(descriptor);
            loaded.emplace_back(file.string(), std::move(entity));
        }
        catch (const std::exception& error)
        {
            consoleLog << "Skipped ship file " << file << ": " << error.what() << std::endl;
        }
    }
    consoleLog << "loaded files" << std::endl;
    std::sort(loaded.begin(), loaded.end(),
              [](const auto& a, const auto& b) {
                  return a.first != b.first ? a.first < b.first : std::less<Entity*>()(a.second.get(), b.second.get());
              });
    for (auto& [path, entity] : loaded)
        shared.loadedObjects.push_back(std::move(entity));
    shared.loadedIndex = 0;
}
