// The validity check of a newly grown block and what a broken one leaves
// behind: the diagnostic lines and a dump of the style that grew it.
#include "Generation/CraftStyle.h"
#include "Generation/PlanGenerator.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/Logger.h"
#include "Utilities/ValueText.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace broken_block
{

constexpr float sizeLimit = 100000.0f;
constexpr float positionLimit = 1000000.0f;
const char* const dumpFileName = "badstyledump.xml";

bool isBroken(const glm::vec3& position, const glm::vec3& size)
{
    if (size == glm::vec3(0.0f))
        return true;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(size[axis]) > sizeLimit || std::abs(position[axis]) > positionLimit)
            return true;
    return false;
}

void printLine(const std::string& line)
{
    for (std::ostream* sink : getLogSinks())
        *sink << line << std::endl;
}

template <typename Value> std::string textOf(const Value& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace broken_block

void PlanGenerator::checkBlock(const glm::vec3& position, const glm::vec3& size, const CraftStyleNode& node) const
{
    if (broken_block::isBroken(position, size))
        reportBrokenBlock(position, size, node);
}

// Scripts and the menus' background threads generate too, so a bad style
// must not end the game: it is reported, dumped and thrown.
void PlanGenerator::reportBrokenBlock(const glm::vec3& position, const glm::vec3& size,
                                      const CraftStyleNode& node) const
{
    using broken_block::printLine;
    using broken_block::textOf;
    printLine("size: " + textOf(size));
    printLine("position: " + textOf(position));
    printLine("index: " + std::to_string(node.index));
    printLine("name: " + node.name);
    printLine("from: " + textOf(node.sizeFrom));
    printLine("to: " + textOf(node.sizeTo));

    const boost::filesystem::path dump = gut::getSettingsFolder() / broken_block::dumpFileName;
    style.save(dump, "style");
    throw std::runtime_error("broken block grown from node " + node.name + ", style written to " + dump.string());
}
