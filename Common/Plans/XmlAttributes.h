// Reading and writing the attributes of plan XML elements.
//
// A value is readable when the whole attribute text (blanks around it aside)
// parses as the wanted type; "true" and "false" are readable as bool besides
// 1 and 0. Floats are written in general notation with up to 9 significant
// digits, enough for every float to come back unchanged. No state: any thread.
#pragma once

#include <boost/optional.hpp>
#include <boost/property_tree/ptree.hpp>
#include <string>

namespace plan_xml
{

// The attribute's value, or none when it is missing or unreadable.
template <typename T> boost::optional<T> attribute(const boost::property_tree::ptree& element, const char* name)
{
    return element.get_optional<T>(std::string("<xmlattr>.") + name);
}

std::string floatText(float value);

} // namespace plan_xml
