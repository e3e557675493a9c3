// A working folder for the tests of system upgrade scripts: the fixture
// scripts of Common/Game/tests/upgrades (or of another folder of the source
// tree) are copied into its "data/scripts/systems", the only place from which
// upgrades load scripts.
// The calling thread's script cache is cleared when the folder goes, since
// the same relative paths name other files afterwards.
#pragma once

#include "Game/SystemUpgradeTemplate.h"
#include "Utilities/tests/WorkingFolder.h"

#include <boost/filesystem.hpp>
#include <string>

class UpgradeScriptFolder
{
public:
    explicit UpgradeScriptFolder(const std::string& fixtureFolder = "Common/Game/tests/upgrades")
        : fixtures(boost::filesystem::current_path() / fixtureFolder)
    {
    }
    ~UpgradeScriptFolder() { SystemUpgradeTemplate::clearScriptCache(); }

    UpgradeScriptFolder(const UpgradeScriptFolder&) = delete;
    UpgradeScriptFolder& operator=(const UpgradeScriptFolder&) = delete;

    // Copies the fixture of that name; the relative path of the copy.
    std::string install(const std::string& fixture) const
    {
        return folder.write("data/scripts/systems/" + fixture, readWholeFile(fixtures / fixture));
    }

    // Writes a script of that code under the relative path.
    std::string write(const std::string& relativePath, const std::string& code) const
    {
        return folder.write(relativePath, code);
    }

private:
    // Named before the folder, which makes itself the working folder.
    boost::filesystem::path fixtures;
    WorkingFolder folder;
};
