#include "DebianPackage.h"

#include "Utilities/ProcessLauncher.h"

#include <fstream>
#include <stdexcept>

namespace
{

std::string licenseOfAllFiles(const std::string& package)
{
    std::ifstream copyright("/usr/share/doc/" + package + "/copyright");
    bool allFiles = false;
    std::string line;
    while (std::getline(copyright, line))
    {
        // Each "Files:" line switches the search on or off, so a licence under a narrower file
        // pattern is passed over.
        if (line.starts_with("Files:"))
            allFiles = line == "Files: *";
        else if (allFiles && line.starts_with("License: "))
            return line.substr(9);
    }
    // Also reached when the file cannot be opened.
    return "unknown";
}

} // namespace

DebianPackage::DebianPackage(const std::string& name) : packageName(name)
{
    packageVersion =
        getCommandOutput(std::vector<std::string>{"dpkg-query", "--show", "--showformat=${Version}", name});
    if (packageVersion.empty() || packageVersion == "ERROR")
        throw std::runtime_error("The Debian package " + name + " is not installed: tools/install-deps.sh installs it");
    licenseName = licenseOfAllFiles(name);
}
