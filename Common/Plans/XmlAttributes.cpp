/*
 * Formats floats in the classic locale, so 0.1f gives 0.100000001 whatever the global locale.
 */
#include "Plans/XmlAttributes.h"

#include <locale>
#include <sstream>

namespace plan_xml
{

std::string floatText(float value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(9);
    text << value;
    return text.str();
}

} // namespace plan_xml
