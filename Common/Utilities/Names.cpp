/*
 * Checks typed names and produces random and fixed ones. Both name checks run the same routine and
 * differ only in the two character sets they pass: the allowed bytes and the letters among them.
 * The resulting code can be turned into a sentence by the message lookup. Random words come from
 * the calling thread's generator, while random identifiers use the one passed in.
 */
#include "Names.h"

#include "Utilities/Random.h"

#include <array>

namespace gut
{
namespace
{

const std::string asciiLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Built from the string above, which works because these globals are initialised in their order of
// definition; asciiLetters has to stay first.
const std::string nameCharacters = asciiLetters + "0123456789-_";
// The ASCII letters and ä ö ü ß Ä Ö Ü as single Latin-1 bytes.
const std::string playerNameLetters = asciiLetters + "\xE4\xF6\xFC\xDF\xC4\xD6\xDC";
const std::string playerNameCharacters = playerNameLetters + "0123456789+-_ #";

// Gamma and Sigma appear twice on purpose: they are drawn twice as often.
constexpr std::array<const char*, 29> greekLetters = {
    "Alpha",   "Beta", "Gamma",  "Delta", "Epsilon", "Phi", "Gamma",   "Kappa", "Omega", "Pi",
    "Theta",   "Zeta", "Lambda", "My",    "Ny",      "Xi",  "Omicron", "Rho",   "Sigma", "Tau",
    "Ypsilon", "Psi",  "Chi",    "Sigma", "Heta",    "San", "Koppa",   "Sampi", "Iota"};

constexpr std::array<const char*, 10> nameWords = {"Gemini", "Serenity", "Tesla",  "Faith", "Faithful",
                                                   "Lurker", "Solstice", "Solace", "Nova",  "Terra"};

bool contains(std::string_view set, char byte)
{
    return set.find(byte) != std::string_view::npos;
}

// The order of the tests decides which code a name with several faults gets: "1a" is too short
// before its first character matters, and "12" has no letter before its length matters.
int checkAgainst(std::string_view name, std::string_view characters, std::string_view letters)
{
    if (name.empty())
        return nameHasNoLetter;

    bool allCharactersValid = true;
    bool hasLetter = false;
    for (const char byte : name)
    {
        allCharactersValid = allCharactersValid && contains(characters, byte);
        hasLetter = hasLetter || contains(letters, byte);
    }

    if (!allCharactersValid)
        return nameHasInvalidCharacters;
    if (!hasLetter)
        return nameHasNoLetter;
    if (name.size() < 3)
        return nameTooShort;
    if (!contains(letters, name.front()))
        return nameStartsWithoutLetter;
    return nameValid;
}

} // namespace

int checkName(std::string_view name)
{
    return checkAgainst(name, nameCharacters, asciiLetters);
}

int checkPlayerName(std::string_view name)
{
    return checkAgainst(name, playerNameCharacters, playerNameLetters);
}

std::string getNameErrorMessage(int code)
{
    switch (code)
    {
    case nameHasInvalidCharacters:
        return "Invalid name, name contains invalid characters!";
    case nameHasNoLetter:
        return "Invalid name, name must contain at least one letter!";
    case nameTooShort:
        return "Invalid name, name must have at least 3 characters!";
    case nameStartsWithoutLetter:
        return "Invalid name, name must begin with a letter!";
    default:
        return "";
    }
}

std::string getRandomId(Random& random)
{
    std::string id;
    for (int i = 0; i < 10; ++i)
    {
        // The branches map 0 to 61 onto digits, small letters and capitals: 9 gives '9', 10 'a',
        // 35 'z', 36 'A' and 61 'Z'.
        const int32_t v = random.getInt(61);
        if (v <= 9)
            id += static_cast<char>('0' + v);
        else if (v <= 35)
            id += static_cast<char>('a' + (v - 10));
        else
            id += static_cast<char>('A' + (v - 36));
    }
    return id;
}

std::string getRandomGreekLetter()
{
    return threadRandom().pick(greekLetters);
}

std::string getRandomNameWord()
{
    return threadRandom().pick(nameWords);
}

std::string getDifficultyName(int difficulty)
{
    static constexpr std::array<const char*, 7> names = {"Beginner",  "Easy", "Normal", "Veteran",
                                                         "Difficult", "Hard", "Insane"};
    // Keeps the index below within 0 to 6: level -3 becomes 0, and level 0 becomes 3, "Veteran".
    if (difficulty < -3 || difficulty > 3)
        return "";
    return names[static_cast<std::size_t>(difficulty + 3)];
}

} // namespace gut
