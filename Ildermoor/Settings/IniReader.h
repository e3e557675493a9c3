// Reads values of an INI tree into members, one key at a time.
//
// A member changes only when its key is present and the whole value text,
// apart from surrounding white space, converts to the member's type with the
// property tree's default conversion: decimal numbers, bools as "true",
// "false", "1" or "0", enumerations through their integer value; strings
// take the text as it is.
#pragma once

#include "IniColorChannel.h"
#include "Utilities/RelaxedAtomic.h"

#include <boost/property_tree/ptree.hpp>
#include <optional>
#include <string>
#include <type_traits>

class IniReader
{
public:
    explicit IniReader(const boost::property_tree::ptree& tree) : tree(tree) {}

    template <typename T> void operator()(const std::string& key, T& member) const
    {
        if (const std::optional<T> value = get<T>(key))
            member = *value;
    }

    template <typename T> void operator()(const std::string& key, RelaxedAtomic<T>& member) const
    {
        if (const std::optional<T> value = get<T>(key))
            member.store(*value);
    }

    void operator()(const std::string& key, IniColorChannel<uint8_t> channel) const;

    template <typename T> std::optional<T> get(const std::string& key) const
    {
        if constexpr (std::is_enum_v<T>)
        {
            const auto raw = get<std::underlying_type_t<T>>(key);
            return raw ? std::optional<T>(static_cast<T>(*raw)) : std::nullopt;
        }
        else
        {
            const boost::optional<T> value = tree.get_optional<T>(key);
            return value ? std::optional<T>(*value) : std::nullopt;
        }
    }

private:
    const boost::property_tree::ptree& tree;
};
