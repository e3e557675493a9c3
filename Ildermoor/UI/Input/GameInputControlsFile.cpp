// The controls file: the styles, their bindings and the current style.

#include "GameInput.h"

#include "Persistence/SettingsFolder.h"
#include "Persistence/Version.h"
#include "Persistence/XmlFiles.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>
#include <exception>
#include <string>

namespace
{

bool isGameInputStyleType(int type)
{
    return type == GameInput::ControlStyle::KeyboardSteering || type == GameInput::ControlStyle::MouseSteering;
}

// Major, minor and patch, each missing or unreadable number read as 0.
bool isOfThisGameVersion(const boost::property_tree::ptree& controls)
{
    const Version version = gameVersion();
    return controls.get("<xmlattr>.major", 0) == version.major && controls.get("<xmlattr>.minor", 0) == version.minor &&
           controls.get("<xmlattr>.patch", 0) == version.patch;
}

} // namespace

std::string GameInput::getControlsFilePath()
{
    return (gut::getSettingsFolder() / "controls.xml").string();
}

void GameInput::load()
{
    load(getControlsFilePath());
}

// The whole file is parsed before anything of it is applied, so a file that
// cannot be read changes nothing. It holds the player's bindings all the
// same: it is set aside before the next save writes the defaults.
void GameInput::load(const std::string& path)
{
    boost::property_tree::ptree document;
    try
    {
        if (loadXmlFile(document, path) != 0)
            return;
    }
    catch (const std::exception& error)
    {
        unreadControlsFile.setAsideNow(path, std::string("Could not read the key bindings, the defaults stay: ") +
                                                 error.what());
        return;
    }
    for (const auto& [name, controls] : document)
    {
        if (name != "Controls")
            continue;
        // A file of another version ends the loading, this element included.
        if (!isOfThisGameVersion(controls))
            return;
        applyControls(controls);
    }
}

void GameInput::applyControls(const boost::property_tree::ptree& controls)
{
    const int usedStyle = controls.get("<xmlattr>.usedStyle", int(ControlStyle::MouseSteering));
    currentStyle = isGameInputStyleType(usedStyle) ? ControlStyle::Type(usedStyle) : ControlStyle::MouseSteering;
    for (const auto& [name, element] : controls)
    {
        if (name != "style")
            continue;
        const int type = element.get("<xmlattr>.type", int(ControlStyle::MouseSteering));
        if (!isGameInputStyleType(type))
            continue;
        ControlStyle& style = styles[ControlStyle::Type(type)];
        style.type = ControlStyle::Type(type);
        style.fromXml(element);
    }
}

void GameInput::save()
{
    save(getControlsFilePath());
}

void GameInput::save(const std::string& path)
{
    // Either way the line holds true: the bindings that could not be read are
    // set aside and kept, or nothing is written.
    if (!unreadControlsFile.allowsSaving(path, "The key bindings in " + quotedPath(path) +
                                                   " could not be read and are not written over"))
        return;
    boost::property_tree::ptree document;
    boost::property_tree::ptree& controls = document.add_child("Controls", boost::property_tree::ptree());
    for (const auto& [type, style] : styles)
    {
        boost::property_tree::ptree& element = controls.add_child("style", boost::property_tree::ptree());
        element.put("<xmlattr>.type", int(type));
        style.toXml(element);
    }
    const Version version = gameVersion();
    controls.put("<xmlattr>.usedStyle", int(currentStyle));
    controls.put("<xmlattr>.major", version.major);
    controls.put("<xmlattr>.minor", version.minor);
    controls.put("<xmlattr>.patch", version.patch);
    saveXmlFile(document, path);
}
