/*
 * Both the name search and the listing obtain their folder through getShipsFolder, so it is
 * created before either reads it.
 */
#include "ShipFiles.h"

#include "Persistence/FileHelpers.h"
#include "Persistence/FileListing.h"
#include "Persistence/SecureFileAccess.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/Logger.h"
#include "Utilities/StringUtilities.h"

#include <string>
#include <vector>

boost::filesystem::path getShipsFolder()
{
    const boost::filesystem::path folder = gut::getSettingsFolder() / "ships";
    createFolder(folder);
    return folder;
}

boost::filesystem::path makeShipFileName()
{
    return findFreeFileName(getShipsFolder() / "ship", ".xml");
}

std::vector<boost::filesystem::path> listShipFiles()
{
    const boost::filesystem::path folder = getShipsFolder();
    // Must precede the listing, so that a ship restored from its copy is already in the result.
    repairSideFilesWithoutTheirFile(folder);
    std::vector<boost::filesystem::path> files = listFiles(folder, false);
    // extension() keeps only the last suffix with its dot: "A.XML" stays, "ship0.xml.bak" is
    // dropped.
    std::erase_if(files,
                  [](const boost::filesystem::path& file) { return toLower(file.extension().string()) != ".xml"; });
    return files;
}

std::string failedSaveLine(const std::string& what, const boost::filesystem::path& path, const std::string& reason)
{
    // The space belongs to the name, so an empty path leaves no gap before the colon.
    const std::string named = path.empty() ? std::string() : " " + quotedPath(path);
    return "Could not save the " + what + named + ": " + reason;
}
