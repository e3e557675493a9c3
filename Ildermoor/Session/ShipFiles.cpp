#include "ShipFiles.h"

#include "Persistence/FileHelpers.h"
#include "Persistence/SettingsFolder.h"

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
