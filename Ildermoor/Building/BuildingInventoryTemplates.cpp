// The template library of the building inventory: reading and writing
// "templates.xml", and new templates from the building clipboard.

#include "BuildingClipboard.h"
#include "BuildingInventory.h"
#include "TemplateSelectionItem.h"

#include "Ildermoor/Session/Hud.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISelection.h"
#include "Persistence/SettingsFolder.h"
#include "Persistence/XmlFiles.h"
#include "Plans/BlockPlan.h"
#include "Utilities/ConsoleLog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <exception>
#include <memory>
#include <ostream>
#include <string>

namespace
{

const char* const templatesFileName = "templates.xml";
const char* const dataTemplatesPath = "data/styles/templates.xml";
const char* const brokenTemplatesSuffix = ".broken";

// Keeps an unreadable user file under another name, so that nothing is lost
// and the next save does not overwrite it.
void setBrokenTemplatesAside(const boost::filesystem::path& path)
{
    boost::filesystem::path aside = path;
    // Appends to the complete file name, so templates.xml becomes templates.xml.broken.
    aside += brokenTemplatesSuffix;
    boost::system::error_code error;
    // The overload with an error code reports a failure instead of throwing. The caller runs this
    // inside a catch handler and must still get to the default file afterwards.
    boost::filesystem::rename(path, aside, error);
    if (error)
        consoleLog << "could not rename " << path << " to " << aside << ": " << error.message() << std::endl;
}

} // namespace

boost::filesystem::path BuildingInventory::getUserTemplatesPath()
{
    return gut::getSettingsFolder() / templatesFileName;
}

// Tries the user's file first and the one in the data folder second; true means that one of them
// was read into the tree. A non-zero result for the user's file moves on silently, while an
// exception is logged and sets the file aside.
bool BuildingInventory::readTemplatesTree(boost::property_tree::ptree& tree)
{
    const boost::filesystem::path user = getUserTemplatesPath();
    try
    {
        if (loadXmlFile(tree, user) == 0)
            return true;
    }
    catch (const std::exception& error)
    {
        consoleLog << "could not read the templates " << user << ", using the default ones: " << error.what()
                   << std::endl;
        setBrokenTemplatesAside(user);
        // A read that failed midway may have left nodes behind, and the default file must start
        // from an empty tree.
        tree.clear();
    }
    try
    {
        return loadXmlFile(tree, dataTemplatesPath) == 0;
    }
    catch (const std::exception& error)
    {
        consoleLog << "could not read the default templates: " << error.what() << std::endl;
        return false;
    }
}

// Adds the templates in file order to those already listed. When neither file can be read, the
// list stays as it was.
void BuildingInventory::loadTemplates()
{
    boost::property_tree::ptree tree;
    if (!readTemplatesTree(tree))
        return;
    for (const auto& [name, group] : tree)
    {
        if (name != "templates")
            continue;
        for (const auto& [childName, element] : group)
        {
            if (childName != "template")
                continue;
            // A fresh plan for each element, so that a failed fromXml leaves nothing behind for
            // the next template.
            BlockPlan plan;
            try
            {
                plan.fromXml(element);
            }
            catch (const std::exception& error)
            {
                consoleLog << "skipped a template that cannot be read: " << error.what() << std::endl;
                continue;
            }
            addTemplate(plan);
        }
    }
}

void BuildingInventory::addTemplate(const BlockPlan& plan)
{
    templateList->insertItem(new TemplateSelectionItem(session, this, plan), UISelection::noCell);
}

// Rebuilds the whole document from the template list and writes it to the user's file, not to the
// default one. An empty list still writes the enclosing element.
bool BuildingInventory::writeTemplates()
{
    boost::property_tree::ptree tree;
    boost::property_tree::ptree& group = tree.add_child("templates", boost::property_tree::ptree());
    // A null item, or one of another type, fails the cast and is left out.
    for (const auto& [cell, item] : templateList->getCells())
        if (const auto* entry = dynamic_cast<const TemplateSelectionItem*>(item))
            entry->getPlan().toXml(group.add_child("template", boost::property_tree::ptree()));
    try
    {
        saveXmlFile(tree, getUserTemplatesPath());
        return true;
    }
    catch (const std::exception& error)
    {
        consoleLog << "could not save the templates: " << error.what() << std::endl;
        return false;
    }
}

// For use while the player can still be told: writeTemplates has logged the reason, and the HUD,
// if there is one, shows the error.
void BuildingInventory::saveTemplates()
{
    if (writeTemplates())
        return;
    Hud* hud = session != nullptr ? session->getHud() : nullptr;
    if (hud != nullptr)
        hud->showError("Your templates could not be saved to " + getUserTemplatesPath().string());
}

void BuildingInventory::addClipboardTemplate()
{
    const auto plan = std::dynamic_pointer_cast<BlockPlan>(getBuildingClipboard());
    // An empty clipboard casts to null just as other content does, so neither causes a save.
    if (!plan)
        return;
    addTemplate(*plan);
    // Saved at once, so the new template does not have to wait for the save in the destructor.
    saveTemplates();
}
