// Loads arbitrary text as a plan XML file, the way a damaged or hand-edited
// ship file reaches the game, and then uses what loaded: writes it again as
// XML and reads that back. Every input must either load or fail with an
// exception; crashes, leaks and hangs are the fuzzer's findings.

#include "Plans/BlockPlan.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cstdint>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

using boost::property_tree::ptree;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    BlockPlan plan;
    try
    {
        ptree tree;
        boost::property_tree::read_xml(text, tree);
        // Like a file load: the first top-level element, whatever its name.
        if (tree.empty())
            return 0;
        plan.fromXml(tree.front().second);
    }
    catch (const std::exception&)
    {
        // Damaged text is refused; that is all it may do.
        return 0;
    }

    // What loaded must be usable without errors.
    ptree written;
    plan.toXml(written.put_child("plan", ptree()));
    BlockPlan reread;
    reread.fromXml(written.get_child("plan"));
    if (reread.size() != plan.size())
        throw std::logic_error("a written plan did not read back");
    return 0;
}
