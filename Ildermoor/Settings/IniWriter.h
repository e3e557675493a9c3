// Builds an INI tree from members, one key at a time, in the order of the
// calls: the first key of a section places the section, later keys of it join
// that section. Values are written with the property tree's default
// conversion: bools "true" or "false", floats with 9 and doubles with 17
// significant digits in the shortest general form, enumerations as their
// integer value; texts as IniText.h quotes them, so that they read back
// whole.
//
// A float or double that is not finite would not read back: its key is left
// out, with one log line, so that the next read keeps the member's default.
#pragma once

#include "IniColorChannel.h"
#include "IniCount.h"
#include "Utilities/RelaxedAtomic.h"

#include <boost/property_tree/ptree.hpp>
#include <cmath>
#include <string>
#include <type_traits>

class IniWriter
{
public:
    template <typename T> void operator()(const std::string& key, const T& member)
    {
        if constexpr (std::is_enum_v<T>)
            tree.put(key, static_cast<std::underlying_type_t<T>>(member));
        else if constexpr (std::is_floating_point_v<T>)
            putNumber(key, member);
        else
            tree.put(key, member);
    }

    template <typename T> void operator()(const std::string& key, const RelaxedAtomic<T>& member)
    {
        (*this)(key, member.load());
    }

    void operator()(const std::string& key, const std::string& member);
    void operator()(const std::string& key, IniColorChannel<const uint8_t> channel);
    void operator()(const std::string& key, IniCount<const int> count);

    const boost::property_tree::ptree& getTree() const { return tree; }

private:
    template <typename T> void putNumber(const std::string& key, T member)
    {
        if (std::isfinite(member))
            tree.put(key, member);
        else
            reportLeftOut(key, double(member));
    }
    void reportLeftOut(const std::string& key, double value) const;

    boost::property_tree::ptree tree;
};
