#pragma once

// What the saved-ships tests share: a settings folder of the test's own, ship
// plans to save, and a look at the files written.

#include "Ildermoor/Session/ShipFiles.h"
#include "Ildermoor/Settings/tests/SettingsTesting.h"
#include "Persistence/SettingsFolder.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <fstream>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace savedShipsTesting
{

// A fresh settings folder for the test's lifetime; the program's own is back
// afterwards. Made before a session, so that its window lists this folder.
class ShipsFolderForTest
{
public:
    // In memory where it can be: one test fills the folder with 99999 files.
    ShipsFolderForTest() : base(folderInMemory()), previous(findSettingsFolder()) { setSettingsFolder(base.getPath()); }
    ~ShipsFolderForTest() { setSettingsFolder(previous); }
    ShipsFolderForTest(const ShipsFolderForTest&) = delete;
    ShipsFolderForTest& operator=(const ShipsFolderForTest&) = delete;

    boost::filesystem::path ships() const { return getShipsFolder(); }
    boost::filesystem::path operator/(const std::string& name) const { return ships() / name; }
    // Everything the test's folder holds outside the ships folder.
    const boost::filesystem::path& root() const { return base.getPath(); }

private:
    TemporaryFolder base;
    boost::filesystem::path previous;
};

// White hull blocks stacked along +y from `from`, the last one red when asked.
inline BlockPlan columnPlan(int blocks, const glm::vec3& from = glm::vec3(0.0f), bool redTop = false)
{
    BlockPlan plan;
    for (int k = 0; k < blocks; ++k)
    {
        const Color color = redTop && k == blocks - 1 ? Color(255, 0, 0) : Color(255, 255, 255);
        plan.addBlock(from + glm::vec3(0.0f, float(k), 0.0f), glm::vec3(1.0f), k == 0 ? -1 : k - 1, k, color,
                      Material(0), Matrix(), 1);
    }
    return plan;
}

// The name of the file's top element.
inline std::string rootNameOf(const boost::filesystem::path& file)
{
    boost::property_tree::ptree tree;
    boost::property_tree::read_xml(file.string(), tree);
    for (const auto& [key, child] : tree)
        if (key != "<xmlcomment>")
            return key;
    return "";
}

inline void writeText(const boost::filesystem::path& file, const std::string& text)
{
    std::ofstream(file.string(), std::ios::binary) << text;
}

// The names of the folder's files, sorted.
inline std::vector<std::string> fileNamesIn(const boost::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace savedShipsTesting
