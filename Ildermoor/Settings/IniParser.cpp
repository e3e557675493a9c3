/*
 * Builds a tree two levels deep in one pass over the text: sections below the root, keys below
 * their section. A pointer to the current section carries the state from line to line, so a key's
 * place depends on the last header accepted before it. Broken lines only reach the log; the loop
 * goes on with the next line.
 */
#include "IniParser.h"

#include "Utilities/ConsoleLog.h"

#include <boost/algorithm/string/trim.hpp>
#include <ostream>
#include <sstream>

namespace pt = boost::property_tree;

namespace
{

void ignoreIniLine(int number, const std::string& fileName, const std::string& why)
{
    consoleLog << "Ignoring line " << number << " of " << fileName << ": " << why << std::endl;
}

// The section of the name, made when it is new.
pt::ptree& iniSection(pt::ptree& tree, const std::string& name)
{
    const auto found = tree.find(name);
    return found != tree.not_found() ? found->second : tree.push_back({name, pt::ptree()})->second;
}

} // namespace

pt::ptree parseIniText(const std::string& text, const std::string& fileName)
{
    pt::ptree tree;
    // Keys before the first header land in the root itself. Adding children to the tree does not
    // move existing nodes, so this pointer stays valid as sections are added.
    pt::ptree* section = &tree;
    std::string sectionPrefix; // "Game." in the section Game
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        boost::algorithm::trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[')
        {
            const std::size_t end = line.find(']');
            if (end == std::string::npos)
            {
                // The current section stays as it was, so keys below a broken header join the
                // section before it.
                ignoreIniLine(number, fileName, "no \"]\" after \"[\"");
            }
            else
            {
                // Text after the first "]" is dropped: "[Fog] x" opens Fog.
                const std::string name = boost::algorithm::trim_copy(line.substr(1, end - 1));
                section = &iniSection(tree, name);
                sectionPrefix = name + ".";
            }
            continue;
        }
        // The first "=" splits the line, so "a = b = c" gives the key "a" and the value "b = c".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
        {
            ignoreIniLine(number, fileName, "no \"=\" in \"" + line + "\"");
            continue;
        }
        const std::string key = boost::algorithm::trim_copy(line.substr(0, equals));
        if (key.empty())
        {
            ignoreIniLine(number, fileName, "no key before \"=\"");
            continue;
        }
        const std::string value = boost::algorithm::trim_copy(line.substr(equals + 1));
        // Searched in the current section only: the same key in two sections is no repeat.
        const auto found = section->find(key);
        if (found == section->not_found())
        {
            section->push_back({key, pt::ptree(value)});
            continue;
        }
        consoleLog << "Line " << number << " of " << fileName << " repeats " << sectionPrefix << key
                   << ": the last value counts" << std::endl;
        found->second.put_value(value);
    }
    return tree;
}
