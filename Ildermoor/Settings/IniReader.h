// Reads values of an INI tree into members, one key at a time.
//
// A member changes only when its key is present and the whole value text,
// apart from surrounding white space, converts to the member's type with the
// property tree's default conversion: decimal numbers, bools as "true",
// "false", "1" or "0", enumerations through their integer value; strings
// take the text as it is, unquoted as IniText.h writes it.
//
// Values that convert but make no sense count as unconvertible, each with one
// log line naming the file and the key: a negative number for an unsigned
// member or a count (IniCount), and a float or double that is not finite
// (nan, inf) or lies beyond the type's range. Other unconvertible texts are
// passed over silently.
#pragma once

#include "IniColorChannel.h"
#include "IniCount.h"
#include "Utilities/RelaxedAtomic.h"

#include <boost/property_tree/ptree.hpp>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class IniReader
{
public:
    // fileName names the file in log lines.
    IniReader(const boost::property_tree::ptree& tree, std::string fileName)
        : tree(tree), fileName(std::move(fileName))
    {
    }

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
    void operator()(const std::string& key, IniCount<int> count) const;

    template <typename T> std::optional<T> get(const std::string& key) const
    {
        if constexpr (std::is_enum_v<T>)
        {
            const auto raw = get<std::underlying_type_t<T>>(key);
            return raw ? std::optional<T>(static_cast<T>(*raw)) : std::nullopt;
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            return text(key);
        }
        else
        {
            if constexpr (std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
            {
                if (isNegative(key))
                    return std::nullopt;
            }
            const boost::optional<T> value = tree.get_optional<T>(key);
            if (value)
                return *value;
            if constexpr (std::is_floating_point_v<T>)
                reportNonFinite(key, std::numeric_limits<T>::max());
            return std::nullopt;
        }
    }

private:
    // The key's text, unquoted; nothing when the key is missing.
    std::optional<std::string> text(const std::string& key) const;
    // True, with a log line, when the key's text is a negative number.
    bool isNegative(const std::string& key) const;
    // A log line when the key's text is a number beyond largest, or nan.
    void reportNonFinite(const std::string& key, double largest) const;
    void reportIgnored(const std::string& key, const std::string& value, const char* why) const;

    const boost::property_tree::ptree& tree;
    std::string fileName;
};
