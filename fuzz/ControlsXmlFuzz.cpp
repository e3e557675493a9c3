// Loads arbitrary text as the player's "controls.xml" the way a start does
// (the default bindings, then the file over them), saves the bindings as an
// exit does, and loads the saved file again the same way: every style and
// binding must come back as the first load gave it, and the second load must
// set nothing aside. Crashes, leaks and hangs are findings too.

#include "FuzzSettingsFolder.h"
#include "Ildermoor/UI/Input/GameInput.h"

#include <boost/filesystem/operations.hpp>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{

// Every style and binding, each value on a line of its own, names quoted with
// their length so that no name can pass for another.
std::string describeControls(const GameInput& input)
{
    std::ostringstream text;
    text << "current style " << int(input.getControlStyle().type) << "\n";
    for (const auto& [type, style] : input.getControlStyles())
    {
        text << "style " << int(type) << " of type " << int(style.type) << "\n";
        for (const auto& [action, binding] : style.bindings)
            text << "  " << int(action) << ": name of " << binding.name.size() << " bytes \"" << binding.name
                 << "\" action " << int(binding.action) << " keys " << binding.primaryKey << "/"
                 << binding.primaryDevice << " " << binding.secondaryKey << "/" << binding.secondaryDevice << "\n";
    }
    return text.str();
}

std::size_t entriesIn(const boost::filesystem::path& folder)
{
    return std::size_t(std::distance(boost::filesystem::directory_iterator(folder), {}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const boost::filesystem::path path =
        FuzzSettingsFolder::holdingOnly("controls.xml", std::string(reinterpret_cast<const char*>(data), size));
    GameInput first;
    first.resetToDefaults();
    first.load(path.string());
    first.save(path.string());

    const std::size_t entriesBefore = entriesIn(path.parent_path());
    GameInput second;
    second.resetToDefaults();
    second.load(path.string());
    FuzzSettingsFolder::requireSame("controls.xml", describeControls(first), describeControls(second));
    if (entriesIn(path.parent_path()) != entriesBefore)
        throw std::logic_error("controls.xml: the saved file was set aside at the second load");
    return 0;
}
