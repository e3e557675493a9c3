#include "ColorNames.h"

#include "StringSplitting.h"
#include "StringUtilities.h"

#include <array>
#include <sstream>

namespace
{

bool isLowercaseLetter(char character)
{
    return character >= 'a' && character <= 'z';
}

// "GhostWhite" and "gray41" get a blank where a lowercase letter is followed
// by anything but a lowercase letter or a blank: "Ghost White", "gray 41".
std::string splitCamelCase(const std::string& rawName)
{
    std::string split;
    char previous = '\0';
    for (char character : rawName)
    {
        if (!isLowercaseLetter(character) && character != ' ' && isLowercaseLetter(previous))
            split += ' ';
        split += character;
        previous = character;
    }
    return split;
}

std::string capitalizeWords(const std::string& text)
{
    std::istringstream words(text);
    std::string capitalized;
    for (std::string word; words >> word;)
        capitalized += capitalize(word) + " ";
    return trim(capitalized);
}

// A last digit 1 to 4 and the character before it give way to a prefix:
// "Snow 1" becomes "Star Snow". (Of "Gray 41" the "41" goes, the blank stays.)
std::string applyShadePrefix(const std::string& name)
{
    static const std::array<const char*, 4> prefixes = {"Star ", "Eternal ", "Infinity ", "Solar "};
    if (name.empty() || name.back() < '1' || name.back() > '4')
        return name;
    const std::string stem = name.size() < 2 ? name : name.substr(0, name.size() - 2);
    return prefixes[std::size_t(name.back() - '1')] + stem;
}

} // namespace

std::string toColorName(const std::string& rawName)
{
    return applyShadePrefix(capitalizeWords(splitCamelCase(trim(rawName))));
}

std::optional<std::pair<Color, std::string>> parseColorNameLine(const std::string& line)
{
    std::istringstream stream(line);
    int red = 0;
    int green = 0;
    int blue = 0;
    if (!(stream >> red >> green >> blue))
        return std::nullopt;

    std::string rawName;
    for (std::string word; stream >> word;)
        rawName += " " + word;
    if (rawName.empty())
        return std::nullopt;
    return std::make_pair(Color(red, green, blue), toColorName(rawName));
}

std::map<Color, std::string> parseColorNames(const std::string& text)
{
    std::map<Color, std::string> names;
    for (const std::string& line : split(text, "\n"))
        if (auto named = parseColorNameLine(line))
            names[named->first] = std::move(named->second);
    return names;
}
