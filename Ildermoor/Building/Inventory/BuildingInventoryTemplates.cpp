// The template library of the building inventory: reading and writing
// "templates.xml", and new templates from the building clipboard.

#include "BuildingInventory.h"
#include "Ildermoor/Building/BuildingClipboard.h"
#include "TemplateSelectionItem.h"

#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISelection.h"
#include "Persistence/FileToSetAside.h"
#include "Persistence/SettingsFolder.h"
#include "Persistence/XmlFiles.h"
#include "Plans/BlockPlan.h"
#include "Plans/TemplatesDocument.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const char* const templatesFileName = "templates.xml";
const char* const dataTemplatesPath = "data/styles/templates.xml";

} // namespace

boost::filesystem::path BuildingInventory::getUserTemplatesPath()
{
    return gut::getSettingsFolder() / templatesFileName;
}

// The user's file is tried first, then the data folder's. The returned path tells loadTemplates
// which of them filled the tree, as only the user's may be set aside.
std::optional<boost::filesystem::path> BuildingInventory::readTemplatesTree(boost::property_tree::ptree& tree)
{
    const boost::filesystem::path user = getUserTemplatesPath();
    try
    {
        // Only 0 counts as loaded. Any other result goes on to the default file without setting
        // anything aside; that happens only when reading throws.
        if (loadXmlFile(tree, user) == 0)
            return user;
    }
    catch (const std::exception& error)
    {
        unreadTemplates.setAsideNow(user, "could not read the templates " + quotedPath(user) +
                                              ", using the default ones: " + error.what());
        // A read that failed midway may have left nodes behind, and the default file is loaded
        // into the same tree.
        tree.clear();
    }
    try
    {
        if (loadXmlFile(tree, dataTemplatesPath) == 0)
            return boost::filesystem::path(dataTemplatesPath);
    }
    catch (const std::exception& error)
    {
        consoleLog << "could not read the default templates: " << error.what() << std::endl;
    }
    return std::nullopt;
}

void BuildingInventory::loadTemplates()
{
    boost::property_tree::ptree tree;
    const std::optional<boost::filesystem::path> source = readTemplatesTree(tree);
    if (!source)
        return;
    // readPlans sets this through its parameter. It has read the whole tree before the loop's
    // first pass, so the flag is final by the time it is tested.
    bool anySkipped = false;
    for (const BlockPlan& plan : TemplatesDocument::readPlans(tree, anySkipped))
        addTemplate(plan);
    // Saves write only the user's file; the data folder's stays as it is.
    if (anySkipped && *source == getUserTemplatesPath())
        unreadTemplates.setAsideAtNextSave(*source);
}

void BuildingInventory::addTemplate(const BlockPlan& plan)
{
    templateList->insertItem(new TemplateSelectionItem(session, this, plan), UISelection::noCell);
}

bool BuildingInventory::writeTemplates()
{
    // These point into the list's entries and own nothing, so the list must not change until the
    // document is made.
    std::vector<const BlockPlan*> plans;
    for (const auto& [cell, item] : templateList->getCells())
        if (const auto* entry = dynamic_cast<const TemplateSelectionItem*>(item))
            plans.push_back(&entry->getPlan());
    const boost::property_tree::ptree tree = TemplatesDocument::makeDocument(plans);
    // Asked for before the line starts: asking logs the settings folder's line.
    const boost::filesystem::path user = getUserTemplatesPath();
    // Must come before the write, which would replace the only copy of templates that could not be
    // read. A refusal is reported like a failed write, by returning false.
    if (!unreadTemplates.allowsSaving(user, "Templates in " + quotedPath(user) + " could not be read"))
    {
        consoleLog << "could not save the templates: " << user
                   << " holds templates that could not be read and cannot be set aside" << std::endl;
        return false;
    }
    try
    {
        saveXmlFile(tree, user);
        return true;
    }
    catch (const std::exception& error)
    {
        consoleLog << "could not save the templates: " << error.what() << std::endl;
        return false;
    }
}

void BuildingInventory::saveTemplates()
{
    if (writeTemplates())
        return;
    // Without a session or HUD, the log line from writeTemplates is the only report.
    Hud* hud = session != nullptr ? session->getHud() : nullptr;
    if (hud != nullptr)
        hud->showError("Your templates could not be saved to " + getUserTemplatesPath().string());
}

void BuildingInventory::addClipboardTemplate()
{
    // Null for an empty clipboard as well as for content that is not a block plan; neither adds
    // nor saves anything.
    const auto plan = std::dynamic_pointer_cast<BlockPlan>(getBuildingClipboard());
    if (!plan)
        return;
    addTemplate(*plan);
    // Saving collects the plans from the list's cells, so the new entry has to be in the list
    // first.
    saveTemplates();
}
