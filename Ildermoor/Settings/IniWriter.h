// Builds an INI tree from members, one key at a time, in the order of the
// calls: the first key of a section places the section, later keys of it join
// that section. Values are written with the property tree's default
// conversion: bools "true" or "false", floats with 9 and doubles with 17
// significant digits in the shortest general form, enumerations as their
// integer value.
#pragma once

#include "IniColorChannel.h"
#include "Utilities/RelaxedAtomic.h"

#include <boost/property_tree/ptree.hpp>
#include <string>
#include <type_traits>

class IniWriter
{
public:
    template <typename T> void operator()(const std::string& key, const T& member)
    {
        if constexpr (std::is_enum_v<T>)
            tree.put(key, static_cast<std::underlying_type_t<T>>(member));
        else
            tree.put(key, member);
    }

    template <typename T> void operator()(const std::string& key, const RelaxedAtomic<T>& member)
    {
        tree.put(key, member.load());
    }

    void operator()(const std::string& key, IniColorChannel<const uint8_t> channel);

    const boost::property_tree::ptree& getTree() const { return tree; }

private:
    boost::property_tree::ptree tree;
};
