/*
 * Fetches the file's text through the shared ResourceManager and parses it.
 */
#include "ColorNameFile.h"

#include "ResourceManager.h"

#include "Utilities/ColorNames.h"

std::map<Color, std::string> loadColorNames(const std::string& path)
{
    return parseColorNames(ResourceManager::getInstance().getResourceString(path));
}
